#include "FrameFixture.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/AlertDialog.h"
#include "frame/NRVEatMenu.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"

using engine::Size;
using engine::Vec2;

namespace {

// A screen layer that shows the dialog the way every caller does and whose
// callbacks take it down by tag.
class Screen : public engine::Layer {
 public:
  // The autorelease pool owns the new screen at first, so it lives on only if a parent takes it,
  // as the fixture does with addChild.
  static Screen* create() {
    auto* s = new Screen();
    return engine::autoreleasedIf(s, s->init());
  }
  void yes_CallBack(engine::Ref*) {
    // The dialog comes down while its own button is still making this call. The counter belongs to
    // the screen, which stays, so it can be raised afterwards.
    removeChildByTag(AlertDialog::kTag);
    ++yes;
  }
  void no_CallBack(engine::Ref*) {
    removeChildByTag(AlertDialog::kTag);
    ++no;
  }
  // Creating the dialog does not show it; adding it here does. The first picture goes with the
  // first callback and ends up on the right, the second on the left. Null is passed on for the
  // caller to assert on.
  AlertDialog* ask() {
    AlertDialog* d =
        AlertDialog::create(this, "ui_alert.png", "Leave this game?", "ui_game_button_yes.png",
                            "ui_game_button_no.png", &Screen::yes_CallBack, &Screen::no_CallBack);
    if (d) addChild(d, AlertDialog::kZOrder, AlertDialog::kTag);
    return d;
  }
  int yes = 0, no = 0;
};

}  // namespace

// The fixture takes the suite name AlertDialog inside this namespace; the
// class under test is ::AlertDialog.
namespace frame_tests {

// Screen stands outside this namespace, so the plain name AlertDialog in it still means the
// dialog. In here the dialog needs the leading colons.
class AlertDialog : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // A fatal failure here keeps the test body from running, so no test meets a null scene_ or
    // screen_.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        PackSheets::kUiGame.plist));
    scene_ = runEmptyScene();
    screen_ = Screen::create();
    scene_->addChild(screen_);
  }
  // Looks only at direct children of the background and returns the first label, or null if there
  // is none.
  static engine::LabelTTF* messageOf(::AlertDialog* d) {
    for (engine::Node* n : d->getBackground()->getChildren())
      if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) return l;
    return nullptr;
  }
  // Press and release at one point with no frame between them. Going through the dispatcher lets
  // touch priority decide who gets the tap.
  static void tap(Vec2 p) {
    director()->getTouchDispatcher()->touchBegan(p);
    director()->getTouchDispatcher()->touchEnded(p);
  }

  engine::Scene* scene_ = nullptr;
  Screen* screen_ = nullptr;
};

TEST_F(AlertDialog, TwoButtonDialogLaysOutVeilBackgroundMessageAndButtons) {
  ::AlertDialog* d = screen_->ask();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getColor(), engine::Color3B(10, 10, 10));
  EXPECT_EQ(d->getOpacity(), 190);
  EXPECT_EQ(d->getContentSize(), Size(640, 960));

  engine::Sprite* bg = d->getBackground();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getPosition(), Vec2(320, 480));
  EXPECT_EQ(bg->getContentSize(), Size(480, 260));

  engine::LabelTTF* label = messageOf(d);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Leave this game?");
  EXPECT_EQ(label->getFontName(), "Arial");
  EXPECT_EQ(label->getFontSize(), 24);
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
  // Nine tenths of the background each way: 0.9 · 480 = 432 and 0.9 · 260 = 234. The position
  // below is the background's own middle, not the screen's.
  EXPECT_EQ(label->getDimensions(), Size(432, 234));
  EXPECT_EQ(label->getPosition(), Vec2(240, 130));
  EXPECT_EQ(label->getFontFillColor(), engine::Color3B(87, 26, 19));
  EXPECT_EQ(label->getShadowOffset(), Size(1, 1));
  EXPECT_EQ(label->getShadowOpacity(), 170);
  EXPECT_EQ(label->getShadowBlur(), -5);
  EXPECT_EQ(label->getStrokeColor(), engine::Color3B(255, 229, 166));
  EXPECT_EQ(label->getStrokeSize(), 0.5f);

  NRVEatMenu* menu = d->getMenu();
  ASSERT_NE(menu, nullptr);
  // With the menu at the origin, button positions are also screen positions, so the other tests
  // can tap at these numbers.
  EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
  ASSERT_EQ(menu->getChildrenCount(), 2u);
  // Buttons of 160 × 70 just below the bottom edge (480 - 130 - 0.7·70):
  // "no" flush with the left edge, "yes" flush with the right edge.
  EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(480, 301));
  // The background runs from x = 320 - 240 = 80 to 560. Half a button in from each edge gives 80 +
  // 80 = 160 and 560 - 80 = 480.
  EXPECT_EQ(menu->getChildren()[1]->getPosition(), Vec2(160, 301));
  auto* yes = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0]);
  ASSERT_NE(yes, nullptr);
  // One node serves both states, so pressing the button swaps no picture.
  EXPECT_EQ(yes->getNormalImage(), yes->getSelectedImage());
}

