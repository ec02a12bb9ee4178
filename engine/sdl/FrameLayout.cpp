/*
 * Fits the design's shape twice, once into the window for the director and input, once into the
 * drawable for the renderer.
 */
#include "engine/sdl/FrameLayout.h"

#include "engine/Director.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

LetterboxRect layOutFrame(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                          GlRenderer& renderer, SdlInput& input) {
  Director* director = Director::getInstance();
  const Size design = director->getWinSize();
  const LetterboxRect box = letterbox(windowWidth, windowHeight, design.width, design.height);
  director->setFrameSize(Size(static_cast<float>(box.width), static_cast<float>(box.height)));
  input.setFrameOrigin(box.x, box.y);
  // Fitted afresh in pixels. In a drawable 1000 high, a box 700 high at y = 100 from the top gets
  // the bottom edge 1000 - 100 - 700 = 200.
  const LetterboxRect pixels = letterbox(drawableWidth, drawableHeight, design.width, design.height);
  // GL counts rows from the bottom.
  renderer.setViewport(drawableWidth, drawableHeight, pixels.x,
                       drawableHeight - pixels.y - pixels.height, pixels.width, pixels.height);
  return box;
}

}  // namespace engine
