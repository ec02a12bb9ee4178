// The missions screen and the series screen on a running scene: what they show
// for the stored missions and days, and what a press of their take buttons
// pays (once), through real touches on the virtual clock.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/AlertDialog.h"
#include "frame/NRVEatMenu.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/MissionBoardLayout.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "meta/TWMissionLayer.h"
#include "meta/seriesLoginLayer.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/GameTestHelpers.h"

namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

// Common stage for the tests of both screens. A test first writes the stored values, then opens a
// screen on the running scene, then inspects its nodes or taps them; storing later would test a
// screen built from other values. Keep the last argument of saveUserData and readUserData paired
// by key: the tests pass true for the mission, coin and prop keys and false for TWDay and
// TWGetReward.
class Screens : public GameTestFixture {
 protected:
  // The base set-up comes first because the lines after it already use the director and the user
  // data. The frame stepped at the end lets the scene run once before a test adds a screen to it.
  void SetUp() override {
    GameTestFixture::SetUp();
    UserData::getInstance()->setSceneFlag(1);
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    advance(1.0 / 60);
  }

  // Writes v[0] to TWMissionAch_1 and so on up to v[5] to TWMissionAch_6. The list needs at least
  // six entries, as a shorter one would be read past its end.
  static void storeMissions(const std::vector<int>& v) {
    for (int k = 1; k <= 6; ++k)
      saveUserData(("TWMissionAch_" + std::to_string(k)).c_str(), v[k - 1], true);
  }

  // EXPECT stands here because a gtest ASSERT can't be used in a function that returns a value. A
  // failed create is therefore recorded and null returned, and the caller has to ASSERT on the
  // pointer before using it.
  TWMissionLayer* openMissions() {
    TWMissionLayer* layer = TWMissionLayer::create();
    EXPECT_NE(layer, nullptr);
    if (layer) scene->addChild(layer, 1);
    advance(1.0 / 60);
    return layer;
  }

  // Works like openMissions but at the screen's own z-order. Calling it twice in a test gives two
  // screens open over the same stored day.
  seriesLoginLayer* openSeries() {
    seriesLoginLayer* layer = seriesLoginLayer::create();
    EXPECT_NE(layer, nullptr);
    if (layer) scene->addChild(layer, seriesLoginLayer::kZOrder);
    advance(1.0 / 60);
    return layer;
  }

  // Presses and lifts at the middle of the node, converted from its own space to world space, so
  // scale and parent offsets are taken in. The touch goes through the dispatcher rather than
  // straight to a callback, which is why a disabled button or menu can be tested by tapping it.
  // The frame afterwards lets the effects of the press run.
  static void tapNode(Node* node) {
    const engine::Size s = node->getContentSize();
    const Vec2 p = node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    director()->getTouchDispatcher()->touchBegan(p);
    director()->getTouchDispatcher()->touchEnded(p);
    advance(1.0 / 60);
  }

  // False for a null node, for a node that is not a sprite and for a name the frame cache doesn't
  // hold, so a mistyped name reads as "not shown" and raises no failure of its own.
  static bool shows(Node* node, const std::string& frameName) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
  }

  // The visible children of parent showing the frame.
  static int visibleWith(Node* parent, const std::string& frameName) {
    int n = 0;
    // Adds 1 for a child that passes both tests and 0 otherwise. Only direct children are looked
    // at, so the parent has to be the node that holds the pictures.
    for (Node* child : parent->getChildren()) n += child->isVisible() && shows(child, frameName);
    return n;
  }

  // Finds a label by its place, in the parent's coordinates, because the text is what the tests go
  // on to check. The small tolerance absorbs float rounding; moving a label in the layout makes
  // this return null, and the position in the test must follow.
  static engine::LabelTTF* labelAt(Node* parent, Vec2 at) {
    for (Node* child : parent->getChildren()) {
      auto* label = dynamic_cast<engine::LabelTTF*>(child);
      if (label && label->getPosition().distance(at) < 0.01f) return label;
    }
    return nullptr;
  }

  // Searches the whole tree below root, depth first. The root itself doesn't count as inside.
  static bool inScene(Node* node, Node* root) {
    for (Node* child : root->getChildren())
      if (child == node || inScene(node, child)) return true;
    return false;
  }

  static int coins() { return readUserData("TWCoinNum", true); }

  engine::Scene* scene = nullptr;
};

