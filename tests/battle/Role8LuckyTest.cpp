// Hero 8's magic-wand opening: what it lays over the screen, the sparkles it
// trails and how long they live, the wand's flight and its call-back, and that
// the layer takes everything it made with it when it goes.
#include <cmath>
#include <string>
#include <vector>

#include "battle/Role8LuckyLayer.h"
#include "engine/Action.h"
#include "engine/AutoreleasePool.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "session/TWGameUI.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/GameTestHelpers.h"

namespace {

using engine::Vec2;

class Role8Lucky : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    if (HasFatalFailure()) return;
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    director()->advance(1.0 / 60);
  }

  Role8LuckyLayer* addLayer() {
    Role8LuckyLayer* layer = Role8LuckyLayer::create();
    EXPECT_NE(layer, nullptr);
    if (layer) scene_->addChild(layer, 8, 1005);
    return layer;
  }

  // The batch's sprites other than the wand.
  static std::vector<engine::Sprite*> sparkles(Role8LuckyLayer* layer) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer->getBatch()->getChildren()) {
      if (child != layer->getWand()) found.push_back(static_cast<engine::Sprite*>(child));
    }
    return found;
  }

  static int starColourShown(engine::Sprite* sprite) {
    for (int c = 1; c <= 5; ++c) {
      engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(
          "effect_star" + std::to_string(c) + ".png");
      if (frame && sprite->isFrameDisplayed(frame)) return c;
    }
    return 0;
  }

  engine::Scene* scene_ = nullptr;
};

TEST_F(Role8Lucky, DarkensTheScreenAndSwallowsEveryTouchBelowIt) {
  TouchCounter* below = TouchCounter::create();
  scene_->addChild(below, 1);
  Role8LuckyLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  advance(1.0 / 60);

  int veils = 0, eaters = 0;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* veil = dynamic_cast<engine::LayerColor*>(child)) {
      ++veils;
      EXPECT_EQ(veil->getOpacity(), 190);
      EXPECT_EQ(veil->getZOrder(), -3);
    }
    if (dynamic_cast<EatTouchLayer*>(child)) {
      ++eaters;
      EXPECT_EQ(child->getZOrder(), -3);
    }
  }
  EXPECT_EQ(veils, 1);
  EXPECT_EQ(eaters, 1);

  auto* touch = engine::Director::getInstance()->getTouchDispatcher();
  touch->touchBegan(Vec2(320, 480));
  touch->touchEnded(Vec2(320, 480));
  EXPECT_EQ(below->touches, 0) << "the show lets no touch through";

  layer->removeFromParent();
  advance(1.0 / 60);
  touch->touchBegan(Vec2(320, 480));
  touch->touchEnded(Vec2(320, 480));
  EXPECT_EQ(below->touches, 1) << "touches come back when the show has gone";
}

TEST_F(Role8Lucky, WandWaitsJustOutsideTheBottomLeftCorner) {
  Role8LuckyLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  engine::Sprite* wand = layer->getWand();
  ASSERT_NE(wand, nullptr);
  EXPECT_TRUE(wand->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->spriteFrameByName("effect_magicWand.png")));
  const engine::Size size = wand->getContentSize();
  EXPECT_GT(size.width, 0);
  EXPECT_FLOAT_EQ(wand->getPositionX(), -0.5f * size.width);
  EXPECT_FLOAT_EQ(wand->getPositionY(), -0.5f * size.height);
  EXPECT_EQ(wand->getParent(), layer->getBatch());
  EXPECT_EQ(layer->getBatch()->getCapacity(), 29u);
}

TEST_F(Role8Lucky, FourSparklesEveryTickBehindTheWandsTailEachGoneAfterEightTenths) {
  Role8LuckyLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  engine::Sprite* wand = layer->getWand();
  const engine::Size size = wand->getContentSize();

  advance(0.075);
  std::vector<engine::Sprite*> first = sparkles(layer);
  ASSERT_EQ(first.size(), 4u) << "one tick of the 0.07 s schedule";
  std::vector<engine::RefPtr<engine::Sprite>> kept(first.begin(), first.end());
  for (engine::Sprite* s : first) {
    EXPECT_EQ(s->getZOrder(), -1) << "behind the wand";
    EXPECT_NE(starColourShown(s), 0);
    EXPECT_FLOAT_EQ(s->getPositionX(), wand->getPositionX() - 0.5f * size.width);
    EXPECT_GE(s->getPositionY(), wand->getPositionY() + 0.25f * size.height);
    EXPECT_LE(s->getPositionY(), wand->getPositionY() + 0.75f * size.height);
    EXPECT_EQ(s->numberOfRunningActions(), 2u) << "a turn for ever and the fade out";
  }

  // 0.6 s shown, 0.2 s fading, then removed.
  advance(0.7);
  for (auto& s : kept) EXPECT_NE(s->getParent(), nullptr) << "still fading";
  advance(0.15);
  for (auto& s : kept) EXPECT_EQ(s->getParent(), nullptr) << "gone after 0.8 s";

  // In the steady state only the last 0.8 s of ticks are on screen.
  advance(2.0);
  const size_t alive = sparkles(layer).size();
  EXPECT_GE(alive, 4u * 11u);
  EXPECT_LE(alive, 4u * 13u);
  int colours[6] = {};
  for (engine::Sprite* s : sparkles(layer)) ++colours[starColourShown(s)];
  EXPECT_EQ(colours[0], 0);
  for (int c = 1; c <= 5; ++c) EXPECT_GT(colours[c], 0) << "colour " << c << " never came";
}

