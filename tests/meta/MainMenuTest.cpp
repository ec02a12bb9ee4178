// The logo scene and the main menu: the hand-over after the logo, start and
// continue with and without a saved game, the settings group and its two
// switches, the mission badge, the Back key and the screens not here yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/KeypadDispatcher.h"
#include "engine/MenuItemSprite.h"
#include "frame/AlertDialog.h"
#include "frame/NRVMenu.h"
#include "meta/ScreenSlide.h"
#include "meta/TWLogo.h"
#include "meta/TWMainController.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"

namespace {

class MainMenu : public MainMenuFixture {};

// The cast turns the signed difference type of std::count into the int that the expectations
// compare with.
int count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

}  // namespace

TEST_F(MainMenu, TheLogoWritesTheDefaultsPlaysBothSoundsAndGivesWayToTheMainSceneAfterFiveSeconds) {
  director()->runWithScene(TWLogo::scene());
  // Read before any time has passed: the defaults have to be in the store as soon as the logo
  // scene is run.
  EXPECT_EQ(readUserData("TWFirstGame", false), 1);
  EXPECT_EQ(readUserData("TWProp1Num", true), 2);
  // The stops add up to 0.9, 1.1, 3.9, 4.1, 4.9 and 5.1 s. Each pair brackets one event by 0.1 s:
  // the first sound at 1 s, the second at 4 s and the change of scene at 5 s.
  advance(0.9);
  EXPECT_TRUE(playedEffects().empty());
  advance(0.2);
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"game_sound_logo.mp3"});
  advance(2.8);  // 3.9 s: the logo still rests in the middle
  EXPECT_EQ(playedEffects().size(), 1u);
  advance(0.2);
  EXPECT_EQ(playedEffects(), (std::vector<std::string>{"game_sound_logo.mp3", "menu_sound_3.mp3"}));
  advance(0.8);  // 4.9 s
  EXPECT_EQ(TWMainController::getInstance()->mainLayer, nullptr);
  advance(0.2);
  EXPECT_NE(TWMainController::getInstance()->mainLayer, nullptr)
      << "the main scene comes though no configuration answer ever did";
  EXPECT_EQ(UserData::getInstance()->getSceneFlag(), 1);
  EXPECT_EQ(codes(), (std::vector<std::string>{"1", "6"}));
}

TEST_F(MainMenu, ASavedGameShowsContinueAndStopsTheStartButtonPulsing) {
  for (int saved : {0, 1}) {
    SCOPED_TRACE(saved);
    // Stored before the menu is built, as the new menu takes its buttons' state from it. Each pass
    // runs a new main scene.
    saveUserData("TWIsSave", saved, true);
    TWMainLayer* menu = runMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContinueItem()->isVisible(), saved == 1);
    engine::Node* start = findFrame("ui_main_button_bg.png");
    // The picture found is a child of the button, and the actions run on the button, hence the
    // step up to the parent below.
    ASSERT_NE(start, nullptr);
    // The pop-in is over; only a pulse keeps running on the button.
    EXPECT_EQ(start->getParent()->numberOfRunningActions() > 0, saved == 0);
  }
}