// ---- Missions ----------------------------------------------------------------

TEST_F(Screens, NothingDoneShowsNoMarksAndADisabledButton) {
  // No activity at all, so the first reward is not due: the number is 0, no track piece shows and
  // the button is disabled.
  storeMissions({0, 0, 0, 0, 0, 0});
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(TWMainController::getInstance()->missionLayer, layer);
  EXPECT_EQ(shownNumber(layer->getActivityLabel(), "num3_"), 0);
  EXPECT_EQ(visibleWith(layer->getMissionBoard(), "ui_mission_arrow1.png"), 0);
  engine::MenuItemSprite* take = layer->getTakeButton();
  ASSERT_NE(take, nullptr);
  EXPECT_FALSE(take->isEnabled());
  EXPECT_TRUE(shows(take->getNormalImage(), "ui_mission_word1.png"));
  EXPECT_FALSE(TWMainLayer::caculateIsRewardDaily());

  // A start value other than 0 tells "nothing paid" apart from "coins reset". The tap on the
  // disabled button must leave both the coins and the reward step as they were.
  saveUserData("TWCoinNum", 7, true);
  tapNode(take);
  EXPECT_EQ(coins(), 7);
  EXPECT_EQ(readUserData("TWMissionStep", true), 0);
}

TEST_F(Screens, TheTrackFillsToTheActivityAndEachProgressKeepsInsideItsRowClearOfItsText) {
  // Activity 10 (a box bought): half the way to the first mark.
  storeMissions({0, 0, 1, 0, 0, 0});
  saveUserData("TWMission_StarID", 2, true);
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  // Unlike visibleWith, this gathers the hidden track pieces too, since all five exist from the
  // start and differ in visibility and scale. Their order is the order of the board's children, so
  // arrows[0] is the piece leading to the first mark. The static_cast holds because shows has
  // already found the child to be a Sprite.
  std::vector<Sprite*> arrows;
  for (Node* child : layer->getMissionBoard()->getChildren())
    if (shows(child, "ui_mission_arrow1.png")) arrows.push_back(static_cast<Sprite*>(child));
  ASSERT_EQ(arrows.size(), 5u);
  EXPECT_TRUE(arrows[0]->isVisible());
  // The first mark stands at 20, so activity 10 gives 10 / 20 = 0.5.
  EXPECT_FLOAT_EQ(arrows[0]->getScaleX(), 0.5f);
  for (size_t i = 1; i < arrows.size(); ++i) EXPECT_FALSE(arrows[i]->isVisible()) << i;
  // The piece starts where a whole one does.
  EXPECT_FLOAT_EQ(arrows[0]->boundingBox().minX(), 61.0f - 45.0f);

  using namespace MissionBoardLayout;
  Node* panel = layer->getPanel();
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("mission " + std::to_string(k));
    // Rows are 60 apart from the top down: row 1 at 354, row 2 at 294, row 6 at 54.
    const float y = 354.0f - 60.0f * static_cast<float>(k - 1);
    engine::LabelTTF* progress = labelAt(panel, Vec2(330, y - 4));
    ASSERT_NE(progress, nullptr);
    engine::Rect box = progress->boundingBox();
    // The progress label lies on the panel while the row limits are given on the board, so the box
    // is moved into board coordinates before comparing.
    box.origin = box.origin - Vec2(kBoardInPanel, kBoardInPanel);
    EXPECT_GE(box.minX(), kTextRight) << "clear of the text written in";
    EXPECT_GE(box.minY(), y - kRowBelow + 6.0f) << "off the row's lower edge";
    EXPECT_LE(box.maxY(), y + kRowAbove);
  }
  // The colour mission's words, on the last row after "Clear", end before its progress.
  engine::LabelTTF* colour = labelAt(panel, Vec2(90, 65));
  ASSERT_NE(colour, nullptr);
  EXPECT_FALSE(colour->getString().empty());
  // Here the limit is moved the other way, from board to panel, as the label's box is left in
  // panel coordinates. The 0.01 allows for rounding when the text is fitted exactly to the edge.
  EXPECT_LE(colour->boundingBox().maxX(), kTextRight + kBoardInPanel + 0.01f);
}