TEST_F(AlertDialog, ButtonLessDialogIsTransparentWithACentredMessage) {
  ::AlertDialog* d = ::AlertDialog::create("ui_alert.png", "The gold coin shortage!");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getColor(), engine::Color3B(255, 255, 255));
  // Opacity 0 means no dark veil, and without a menu there is nothing to tap.
  EXPECT_EQ(d->getOpacity(), 0);
  EXPECT_EQ(d->getMenu(), nullptr);
  engine::LabelTTF* label = messageOf(d);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getFontSize(), 26);
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
}

TEST_F(AlertDialog, MissingPicturesGivePlainShapesAndTheButtonsStillWork) {
  struct Case {
    const char* background;
    const char* first;
    const char* second;
    // Log lines expected, one for each missing picture: a lone missing button gives 1, all three
    // missing give 3.
    int plainParts;
  };
  const Case cases[] = {
      {"no_such_alert.png", "ui_game_button_yes.png", "ui_game_button_no.png", 1},
      {"ui_alert.png", "no_such_button.png", "ui_game_button_no.png", 1},
      {"no_such_alert.png", "no_such_yes.png", "no_such_no.png", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.background) + " " + c.first + " " + c.second);
    // The log is emptied on each pass so that lines from the case before are not counted again.
    log_.clear();
    // The callbacks hold these counters by reference, so the dialog must be gone before the pass
    // ends. The tap on "no" below takes it down.
    int yes = 0;
    int no = 0;
    ::AlertDialog* d = ::AlertDialog::create(
        c.background, "Leave this game?", c.first, c.second,
        [&](engine::Ref*) {
          screen_->removeChildByTag(::AlertDialog::kTag);
          ++yes;
        },
        [&](engine::Ref*) {
          screen_->removeChildByTag(::AlertDialog::kTag);
          ++no;
        });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(logLinesWith("stands in"), c.plainParts);
    EXPECT_EQ(d->getBackground()->getContentSize(), Size(480, 260));
    ASSERT_NE(messageOf(d), nullptr);
    // Laid out as with the pictures: "no" at the left, "yes" at the right.
    screen_->addChild(d, ::AlertDialog::kZOrder, ::AlertDialog::kTag);
    director()->advance(1.0 / 60);
    tap(Vec2(160, 301));
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    // Lets a frame pass before the next case adds a dialog under the same tag.
    director()->advance(1.0 / 60);
  }
  ::AlertDialog* toast = ::AlertDialog::create("no_such_alert.png", "x");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->getBackground()->getContentSize(), Size(480, 260));
}