TEST_F(Role8Lucky, WandCrossesTheMiddleInTwoAndAHalfSecondsThenCallsBackOnce) {
  Role8LuckyLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  engine::Sprite* wand = layer->getWand();
  const Vec2 start = wand->getPosition();
  const engine::Size W = win();
  int arrivals = 0;
  layer->flyWand([&arrivals] { ++arrivals; });

  // Half-way along the cubic: 1/8 start + 3/8 each control point + 1/8 end.
  advance(1.25);
  EXPECT_NEAR(wand->getPositionX(),
              0.125f * start.x + 0.375f * 0.0f + 0.375f * W.width + 0.125f * 1.1f * W.width, 3.0f);
  EXPECT_NEAR(wand->getPositionY(), 0.125f * start.y + 0.875f * 0.5f * W.height, 3.0f);
  EXPECT_EQ(arrivals, 0);

  advance(1.2);
  EXPECT_EQ(arrivals, 0) << "still flying at 2.45 s";
  advance(0.1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FLOAT_EQ(wand->getPositionX(), 1.1f * W.width);
  EXPECT_FLOAT_EQ(wand->getPositionY(), 0.5f * W.height);
  advance(1.0);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(Role8Lucky, RemovedOnArrivalItTakesTheWandSparklesAndScheduleWithIt) {
  // Warm the caches (sheet, texture) so that only the show's own objects count.
  if (Role8LuckyLayer* warm = addLayer()) warm->removeFromParent();
  advance(1.0 / 60);
  engine::AutoreleasePool::current().drain();
  const long before = engine::Ref::liveCount();

  Role8LuckyLayer* layer = addLayer();
  ASSERT_NE(layer, nullptr);
  layer->flyWand([this] { scene_->removeChildByTag(1005); });
  advance(2.0);
  EXPECT_GT(engine::Ref::liveCount(), before + 40) << "sparkles on screen mid-flight";
  advance(0.6);
  EXPECT_EQ(scene_->getChildByTag(1005), nullptr);
  advance(1.0 / 60);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Ref::liveCount(), before);
}

// The opening as the game scene runs it before a level: the layer at depth 8
// with tag 1005, and the wand's arrival removing it and starting play.
TEST_F(Role8Lucky, InTheGameSceneTheFlightHoldsPlayBackAndItsArrivalStartsTheLevel) {
  // Hero 1 has no opening of its own; the layer is put up by hand.
  storePlayer(1);
  enterAsNewGame(1);
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  director()->advance(2.0);  // the go signal's touch blocker has gone
  saveUserData("TWProp1Num", 3, true);
  hud->setMagicStarCount(3);

  Role8LuckyLayer* layer = Role8LuckyLayer::create();
  ASSERT_NE(layer, nullptr);
  game->addChild(layer, TWGame::kZRole8Lucky, TWGame::kTagRole8Lucky);
  layer->flyWand([game] { game->Role8StartGameFinished_CallBack(nullptr); });
  director()->advance(0.5);

  // A press on the HUD's magic star during the flight arms nothing.
  engine::Node* button = hud->getMagicStarButton();
  const Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
  auto* touch = director()->getTouchDispatcher();
  touch->touchBegan(at);
  touch->touchEnded(at);
  EXPECT_FALSE(hud->getIsUseLuckyStar()) << "the HUD must not see touches during the show";
  EXPECT_EQ(game->getLevelBanner(), nullptr);

  director()->advance(1.9);
  EXPECT_NE(game->getChildByTag(TWGame::kTagRole8Lucky), nullptr) << "still flying at 2.4 s";
  director()->advance(0.2);
  EXPECT_EQ(game->getChildByTag(TWGame::kTagRole8Lucky), nullptr);
  EXPECT_NE(game->getLevelBanner(), nullptr) << "the level starts when the wand has gone";

  // The same press once the level is in play does arm the prop.
  director()->advance(kUntilTouchable);
  touch->touchBegan(at);
  touch->touchEnded(at);
  EXPECT_TRUE(hud->getIsUseLuckyStar());
}

}  // namespace
