/*
 * Answers, for a step number and the measured places of the scene, where the hole, the touch area,
 * the finger and the panel go and what the panel says. The functions keep no state, so the same
 * input gives the same answer. Most places are fixed point offsets from the board's centre or
 * edges; steps 2, 6 and 7 follow a HUD button instead. The hole the player sees and the area that
 * accepts touches are separate tables, so a change to one usually needs the same change in the
 * other.
 */
#include "session/TeachSteps.h"

#include <cmath>

using engine::Rect;
using engine::Vec2;

namespace TeachSteps {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

struct Board {
  float x, y, w, h;  // centre and size
};

Board boardOf(const ScenePlaces& p) {
  return Board{p.board.midX(), p.board.midY(), p.board.size.width, p.board.size.height};
}

Vec2 centreOf(const Rect& r) { return Vec2(r.midX(), r.midY()); }

// A HUD button's circle and finger: its centre, the finger 0.7 of its own
// height below.
const Rect* buttonOf(int step, const ScenePlaces& p) {
  // The result points into p, so it must not outlive it. Null means the step has no button, and
  // the default branches below rely on that.
  switch (step) {
    case 2:
      return &p.magicStarButton;
    case 6:
      return &p.brushButton;
    case 7:
      return &p.bombButton;
    default:
      return nullptr;
  }
}

Hole rectangleHole(Vec2 centre, float w, float h) {
  Hole hole;
  hole.shape = HoleShape::Polygon;
  hole.centre = centre;
  // Corners are relative to the centre: 80 x 70 runs from (-40, -35) to (40, 35).
  hole.points = {Vec2(-w / 2, -h / 2), Vec2(w / 2, -h / 2), Vec2(w / 2, h / 2),
                 Vec2(-w / 2, h / 2)};
  return hole;
}

// A band across the whole board between two heights above its centre.
Hole bandHole(const Board& b, float top, float bottom) {
  Hole hole;
  hole.shape = HoleShape::Polygon;
  // The centre is the board's and not the band's, so a pulsing band also shifts towards the middle
  // of the board. At a scale of 0.9 an edge at 120 would move to 108.
  hole.centre = Vec2(b.x, b.y);
  hole.points = {Vec2(-b.w / 2, top), Vec2(b.w / 2, top), Vec2(b.w / 2, bottom),
                 Vec2(-b.w / 2, bottom)};
  return hole;
}

Hole circleHole(Vec2 centre) {
  Hole hole;
  hole.shape = HoleShape::Circle;
  hole.centre = centre;
  hole.points.reserve(kCirclePoints);
  for (int i = 0; i < kCirclePoints; ++i) {
    // The first point lies to the right of the centre and the rest follow counterclockwise. The
    // loop stops short of a full turn, so the first point is not repeated.
    const float a = static_cast<float>(i) * kTwoPi / static_cast<float>(kCirclePoints);
    hole.points.emplace_back(kCircleRadius * std::cos(a), kCircleRadius * std::sin(a));
  }
  return hole;
}

// Step 8's hole, 80 x 70, near the board's bottom-right corner.
Vec2 bombCellHoleCentre(const Board& b) { return Vec2(b.x + b.w / 2 - 110, b.y - b.h / 2 + 100); }

}  // namespace

bool isStep(int step) { return step >= kFirstStep && step <= kLastStep; }

StepText textOf(int step) {
  // The number after the text is the font size, the last one the share of the panel the text may
  // fill. Step 5 has no row, so it falls to the default along with unknown numbers.
  switch (step) {
    case 1:
      return {"Double-click to clear the stars which together with two or more same color.", 22,
              0.9f};
    case 2:
      return {"the magic star can change the color of the star!", 22, 0.9f};
    case 3:
      return {"click the one which need change the color", 22, 0.97f};
    case 4:
      return {"choose the one which need change its color. Try it!", 22, 0.97f};
    case 6:
      return {"Love-brush can change the color of the star. Try it!", 22, 0.97f};
    case 7:
      return {"The bomb can clear nice stars in a once!", 25, 0.9f};
    case 8:
      return {"click the stars which you want to bomb", 25, 0.9f};
    case 9:
      return {"Glowburst journey is begin!^_^", 25, 0.9f};
    default:
      return {};
  }
}