TEST_F(AlertDialog, WithTheDialogOpenOnlyItsButtonsReact) {
  // Beneath: a screen menu and an earlier pop-up menu at the same lowest
  // priority, each with a button exactly where the dialog's "yes" will be,
  // and one elsewhere.
  int below = 0;
  // All these buttons raise the same counter, so below staying at 0 shows that no tap reached
  // either menu. The size matches the dialog's buttons, to cover them fully.
  auto button = [&below](Vec2 at) {
    engine::MenuItem* item = engine::MenuItem::create([&below](engine::Ref*) { ++below; });
    item->setContentSize(Size(160, 70));
    item->setPosition(at);
    return item;
  };
  // The null pointer ends the list of items.
  NRVMenu* screenMenu =
      NRVMenu::menuWithItems(button(Vec2(480, 301)), button(Vec2(320, 100)), nullptr);
  screenMenu->setPosition(Vec2(0, 0));
  screen_->addChild(screenMenu);
  NRVEatMenu* olderPopup =
      NRVEatMenu::menuWithItems(button(Vec2(480, 301)), button(Vec2(320, 800)), nullptr);
  olderPopup->setPosition(Vec2(0, 0));
  screen_->addChild(olderPopup);
  director()->advance(1.0 / 60);
  // The dialog comes last, after both menus have been in the scene for a frame, so it has to win
  // against an older menu at its own priority.
  ASSERT_NE(screen_->ask(), nullptr);
  director()->advance(1.0 / 60);

  // The first two points hit the free button of the screen menu and of the older pop-up.
  tap(Vec2(320, 100));
  tap(Vec2(320, 800));
  tap(Vec2(320, 480));  // the message itself
  EXPECT_EQ(below, 0);
  EXPECT_NE(screen_->getChildByTag(::AlertDialog::kTag), nullptr);

  // Three buttons lie under this point; only the dialog's may count.
  tap(Vec2(480, 301));
  EXPECT_EQ(screen_->yes, 1);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(screen_->getChildByTag(::AlertDialog::kTag), nullptr);
  director()->advance(1.0 / 60);

  // Gone, the screen works again.
  tap(Vec2(320, 100));
  // The older pop-up is still there, so this also shows that a tap beside its buttons gets through
  // to the screen menu. Only the dialog blocked it.
  EXPECT_EQ(below, 1);
}

TEST_F(AlertDialog, TheLeftButtonRunsTheSecondCallback) {
  ASSERT_NE(screen_->ask(), nullptr);
  director()->advance(1.0 / 60);
  tap(Vec2(160, 301));
  EXPECT_EQ(screen_->no, 1);
  EXPECT_EQ(screen_->yes, 0);
  EXPECT_EQ(screen_->getChildByTag(::AlertDialog::kTag), nullptr);
}

TEST_F(AlertDialog, AToastRemovesItself2point4SecondsAfterItIsShown) {
  ::AlertDialog* toast = ::AlertDialog::showToast(screen_, "The gold coin shortage!");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(screen_->getChildByTag(::AlertDialog::kTag), toast);
  EXPECT_EQ(toast->getZOrder(), ::AlertDialog::kZOrder);
  // Scale 0 at first: the toast cannot be seen until time moves on.
  EXPECT_EQ(toast->getScale(), 0);
  director()->advance(1.0);
  EXPECT_FLOAT_EQ(toast->getScaleX(), 1);
  EXPECT_FLOAT_EQ(toast->getScaleY(), 1);
  director()->advance(1.3);  // 2.3 s: folding up
  // The toast is still a child, so the pointer can be used below. Only the vertical scale shrinks,
  // which folds it flat at full width.
  ASSERT_NE(screen_->getChildByTag(::AlertDialog::kTag), nullptr);
  EXPECT_FLOAT_EQ(toast->getScaleX(), 1);
  EXPECT_GT(toast->getScaleY(), 0);
  EXPECT_LT(toast->getScaleY(), 1);
  director()->advance(0.15);  // 2.45 s
  // From here on toast may point to a dead object; only the lookup by tag is used.
  EXPECT_EQ(screen_->getChildByTag(::AlertDialog::kTag), nullptr);
}

}  // namespace frame_tests