TEST_F(MainMenu, StartWithoutASavedGameResetsTheRunAndGoesThroughThePropShop) {
  saveUserData_String("tarselname", "Warden", false);
  // Score, level and start mode begin at values a new run never has, so each reset shows: 4200 to
  // 0, 7 to 1 and 2 to 1. The resets are complete within the tap, before the menu has slid away.
  saveUserData("TWScore", 4200, true);
  saveUserData("TWMissionLv", 7, true);
  UserData::getInstance()->setStartMode(2);
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  EXPECT_EQ(readUserData("TWScore", true), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 1);
  EXPECT_EQ(readUserData("TWIsSave", true), 0);
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 1) << "never the old board of a continue";
  EXPECT_EQ(count(playedEffects(), "menu_sound_4.mp3"), 2);
  advance(ScreenSlide::kSlideTime + 0.1);
  EXPECT_EQ(gamesBuilt(), 0) << "the prop shop comes first";
  TWPropLayer* shop = TWMainController::getInstance()->propLayer;
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getPositionX(), 0.0f);
  EXPECT_EQ(TWMainController::getInstance()->mainLayer, nullptr) << "the menu slid away";
  // Both screens use this picture for their start button. The tap can only reach the shop's
  // because the menu was found gone just above; with the menu still there, the search might have
  // found its button first.
  ASSERT_TRUE(tapFrame("ui_main_start.png"));  // the shop's start
  advance(TWPropLayer::kStartTime + 0.6);
  EXPECT_EQ(gamesBuilt(), 1);
}

TEST_F(MainMenu, StartOverASavedGameAsksFirstAndNoChangesNothing) {
  saveUserData_String("tarselname", "Warden", false);
  saveUserData("TWIsSave", 1, true);
  saveUserData("TWScore", 4200, true);
  saveUserData("TWMissionLv", 7, true);
  TWMainLayer* menu = runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  // The question hangs on the menu under its own tag, and the saved game must stay untouched until
  // it is answered.
  ASSERT_NE(menu->getChildByTag(AlertDialog::kTag), nullptr);
  EXPECT_EQ(readUserData("TWIsSave", true), 1);

  ASSERT_TRUE(tapFrame("ui_main_button_no.png"));
  EXPECT_EQ(menu->getChildByTag(AlertDialog::kTag), nullptr);
  // A full second passes so that a change of scene wrongly begun by "no" would have time to build
  // a game.
  advance(1);
  EXPECT_EQ(gamesBuilt(), 0);
  EXPECT_EQ(readUserData("TWIsSave", true), 1);
  EXPECT_EQ(readUserData("TWScore", true), 4200);
  EXPECT_EQ(readUserData("TWMissionLv", true), 7);

  // The second round starts from the same menu, which shows that "no" left it usable. Only "yes"
  // clears the save, the score and the level.
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  ASSERT_TRUE(tapFrame("ui_main_button_yes.png"));
  EXPECT_EQ(readUserData("TWIsSave", true), 0);
  EXPECT_EQ(readUserData("TWScore", true), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 1);
  advance(ScreenSlide::kSlideTime + 0.1);
  EXPECT_NE(TWMainController::getInstance()->propLayer, nullptr) << "on to the prop shop";
  EXPECT_EQ(gamesBuilt(), 0);
}

TEST_F(MainMenu, ChangeHeroSlidesToTheHeroShopAndItsBackBringsANewMenu) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_button_change.png"));
  advance(ScreenSlide::kSlideTime + 0.1);
  // The controller's pointers are read afresh after each slide, since a screen that has slid away
  // is gone and its pointer is null. A menu pointer kept from runMainMenu would not outlive the
  // first slide.
  TWMainController* c = TWMainController::getInstance();
  ASSERT_NE(c->roleLayer, nullptr);
  EXPECT_EQ(c->roleLayer->getPositionX(), 0.0f);
  EXPECT_EQ(c->mainLayer, nullptr) << "the menu slid away";
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  advance(ScreenSlide::kSlideTime + 0.1);
  EXPECT_EQ(c->roleLayer, nullptr);
  ASSERT_NE(c->mainLayer, nullptr);
  EXPECT_EQ(c->mainLayer->getPositionX(), 0.0f);
}

