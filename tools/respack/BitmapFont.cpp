/*
 * Turns a list of code points into a bitmap font: one PNG page and the text file that says where
 * each glyph lies on it. Glyphs are first rendered and copied out of FreeType, with a grown
 * outline around each, then packed, blended onto a cairo surface and described line by line. The
 * glyph list and the rectangle list run in parallel, so index i means the same character in both
 * from packing to the last line written.
 */
#include "tools/respack/BitmapFont.h"

#include <ft2build.h>

#include <algorithm>
#include <cstdio>

#include "Classes/frame/PackFiles.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/FontLibrary.h"
#include "tools/respack/ShelfPacker.h"
#include FT_FREETYPE_H
#include <sstream>

namespace respack {

namespace {

// Both masks are width x height, row by row without padding, and stay empty for a character with
// no pixels, such as the space.
struct Glyph {
  uint32_t code = 0;
  int width = 0, height = 0;  // with the outline border
  int left = 0, top = 0, advance = 0;
  std::vector<uint8_t> fill;     // coverage of the glyph
  std::vector<uint8_t> outline;  // coverage of the outline
};

}  // namespace

BitmapFont::BitmapFont(std::string fontFile, std::string fallbackFile, int pixelSize, int outline)
    : fontFile_(std::move(fontFile)),
      fallbackFile_(std::move(fallbackFile)),
      pixelSize_(pixelSize),
      outline_(outline) {}

bool BitmapFont::write(const std::string& dir, const std::string& stem,
                       const std::vector<uint32_t>& codePoints) const {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return false;
  FT_Face faces[2] = {nullptr, nullptr};
  if (FT_New_Face(lib, fontFile_.c_str(), 0, &faces[0]) != 0) {
    std::fprintf(stderr, "respack: cannot open font %s\n", fontFile_.c_str());
    FT_Done_FreeType(lib);
    return false;
  }
  // A fallback that cannot be opened is no error; its slot stays null and the main font serves
  // alone.
  if (!fallbackFile_.empty() && FT_New_Face(lib, fallbackFile_.c_str(), 0, &faces[1]) != 0)
    faces[1] = nullptr;
  for (FT_Face f : faces)
    if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize_));

  const int p = outline_;
  std::vector<Glyph> glyphs;
  for (uint32_t code : codePoints) {
    FT_Face face = faces[0];
    // Glyph index 0 means the font lacks the character. The fallback is taken only when it really
    // has it; otherwise the main font draws its missing-glyph shape.
    if (FT_Get_Char_Index(face, code) == 0 && faces[1] && FT_Get_Char_Index(faces[1], code) != 0)
      face = faces[1];
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
      std::fprintf(stderr, "respack: no glyph for U+%04X\n", code);
      continue;
    }
    // The slot belongs to the face and the next load overwrites it, so everything needed later is
    // copied into g.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.code = code;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType gives advances in 1/64 pixel; the shift drops the fraction.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    if (bm.width > 0 && bm.rows > 0) {
      // The border of p pixels on each side gives the outline room to grow without being cut off.
      g.width = static_cast<int>(bm.width) + 2 * p;
      g.height = static_cast<int>(bm.rows) + 2 * p;
      g.fill.assign(static_cast<size_t>(g.width * g.height), 0);
      for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
          g.fill[(y + p) * g.width + x + p] = bm.buffer[y * bm.pitch + x];
      // The outline is the glyph grown by a disc of radius p.
      g.outline.assign(g.fill.size(), 0);
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
          int m = 0;
          for (int dy = -p; dy <= p; ++dy)
            for (int dx = -p; dx <= p; ++dx) {
              // The extra p rounds the disc out: with p = 2 the limit is 6, so offset (2, 1) at 5
              // counts and the corner (2, 2) at 8 does not.
              if (dx * dx + dy * dy > p * p + p) continue;
              const int sx = x + dx, sy = y + dy;
              if (sx >= 0 && sy >= 0 && sx < g.width && sy < g.height)
                m = std::max(m, static_cast<int>(g.fill[sy * g.width + sx]));
            }
          g.outline[y * g.width + x] = static_cast<uint8_t>(m);
        }
    }
    glyphs.push_back(std::move(g));
  }
  // Line metrics come from the main font alone, even for fallback glyphs, and must be read before
  // the faces are released.
  const int ascender = static_cast<int>(faces[0]->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>(faces[0]->size->metrics.height >> 6) + p;
  for (FT_Face f : faces)
    if (f) FT_Done_Face(f);
  FT_Done_FreeType(lib);

  std::vector<PackRect> rects;
  for (const Glyph& g : glyphs) rects.push_back(PackRect{g.width, g.height, 0, 0});
  int pageW = 0, pageH = 0;
  ShelfPacker(2).pack(rects, pageW, pageH);

  Canvas page(pageW, pageH);
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call after
  // the loop so that it notices the changes.
  cairo_surface_flush(page.surface());
  unsigned char* data = cairo_image_surface_get_data(page.surface());
  const int stride = cairo_image_surface_get_stride(page.surface());
  // Fill: warm white; outline: dark brown. Stored premultiplied (cairo).
  const double fr = 1.0, fg = 0.98, fb = 0.92, orr = 0.23, og = 0.1, ob = 0.06;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const double a = g.fill[y * g.width + x] / 255.0;
        const double o = g.outline[y * g.width + x] / 255.0;
        // The fill lies over the outline, which shows only through what the fill leaves open. With
        // a = 0.5 and o = 1, alpha is 1 and red is 0.5 + 0.23 * 0.5 = 0.615, stored as 157.
        const double alpha = a + o * (1 - a);
        const double r = fr * a + orr * o * (1 - a);
        const double gg = fg * a + og * o * (1 - a);
        const double b = fb * a + ob * o * (1 - a);
        uint32_t px = (static_cast<uint32_t>(alpha * 255 + 0.5) << 24) |
                      (static_cast<uint32_t>(r * 255 + 0.5) << 16) |
                      (static_cast<uint32_t>(gg * 255 + 0.5) << 8) |
                      static_cast<uint32_t>(b * 255 + 0.5);
        *reinterpret_cast<uint32_t*>(data + (rects[i].y + y) * stride + (rects[i].x + x) * 4) = px;
      }
  }
  cairo_surface_mark_dirty(page.surface());

  // The baseline moves down by p to leave room for the outline above. With ascender 26, p = 2 and
  // top 20, base is 28 and yoffset 28 - 20 - 2 = 6.
  const int base = ascender + p;
  std::ostringstream fnt;
  fnt << "info face=\"wantTTF\" size=" << pixelSize_
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
         "spacing=2,2\n"
      << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
      << " scaleH=" << pageH << " pages=1 packed=0\n"
      << "page id=0 file=\"" << stem << ".png\"\n"
      << "chars count=" << glyphs.size() << "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    // A blank glyph has no place on the page, so its position and offsets are written as 0, but
    // its advance still moves the pen.
    const bool blank = g.width == 0;
    fnt << "char id=" << g.code << " x=" << (blank ? 0 : rects[i].x)
        << " y=" << (blank ? 0 : rects[i].y) << " width=" << g.width << " height=" << g.height
        << " xoffset=" << (blank ? 0 : g.left - p) << " yoffset=" << (blank ? 0 : base - g.top - p)
        << " xadvance=" << g.advance << " page=0 chnl=0\n";
  }
  // The page goes first; if it cannot be written, the description is not attempted.
  return writeFileAtomic(dir + "/" + stem + ".png", page.pngBytes()) &&
         writeFileAtomic(dir + "/" + stem + ".fnt", fnt.str());
}

bool writeGameFont(const std::string& dir) {
  std::vector<uint32_t> codes;
  for (uint32_t c = 32; c <= 126; ++c) codes.push_back(c);
  codes.push_back(0xFF1A);  // "：" of "Targets："
  BitmapFont font(FontLibrary::path(FontStyle::Bold), FontLibrary::path(FontStyle::Cjk), 28, 2);
  return font.write(dir, PackFiles::kFontStem, codes);
}

}  // namespace respack
