#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

LetterboxRect letterbox(int windowWidth, int windowHeight, float designWidth, float designHeight) {
  LetterboxRect box;
  box.width = std::max(1, windowWidth);
  box.height = std::max(1, windowHeight);
  if (!(designWidth > 0) || !(designHeight > 0) || windowWidth <= 0 || windowHeight <= 0)
    return box;
  const double scale = std::min(windowWidth / static_cast<double>(designWidth),
                                windowHeight / static_cast<double>(designHeight));
  // Rounded to the nearest unit, so a window of the design's own shape has no bar at all.
  box.width =
      std::max(1, std::min(windowWidth, static_cast<int>(std::lround(designWidth * scale))));
  box.height =
      std::max(1, std::min(windowHeight, static_cast<int>(std::lround(designHeight * scale))));
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

}  // namespace engine