TEST_F(MainMenu, ContinueEntersTheGameInContinueMode) {
  // Without a saved game the continue button is hidden, and tapFrame finds visible sprites only,
  // so the tap would fail.
  saveUserData("TWIsSave", 1, true);
  // Held, as the loading scene replaces the main scene (and lets go of the menu) within the tap.
  engine::RefPtr<TWMainLayer> menu(runMainMenu());
  ASSERT_TRUE(tapFrame("ui_main_continue.png"));
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 2);
  EXPECT_FALSE(menu->getMenu()->isEnabled()) << "a second press would start a second change";
  advance(0.6);
  // Continue goes straight to the game, with no prop shop in between.
  EXPECT_EQ(gamesBuilt(), 1);
  EXPECT_EQ(readUserData("TWIsSave", true), 1) << "the saved game is the game's to clear";
}

TEST_F(MainMenu, TheSettingsGroupUnfoldsIgnoresPressesWhileMovingAndFoldsAgain) {
  TWMainLayer* menu = runMainMenu();
  const auto& items = menu->getSettingItems();
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) EXPECT_FALSE(item->isVisible());

  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));
  EXPECT_TRUE(menu->isSettingsOpen());
  // The first tap ran only two frames, about 0.03 s, so this press comes while the group is still
  // moving. Had it counted, the group would be closed again.
  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));  // still turning
  EXPECT_TRUE(menu->isSettingsOpen());
  advance(0.6);
  // The place of a folded item's centre: half its height above the bottom row's lift. All three
  // items fold back to this one height.
  const float rest = items[0]->getContentSize().height / 2 + TWMainLayer::kBottomRowLift;
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(items[i]->isVisible());
    EXPECT_TRUE(items[i]->isEnabled());
    const float h = items[i]->getContentSize().height;
    // Item i stands 1.15 heights further up for each step. With a height of 100, the three would
    // stand 115, 230 and 345 above the resting place.
    EXPECT_NEAR(items[i]->getPositionY(), rest + 1.15f * h * static_cast<float>(i + 1), 0.5f);
  }

  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));
  EXPECT_FALSE(menu->isSettingsOpen());
  advance(0.6);
  for (const auto& item : items) {
    EXPECT_FALSE(item->isVisible());
    EXPECT_NEAR(item->getPositionY(), rest, 0.5f);
  }
}

TEST_F(MainMenu, TheSoundSwitchClicksBeforeItFlipsAndTheStoreAndPictureFollow) {
  TWMainLayer* menu = runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));
  advance(0.6);
  // The click that opened the settings is dropped, so only the switch's own sound is counted.
  audio()->clear();
  ASSERT_TRUE(tapFrame("ui_main_button_sound.png"));
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"menu_sound_1.mp3"}) << "off clicks";
  // The stored value counts the other way from its key: 1 in TWPlaySound means that sound is off.
  EXPECT_EQ(UserData::getInstance()->getSoundOff(), 1);
  EXPECT_EQ(readUserData("TWPlaySound", false), 1);
  EXPECT_TRUE(menu->isSoundPictureOff());

  audio()->clear();
  // The click is played before the flip, so at this press sound is still off and nothing is heard.
  ASSERT_TRUE(tapFrame("ui_main_button_sound_off.png"));
  EXPECT_TRUE(playedEffects().empty()) << "on is silent";
  EXPECT_EQ(UserData::getInstance()->getSoundOff(), 0);
  EXPECT_EQ(readUserData("TWPlaySound", false), 0);
  EXPECT_FALSE(menu->isSoundPictureOff());
}

TEST_F(MainMenu, TheMusicSwitchStopsAndRestartsAMenuTune) {
  TWMainLayer* menu = runMainMenu();
  // A tune must be playing first, or the silence after the switch would prove nothing.
  EXPECT_FALSE(audio()->currentMusic().empty());
  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));
  advance(0.6);
  ASSERT_TRUE(tapFrame("ui_main_button_music.png"));
  EXPECT_TRUE(audio()->currentMusic().empty());
  EXPECT_EQ(readUserData("TWPlayMusic", false), 1);
  EXPECT_TRUE(menu->isMusicPictureOff());
  ASSERT_TRUE(tapFrame("ui_main_button_music_off.png"));
  // Either of two menu tunes may come back, not necessarily the one that was stopped.
  const std::string tune = audio()->currentMusic();
  EXPECT_TRUE(tune == "music_1.mp3" || tune == "music_2.mp3") << tune;
  EXPECT_EQ(readUserData("TWPlayMusic", false), 0);
  EXPECT_FALSE(menu->isMusicPictureOff());
}