TEST_F(Screens, TheFirstRewardPulsesPaysOnceAndOffersTheNext) {
  // Two rounds of mission 1 count 10 each, which makes 20 and just reaches the first mark.
  storeMissions({2, 0, 0, 0, 0, 0});
  saveUserData("TWCoinNum", 40, true);
  // Asked before a screen is opened, so the answer comes from the stored missions and step alone.
  EXPECT_TRUE(TWMainLayer::caculateIsRewardDaily());
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(shownNumber(layer->getActivityLabel(), "num3_"), 20);
  EXPECT_EQ(layer->getShownMarks(), 1);
  EXPECT_EQ(visibleWith(layer->getMissionBoard(), "ui_mission_arrow1.png"), 1);
  EXPECT_EQ(visibleWith(layer->getMissionBoard(), "ui_mission_big_star1.png"), 1);
  engine::MenuItemSprite* take = layer->getTakeButton();
  ASSERT_TRUE(take && take->isEnabled());
  EXPECT_GT(take->numberOfRunningActions(), 0u) << "a due reward pulses";

  // The press pays 300 (40 + 300 = 340) and moves the step from 0 to 1. With activity still 20 and
  // the next reward at 40, nothing more is due, so caculateIsRewardDaily turns false at once.
  tapNode(take);
  EXPECT_EQ(coins(), 340) << "stored at the press, before the coin flies";
  EXPECT_EQ(readUserData("TWMissionStep", true), 1);
  EXPECT_EQ(layer->getRewardKind(), 1);
  EXPECT_NE(layer->getChildByTag(AlertDialog::kTag), nullptr) << "the reward's text";
  ASSERT_NE(layer->getChildByTag(TWMissionLayer::kTagFlyingCoin), nullptr);
  EXPECT_FALSE(TWMainLayer::caculateIsRewardDaily());

  // The next reward (a life bonus at 40) waits.
  engine::MenuItemSprite* next = layer->getTakeButton();
  // The button is fetched again because the press puts another one in its place; the old pointer
  // is good for comparing addresses and nothing else.
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, take);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(layer->getShownStep(), 1);
  EXPECT_TRUE(shows(layer->getRewardPicture(), "ui_main_prop_5.png"));
  tapNode(next);
  EXPECT_EQ(readUserData("TWProp5Num", true), 0);

  // Past the flight and the fade, with 0.1 s to spare. The last check of the coins shows that the
  // landing doesn't pay a second time.
  advance(TWMain::kCoinFlyTime + TWMain::kCoinFadeTime + 0.1);
  EXPECT_EQ(layer->getChildByTag(TWMissionLayer::kTagFlyingCoin), nullptr);
  advance(2.5);
  EXPECT_EQ(layer->getChildByTag(AlertDialog::kTag), nullptr) << "the text goes after 2.4 s";
  EXPECT_EQ(coins(), 340);
}

TEST_F(Screens, PropRewardsGoToTheirStock) {
  storeMissions({3, 2, 0, 0, 0, 0});  // 40
  // Step 1 means the first reward is already taken, so activity 40 (3 x 10 + 2 x 5) makes the
  // second one due, the prop. The coins must stay at 10 and no coin may fly.
  saveUserData("TWMissionStep", 1, true);
  saveUserData("TWCoinNum", 10, true);
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  tapNode(layer->getTakeButton());
  EXPECT_EQ(readUserData("TWProp5Num", true), 1);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(layer->getRewardKind(), 0);
  EXPECT_EQ(layer->getChildByTag(TWMissionLayer::kTagFlyingCoin), nullptr);
}

