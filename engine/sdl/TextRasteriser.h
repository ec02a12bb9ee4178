// TextRasteriser: turns a LabelTTF's laid-out lines into a picture, with the
// label's stroke and shadow. Glyphs are drawn with the very faces the layout
// measured (FreeType, through FontRegistry) and placed at the layout's own pen
// positions, so the picture lines up with the label's box exactly. Plain CPU
// work: no GL, no window.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace engine {

class LabelTTF;

struct TextImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // premultiplied, rows top first
  // Where the picture sits in the label's space, in points.
  Vec2 origin;
  Size size;

  bool empty() const { return width <= 0 || height <= 0; }
  // Premultiplied pixel (x, y from the top-left corner); zeros outside.
  Color4B pixel(int x, int y) const;
};

class TextRasteriser {
 public:
  // pixelsPerPoint: the picture's resolution (1 draws a point as one pixel).
  static TextImage rasterise(const LabelTTF& label, float pixelsPerPoint = 1.f);

  // The stroke: a coverage mask grown by radius pixels (a round pen).
  static std::vector<float> dilate(const std::vector<float>& mask, int width, int height,
                                   int radius);
  // A box blur of radius pixels in both directions.
  static std::vector<float> blur(const std::vector<float>& mask, int width, int height, int radius);
};

}  // namespace engine
