/*
 * Draws a laid-out label on the CPU into premultiplied RGBA bytes. The rasterise step measures the
 * runs, pads that box for the effects, and collects glyph coverage in a float mask. The stroke
 * mask is grown from it by dilate, and the shadow mask is a shifted copy softened by blur; the
 * masks are then composited pixel by pixel. They share one width, height and row order (top
 * first), so a single index means the same pixel in each. Label space has y pointing up, so
 * vertical values are flipped on the way to rows.
 */
#include "engine/sdl/TextRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/FontFace.h"
#include "engine/FontRegistry.h"
#include "engine/LabelTTF.h"
#include "engine/TextUtf8.h"

namespace engine {

namespace {

// Wider strokes and blurs than this are clamped: the game's own are a few
// points, and the dilation cost grows with the square of the radius.
constexpr int kMaxRadius = 16;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Shadow opacity comes either as a fraction or on the 0..255 scale (the
// dialogs pass 170); both mean the same kind of thing.
float shadowAlpha(float opacity) {
  // Exactly 1 counts as a fraction, so it means fully opaque, not 1/255; 170 gives about 0.67.
  if (opacity > 1) return clamp01(opacity / 255.f);
  return clamp01(opacity);
}

// Merges one 8-bit glyph bitmap into the mask, with left and top as its corner in picture pixels;
// parts beyond the picture are clipped.
void drawGlyph(std::vector<float>& mask, int width, int height, const FT_Bitmap& bitmap, int left,
               int top) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < 0 || y >= height) continue;
    // Pitch is the signed byte distance between rows and may differ from the width, so the row is
    // made signed before multiplying.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x < 0 || x >= width) continue;
      float& dst = mask[static_cast<size_t>(y) * width + x];
      // The larger coverage wins where neighbouring glyphs overlap; adding them could push a pixel
      // above 1.
      dst = std::max(dst, src[col] / 255.f);
    }
  }
}

}  // namespace

Color4B TextImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
  const unsigned char* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

// Stamps a disk of offsets around each covered pixel and keeps the strongest value that lands on a
// target. The result therefore includes the original shape and keeps its soft edges. A radius of 0
// or less returns the mask unchanged.
std::vector<float> TextRasteriser::dilate(const std::vector<float>& mask, int width, int height,
                                          int radius) {
  radius = std::min(radius, kMaxRadius);
  if (radius <= 0) return mask;
  std::vector<float> out(mask.size(), 0.f);
  std::vector<std::pair<int, int>> disk;
  // Radius 1 gives five offsets: the centre and its four direct neighbours.
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius) disk.emplace_back(dx, dy);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float v = mask[static_cast<size_t>(y) * width + x];
      if (v <= 0) continue;
      for (const auto& d : disk) {
        const int tx = x + d.first, ty = y + d.second;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        float& dst = out[static_cast<size_t>(ty) * width + tx];
        dst = std::max(dst, v);
      }
    }
  }
  return out;
}

// Averages along rows, then along columns of that result, which equals a square box average at far
// fewer reads per pixel.
std::vector<float> TextRasteriser::blur(const std::vector<float>& mask, int width, int height,
                                        int radius) {
  radius = std::min(radius, kMaxRadius);
  if (radius <= 0) return mask;
  // The divisor stays the same at the borders, so pixels outside count as empty. With radius 2 it
  // is 5: a lone 1 becomes 0.2 over five columns, then 0.04 over a 5 by 5 square.
  const float n = static_cast<float>(2 * radius + 1);
  std::vector<float> across(mask.size(), 0.f), out(mask.size(), 0.f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int tx = x + k;
        if (tx >= 0 && tx < width) sum += mask[static_cast<size_t>(y) * width + tx];
      }
      across[static_cast<size_t>(y) * width + x] = sum / n;
    }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int ty = y + k;
        if (ty >= 0 && ty < height) sum += across[static_cast<size_t>(ty) * width + x];
      }
      out[static_cast<size_t>(y) * width + x] = sum / n;
    }
  return out;
}

