// The name entry as the main menu opens it: from Start and from the ranking
// button without a name, typed into, confirmed empty, closed, confirmed with
// a name that goes on to the board, and a name typed past what a row holds.
#include <gtest/gtest.h>

#include <string>

#include "MainMenuFixture.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/MessageBox.h"
#include "engine/Ref.h"
#include "frame/NRVMenu.h"
#include "meta/ScreenSlide.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"
#include "online/BestScores.h"
#include "online/TWRankLayer.h"
#include "online/loginLayer.h"

namespace {

// Ten characters but 18 bytes in UTF-8, so it would be cut if the field's limit of 16 counted
// bytes.
const std::string kName = u8"\u00dcn\u00efc\u00f8d\u00e9 \u540d\u524d";  // Ünïcødé 名前

// Tests the entry by way of the main menu's buttons, looking up the open entry through the running
// scene. The recorded message boxes are cleared before each test so that a count of 1 means a box
// from this test.
class NameEntry : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    engine::clearRecordedMessageBoxes();
  }
  // Looks among the direct children of the running scene and gives null when no entry is open, so
  // it also serves as the check that the entry has closed. It needs a running scene. After a
  // closing tap, call it again instead of keeping an earlier pointer.
  static loginLayer* entry() {
    for (engine::Node* child : director()->getRunningScene()->getChildren())
      if (auto* l = dynamic_cast<loginLayer*>(child)) return l;
    return nullptr;
  }
  // A name is stored as two values, a number that becomes 1 and the text itself; a refused or
  // closed entry must leave both untouched.
  static bool nothingStored() {
    return readUserData("logintarsel", false) == 0 &&
           readUserData_String("tarselname", false).empty();
  }
};

}  // namespace

TEST_F(NameEntry, StartWithoutANameOpensTheEntryAndNoGame) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  loginLayer* login = entry();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getZOrder(), loginLayer::kZOrder);
  EXPECT_EQ(login->getScale(), 0) << "it pops in";
  // Opened from Start, the entry grows from scale 0 to 1. The other tests that come in through
  // Start wait the same 0.5 s before they type or tap.
  advance(0.5);
  EXPECT_EQ(login->getScale(), 1);
  EXPECT_TRUE(login->getField()->isEditing()) << "the field takes the keyboard at once";
  EXPECT_EQ(login->getField()->getMaxLength(), 16);
  // Gives a game that was wrongly set off time to appear before the count is read.
  advance(1);
  EXPECT_EQ(gamesBuilt(), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 0) << "nothing of a new game was reset";
}

// No game ever starts without a name: should the entry not come up (here:
// the screens pressed while no scene runs, where nothing can open), Start on
// the main menu or the hero screen does nothing more than say so.
TEST_F(NameEntry, StartWithoutANameAndNoEntryStartsNothing) {
  // Values other than 0, so that a reset by a new game would be seen.
  saveUserData("TWMissionLv", 4, true);
  saveUserData("TWScore", 900, true);
  saveUserData("TWIsSave", 0, true);
  ASSERT_EQ(director()->getRunningScene(), nullptr);
  // With no scene there is no parent to keep the screens alive, so the RefPtrs hold them. For the
  // same reason nothing can be tapped and the button callbacks are called directly.
  engine::RefPtr<TWMainLayer> menu = TWMainLayer::create();
  ASSERT_NE(menu.get(), nullptr);
  menu->startGameButton_CallBack(nullptr);
  engine::RefPtr<TWRoleSelectLayer> heroes = TWRoleSelectLayer::create();
  ASSERT_NE(heroes.get(), nullptr);
  heroes->gameStartButton_CallBack(nullptr);
  advance(3);
  EXPECT_EQ(gamesBuilt(), 0);
  EXPECT_EQ(TWMainController::getInstance()->propLayer, nullptr);
  EXPECT_EQ(readUserData("TWMissionLv", true), 4) << "nothing of a new game was reset";
  EXPECT_EQ(readUserData("TWScore", true), 900);
  // One line from the main menu and one from the hero screen.
  EXPECT_EQ(logLinesWith("no name and no name entry; no game starts"), 2);
}

TEST_F(NameEntry, AnEmptyNameIsRefusedWithTheMessageAndTheEntryStays) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(0.5);
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  // The text is compared to the byte, including the full-width exclamation mark in the message.
  const auto boxes = engine::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, "The name not null！~");
  EXPECT_EQ(boxes[0].title, "Alert");
  EXPECT_NE(entry(), nullptr);
  EXPECT_TRUE(nothingStored());
}

TEST_F(NameEntry, ClosingStoresNothingAndTheRankingButtonOffersTheEntryAgain) {
  TWMainLayer* menu = runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  loginLayer* login = entry();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getScale(), 1) << "from the ranking button it is shown at once";
  // Typed but not confirmed: closing has to drop this text, and the entry opened next must not
  // show it.
  login->getField()->insertText("Warden");
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_TRUE(nothingStored());
  EXPECT_TRUE(menu->getMenu()->isEnabled());

  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->getField()->getText(), "") << "a new, empty entry";
  EXPECT_EQ(TWRankLayer::current(), nullptr);
}

TEST_F(NameEntry, WhileOpenNothingBelowTakesATouch) {
  TWMainLayer* menu = runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  ASSERT_NE(entry(), nullptr);
  // Cleared after the entry is open, so that codes from opening it don't count against the taps
  // that follow.
  codes().clear();
  // The menu's buttons are under the veil: a tap on them reaches nothing.
  ASSERT_TRUE(tapFrame("ui_main_button_social.png"));
  ASSERT_TRUE(tapFrame("ui_main_button_exchange.png"));
  EXPECT_FALSE(menu->isSettingsOpen());
  EXPECT_TRUE(codes().empty());
}

