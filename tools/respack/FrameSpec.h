// FrameSpec: one frame of a sprite sheet: its name as the game looks it up,
// its size in pixels (= design points) and how to draw it. The drawing
// function gets a context whose origin is the frame's top-left corner and
// which is clipped to the frame.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace respack {

using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct FrameSpec {
  std::string name;
  int width = 0;
  int height = 0;
  DrawFn draw;
};

}  // namespace respack
