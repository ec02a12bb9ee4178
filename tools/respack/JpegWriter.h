// JpegWriter: encodes a cairo image surface as a baseline JPEG with libjpeg
// (no timestamps or metadata, so the bytes depend on the pixels only).
#pragma once

#include <cairo.h>

#include <string>

namespace respack {

// Returns the JPEG bytes, or "" when encoding fails.
std::string jpegBytes(cairo_surface_t* surface, int quality);

}  // namespace respack
