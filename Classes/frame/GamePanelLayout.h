// GamePanelLayout: the help panel "ui_game_alert.png" (560 x 640 points, drawn
// by tools/respack) that both help pages scroll their text in, the main menu's
// (meta/TWHelpLayer) and the pause menu's (session/TWPauseUI). What may scroll
// there stays inside the panel's frame: its gold inner line runs from 28 to 34
// points in from every edge, and its corner studs, in the corners, reach 53
// points down from the top and up from the bottom.
// tests/respack/HelpPictureTest.cpp reads the picture's pixels to hold these
// numbers to what is drawn.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace GamePanelLayout {

constexpr const char* kPicture = "ui_game_alert.png";
constexpr int kWidth = 560;
constexpr int kHeight = 640;
// The inside, from the panel's left and right edges and from its top and bottom.
constexpr float kFrameSide = 34.0f;
constexpr float kFrameEnds = 53.0f;

// The inside of the panel (of its size; empty when the picture is missing), in
// the panel's points, origin bottom left: where a scroll view on it goes.
inline engine::Rect inside(const engine::Size& panel) {
  return engine::Rect(kFrameSide, kFrameEnds, std::max(0.0f, panel.width - 2.0f * kFrameSide),
                      std::max(0.0f, panel.height - 2.0f * kFrameEnds));
}

}  // namespace GamePanelLayout
