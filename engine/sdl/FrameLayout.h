// FrameLayout: the game's picture in a window (or a page's canvas) of any
// shape. The largest box of the design's shape in the window, centred, is the
// director's frame (the finger's points map through it: the input learns the
// box's corner) and, in the drawable's pixels, the renderer's viewport; bars
// fill the rest. Sizes: the window in its coordinates, the drawable in pixels
// (larger on a high-density screen).
#pragma once

#include "engine/sdl/Letterbox.h"

namespace engine {

class GlRenderer;
class SdlInput;

// Returns the box in window coordinates.
LetterboxRect layOutFrame(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                          GlRenderer& renderer, SdlInput& input);

}  // namespace engine
