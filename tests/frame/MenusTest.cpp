/*
 * Sends touches to NRVMenu and NRVEatMenu and checks which button fires, how far it shrinks or
 * grows, and who gets a touch when several nodes want it. The Menus fixture starts an empty scene
 * for each test; twoButtonMenu adds a menu whose buttons count their presses in left_ and right_.
 * Touches go through the director's dispatcher when routing matters, or straight to the menu's own
 * methods when the return value matters. Scale checks follow a director()->advance, which gives
 * the animation time to run.
 */
#include <climits>

#include "FrameFixture.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "frame/NRVEatMenu.h"
#include "frame/NRVMenu.h"

using engine::Vec2;

namespace {

// Two 100 × 60 buttons side by side in a full-screen menu at (0, 0).
class Menus : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    scene_ = runEmptyScene();
  }

  // The callback keeps the raw pointer, so the counter must still exist whenever the item can be
  // activated. The tests pass fixture members or locals that live until the end of the test.
  engine::MenuItem* button(Vec2 at, int* presses) {
    engine::MenuItem* item = engine::MenuItem::create([presses](engine::Ref*) { ++*presses; });
    item->setContentSize(engine::Size(100, 60));
    item->setPosition(at);
    return item;
  }

  template <class M>
  M* twoButtonMenu(engine::Node* parent) {
    // The nullptr ends the variadic list of items. The factory places the menu at (320, 480), so
    // it is moved to the origin to make the item positions equal the touch points.
    M* menu = M::menuWithItems(button(kLeft, &left_), button(kRight, &right_), nullptr);
    menu->setPosition(Vec2(0, 0));
    parent->addChild(menu);
    director()->advance(1.0 / 60);  // entered and registered
    return menu;
  }

  static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
  void tap(Vec2 p) {
    touches()->touchBegan(p);
    touches()->touchEnded(p);
  }
  // The cast is unchecked and holds because these menus contain nothing but the items given to the
  // factory. Index 0 is the left button and 1 the right one.
  static engine::MenuItem* item(engine::Menu* menu, int i) {
    return static_cast<engine::MenuItem*>(menu->getChildren()[i]);
  }

  // The positions are 120 apart and the buttons 100 wide, which leaves a gap of 20, so no point
  // can hit both.
  static constexpr Vec2 kLeft{200, 300};
  static constexpr Vec2 kRight{320, 300};
  static constexpr Vec2 kNowhere{500, 700};
  engine::Scene* scene_ = nullptr;
  int left_ = 0, right_ = 0;
};

}  // namespace

TEST_F(Menus, APressShrinksTheButtonAndTheReleaseActivatesItBackAtFullSize) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  touches()->touchBegan(kLeft);
  EXPECT_TRUE(item(menu, 0)->isSelected());
  // By 0.1 s the shrink to 0.9 has finished, so the scale can be compared with its end value.
  director()->advance(0.1);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 0.9f);
  touches()->touchEnded(kLeft);
  EXPECT_EQ(left_, 1);
  EXPECT_FALSE(item(menu, 0)->isSelected());
  director()->advance(0.1);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 1.0f);
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(Menus, AQuickTapStillEndsAtFullSize) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  touches()->touchBegan(kLeft);
  director()->advance(2.0 / 60);  // released before the shrink is over
  touches()->touchEnded(kLeft);
  // The growth has to replace the unfinished shrink; if both kept running, the button could settle
  // below full size.
  director()->advance(0.2);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 1.0f);
  EXPECT_EQ(left_, 1);
}

TEST_F(Menus, SlidingOffAndBackOntoTheButtonActivatesNothing) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  touches()->touchBegan(kLeft);
  director()->advance(0.1);
  // Leaving the button marks the touch as moved. Coming back selects the button again for display,
  // but the release still counts as a slide, so left_ stays 0.
  touches()->touchMoved(kNowhere);
  EXPECT_TRUE(menu->isMoved());
  EXPECT_FALSE(item(menu, 0)->isSelected());
  touches()->touchMoved(kLeft);
  EXPECT_TRUE(item(menu, 0)->isSelected());  // shows it is under the finger
  director()->advance(0.1);
  touches()->touchEnded(kLeft);
  director()->advance(0.1);
  EXPECT_EQ(left_, 0);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 1.0f);
  EXPECT_FALSE(item(menu, 0)->isSelected());
}

TEST_F(Menus, SlidingOntoTheNeighbourActivatesNeither) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  touches()->touchBegan(kLeft);
  touches()->touchMoved(kRight);
  // The selection follows the finger to the neighbour although the press began on the left button;
  // it is the release that refuses to activate it.
  EXPECT_EQ(menu->getSelectedItem(), item(menu, 1));
  touches()->touchEnded(kRight);
  director()->advance(0.2);
  EXPECT_EQ(left_, 0);
  EXPECT_EQ(right_, 0);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(item(menu, 1)->getScale(), 1.0f);
  // The next touch starts afresh.
  tap(kRight);
  EXPECT_EQ(right_, 1);
}

TEST_F(Menus, ATouchBesideTheButtonsIsNotClaimed) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  engine::Touch* t = engine::Touch::create(0, kNowhere);
  // Called directly because the answer matters here: false tells the dispatcher that the menu does
  // not want this touch.
  EXPECT_FALSE(menu->touchBegan(t));
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(Menus, AMenuUnderAnInvisibleAncestorOrDisabledRefusesTheTouch) {
  engine::Node* parent = engine::Node::create();
  scene_->addChild(parent);
  NRVMenu* menu = twoButtonMenu<NRVMenu>(parent);
  engine::Touch* t = engine::Touch::create(0, kLeft);
  parent->setVisible(false);
  EXPECT_FALSE(menu->touchBegan(t));
  parent->setVisible(true);
  menu->setEnabled(false);
  EXPECT_FALSE(menu->touchBegan(t));
  menu->setEnabled(true);
  // This accepted touch is never ended, so the menu goes on tracking it, which is what makes it
  // refuse the second finger. It has to come after the refusals above.
  EXPECT_TRUE(menu->touchBegan(t));
  // A second finger while the first is tracked is refused.
  EXPECT_FALSE(menu->touchBegan(engine::Touch::create(1, kRight)));
}

