// WebProbe: what a browser test reads of the page, as the desktop driver's
// dump shows it: `Module._twDump()` gives the dump's JSON (the screen on top,
// the store, the board...), and `Module._twLocate(line)` where on the page a
// driver command would tap (`tapnode 1501`, `tapframe ui_main_start.png`,
// `tapcell 3 9`), in CSS pixels, as {"x":..,"y":..} or {"error":".."}. Neither
// moves the game: the test taps with real touches at the places they give.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Application;
}

namespace web {

// `toPage` turns a design point into the page's CSS pixels.
void installProbe(engine::Application* app, std::function<engine::Vec2(engine::Vec2)> toPage);

}  // namespace web
