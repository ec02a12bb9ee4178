/*
 * Collects every readable sheet and loose picture of a folder, lays their tiles out in a grid over
 * one or more pages, then draws and saves each page. Loading, layout and drawing are separate
 * passes joined by plain pointers: placed entries point into the sections, and tiles point at
 * surfaces held by one vector. Both containers must therefore stay alive and unchanged from layout
 * until the last page is drawn. Sheets or pictures that cannot be read are left out and do not
 * make the result false; a page that cannot be written does.
 */
#include "tools/respack/ContactSheet.h"

#include <dirent.h>
#include <jpeglib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <vector>

#include "tools/respack/Canvas.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/Painter.h"

namespace respack {

namespace {

struct Tile {
  std::string label;
  cairo_surface_t* source;  // not owned
  int x, y, w, h;           // the region of source to show
};

struct Section {
  std::string title;
  std::vector<Tile> tiles;
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// readdir gives names in no fixed order; sorting keeps the page layout the same from run to run. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The caller owns the returned surface. The decoder reads straight from bytes, so that string has
// to outlive the decompression.
cairo_surface_t* loadJpeg(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) return nullptr;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  // Must be set after the header is read and before decompression starts. It makes greyscale files
  // come out as three bytes per pixel too, which the row buffer and the pixel loop rely on.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cinfo.output_width),
                                 static_cast<int>(cinfo.output_height));
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> row(cinfo.output_width * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const unsigned line = cinfo.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint32_t* dst = reinterpret_cast<uint32_t*>(data + line * stride);
    for (unsigned x = 0; x < cinfo.output_width; ++x)
      dst[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  cairo_surface_mark_dirty(s);
  return s;
}

// Lets transparent parts of a frame show. Squares are 10 units and the last ones are trimmed to
// fit: a width of 25 gives columns of 10, 10 and 5.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int i = 0; i * 10 < w; ++i)
    for (int j = 0; j * 10 < h; ++j) {
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                      std::min(10.0, h - j * 10));
      cairo_set_source_rgb(cr, (i + j) % 2 ? 0.62 : 0.5, (i + j) % 2 ? 0.62 : 0.5,
                           (i + j) % 2 ? 0.68 : 0.56);
      cairo_fill(cr);
    }
}

// A page is 10 * 150 = 1500 pixels wide. The 176 of a cell hold a 4 pixel margin, the 140 pixel
// picture box and two label lines centred at 154 and 167.
constexpr int kCols = 10, kBox = 140, kCellW = 150, kCellH = 176, kHeading = 40, kPageMaxH = 3200;

}  // namespace

