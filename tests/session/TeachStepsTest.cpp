// The tutorial's step tables without a scene: which touches a spot lets
// through (strictly inside), the steps that let nothing through, and the
// places of holes, fingers and panels for a board and HUD as the game lays
// them out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session/TeachSteps.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The board picture 612 x 594 with its bottom 100 points up a 640 x 960
// window; the prop buttons 60 x 60 on the right edge above it.
TeachSteps::ScenePlaces places() {
  TeachSteps::ScenePlaces p;
  p.win = engine::Size(640, 960);
  p.board = Rect(14, 100, 612, 594);
  p.magicStarButton = Rect(574, 826, 60, 60);
  p.bombButton = Rect(574, 760, 60, 60);
  p.brushButton = Rect(574, 694, 60, 60);
  p.fingerHeight = 70;
  p.chooserSize = engine::Size(390, 150);
  p.panelSize = engine::Size(520, 92);
  return p;
}

TEST(TeachSteps, OnlyTouchesStrictlyInsideTheSpotGetThrough) {
  const Rect area(14, 517, 612, 180);
  struct Case {
    Vec2 at;
    bool through;
  } cases[] = {
      {{320, 600}, true},     {{14.01f, 517.01f}, true}, {{14, 600}, false},
      {{626, 600}, false},    {{320, 517}, false},       {{320, 697}, false},
      {{14, 517}, false},     {{626, 697}, false},       {{13, 600}, false},
      {{320, 697.5f}, false}, {{320, 516.9f}, false},    {{625.9f, 696.9f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TeachSteps::letsThrough(area, c.at), c.through) << c.at.x << "," << c.at.y;
  }
}

TEST(TeachSteps, TheLastStepAndUnknownStepsLetNothingThrough) {
  for (int step : {9, 0, 10, -1}) {
    const Rect area = TeachSteps::allowedArea(step, places());
    for (Vec2 at : {Vec2(0, 0), Vec2(320, 400), Vec2(604, 856)}) {
      EXPECT_FALSE(TeachSteps::letsThrough(area, at)) << step;
    }
  }
  EXPECT_EQ(TeachSteps::holeOf(9, places()).shape, TeachSteps::HoleShape::None);
  EXPECT_FALSE(TeachSteps::hasFinger(9));
  EXPECT_TRUE(TeachSteps::hasPanel(9));
}

TEST(TeachSteps, EachStepLightsWhatItLetsThrough) {
  // The hole (where the player sees the spot) lies over the area that lets
  // touches through, so a touch on the lit middle of the spot gets through.
  const TeachSteps::ScenePlaces p = places();
  for (int step = 1; step <= 8; ++step) {
    const TeachSteps::Hole hole = TeachSteps::holeOf(step, p);
    const Rect area = TeachSteps::allowedArea(step, p);
    ASSERT_NE(hole.shape, TeachSteps::HoleShape::None) << step;
    EXPECT_GT(area.size.width, 0) << step;
    if (hole.shape == TeachSteps::HoleShape::Picture) {
      EXPECT_TRUE(TeachSteps::letsThrough(area, hole.centre)) << step;
      continue;
    }
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 q : hole.points) {
      minX = std::min(minX, hole.centre.x + q.x);
      maxX = std::max(maxX, hole.centre.x + q.x);
      minY = std::min(minY, hole.centre.y + q.y);
      maxY = std::max(maxY, hole.centre.y + q.y);
    }
    // At least half of the area lies in the hole's box, and the area's centre.
    const float ix = std::min(maxX, area.maxX()) - std::max(minX, area.minX());
    const float iy = std::min(maxY, area.maxY()) - std::max(minY, area.minY());
    EXPECT_GT(ix * iy, 0.5f * area.size.width * area.size.height) << step;
    EXPECT_TRUE(area.midX() > minX && area.midX() < maxX && area.midY() > minY &&
                area.midY() < maxY)
        << step;
  }
}

TEST(TeachSteps, ButtonStepsCircleTheButtonAndPointFromBelowIt) {
  const TeachSteps::ScenePlaces p = places();
  const struct {
    int step;
    Rect button;
  } cases[] = {{2, p.magicStarButton}, {6, p.brushButton}, {7, p.bombButton}};
  for (const auto& c : cases) {
    EXPECT_EQ(TeachSteps::allowedArea(c.step, p), c.button) << c.step;
    const TeachSteps::Hole hole = TeachSteps::holeOf(c.step, p);
    ASSERT_EQ(hole.shape, TeachSteps::HoleShape::Circle) << c.step;
    EXPECT_EQ(hole.centre, Vec2(c.button.midX(), c.button.midY()));
    ASSERT_EQ(hole.points.size(), 100u);
    for (Vec2 q : hole.points) EXPECT_NEAR(std::hypot(q.x, q.y), 55.0f, 1e-3f);
    EXPECT_EQ(TeachSteps::fingerPlace(c.step, p),
              Vec2(c.button.midX(), c.button.midY() - 0.7f * 70));
    EXPECT_EQ(TeachSteps::panelPlace(c.step, p), Vec2(320, 397 + 594 / 4.0f));
  }
  EXPECT_FLOAT_EQ(TeachSteps::holePulse(TeachSteps::HoleShape::Circle).down, 0.05f);
  EXPECT_FLOAT_EQ(TeachSteps::holePulse(TeachSteps::HoleShape::Polygon).down, 0.25f);
}

TEST(TeachSteps, TextsSizesAndWhereThePanelGoes) {
  const TeachSteps::ScenePlaces p = places();
  const struct {
    int step;
    const char* text;
    float size, box;
    Vec2 place;
  } cases[] = {
      {1, "Double-click to clear the stars which together with two or more same color.", 22, 0.9f,
       Vec2(320, 545.5f)},
      {2, "the magic star can change the color of the star!", 22, 0.9f, Vec2(320, 545.5f)},
      {3, "click the one which need change the color", 22, 0.97f, Vec2(320, 545.5f)},
      {4, "choose the one which need change its color. Try it!", 22, 0.97f, Vec2(320, 397)},
      {6, "Love-brush can change the color of the star. Try it!", 22, 0.97f, Vec2(320, 545.5f)},
      {7, "The bomb can clear nice stars in a once!", 25, 0.9f, Vec2(320, 545.5f)},
      {8, "click the stars which you want to bomb", 25, 0.9f, Vec2(320, 545.5f)},
      {9, "Glowburst journey is begin!^_^", 25, 0.9f, Vec2(320, 694)},
  };
  for (const auto& c : cases) {
    const TeachSteps::StepText t = TeachSteps::textOf(c.step);
    ASSERT_NE(t.text, nullptr) << c.step;
    EXPECT_EQ(std::string(t.text), c.text);
    EXPECT_FLOAT_EQ(t.fontSize, c.size) << c.step;
    EXPECT_FLOAT_EQ(t.boxFactor, c.box) << c.step;
    EXPECT_EQ(TeachSteps::panelPlace(c.step, p), c.place) << c.step;
    EXPECT_EQ(TeachSteps::panelBouncesInAndOut(c.step), c.step == 9);
  }
  EXPECT_FALSE(TeachSteps::hasPanel(5));
  EXPECT_FALSE(TeachSteps::hasFinger(3));
  EXPECT_EQ(TeachSteps::panelStart(p), Vec2(320, 960 + 92));
}

}  // namespace