TEST_F(Screens, EveryRewardTakenShowsTheDisabledLastWord) {
  storeMissions({3, 5, 1, 1, 1, 3});
  // With all five rewards taken there is no next one to offer: the button stays, disabled, with
  // its other word, and the reward picture is hidden.
  saveUserData("TWMissionStep", 5, true);
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getShownMarks(), 5);
  EXPECT_EQ(visibleWith(layer->getMissionBoard(), "ui_mission_arrow1.png"), 5);
  ASSERT_NE(layer->getTakeButton(), nullptr);
  EXPECT_FALSE(layer->getTakeButton()->isEnabled());
  EXPECT_TRUE(shows(layer->getTakeButton()->getNormalImage(), "ui_mission_word2.png"));
  EXPECT_FALSE(layer->getRewardPicture()->isVisible());
}

TEST_F(Screens, MissionRowsShowTheirProgress) {
  // Mission 1 beyond its target (an older version's value) shows the target twice.
  storeMissions({5, 2, 1, 0, 1, 3});
  saveUserData("TWMission_StarID", 4, true);
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  struct Row {
    int k;
    std::string text;
    float bar;
    bool done;
  };
  // The bar's scale is progress over target, as in 2 / 5 = 0.4 for mission 2, and is held at 1 for
  // mission 1 although 5 is stored against a target of 3.
  const std::vector<Row> rows = {{1, "(3/3)", 1.0f, true}, {2, "(2/5)", 0.4f, false},
                                 {3, "(1/1)", 1.0f, true}, {4, "(0/1)", 0.0f, false},
                                 {5, "(1/1)", 1.0f, true}, {6, "(3/3)", 1.0f, true}};
  for (const Row& r : rows) {
    const float y = 354.0f - 60.0f * static_cast<float>(r.k - 1);
    engine::LabelTTF* progress = labelAt(layer->getPanel(), Vec2(330.0f, y - 4.0f));
    ASSERT_NE(progress, nullptr) << r.k;
    EXPECT_EQ(progress->getString(), r.text) << r.k;
    // All rows use the same bar picture, so a row's bar is known by its place. Without this flag a
    // missing bar would pass, as the scale check inside the loop would just not run.
    bool barFound = false;
    for (Node* child : layer->getMissionBoard()->getChildren()) {
      if (shows(child, "ui_mission_bar1.png") &&
          child->getPosition().distance(Vec2(34.5f, y - 12.0f)) < 0.01f) {
        barFound = true;
        EXPECT_FLOAT_EQ(child->getScaleX(), r.bar) << r.k;
      }
      if (child->getPosition().distance(Vec2(520.0f, y)) < 0.01f) {
        EXPECT_TRUE(shows(child, r.done ? "ui_mission_word4.png" : "ui_mission_word3.png")) << r.k;
      }
    }
    EXPECT_TRUE(barFound) << r.k;
  }
  engine::LabelTTF* score = labelAt(layer->getPanel(), Vec2(180, 365));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getString(), "15000");
  engine::LabelTTF* colour = labelAt(layer->getPanel(), Vec2(90, 65));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->getString(), "\"red star\"400");
  // The sum is 75 and uses the capped value of mission 1: 3 x 10, not 5 x 10, which would give 95.
  // Mission 4 is not done and adds nothing.
  EXPECT_EQ(shownNumber(layer->getActivityLabel(), "num3_"), 30 + 10 + 10 + 10 + 15);
}

TEST_F(Screens, BackSlidesTheMainMenuIn) {
  TWMissionLayer* layer = openMissions();
  ASSERT_NE(layer, nullptr);
  // The back button is not part of what openMissions sets up, so the test adds it before tapping
  // it.
  ASSERT_NE(layer->addBackButton(), nullptr);
  tapNode(layer->getMenu()->getChildByTag(TWMissionLayer::kTagBackButton));
  EXPECT_FALSE(layer->getMenu()->isEnabled());
  TWMainLayer* menu = TWMainController::getInstance()->mainLayer;
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(inScene(menu, scene));
  // Long enough for the slide to end. The layer pointer must not be used after this, as the
  // controller no longer holds a mission screen.
  advance(1.6);
  EXPECT_EQ(TWMainController::getInstance()->missionLayer, nullptr) << "the screen has gone";
  EXPECT_LT(menu->getPosition().distance(Vec2(0, 0)), 0.5f);
}

