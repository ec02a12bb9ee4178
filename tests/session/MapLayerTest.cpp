// The night sky on the virtual clock with the real "map.plist": the bands
// and clouds drift a fixed step per frame, wrap around without a gap, and
// keep moving through a paused game.
#include <algorithm>
#include <cmath>

#include "SessionFixture.h"
#include "engine/Sprite.h"
#include "session/TWMapLayer.h"

namespace {

class MapLayer : public SessionFixture {
 protected:
  TWMapLayer* makeMap() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    TWMapLayer* map = TWMapLayer::create();
    EXPECT_NE(map, nullptr);
    if (map) scene->addChild(map);
    director()->advance(0);  // enter the scene
    return map;
  }
  float W() const { return director()->getWinSize().width; }
};

TEST_F(MapLayer, RegistersAndBuildsItsBandsAndClouds) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(controller()->getMapLayer(), map);
  for (int b = 0; b < TWMapLayer::kBandCount; ++b) {
    ASSERT_EQ(map->getBand(b).size(), 2u) << "band " << b;
    for (int i = 0; i < 2; ++i) {
      engine::Sprite* half = map->getBand(b)[i].get();
      EXPECT_FLOAT_EQ(half->getContentSize().width, W()) << "stretched to the window width";
      EXPECT_FLOAT_EQ(half->getPositionX(), i * W() - 0.5f * i);
    }
  }
  EXPECT_EQ(map->getClouds().size(), 6u);
  EXPECT_TRUE(map->getBand(3).empty());
}

TEST_F(MapLayer, StepsPerFrameAreFixedByBandAndCloud) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  const float bandSteps[] = {0.32f, 0.8f, 1.12f};
  for (int b = 0; b < 3; ++b) EXPECT_NEAR(map->bandStep(b), bandSteps[b], 1e-6f);
  const float cloudSteps[] = {0.32f, 0.48f, 0.64f, 0.8f, 0.96f, 1.12f};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(map->cloudStep(k), cloudSteps[k], 1e-6f);

  // The step does not depend on the frame time: one long frame moves as far as a short one.
  const float x0 = map->getBand(2)[0]->getPositionX();
  map->moveUpdate(0.5f);
  EXPECT_NEAR(map->getBand(2)[0]->getPositionX(), x0 - 1.12f, 1e-4f);
}

TEST_F(MapLayer, BandThreeCrossesAScreenInAboutNineAndAHalfSeconds) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  engine::Sprite* fast = map->getBand(2)[0].get();
  engine::Sprite* slow = map->getBand(0)[0].get();
  director()->advance(9.5);
  EXPECT_NEAR(fast->getPositionX(), -W(), 10.0f);
  EXPECT_NEAR(slow->getPositionX(), -0.32f * 60 * 9.5f, 2.0f);
}

TEST_F(MapLayer, BandHalvesWrapWithoutEverLeavingAGap) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  int wraps[3] = {0, 0, 0};
  float last[3][2];
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < 2; ++i) last[b][i] = map->getBand(b)[i]->getPositionX();
  // 70 s at 60 frames: band 1 wraps twice, band 3 seven times.
  for (int frame = 0; frame < 70 * 60; ++frame) {
    director()->advance(1.0 / 60);
    for (int b = 0; b < 3; ++b) {
      const auto& band = map->getBand(b);
      float left[2], right[2];
      for (int i = 0; i < 2; ++i) {
        const float x = band[i]->getPositionX();
        if (x > last[b][i]) ++wraps[b];
        last[b][i] = x;
        left[i] = x;
        right[i] = x + band[i]->getContentSize().width;
      }
      // The halves stay joined: no gap between them (bands 1 and 2 overlap
      // by half a point), and they overlap by no more than half a point plus
      // one frame's step (the second half wraps after the first has moved;
      // band 3 starts out overlapping by half a point too). Positions drift
      // by float rounding, hence the hundredth.
      const int first = left[0] <= left[1] ? 0 : 1;
      const int second = 1 - first;
      const float overlap = right[first] - left[second];
      const float join = b < 2 ? 0.5f : 0.0f;
      ASSERT_LE(left[first], 0.0f) << "band " << b << " frame " << frame;
      ASSERT_GE(overlap, join - 0.01f) << "gap in band " << b << " at frame " << frame;
      ASSERT_LE(overlap, 0.5f + map->bandStep(b) + 0.01f) << "band " << b << " frame " << frame;
    }
  }
  EXPECT_GE(wraps[0], 2);
  EXPECT_GE(wraps[2], 7);
}

TEST_F(MapLayer, CloudsThatLeaveOnTheLeftComeBackOnTheRight) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  const auto& clouds = map->getClouds();
  int wraps = 0;
  std::vector<float> last;
  for (const auto& c : clouds) last.push_back(c->getPositionX());
  for (int frame = 0; frame < 60 * 60; ++frame) {
    director()->advance(1.0 / 60);
    for (std::size_t k = 0; k < clouds.size(); ++k) {
      const float x = clouds[k]->getPositionX();
      const float w = clouds[k]->getContentSize().width;
      ASSERT_GT(x, -w - map->cloudStep(static_cast<int>(k)) - 1e-3f)
          << "cloud " << k << " lost at frame " << frame;
      if (x > last[k]) {
        ++wraps;
        const std::size_t prev = k == 0 ? 1 : k - 1;
        // It lands 1.3 screens after the cloud before it in the list.
        EXPECT_NEAR(x, clouds[prev]->getPositionX() + 1.3f * W() - 1.0f, 1.2f) << "cloud " << k;
      }
      last[k] = x;
    }
  }
  EXPECT_GT(wraps, 6);
}

TEST_F(MapLayer, TheSkyKeepsMovingThroughAPausedGame) {
  TWMapLayer* map = makeMap();
  ASSERT_NE(map, nullptr);
  controller()->gamePause();
  const float x = map->getClouds()[5]->getPositionX();
  director()->advance(1.0);
  EXPECT_LT(map->getClouds()[5]->getPositionX(), x - 30.0f);
}

}  // namespace
