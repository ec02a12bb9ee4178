// The missions and the series from the main scene: the missions button slides
// the missions screen in and its back button brings a new main menu; the
// share button marks the share mission; the series screen opens a second
// after the main scene is built while today's reward is due, and its coin
// lands on the coin bar; a coin still flying when its screen goes shows there
// at once.
#include <vector>

#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "frame/UserDataStore.h"
#include "meta/TWMain.h"
#include "meta/TWMissionLayer.h"
#include "meta/seriesLoginLayer.h"
#include "tests/meta/MainMenuFixture.h"
#include "tests/support/GameTestHelpers.h"
#include "tests/support/HeldStoreLock.h"

namespace {

class MainMenuMissions : public MainMenuFixture {
 protected:
  static seriesLoginLayer* series() {
    TWMain* main = TWMainController::getInstance()->mainScene;
    if (!main) return nullptr;
    for (engine::Node* child : main->getChildren())
      if (auto* s = dynamic_cast<seriesLoginLayer*>(child)) return s;
    return nullptr;
  }
  // The main scene with day 1 of the series due, once its screen is up.
  static seriesLoginLayer* openSeriesWithCoins(int coins) {
    saveUserData("TWCoinNum", coins, true);
    saveUserData("TWDay", 0, false);
    saveUserData("TWGetReward", 0, false);
    director()->runWithScene(TWMain::scene());
    advance(1.1);
    return series();
  }
  static int coinBar() {
    TWMain* main = TWMainController::getInstance()->mainScene;
    return main ? shownNumber(main->getCoinLabel(), "num3_") : -1;
  }
};

TEST_F(MainMenuMissions, TheMissionsButtonSlidesTheScreenInAndBackReturns) {
  saveUserData("TWGetReward", 1, false);
  TWMainLayer* menu = runMainMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(tapFrame("ui_main_button_mission1.png"));
  TWMissionLayer* missions = TWMainController::getInstance()->missionLayer;
  ASSERT_NE(missions, nullptr);
  EXPECT_EQ(missions->getParent(), TWMainController::getInstance()->mainScene);
  advance(1.6);
  EXPECT_EQ(TWMainController::getInstance()->mainLayer, nullptr) << "the menu slid away";
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  advance(1.6);
  EXPECT_EQ(TWMainController::getInstance()->missionLayer, nullptr);
  ASSERT_NE(TWMainController::getInstance()->mainLayer, nullptr) << "a new menu came in";
}

TEST_F(MainMenuMissions, TheShareButtonMarksTheShareMission) {
  saveUserData("TWGetReward", 1, false);
  ASSERT_NE(runMainMenu(), nullptr);
  codes().clear();
  ASSERT_TRUE(tapFrame("ui_main_button_social.png"));
  EXPECT_EQ(readUserData("TWMissionAch_5", true), 1);
  EXPECT_EQ(codes(), (std::vector<std::string>{"3"})) << "then the share itself";
}

TEST_F(MainMenuMissions, TheSeriesOpensASecondAfterTheMainSceneWhileDue) {
  struct Case {
    int taken;
    bool opens;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    saveUserData("TWGetReward", c.taken, false);
    director()->runWithScene(TWMain::scene());
    advance(0.9);
    EXPECT_EQ(series(), nullptr) << c.taken;
    advance(0.2);
    EXPECT_EQ(series() != nullptr, c.opens) << c.taken;
  }
}

TEST_F(MainMenuMissions, TheSeriesCoinLandsOnTheCoinBar) {
  seriesLoginLayer* layer = openSeriesWithCoins(100);
  ASSERT_NE(layer, nullptr);
  layer->getRewardButton_CallBack(layer->getTakeButton());
  EXPECT_EQ(readUserData("TWCoinNum", true), 288);
  EXPECT_EQ(coinBar(), 100) << "until the coin lands";
  advance(TWMain::kCoinFlyTime + TWMain::kCoinFadeTime + 0.05);
  EXPECT_EQ(coinBar(), 288);
}

TEST_F(MainMenuMissions, ASeriesRewardTheStoreRefusesLeavesTheCoinBarAndComesAgain) {
  seriesLoginLayer* layer = openSeriesWithCoins(100);
  ASSERT_NE(layer, nullptr);
  HeldStoreLock other;
  layer->getRewardButton_CallBack(layer->getTakeButton());
  advance(TWMain::kCoinFlyTime + TWMain::kCoinFadeTime + 0.5);
  EXPECT_EQ(coinBar(), 100);
  EXPECT_EQ(series(), nullptr) << "the screen closed";
  other.release();
  writeKeptUserData();
  EXPECT_EQ(readUserData("TWCoinNum", true), 100);
  // The next main scene offers it again.
  director()->runWithScene(TWMain::scene());
  advance(1.1);
  EXPECT_NE(series(), nullptr);
}

TEST_F(MainMenuMissions, ACoinStillFlyingWhenTheMissionsScreenGoesShowsAtOnce) {
  saveUserData("TWGetReward", 1, false);
  saveUserData("TWMissionAch_1", 2, true);
  saveUserData("TWCoinNum", 5, true);
  ASSERT_NE(runMainMenu(), nullptr);
  ASSERT_TRUE(tapFrame("ui_main_button_mission1.png"));
  advance(1.6);
  TWMissionLayer* missions = TWMainController::getInstance()->missionLayer;
  ASSERT_NE(missions, nullptr);
  missions->getMissionRewardButton_CallBack(missions->getTakeButton());
  EXPECT_EQ(coinBar(), 5);
  missions->removeFromParent();
  EXPECT_EQ(coinBar(), 305);
}

}  // namespace