TEST_F(Menus, EventsOutOfOrderAreLoggedAndHandled) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  engine::Touch* t = engine::Touch::create(0, kLeft);
  // No touchBegan came first, so each call finds the menu in Waiting, logs its own line once and
  // leaves the state alone. The tap afterwards shows that the menu still works.
  menu->touchMoved(t);
  menu->touchEnded(t);
  menu->touchCancelled(t);
  EXPECT_EQ(logLinesWith("[Menu ccTouchMoved] -- invalid state"), 1);
  EXPECT_EQ(logLinesWith("[Menu ccTouchEnded] -- invalid state"), 1);
  EXPECT_EQ(logLinesWith("[Menu ccTouchCancelled] -- invalid state"), 1);
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
  tap(kLeft);
  EXPECT_EQ(left_, 1);
}

TEST_F(Menus, ACancelledPressActivatesNothingAndComesBackToFullSize) {
  NRVMenu* menu = twoButtonMenu<NRVMenu>(scene_);
  touches()->touchBegan(kLeft);
  director()->advance(0.1);
  touches()->touchCancelled(kLeft);
  director()->advance(0.1);
  EXPECT_EQ(left_, 0);
  EXPECT_FLOAT_EQ(item(menu, 0)->getScale(), 1.0f);
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
}

TEST_F(Menus, FactoriesStopAtTheFirstNullAndOrderItemsByIndex) {
  int n = 0;
  engine::MenuItem* a = button(kLeft, &n);
  engine::MenuItem* b = button(kRight, &n);
  engine::MenuItem* c = button(kNowhere, &n);
  // The list ends at the null, so c is never added and the count is 2. Each item's z-order is its
  // place in the list.
  NRVMenu* menu = NRVMenu::menuWithItems(a, b, nullptr, c);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getChildrenCount(), 2u);
  EXPECT_EQ(a->getZOrder(), 0);
  EXPECT_EQ(b->getZOrder(), 1);
  EXPECT_EQ(menu->getPosition(), Vec2(320, 480));
  EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
  // A null first item gives a menu without children, not a null menu.
  NRVEatMenu* empty = NRVEatMenu::menuWithItem(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(Menus, PopupMenusComeBeforeTheBlockerWhichBlocksEverythingElse) {
  // A screen menu, then a pop-up over it: the blocker and the pop-up's menu,
  // whose buttons stand exactly over the screen's.
  int under = 0;
  NRVMenu* screen = NRVMenu::menuWithItem(button(kLeft, &under));
  screen->setPosition(Vec2(0, 0));
  scene_->addChild(screen);
  engine::Layer* popup = engine::Layer::create();
  // The pop-up stands above the screen's menu, and its left button covers the one that counts in
  // under.
  scene_->addChild(popup, 5);
  popup->addChild(EatTouchLayer::create());
  NRVEatMenu* popupMenu = twoButtonMenu<NRVEatMenu>(popup);

  tap(kLeft);
  EXPECT_EQ(left_, 1);
  EXPECT_EQ(under, 0);
  tap(kNowhere);  // the blocker takes it
  // Hidden, the pop-up's menu refuses the touch, so the blocker is next in line and the screen's
  // button still gets nothing.
  popupMenu->setVisible(false);
  tap(kLeft);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(left_, 1);

  popup->removeFromParent();
  director()->advance(1.0 / 60);
  // The same tap now reaches the screen's menu, which shows that the earlier zeros came from
  // blocking and not from a dead button.
  tap(kLeft);
  EXPECT_EQ(under, 1);
}

TEST_F(Menus, RegisteredPrioritiesAreZeroAndTheLowestInt) {
  // Between the two: a swallowing claimant at -1 takes what the screen menu
  // would get but never what the pop-up menu gets.
  class Claimer : public engine::Layer {
   public:
    static Claimer* create() {
      auto* c = new Claimer();
      return engine::autoreleasedIf(c, c->init());
    }
    bool touchBegan(engine::Touch*) override {
      // Returning true claims the touch, and the counter tells whether the dispatcher offered it
      // at all.
      ++claims;
      return true;
    }
    int claims = 0;
  };
  NRVMenu* screen = twoButtonMenu<NRVMenu>(scene_);
  Claimer* claimer = Claimer::create();
  // Lower numbers are served first, so -1 comes before the screen menu's 0 and after the pop-up
  // menu's lowest int.
  claimer->setTouchPriority(-1);
  claimer->setTouchEnabled(true);
  scene_->addChild(claimer);
  director()->advance(1.0 / 60);
  tap(kLeft);
  EXPECT_EQ(left_, 0);
  EXPECT_EQ(claimer->claims, 1);
  // The screen menu goes and left_ is reset, so the next press can only come from the NRVEatMenu.
  // That claims stays at 1 shows it was asked before the claimer.
  screen->removeFromParent();
  left_ = 0;
  twoButtonMenu<NRVEatMenu>(scene_);
  tap(kLeft);
  EXPECT_EQ(left_, 1);
  EXPECT_EQ(claimer->claims, 1);
}