TEST_F(MainMenu, MusicSwitchedOffStaysOffInTheNextMainScene) {
  // As with the sound, 1 means off. The store must be written before the instance is released,
  // because the next one reads its settings from there.
  saveUserData("TWPlayMusic", 1, false);
  UserData::releaseInstance();  // read again from the store, as a new run would
  TWMainLayer* menu = runMainMenu();
  EXPECT_TRUE(audio()->currentMusic().empty());
  EXPECT_TRUE(menu->isMusicPictureOff());
}

TEST_F(MainMenu, TheMissionBadgeShowsWhileAnActivityRewardIsDue) {
  struct Case {
    int ach1;
    int step;
    bool badge;
  };
  // The badge needs both an activity at 2 and a step of 0. An activity at 0 has earned nothing
  // yet, and at step 1 the same activity no longer counts as due.
  const Case cases[] = {{0, 0, false}, {2, 0, true}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ach1 * 10 + c.step);
    saveUserData("TWMissionAch_1", c.ach1, true);
    saveUserData("TWMissionStep", c.step, true);
    TWMainLayer* menu = runMainMenu();
    EXPECT_EQ(menu->getMissionBadge() != nullptr, c.badge);
    if (menu->getMissionBadge()) {
      EXPECT_NE(findFrame("num1_1.png"), nullptr) << "it shows 1";
    }
  }
}

TEST_F(MainMenu, BackAsksTheHostOnlyWhileTheMenuTakesTouches) {
  TWMainLayer* menu = runMainMenu();
  codes().clear();
  director()->getKeypadDispatcher()->dispatchBack();
  EXPECT_EQ(codes(), std::vector<std::string>{"10"});
  // With the menu disabled, the second Back must add no code, so the list keeps the single "10" of
  // the first.
  menu->getMenu()->setEnabled(false);  // a screen over it, or leaving
  director()->getKeypadDispatcher()->dispatchBack();
  EXPECT_EQ(codes().size(), 1u);
}

TEST_F(MainMenu, MoreGamesAndSharingGoToTheHost) {
  runMainMenu();
  codes().clear();
  audio()->clear();
  ASSERT_TRUE(tapFrame("ui_main_button_moreGames.png"));
  ASSERT_TRUE(tapFrame("ui_main_button_social.png"));
  EXPECT_EQ(codes(), (std::vector<std::string>{"9", "3"}));
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"menu_sound_1.mp3"}) << "sharing is silent";
}

TEST_F(MainMenu, AStoredHeroOutsideTheEightIsLoggedAndHeroOneStandsIn) {
  struct Case {
    const char* stored;
    int shown;
  };
  // 0 and 9 lie just outside the valid 1 to 8, -4 is negative and "banana" is no number at all.
  // Only "3" may be shown as stored.
  const Case cases[] = {{"3", 3}, {"0", 1}, {"9", 1}, {"-4", 1}, {"banana", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written straight to the key-value store as text, since saveUserData is given numbers and
    // could not store "banana".
    engine::KeyValueStore::getInstance()->setStringForKey("TWSelRole", c.stored);
    log_.clear();
    runMainMenu();
    EXPECT_EQ(UserData::getInstance()->getSelRole(), c.shown);
    // One line is expected for each bad value and none for "3". The log is cleared in every pass,
    // so lines from earlier cases do not add up.
    EXPECT_EQ(logLinesWith("is not one of 1..8"),
              c.shown == 1 && std::string(c.stored) != "1" ? 1 : 0);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("TWSelRole"), c.stored)
        << "nothing stored is lost";
  }
}