TEST_F(NameEntry, ConfirmingFromTheRankingButtonStoresTheNameAndBringsUpTheBoard) {
  // Gives the board one run to list, as the entered name is checked on that run's row.
  BestScores::record(500, 1, 1);
  TWMainLayer* menu = runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  loginLayer* login = entry();
  ASSERT_NE(login, nullptr);
  login->getField()->insertText(kName);
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(readUserData("logintarsel", false), 1);
  EXPECT_EQ(readUserData_String("tarselname", false), kName);

  // Confirming goes straight on to the board, because the entry was opened from the ranking
  // button. The main menu is disabled as soon as the board comes in and not just when the slide is
  // over.
  TWRankLayer* rank = TWRankLayer::current();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->getParent(), director()->getRunningScene());
  EXPECT_EQ(rank->getZOrder(), 7);
  EXPECT_FALSE(menu->getMenu()->isEnabled());
  // By now the slide has ended: the board is at the origin and the menu one window height above
  // it.
  advance(1.6);
  EXPECT_EQ(rank->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, win().height));
  // The one run is shown with the name just entered.
  ASSERT_NE(rank->getRowNodes().front().name, nullptr);
  EXPECT_EQ(rank->getRowNodes().front().name->getString(), kName);

  // Its back button, half a button up from the bottom, brings the menu back.
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  // The menu takes touches again from the press on, while the board is still there until its slide
  // out has ended.
  EXPECT_TRUE(menu->getMenu()->isEnabled());
  advance(2.5);
  EXPECT_EQ(TWRankLayer::current(), nullptr);
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));

  // From now on the ranking button opens the board directly.
  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_NE(TWRankLayer::current(), nullptr);
}

TEST_F(NameEntry, AfterANameStartStartsTheGame) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(0.5);
  // Opened from Start, the entry just closes after a name: neither the board nor a game follows.
  entry()->getField()->insertText("Warden");
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(gamesBuilt(), 0) << "the player presses Start again";
  EXPECT_EQ(TWRankLayer::current(), nullptr);
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  // On through the prop shop.
  advance(ScreenSlide::kSlideTime + 0.1);
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(TWPropLayer::kStartTime + 0.6);
  EXPECT_EQ(gamesBuilt(), 1);
}

TEST_F(NameEntry, TheFieldKeepsOnlyWhatTheNameCanHold) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(0.5);
  engine::EditBox* field = entry()->getField();
  // One character of 4 bytes in UTF-8. Thirteen of them are under the limit of 16 characters but
  // take 52 bytes; twelve, 48 bytes, are kept. The cut falls between characters, so no emoji is
  // left in pieces.
  const std::string smile = u8"\U0001F600";
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += smile;
  field->insertText(thirteen);
  EXPECT_EQ(field->getText(), thirteen.substr(0, 12 * smile.size()))
      << "thirteen emoji are more bytes than the store keeps";
  // A control character must not end up in the name: what is stored is still the twelve emoji.
  field->insertText("\x01");
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  EXPECT_EQ(readUserData_String("tarselname", false), thirteen.substr(0, 12 * smile.size()));
  // The field has to cut the text itself, so that the store gets a name that fits and logs nothing
  // about it.
  EXPECT_EQ(logLinesWith("tarselname"), 0) << "the store had nothing to cut";
}

TEST_F(NameEntry, TheHeroScreensEntryHasNoAndYes) {
  runMainMenu();
  // Opened directly for the hero screen's start, without building that screen. This opener gets a
  // no and a yes button in place of back and enter, and a confirmed name doesn't lead on to the
  // board.
  ASSERT_NE(loginLayer::openFor(loginLayer::Opener::HeroStart), nullptr);
  advance(0.5);
  EXPECT_NE(findFrame("ui_main_button_no.png"), nullptr);
  entry()->getField()->insertText("Warden");
  ASSERT_TRUE(tapFrame("ui_main_button_yes.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(readUserData_String("tarselname", false), "Warden");
  EXPECT_EQ(TWRankLayer::current(), nullptr);
}

TEST_F(NameEntry, SpacesAroundANameAreTrimmedAndANameOfOnlySpacesIsRefused) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(0.5);
  engine::EditBox* field = entry()->getField();
  field->insertText("   ");
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  const auto boxes = engine::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, "The name not null！~");
  EXPECT_NE(entry(), nullptr);
  EXPECT_TRUE(nothingStored());
  // Typed into the same entry that refused the spaces. The stored name must be exactly "Ann",
  // without the space typed after it.
  field->insertText("Ann ");
  ASSERT_TRUE(tapFrame("ui_main_button_enter.png"));
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(readUserData_String("tarselname", false), "Ann");
}

TEST_F(NameEntry, TheTextStandsClearOfTheFieldsBorderWithACaretWhileEditing) {
  runMainMenu();
  ASSERT_TRUE(tapFrame("ui_main_start.png"));
  advance(0.5);
  engine::EditBox* field = entry()->getField();
  // The field picture's corners are rounded 14 points in.
  EXPECT_GE(field->getLabel()->getPositionX(), 16);
  ASSERT_NE(field->getCaret(), nullptr);
  EXPECT_TRUE(field->getCaret()->isVisible());
  field->insertText("Ann");
  // The label's x is taken as its left edge, so adding its width gives the end of the text, where
  // the caret belongs.
  const float textEnd =
      field->getLabel()->getPositionX() + field->getLabel()->getContentSize().width;
  EXPECT_NEAR(field->getCaret()->getPositionX(), textEnd, 2) << "at the end of the text";
  // Return ends the editing. The caret node stays and is merely hidden, so it can still be asked
  // for.
  field->returnPressed();
  EXPECT_FALSE(field->getCaret()->isVisible()) << "only while editing";
}
