// Letterbox: where a design picture of fixed shape goes in a window of any
// shape: as large as fits, centred, its aspect kept, with bars on the two
// sides left over (left and right, or top and bottom). Sizes in whatever unit
// the window has (coordinates or pixels); the box's origin is its top-left
// corner, y growing down as window coordinates do.
#pragma once

namespace engine {

struct LetterboxRect {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
};

// A box at least one unit on each side; a degenerate window or design gets
// the whole window.
LetterboxRect letterbox(int windowWidth, int windowHeight, float designWidth, float designHeight);

}  // namespace engine
