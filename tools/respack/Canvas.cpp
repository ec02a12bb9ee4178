/*
 * Ties a cairo surface and its context to one object's lifetime and encodes the surface as PNG in
 * memory.
 */
#include "tools/respack/Canvas.h"

namespace respack {

// The context is created from surface_, so surface_ must stay declared before cr_: members are
// initialised in declaration order.
Canvas::Canvas(int width, int height, cairo_format_t format)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(format, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string Canvas::pngBytes() const {
  std::string out;
  cairo_surface_flush(surface_);
  cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
  return out;
}

}  // namespace respack
