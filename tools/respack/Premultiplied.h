// Premultiplied: the window's fast form of every PNG picture of the pack.
// Beside "X.png" goes "X.png.pma": the picture's pixels as the GL renderer
// uploads them, premultiplied by their alpha (round(c * a / 255)), so the
// window reads them instead of inflating and converting the PNG:
//
//   bytes 0..3   "TWPM"
//   bytes 4..11  width, height (32-bit little-endian)
//   then         width * height RGBA pixels, rows top first
//
// Made from the PNG files themselves, so the pixels are exactly those a PNG
// decoder would give after premultiplying.
#pragma once

#include <string>

namespace respack {

// Writes the .pma file of every .png file in dir; false when one fails.
bool writePremultipliedPictures(const std::string& dir);

}  // namespace respack
