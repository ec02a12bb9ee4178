/*
 * Decodes the PNG files of a directory with cairo and writes each one's pixels raw into a second
 * file beside it. The public function collects and sorts the names, then writeOne handles one
 * picture from reading to writing. The PNGs are read back from disk, so they must be written
 * before this runs.
 */
#include "tools/respack/Premultiplied.h"

#include <cairo.h>
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/respack/FileWriter.h"

namespace respack {

namespace {

// Lowest byte first whatever the host's byte order: 258 goes out as 02 01 00 00.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool writeOne(const std::string& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "respack: cannot read %s back\n", png.c_str());
    cairo_surface_destroy(s);
    return false;
  }
  // cairo hands PNG pixels over premultiplied, rounded as the renderer
  // rounds: 32-bit words 0xAARRGGBB.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const cairo_format_t format = cairo_image_surface_get_format(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::string out = "TWPM";
  put32(out, static_cast<std::uint32_t>(w));
  put32(out, static_cast<std::uint32_t>(h));
  out.reserve(out.size() + static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride cairo reports, which may include padding, not by width times
    // four.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      // Without an alpha format the top byte of a pixel is undefined, so the picture is taken as
      // opaque.
      const unsigned a = format == CAIRO_FORMAT_ARGB32 ? p >> 24 : 255;
      // Reorders the word to R, G, B, A: 0x80402010 is written as 40 20 10 80.
      out += static_cast<char>((p >> 16) & 0xFF);
      out += static_cast<char>((p >> 8) & 0xFF);
      out += static_cast<char>(p & 0xFF);
      out += static_cast<char>(a);
    }
  }
  cairo_surface_destroy(s);
  return writeFileAtomic(png + ".pma", out);
}

}  // namespace

bool writePremultipliedPictures(const std::string& dir) {
  std::vector<std::string> pngs;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) pngs.push_back(name);
    }
    closedir(d);
  }
  std::sort(pngs.begin(), pngs.end());
  bool ok = true;
  // The call stands before the && so that one failed picture does not stop the rest.
  for (const std::string& name : pngs) ok = writeOne(dir + "/" + name) && ok;
  return ok;
}

}  // namespace respack