TextImage TextRasteriser::rasterise(const LabelTTF& label, float pixelsPerPoint) {
  TextImage image;
  const float s = pixelsPerPoint > 0 ? pixelsPerPoint : 1.f;
  const float fontSize = label.getFontSize();
  if (label.lines().empty() || fontSize <= 0) return image;
  FontRegistry* registry = FontRegistry::getInstance();

  // The text's extent in label space, from the faces' ascent and descent.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The first run with a face seeds the box, so the zeros above never stretch it to the label's
  // origin. Still true after the loops, it means nothing can be drawn.
  bool first = true;
  for (const LabelTTF::Line& line : label.lines()) {
    for (const LabelTTF::Run& run : line.runs) {
      FontFace* face = registry->faceForFile(run.fontFile);
      if (!face) continue;
      const float x0 = line.baseline.x + run.x, x1 = x0 + run.width;
      const float y0 = line.baseline.y + face->descender(fontSize);
      const float y1 = line.baseline.y + face->ascender(fontSize);
      if (first) {
        minX = x0, maxX = x1, minY = y0, maxY = y1;
        first = false;
      } else {
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y0), maxY = std::max(maxY, y1);
      }
    }
  }
  if (first) return image;

  // An enabled stroke is at least one pixel wide, so 0.3 points at scale 1 does not round away.
  const bool stroke = label.isStrokeEnabled() && label.getStrokeSize() > 0;
  const bool shadow = label.isShadowEnabled();
  const int strokePx =
      stroke ? std::max(1, static_cast<int>(std::lround(label.getStrokeSize() * s))) : 0;
  const int blurPx =
      shadow ? static_cast<int>(std::lround(std::fabs(label.getShadowBlur()) * s)) : 0;
  const float shadowDx = shadow ? label.getShadowOffset().width * s : 0;
  // Offsets point up in label space; picture rows go down.
  const float shadowDy = shadow ? -label.getShadowOffset().height * s : 0;
  // Room for overhanging glyphs (italics, wide bearings), the stroke and the shadow.
  const float padPx = 2 * s + static_cast<float>(std::min(strokePx, kMaxRadius)) +
                      static_cast<float>(std::min(blurPx, kMaxRadius)) +
                      std::max(std::fabs(shadowDx), std::fabs(shadowDy));
  // The padding is summed in pixels, with radii capped as dilate and blur cap them, then turned
  // back into points. At scale 2, a 3-point stroke without shadow needs 4 + 6 = 10 pixels, or 5
  // points per side.
  const float pad = padPx / s;
  minX -= pad, maxX += pad, minY -= pad, maxY += pad;

  const int width = static_cast<int>(std::ceil((maxX - minX) * s));
  const int height = static_cast<int>(std::ceil((maxY - minY) * s));
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return image;
  // Whole pixels: the picture's top edge is where rows start counting.
  maxY = minY + static_cast<float>(height) / s;

  std::vector<float> fill(static_cast<size_t>(width) * height, 0.f);
  for (const LabelTTF::Line& line : label.lines()) {
    for (const LabelTTF::Run& run : line.runs) {
      FontFace* face = registry->faceForFile(run.fontFile);
      if (!face) continue;
      FT_Face ft = face->getFreeTypeFace();
      // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: size 12 at
      // scale 2 passes 1536. A non-zero result is an error and skips the run.
      if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * s * 64)), 72, 72))
        continue;
      // The pen walks the layout's own unhinted advances, so glyphs land
      // exactly where the label measured them.
      float pen = line.baseline.x + run.x;
      char32_t previous = 0;
      for (char32_t c : utf8ToUtf32(run.text)) {
        if (previous) pen += face->kerning(previous, c, fontSize);
        const FT_UInt index = FT_Get_Char_Index(ft, c);
        // A character without a glyph draws nothing, but the pen still advances below, so later
        // glyphs keep their places.
        if (index && FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
          const FT_GlyphSlot g = ft->glyph;
          // Rounding happens per glyph and never feeds back into the pen, so errors do not add up.
          // FreeType's bitmap_top counts upwards from the baseline: baseline row 20 with
          // bitmap_top 9 starts at row 11.
          const int left = static_cast<int>(std::lround((pen - minX) * s)) + g->bitmap_left;
          const int top =
              static_cast<int>(std::lround((maxY - line.baseline.y) * s)) - g->bitmap_top;
          drawGlyph(fill, width, height, g->bitmap, left, top);
        }
        pen += face->advance(c, fontSize);
        previous = c;
      }
    }
  }

  std::vector<float> outline;
  if (stroke) outline = dilate(fill, width, height, strokePx);
  std::vector<float> shade;
  if (shadow) {
    // A stroked label casts the shadow of its outline, which already contains the fill.
    const std::vector<float>& body = stroke ? outline : fill;
    std::vector<float> moved(body.size(), 0.f);
    const int dx = static_cast<int>(std::lround(shadowDx)),
              dy = static_cast<int>(std::lround(shadowDy));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Each target pixel looks back to its source: with dx 3, column 10 reads column 7. Sources
        // outside the picture leave 0.
        const int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < width && sy < height)
          moved[static_cast<size_t>(y) * width + x] = body[static_cast<size_t>(sy) * width + sx];
      }
    shade = blur(moved, width, height, blurPx);
  }

  const float shadowA = shadow ? shadowAlpha(label.getShadowOpacity()) : 0.f;
  const Color3B fc = label.getFontFillColor(), sc = label.getStrokeColor();
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < fill.size(); ++i) {
    // Premultiplied "over": the fill over the stroke over the shadow (black).
    float r = 0, g = 0, b = 0, a = 0;
    // Black adds no colour when premultiplied, so the shadow sets alpha alone.
    if (shadow) a = shade[i] * shadowA;
    if (stroke) {
      const float sa = outline[i];
      r = sc.r / 255.f * sa + r * (1 - sa);
      g = sc.g / 255.f * sa + g * (1 - sa);
      b = sc.b / 255.f * sa + b * (1 - sa);
      a = sa + a * (1 - sa);
    }
    // Half-covered white fill over a full black stroke gives colour 0.5, stored as 128, and alpha
    // 0.5 + 0.5 = 1.
    const float fa = fill[i];
    r = fc.r / 255.f * fa + r * (1 - fa);
    g = fc.g / 255.f * fa + g * (1 - fa);
    b = fc.b / 255.f * fa + b * (1 - fa);
    a = fa + a * (1 - fa);
    unsigned char* p = image.rgba.data() + i * 4;
    p[0] = static_cast<unsigned char>(std::lround(clamp01(r) * 255));
    p[1] = static_cast<unsigned char>(std::lround(clamp01(g) * 255));
    p[2] = static_cast<unsigned char>(std::lround(clamp01(b) * 255));
    p[3] = static_cast<unsigned char>(std::lround(clamp01(a) * 255));
  }
  // The origin is the padded box's bottom-left corner. The size comes from the whole pixel counts,
  // so it matches the picture even where rounding up enlarged the box.
  image.origin = Vec2(minX, minY);
  image.size = Size(static_cast<float>(width) / s, static_cast<float>(height) / s);
  return image;
}

}  // namespace engine