Rect allowedArea(int step, const ScenePlaces& p) {
  const Board b = boardOf(p);
  switch (step) {
    case 1:
      // For a board centred at (320, 400) and 600 x 600 in size this spans x 20 to 620 and y 520
      // to 700, where 700 is the board's top edge.
      return Rect(b.x - b.w / 2, b.y + 120, b.w, 180);
    case 3:
      return Rect(b.x - b.w / 2, b.y + 60, 60, 60);
    case 4: {
      const Vec2 c = chooserCentre(p);
      return Rect(c.x - p.chooserSize.width / 2, c.y - p.chooserSize.height / 2,
                  p.chooserSize.width, p.chooserSize.height);
    }
    case 5:
      // Reaches 125 points up and down, a little less than the drawn band of 130 up and 155 down.
      return Rect(b.x - b.w / 2, b.y - 125, b.w, 250);
    case 8:
      return Rect(b.x + b.w / 2 - 135, b.y - b.h / 2 + 80, 60, 60);
    default:
      if (const Rect* button = buttonOf(step, p)) return *button;
      return Rect();
  }
}

bool letsThrough(const Rect& area, Vec2 point) {
  // Strict on all four sides: a point on the edge is refused, and a default Rect refuses all
  // points.
  return point.x > area.minX() && point.x < area.maxX() && point.y > area.minY() &&
         point.y < area.maxY();
}

Vec2 chooserCentre(const ScenePlaces& p) {
  const Board b = boardOf(p);
  // A quarter of the board's height above its top edge: 150 points for a board 600 high. The hole,
  // the touch area and the finger of step 4 share this point.
  return Vec2(p.win.width / 2, b.y + 0.75f * b.h);
}

Hole holeOf(int step, const ScenePlaces& p) {
  const Board b = boardOf(p);
  switch (step) {
    case 1:
      return bandHole(b, b.h / 2, 120);
    case 3:
      // Covers 5 to 75 points from the board's left edge and 55 to 125 above its centre, which
      // leaves a margin around the 60 x 60 touch area.
      return rectangleHole(Vec2(b.x - b.w / 2 + 40, b.y + 90), 70, 70);
    case 4: {
      Hole hole;
      hole.shape = HoleShape::Picture;
      hole.centre = chooserCentre(p);
      return hole;
    }
    case 5:
      return bandHole(b, 130, -155);
    case 8:
      return rectangleHole(bombCellHoleCentre(b), 80, 70);
    default:
      if (const Rect* button = buttonOf(step, p)) return circleHole(centreOf(*button));
      return Hole();
  }
}

Pulse holePulse(HoleShape shape) {
  switch (shape) {
    case HoleShape::Circle:
      return {0.05f, 0.125f};
    case HoleShape::None:
      return {};
    // Polygon and Picture share the slower shrink; the time to grow back is the same as for the
    // circle.
    default:
      return {0.25f, 0.125f};
  }
}

bool hasFinger(int step) { return isStep(step) && step != 3 && step != 9; }

Vec2 fingerPlace(int step, const ScenePlaces& p) {
  const Board b = boardOf(p);
  switch (step) {
    case 1:
      return Vec2(b.x, b.y + 120);
    case 4: {
      const Vec2 c = chooserCentre(p);
      return Vec2(c.x + 0.4f * p.chooserSize.width, c.y - p.fingerHeight);
    }
    case 5:
      return Vec2(b.x, b.y);
    case 8:
      return bombCellHoleCentre(b) + Vec2(10, -20);
    default:
      if (const Rect* button = buttonOf(step, p))
        return centreOf(*button) - Vec2(0, 0.7f * p.fingerHeight);
      // Cannot be told from a real place at the origin, so callers ask hasFinger first.
      return Vec2();
  }
}

// The text table alone decides this, so giving a step a text also gives it a panel.
bool hasPanel(int step) { return textOf(step).text != nullptr; }

Vec2 panelStart(const ScenePlaces& p) {
  // The caller must have filled in panelSize. With a window 960 high and a panel 200 high the
  // centre starts at 1160, so the lower edge is 100 points above the window.
  return Vec2(p.win.width / 2, p.win.height + p.panelSize.height);
}

Vec2 panelPlace(int step, const ScenePlaces& p) {
  const Board b = boardOf(p);
  switch (step) {
    case 4:
      // Lower than the usual place, because the chooser picture takes up the space above the
      // board.
      return Vec2(p.win.width / 2, b.y);
    case 9:
      return Vec2(p.win.width / 2, b.y + b.h / 2);
    default:
      return Vec2(p.win.width / 2, b.y + b.h / 4);
  }
}

bool panelBouncesInAndOut(int step) { return step == 9; }

bool slidesIn(int step) { return step == 6 || step == 7; }

}  // namespace TeachSteps