// ---- Series --------------------------------------------------------------------

TEST_F(Screens, SeriesShowsDaysGotAndToComeAndPaysToday) {
  // TWDay counts the days already taken, so 3 means days 0 to 2 are got, day 3 is today's and days
  // 4 to 6 are to come: 3 + 1 + 3 = 7.
  saveUserData("TWDay", 3, false);
  saveUserData("TWGetReward", 0, false);
  saveUserData("TWCoinNum", 12, true);
  seriesLoginLayer* layer = openSeries();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getDay(), 3);
  EXPECT_EQ(visibleWith(layer->getBoard(), "ui_series_got.png"), 3);
  EXPECT_EQ(visibleWith(layer->getBoard(), "ui_series_unOpen.png"), 3);
  std::vector<int> shownCoins;
  for (Node* child : layer->getBoard()->getChildren())
    if (auto* label = dynamic_cast<numLabel*>(child))
      shownCoins.push_back(shownNumber(label, "num3_"));
  EXPECT_EQ(shownCoins, (std::vector<int>{188, 288, 388, 488, 588, 688, 888}));

  tapNode(layer->getTakeButton());
  EXPECT_TRUE(layer->isTaken());
  // Today's entry is the one at index 3 of the list above, 488. The day moves on to 4 and
  // TWGetReward is set at the press, before the animation.
  EXPECT_EQ(coins(), 12 + 488);
  EXPECT_EQ(readUserData("TWDay", false), 4);
  EXPECT_EQ(readUserData("TWGetReward", false), 1);
  EXPECT_FALSE(layer->getMenu()->isEnabled());
  // A second press while the coin flies pays nothing.
  tapNode(layer->getTakeButton());
  EXPECT_EQ(coins(), 12 + 488);

  // The mark on today's entry takes a moment to appear, which brings the got marks from 3 to 4.
  advance(0.3);
  EXPECT_EQ(visibleWith(layer->getBoard(), "ui_series_got.png"), 4);
  // Closing takes the screen out of its parent and could free it. The extra reference keeps the
  // pointer good for the getParent check and is given back right after.
  layer->retain();
  advance(TWMain::kCoinFlyTime + TWMain::kCoinFadeTime + seriesLoginLayer::kCloseTime + 0.1);
  EXPECT_EQ(layer->getParent(), nullptr) << "the screen closes after the coin";
  layer->release();
}

TEST_F(Screens, SeriesAfterAFinishedWeekStartsAgain) {
  // Day 7 is one past the last index, 6. Opening the screen turns it into 0 and stores that, so
  // six days are to come and the first amount, 188, is paid again.
  saveUserData("TWDay", 7, false);
  seriesLoginLayer* layer = openSeries();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getDay(), 0);
  EXPECT_EQ(readUserData("TWDay", false), 0);
  EXPECT_EQ(visibleWith(layer->getBoard(), "ui_series_got.png"), 0);
  EXPECT_EQ(visibleWith(layer->getBoard(), "ui_series_unOpen.png"), 6);
  tapNode(layer->getTakeButton());
  EXPECT_EQ(coins(), 188);
}

TEST_F(Screens, SeriesTakenMeanwhileClosesWithoutPaying) {
  saveUserData("TWDay", 1, false);
  // Both screens are built while the stored day is 1, so both offer 288. The one opened last is
  // pressed first and moves the day to 2.
  seriesLoginLayer* first = openSeries();
  seriesLoginLayer* second = openSeries();
  ASSERT_TRUE(first && second);
  tapNode(second->getTakeButton());
  EXPECT_EQ(coins(), 288);
  // The first screen's day is now out of date. Its press must leave it untaken and the coins at
  // 288, and the day must have moved once, to 2 and not to 3.
  tapNode(first->getTakeButton());
  EXPECT_FALSE(first->isTaken());
  EXPECT_EQ(coins(), 288);
  EXPECT_EQ(readUserData("TWDay", false), 2);
}

}  // namespace
