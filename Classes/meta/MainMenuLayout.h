// MainMenuLayout: where the screens that replace the main menu put their
// buttons, under the lower edge of their panel (position p = the panel's
// centre, size s): a back button flush with the panel's left edge and a start
// button flush with its right edge, each 0.7 of its own height below the edge.
#pragma once

#include "engine/Geometry.h"

namespace MainMenuLayout {

engine::Vec2 backButtonUnderPanel(engine::Vec2 p, engine::Size s, engine::Size button);
engine::Vec2 startButtonUnderPanel(engine::Vec2 p, engine::Size s, engine::Size button);

}  // namespace MainMenuLayout
