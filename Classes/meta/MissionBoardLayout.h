// MissionBoardLayout: the mission board's rows as the picture draws them and
// the mission screen fills them in, in board points from its bottom-left
// corner (the board stands 10 points in from the panel's corner). Row k's
// middle is at y = 354 - 60 (k - 1); its box runs from kRowBelow under that to
// kRowAbove over it. The row's text is written in at kTextSize and ends left
// of kTextRight, where the progress under it may begin.
#pragma once

namespace MissionBoardLayout {

constexpr float kRowAbove = 22.0f;
constexpr float kRowBelow = 32.0f;
constexpr float kTextSize = 15.0f;
constexpr float kTextRight = 296.0f;
// The board's corner in the panel.
constexpr float kBoardInPanel = 10.0f;

}  // namespace MissionBoardLayout
