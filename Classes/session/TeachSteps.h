// TeachSteps: what each of the tutorial's nine steps shows and lets through,
// as plain data and plain functions over the places of the game scene it
// points at (the board picture, the HUD's three prop buttons, the magic star's
// colour chooser). TWTeachLayer builds its veil, finger and text panel from
// them and filters touches with them; tests and the driver call them directly.
//
// Steps: 1 the top band of the board (remove a group), 2 the magic-star
// button, 3 the star to repaint (column 0, row 6), 4 the colour chooser,
// 5 the middle band (remove the repainted group), 6 the brush button, 7 the
// bomb button, 8 the cell for the bomb (column 8, row 1), 9 a last word with
// nothing let through.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace TeachSteps {

constexpr int kFirstStep = 1;
constexpr int kLastStep = 9;

// The veil's hole and the shapes it can have.
enum class HoleShape {
  None,     // no veil at all
  Polygon,  // `points` around `centre`
  Circle,   // a 100-point polygon of radius 55 around `centre`
  Picture,  // the colour chooser's picture standing at `centre`
};

struct Hole {
  HoleShape shape = HoleShape::None;
  engine::Vec2 centre;
  // Relative to centre (polygons and circles).
  std::vector<engine::Vec2> points;
};

// The places of the live game scene a step reads, in design points with the
// origin at the bottom left (window coordinates).
struct ScenePlaces {
  engine::Size win;
  engine::Rect board;  // the board picture "game_chessboard.png"
  engine::Rect magicStarButton;
  engine::Rect bombButton;
  engine::Rect brushButton;
  float fingerHeight = 0;    // "ui_game_helpFinger.png"
  engine::Size chooserSize;  // "ui_game_prop_board.png"
  engine::Size panelSize;    // "ui_teach_alert.png", for panelStart
};

// The step's text, its font size and the share of the panel its box takes;
// text null for a step without a panel.
struct StepText {
  const char* text = nullptr;
  float fontSize = 0;
  float boxFactor = 0;
};

bool isStep(int step);

StepText textOf(int step);

// The rectangle whose inside lets a touch through to the game; an empty one
// (size 0) lets nothing through. Steps 2, 6, 7 give the button's box and
// step 4 the chooser's as the places say; the layer passes the live boxes at
// the moment of a touch.
engine::Rect allowedArea(int step, const ScenePlaces& places);

// Strictly inside on all four sides: a touch on the border is swallowed.
bool letsThrough(const engine::Rect& area, engine::Vec2 point);

Hole holeOf(int step, const ScenePlaces& places);

// Where the magic star's colour chooser stands: its picture centred at
// (W/2, board centre y + 0.75 * board height).
engine::Vec2 chooserCentre(const ScenePlaces& places);

// The pulse of a hole: shrink to 0.95 over `down`, back to 1 over `up`.
struct Pulse {
  float down = 0;
  float up = 0;
};
Pulse holePulse(HoleShape shape);
constexpr float kHoleScale = 0.95f;
constexpr int kCirclePoints = 100;
constexpr float kCircleRadius = 55.0f;

bool hasFinger(int step);
// The finger's centre (its anchor stays in the middle).
engine::Vec2 fingerPlace(int step, const ScenePlaces& places);

bool hasPanel(int step);
// Above the window, where the panel waits for 0.25 s before it drops.
engine::Vec2 panelStart(const ScenePlaces& places);
engine::Vec2 panelPlace(int step, const ScenePlaces& places);
// Step 9's panel drops with a bounce at both ends; the others bounce on arrival.
bool panelBouncesInAndOut(int step);
constexpr float kPanelDelay = 0.25f;
constexpr float kPanelDrop = 1.0f;

// Steps 6 and 7 wait off the window's right edge and slide in 2.2 s after
// they come (the board settles first); step 9 goes by itself after 4 s.
bool slidesIn(int step);
constexpr float kSlideInDelay = 2.2f;
constexpr float kSlideIn = 0.25f;
constexpr float kLastStepSeconds = 4.0f;

}  // namespace TeachSteps
