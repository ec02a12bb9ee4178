// Canvas: one cairo image surface (32-bit, premultiplied alpha) with its
// drawing context, owned together, and its PNG encoding.
#pragma once

#include <cairo.h>

#include <string>

namespace respack {

class Canvas {
 public:
  Canvas(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The surface as PNG file bytes (cairo's encoder is deterministic).
  std::string pngBytes() const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace respack