bool writeContactSheet(const std::string& outPng, const std::string& resourceDir) {
  std::string dir = resourceDir + "/Texture";
  struct stat st;
  // A folder without a Texture subfolder is read directly.
  if (stat(dir.c_str(), &st) != 0) dir = resourceDir;
  const std::vector<std::string> files = listDir(dir);

  std::vector<SurfacePtr> surfaces;
  std::vector<Section> sections;
  std::vector<std::string> sheetTextures;
  // Groups are name, x, y, width and height, as in {{2,4},{60,30}}. The frame key has to come
  // first in its dict and the numbers must be unsigned integers without spaces, or the frame is
  // not listed.
  const std::regex frameRe(
      R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
  const std::regex textureRe(R"(<key>textureFileName</key><string>([^<]+)</string>)");
  for (const std::string& f : files) {
    if (!endsWith(f, ".plist")) continue;
    std::string text;
    if (!readFile(dir + "/" + f, text) || text.find("<key>frames</key>") == std::string::npos)
      continue;
    std::smatch tm;
    if (!std::regex_search(text, tm, textureRe)) continue;
    const std::string texture = tm[1];
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir + "/" + texture).c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "respack: cannot read %s\n", texture.c_str());
      cairo_surface_destroy(png);
      continue;
    }
    surfaces.emplace_back(png, cairo_surface_destroy);
    // Remembered so the loop over loose pictures does not show the whole sheet again as a picture.
    sheetTextures.push_back(texture);
    Section sec;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), frameRe);
         it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      sec.tiles.push_back(
          Tile{m[1], png, std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
    }
    sec.title = f + "  (" + texture + ", " + std::to_string(cairo_image_surface_get_width(png)) +
                " x " + std::to_string(cairo_image_surface_get_height(png)) + ", " +
                std::to_string(sec.tiles.size()) + " frames)";
    sections.push_back(std::move(sec));
  }
  Section pictures;
  pictures.title = "separate pictures and font page";
  for (const std::string& f : files) {
    const bool png = endsWith(f, ".png"), jpg = endsWith(f, ".jpg");
    if ((!png && !jpg) ||
        std::find(sheetTextures.begin(), sheetTextures.end(), f) != sheetTextures.end())
      continue;
    cairo_surface_t* s = png ? cairo_image_surface_create_from_png((dir + "/" + f).c_str())
                             : loadJpeg(dir + "/" + f);
    // loadJpeg reports failure with null, while cairo's PNG loader returns a surface in an error
    // state that still has to be destroyed.
    if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      if (s) cairo_surface_destroy(s);
      continue;
    }
    surfaces.emplace_back(s, cairo_surface_destroy);
    pictures.tiles.push_back(
        Tile{f, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
  }
  sections.push_back(std::move(pictures));

  // Lay out rows of tiles, section by section, breaking pages by height.
  struct Placed {
    // Either tile or heading is set and the other is null; drawing tells the two kinds apart by
    // that.
    const Tile* tile;
    const Section* heading;
    int page, x, y;
  };
  std::vector<Placed> placed;
  std::vector<int> pageHeights(1, 0);
  int y = 0;
  for (const Section& sec : sections) {
    // A heading moves to a new page unless a row of tiles fits below it, so it starts there once y
    // passes 2984.
    if (y + kHeading + kCellH > kPageMaxH) {
      pageHeights.back() = y;
      pageHeights.push_back(0);
      y = 0;
    }
    placed.push_back(Placed{nullptr, &sec, static_cast<int>(pageHeights.size()) - 1, 0, y});
    y += kHeading;
    for (size_t i = 0; i < sec.tiles.size(); i += kCols) {
      // Later pages of a long section repeat no heading. They hold 18 rows (3168 pixels), against
      // 17 on a page that starts with one (3032).
      if (y + kCellH > kPageMaxH) {
        pageHeights.back() = y;
        pageHeights.push_back(0);
        y = 0;
      }
      for (size_t j = i; j < std::min(sec.tiles.size(), i + kCols); ++j)
        placed.push_back(Placed{&sec.tiles[j], nullptr, static_cast<int>(pageHeights.size()) - 1,
                                static_cast<int>(j - i) * kCellW, y});
      y += kCellH;
    }
  }
  pageHeights.back() = y;

  std::string stem = outPng;
  if (endsWith(stem, ".png")) stem.resize(stem.size() - 4);
  bool ok = true;
  for (size_t page = 0; page < pageHeights.size(); ++page) {
    Canvas c(kCols * kCellW, std::max(1, pageHeights[page]), CAIRO_FORMAT_RGB24);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (const Placed& p : placed) {
      if (p.page != static_cast<int>(page)) continue;
      if (p.heading) {
        TextStyle t;
        t.size = 20;
        t.fill = t.fillBottom = Color::hex(0x20204a);
        t.outlineWidth = 0;
        t.shadow = false;
        drawTextLeft(cr, p.heading->title, 10, p.y + kHeading / 2.0, t);
        continue;
      }
      const Tile& t = *p.tile;
      // Large frames shrink to the box and small ones are never enlarged: 280 x 70 gets scale 0.5
      // and is drawn as 140 x 35.
      const double scale =
          std::min(1.0, std::min(static_cast<double>(kBox) / t.w, static_cast<double>(kBox) / t.h));
      const double dw = t.w * scale, dh = t.h * scale;
      const double dx = p.x + (kCellW - dw) / 2, dy = p.y + 4 + (kBox - dh) / 2;
      checker(cr, dx, dy, dw, dh);
      cairo_save(cr);
      // The clip hides neighbouring frames of the same sheet. The source offset is applied after
      // scaling, so it is in sheet pixels and brings the frame's corner to (dx, dy).
      cairo_rectangle(cr, dx, dy, dw, dh);
      cairo_clip(cr);
      cairo_translate(cr, dx, dy);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, t.source, -t.x, -t.y);
      cairo_paint(cr);
      cairo_restore(cr);
      TextStyle name;
      name.size = 10;
      name.fill = name.fillBottom = Color::hex(0x101010);
      name.outlineWidth = 0;
      name.shadow = false;
      drawText(cr, t.label, p.x + kCellW / 2.0, p.y + kBox + 14, name, kCellW - 6);
      drawText(cr, std::to_string(t.w) + " x " + std::to_string(t.h), p.x + kCellW / 2.0,
               p.y + kBox + 27, name);
    }
    const std::string out =
        pageHeights.size() == 1 ? stem + ".png" : stem + "-" + std::to_string(page + 1) + ".png";
    // The write stands before ok, so one failed page does not keep later pages from being written.
    ok = writeFileAtomic(out, c.pngBytes()) && ok;
    std::printf("respack: wrote %s\n", out.c_str());
  }
  return ok;
}

}  // namespace respack
