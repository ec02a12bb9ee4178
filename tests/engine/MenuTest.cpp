// Menus and menu items: which item a touch lands on, press / slide / release,
// refusals, priorities between menus, and menus changed from their own callbacks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
// The suite is called Menu; the engine's class goes by another name here.
using EngineMenu = engine::Menu;

namespace {

using Log = std::vector<std::string>;

// An item that writes what happens to it into a shared log.
class LoggingItem : public MenuItem {
 public:
  // The callback copies the log pointer and the name instead of capturing the item, so it can
  // write its "act" line without reading the item. The log has to outlive the item's last event.
  static LoggingItem* create(Log* log, const std::string& name, Vec2 position) {
    auto* item = new LoggingItem();
    item->log_ = log;
    item->name_ = name;
    bool ok = item->initWithCallback([log, name](Ref*) { log->push_back("act " + name); });
    item->setContentSize(Size(100, 50));
    item->setPosition(position);
    return autoreleasedIf(item, ok);
  }
  void selected() override {
    MenuItem::selected();
    log_->push_back("sel " + name_);
  }
  void unselected() override {
    MenuItem::unselected();
    log_->push_back("unsel " + name_);
  }

 private:
  Log* log_ = nullptr;
  std::string name_;
};

// A full-window handler below the menus, to see what they let through.
class ProbeLayer : public Layer {
 public:
  // A higher number is asked later, so a probe made with 10 sees a touch when the menus at 0 have
  // refused it.
  static ProbeLayer* create(int priority) {
    auto* l = new ProbeLayer();
    bool ok = l->init();
    l->setTouchPriority(priority);
    l->setTouchEnabled(true);
    return autoreleasedIf(l, ok);
  }
  // Returning true claims the touch, which is why the matching touchEnded arrives and is counted
  // too. The hook runs after the count, so a callback that changes the tree can't hide the touch
  // that caused it.
  bool touchBegan(Touch*) override {
    ++began;
    if (onBegan) onBegan();
    return true;
  }
  void touchEnded(Touch*) override { ++ended; }
  int began = 0, ended = 0;
  std::function<void()> onBegan;
};

// What a game menu built on the engine menu looks like: a press cancelled by
// sliding off stays cancelled for the rest of the touch.
class StrictMenu : public EngineMenu {
 public:
  static StrictMenu* create(const std::vector<MenuItem*>& items) {
    auto* m = new StrictMenu();
    return autoreleasedIf(m, m->initWithArray(items));
  }
  // Starts a fresh press: moved_ is cleared here because it has to last from the first slide to
  // the release. A second touch is refused while the state isn't Waiting, and a touch that hits no
  // item is refused with the state unchanged, so it can go on to the next handler.
  bool touchBegan(Touch* touch) override {
    moved_ = false;
    if (state_ != State::Waiting || !isVisible() || !isEnabled()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TrackingTouch;
    selectedItem_->selected();
    return true;
  }
  // Movement within the same item returns early and doesn't count as a slide. Leaving the item
  // sets moved_, and coming back selects the item again but doesn't clear the flag. From A to
  // empty space and back the log reads "sel A", "unsel A", "sel A", and the release then adds just
  // "unsel A".
  void touchMoved(Touch* touch) override {
    MenuItem* under = itemForTouch(touch);
    if (under == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = under;
    moved_ = true;
    if (selectedItem_) selectedItem_->selected();
  }
  // The item is copied to a local and the state goes back to Waiting before the callback runs, so
  // nothing after activate() has to read the menu, which the callback may have changed.
  void touchEnded(Touch*) override {
    MenuItem* item = selectedItem_;
    state_ = State::Waiting;
    if (item) {
      item->unselected();
      if (!moved_) item->activate();
    }
  }

 private:
  bool moved_ = false;
};

// Gives each test a running scene and the director's touch dispatcher, then checks that no engine
// object outlives it. A test that calls retain() therefore has to balance it with release() before
// it ends.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the scene and the director's other objects come into being, so TearDown
    // expects them gone as well.
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    // The order matters: destroying the director lets go of the running scene, draining the pool
    // then releases what create() left there, and the count is meaningful only after both.
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
  // A menu at (0, 0), so items stand at window coordinates: A spans (50..150, 75..125),
  // B spans (250..350, 75..125).
  EngineMenu* addMenu(Node* parent, int priority = 0) {
    // Both items are stored in the fixture as plain pointers without a retain; the menu keeps them
    // alive. A second call overwrites the pointers, so they refer to the items of the latest menu.
    a_ = LoggingItem::create(&log_, "A", Vec2(100, 100));
    b_ = LoggingItem::create(&log_, "B", Vec2(300, 100));
    EngineMenu* m = EngineMenu::createWithItems({a_, b_});
    m->setPosition(Vec2(0, 0));
    m->setTouchPriority(priority);
    parent->addChild(m);
    return m;
  }
  // Press and release at one point with no move between them, all within one call, so the callback
  // has already run when tap() returns.
  void tap(Vec2 p) {
    touches()->touchBegan(p);
    touches()->touchEnded(p);
  }

  long live_ = 0;
  Scene* scene_ = nullptr;
  Log log_;
  LoggingItem* a_ = nullptr;
  LoggingItem* b_ = nullptr;
};

// kOnA and kOnB are the centres of the two items, and kOff lies beyond B's right edge at 350 and
// above both tops at 125.
constexpr Vec2 kOnA{100, 100}, kOnB{300, 100}, kOff{500, 500};

struct Step {
  char phase;  // b(egan), m(oved), e(nded), c(ancelled)
  Vec2 at;
};

// One row of the press table: the touch steps in order and the complete log they should leave, so
// an extra or missing event fails as well as a wrong one.
struct PressCase {
  const char* name;
  std::vector<Step> steps;
  Log expected;
};

TEST_F(Menu, PressSlideAndReleaseFollowTheFinger) {
  // The release decides which item runs, not the press. In "release elsewhere without a move" the
  // finger lifts over B, so A is unselected and B is activated without ever being selected. A
  // press that starts between the items is refused, so sliding onto A later does nothing.
  const PressCase cases[] = {
      {"tap", {{'b', kOnA}, {'e', kOnA}}, {"sel A", "unsel A", "act A"}},
      {"slide off and release off", {{'b', kOnA}, {'m', kOff}, {'e', kOff}}, {"sel A", "unsel A"}},
      {"slide off and back",
       {{'b', kOnA}, {'m', kOff}, {'m', kOnA}, {'e', kOnA}},
       {"sel A", "unsel A", "sel A", "unsel A", "act A"}},
      {"slide to the neighbour",
       {{'b', kOnA}, {'m', kOnB}, {'e', kOnB}},
       {"sel A", "unsel A", "sel B", "unsel B", "act B"}},
      {"release elsewhere without a move",
       {{'b', kOnA}, {'e', kOnB}},
       {"sel A", "unsel A", "act B"}},
      {"moves inside the item",
       {{'b', kOnA}, {'m', Vec2(60, 80)}, {'e', Vec2(140, 120)}},
       {"sel A", "unsel A", "act A"}},
      {"cancelled", {{'b', kOnA}, {'c', kOnA}}, {"sel A", "unsel A"}},
      {"down between the items", {{'b', Vec2(200, 100)}, {'m', kOnA}, {'e', kOnA}}, {}},
  };
  // One menu serves every row, so a row that left it tracking would also break the next one. The
  // checks after the steps confirm it is back to Waiting with neither item selected.
  EngineMenu* menu = addMenu(scene_);
  for (const auto& c : cases) {
    log_.clear();
    for (const Step& s : c.steps) {
      switch (s.phase) {
        case 'b':
          touches()->touchBegan(s.at);
          break;
        case 'm':
          touches()->touchMoved(s.at);
          break;
        case 'e':
          touches()->touchEnded(s.at);
          break;
        case 'c':
          touches()->touchCancelled(s.at);
          break;
      }
    }
    EXPECT_EQ(log_, c.expected) << c.name;
    EXPECT_EQ(menu->getState(), EngineMenu::State::Waiting) << c.name;
    EXPECT_FALSE(a_->isSelected()) << c.name;
    EXPECT_FALSE(b_->isSelected()) << c.name;
  }
}

// C spans (100..200, 75..125) and A spans (50..150, 75..125). The point (150, 125) is A's top
// right corner and also lies in C, yet A gets it; (175, 100) is in C alone. The last two points
// miss by half a unit, on the left and on the top.
TEST_F(Menu, ItemEdgesCountAsInsideAndTheFirstChildWins) {
  EngineMenu* menu = addMenu(scene_);
  // C overlaps A's right half; A came first in child order.
  auto* c = LoggingItem::create(&log_, "C", Vec2(150, 100));
  // C enters with z 0, the same as A's, so arrival order decides and A stays ahead of it.
  menu->addChild(c, 0);
  const struct {
    Vec2 at;
    const char* activated;
  } cases[] = {{Vec2(50, 75), "act A"},
               {Vec2(150, 125), "act A"},
               {Vec2(175, 100), "act C"},
               {Vec2(49.5f, 100), nullptr},
               {Vec2(100, 125.5f), nullptr}};
  for (const auto& k : cases) {
    log_.clear();
    tap(k.at);
    if (k.activated) {
      // Stops the test here on an empty log, since back() on an empty vector is undefined.
      ASSERT_FALSE(log_.empty()) << k.at.x << "," << k.at.y;
      EXPECT_EQ(log_.back(), k.activated) << k.at.x << "," << k.at.y;
    } else {
      EXPECT_TRUE(log_.empty()) << k.at.x << "," << k.at.y;
    }
  }
}

// Every row spoils one condition, then taps where A would be. The log must stay empty and the
// probe, asked after the menu because of its priority 10, must get the touch: a refusal has to
// pass it on, not swallow it.
TEST_F(Menu, RefusedTouchesPassToTheHandlerBelow) {
  const struct {
    const char* name;
    std::function<void(EngineMenu*, Node*, MenuItem*)> spoil;
  } cases[] = {
      {"item disabled", [](EngineMenu*, Node*, MenuItem* a) { a->setEnabled(false); }},
      {"item hidden", [](EngineMenu*, Node*, MenuItem* a) { a->setVisible(false); }},
      {"menu disabled", [](EngineMenu* m, Node*, MenuItem*) { m->setEnabled(false); }},
      {"menu hidden", [](EngineMenu* m, Node*, MenuItem*) { m->setVisible(false); }},
      {"ancestor hidden", [](EngineMenu*, Node* holder, MenuItem*) { holder->setVisible(false); }},
      {"menu squeezed to nothing", [](EngineMenu* m, Node*, MenuItem*) { m->setScale(0); }},
  };
  for (const auto& c : cases) {
    // The menu sits two levels below the holder, so hiding the holder tests a more distant
    // ancestor and not just the direct parent.
    Node* holder = Node::create();
    Node* inner = Node::create();
    holder->addChild(inner);
    scene_->addChild(holder);
    ProbeLayer* below = ProbeLayer::create(10);
    scene_->addChild(below);
    EngineMenu* menu = addMenu(inner);
    log_.clear();
    c.spoil(menu, holder, a_);
    tap(kOnA);
    EXPECT_TRUE(log_.empty()) << c.name;
    EXPECT_EQ(below->began, 1) << c.name;
    // Clears the scene for the next row; a probe left behind could claim the next tap and upset
    // the count of one.
    scene_->removeAllChildren();
  }
}

// The holder shifts the menu by (200, 300), so A is now centred at (300, 400). The old point (100,
// 100) must miss, and the shifted one must hit.
TEST_F(Menu, ItemsOfAMovedMenuAreHitWhereTheyAreDrawn) {
  Node* holder = Node::create();
  holder->setPosition(Vec2(200, 300));
  scene_->addChild(holder);
  addMenu(holder);
  tap(kOnA);
  EXPECT_TRUE(log_.empty());
  tap(kOnA + Vec2(200, 300));
  EXPECT_EQ(log_, (Log{"sel A", "unsel A", "act A"}));
}

TEST_F(Menu, LowerPriorityNumberWinsAndEqualNumbersAskTheLastRegistered) {
  // The rows with INT_MIN check the end of the range. INT_MIN and INT_MIN + 1 differ by one and
  // must still be told apart, which would fail if priorities were kept as floats, where both round
  // to the same value.
  const struct {
    int first, second;
    const char* winner;
  } cases[] = {{-5, 0, "first"},
               {0, -5, "second"},
               {0, 0, "second"},
               {INT_MIN, INT_MIN, "second"},
               {INT_MIN, INT_MIN + 1, "first"}};
  for (const auto& c : cases) {
    // This log lasts for one row and the items hold its address, so the row's menus have to leave
    // the scene before the row ends.
    Log log;
    auto make = [&](const char* name, int priority) {
      auto* item = LoggingItem::create(&log, name, kOnA);
      EngineMenu* m = EngineMenu::createWithItems({item});
      m->setPosition(Vec2(0, 0));
      m->setTouchPriority(priority);
      scene_->addChild(m);
    };
    make("first", c.first);
    make("second", c.second);
    tap(kOnA);
    EXPECT_EQ(log, (Log{std::string("sel ") + c.winner, std::string("unsel ") + c.winner,
                        std::string("act ") + c.winner}))
        << c.first << " vs " << c.second;
    scene_->removeAllChildren();
  }
}

// The menu is removed while its own touchEnded is still on the call stack, so it and the sender
// have to stay valid until that call returns. The probe's count of 0 after the first tap shows
// that the removal doesn't hand the same touch on to the layer below.
TEST_F(Menu, CallbackMayRemoveItsOwnMenu) {
  EngineMenu* menu = addMenu(scene_);
  ProbeLayer* below = ProbeLayer::create(10);
  scene_->addChild(below);
  a_->setCallback([&](Ref* sender) {
    log_.push_back("act A");
    EXPECT_EQ(sender, a_);
    menu->removeFromParent();
  });
  tap(kOnA);
  EXPECT_EQ(log_, (Log{"sel A", "unsel A", "act A"}));
  EXPECT_EQ(below->began, 0);
  // The menu is gone: the next tap reaches the layer below.
  tap(kOnA);
  EXPECT_EQ(below->began, 1);
  EXPECT_EQ(log_.size(), 3u);
  Director::getInstance()->advance(1.0 / 60);
}

// The callback detaches the item that is running it and then asks for another scene, so neither
// the item nor the old scene may be needed once it returns.
TEST_F(Menu, CallbackMayRemoveItsOwnItemAndReplaceTheScene) {
  addMenu(scene_);
  a_->setCallback([&](Ref*) {
    a_->removeFromParent();
    Director::getInstance()->replaceScene(Scene::create());
  });
  tap(kOnA);
  // Time moves on before the check, so that a scene switch left for the next frame has taken
  // place.
  Director::getInstance()->advance(2.0 / 60);
  // scene_ is compared as an address and not dereferenced, since the old scene may already be
  // freed.
  EXPECT_NE(Director::getInstance()->getRunningScene(), scene_);
}

// A is freed between press and release, so the menu has to forget it on removal; a kept pointer
// would be used by the next move. The touch itself goes on: sliding to B selects B, and the
// release activates it.
TEST_F(Menu, RemovingThePressedItemMidTouchIsSafe) {
  EngineMenu* menu = addMenu(scene_);
  touches()->touchBegan(kOnA);
  ASSERT_EQ(menu->getSelectedItem(), a_);
  a_->removeFromParent();
  Director::getInstance()->advance(1.0 / 60);  // frees A
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  touches()->touchMoved(kOnB);
  touches()->touchEnded(kOnB);
  EXPECT_EQ(log_.back(), "act B");
}

// The first tap adds a layer with priority -10 from inside the probe's touchBegan. That layer must
// see neither the start nor the end of the running touch. On the second tap it is asked first and
// claims the touch, so the older probe's count stays at 1.
TEST_F(Menu, ALayerAddedDuringADispatchTakesPartFromTheNextTouch) {
  ProbeLayer* first = ProbeLayer::create(10);
  ProbeLayer* late = nullptr;
  first->onBegan = [&] {
    // Keeps the hook to one added layer, even if the probe is asked again.
    if (late) return;
    late = ProbeLayer::create(-10);  // would be asked first, were it there
    scene_->addChild(late);
  };
  scene_->addChild(first);
  tap(kOnA);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->began, 0);
  EXPECT_EQ(late->ended, 0);
  EXPECT_EQ(first->ended, 1);
  tap(kOnA);
  EXPECT_EQ(late->began, 1);
  EXPECT_EQ(first->began, 1) << "the new layer swallows";
}

TEST_F(Menu, AMenuThatLeavesMidTouchWaitsAgainWhenItReturns) {
  EngineMenu* menu = addMenu(scene_);
  // The scene holds the menu's lasting reference, and removal gives that up. This retain carries
  // the menu through the gap until it is added again, after which release() balances it.
  menu->retain();
  touches()->touchBegan(kOnA);
  menu->removeFromParent(false);
  // The release comes while the menu is out of the tree, so leaving must itself have reset the
  // press. Without that the menu would stay in tracking and refuse the later tap on B.
  touches()->touchEnded(kOnA);
  EXPECT_EQ(menu->getState(), EngineMenu::State::Waiting);
  EXPECT_FALSE(a_->isSelected());
  scene_->addChild(menu);
  menu->release();
  tap(kOnB);
  EXPECT_EQ(log_.back(), "act B");
}

TEST_F(Menu, SecondFingerIsRefusedWhileTracking) {
  EngineMenu* menu = addMenu(scene_);
  touches()->touchBegan(kOnA);
  Touch* other = Touch::create(1, kOnB);
  // Calls the menu directly with a touch of its own id, because the dispatcher calls used here
  // take a point and no id. The refusal must leave the first finger's press intact, as the
  // complete log for A shows.
  EXPECT_FALSE(menu->touchBegan(other));
  touches()->touchEnded(kOnA);
  EXPECT_EQ(log_, (Log{"sel A", "unsel A", "act A"}));
}

TEST_F(Menu, AGameMenuCanCancelAPressThatSlidOff) {
  a_ = LoggingItem::create(&log_, "A", kOnA);
  b_ = LoggingItem::create(&log_, "B", kOnB);
  StrictMenu* menu = StrictMenu::create({a_, b_});
  menu->setPosition(Vec2(0, 0));
  scene_->addChild(menu);
  const struct {
    std::vector<Vec2> moves;
    Vec2 release;
    bool activates;
  } cases[] = {{{}, kOnA, true}, {{kOff, kOnA}, kOnA, false}, {{kOnB}, kOnB, false}};
  for (const auto& c : cases) {
    log_.clear();
    touches()->touchBegan(kOnA);
    for (Vec2 m : c.moves) touches()->touchMoved(m);
    touches()->touchEnded(c.release);
    const bool activated = !log_.empty() && log_.back().rfind("act", 0) == 0;
    // The number of moves names the failing row: 0, 2 or 1.
    EXPECT_EQ(activated, c.activates) << c.moves.size();
    EXPECT_EQ(menu->getState(), EngineMenu::State::Waiting);
  }
}

// The anchor is ignored for placement, yet the position is the window's centre, so item positions
// are offsets from the middle of the window. Tests that want window coordinates move the menu to
// (0, 0). Items get their z order from their place in the list.
TEST_F(Menu, InitPlacesTheMenuAtTheWindowCentreAndOrdersItems) {
  auto* x = MenuItem::create();
  auto* y = MenuItem::create();
  EngineMenu* menu = EngineMenu::createWithItems({x, y});
  const Size win = Director::getInstance()->getWinSize();
  EXPECT_EQ(menu->getPosition(), Vec2(win.width / 2, win.height / 2));
  EXPECT_EQ(menu->getContentSize(), win);
  EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(menu->isTouchEnabled());
  EXPECT_EQ(x->getZOrder(), 0);
  EXPECT_EQ(y->getZOrder(), 1);
  EXPECT_EQ(menu->getTouchPriority(), 0);
}

// ------------------------------------------------------------------ items

TEST_F(Menu, ItemRectLeavesOutScaleButFollowsRotation) {
  // With the anchor in the middle, a 100 x 40 item at (200, 300) starts at (200 - 50, 300 - 20) =
  // (150, 280). A quarter turn swaps the sides around the same centre and gives (180, 250, 40,
  // 100). Scale is left out, so a press effect that shrinks the item doesn't shrink the area it is
  // hit in.
  auto* item = MenuItem::create();
  item->setContentSize(Size(100, 40));
  item->setPosition(Vec2(200, 300));
  EXPECT_EQ(item->rect(), Rect(150, 280, 100, 40));
  item->setScale(0.9f);
  EXPECT_EQ(item->rect(), Rect(150, 280, 100, 40));
  item->setScale(1);
  item->setRotation(-90);
  const Rect r = item->rect();
  // Compared with a tolerance because rotation goes through floating-point sines and cosines.
  EXPECT_NEAR(r.origin.x, 180, 1e-3);
  EXPECT_NEAR(r.origin.y, 250, 1e-3);
  EXPECT_NEAR(r.size.width, 40, 1e-3);
  EXPECT_NEAR(r.size.height, 100, 1e-3);
  item->setRotation(0);
  item->setAnchorPoint(Vec2(0, 0));
  EXPECT_EQ(item->rect(), Rect(200, 300, 100, 40));
}

// activate() is called twice but counted once: the disabled call is dropped and not saved up for
// when the item is enabled.
TEST_F(Menu, DisabledItemDoesNotRunItsCallback) {
  int calls = 0;
  auto* item = MenuItem::create([&](Ref*) { ++calls; });
  item->setEnabled(false);
  item->activate();
  item->setEnabled(true);
  item->activate();
  EXPECT_EQ(calls, 1);
}

TEST_F(Menu, SpriteItemShowsOneImageForItsState) {
  Node* normal = Node::create();
  Node* pressed = Node::create();
  Node* disabled = Node::create();
  normal->setContentSize(Size(120, 60));
  auto* item = MenuItemSprite::create(normal, pressed, disabled);
  // The item takes its size from the normal image; the other two nodes have no size set here.
  EXPECT_EQ(item->getContentSize(), Size(120, 60));
  EXPECT_EQ(item->getChildrenCount(), 3u);
  EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
  const struct {
    bool enabled, selected;
    Node* shown;
  } cases[] = {{true, false, normal},
               {true, true, pressed},
               {false, false, disabled},
               {false, true, disabled}};
  for (const auto& c : cases) {
    item->setEnabled(c.enabled);
    if (c.selected)
      item->selected();
    else
      item->unselected();
    for (Node* n : {normal, pressed, disabled})
      EXPECT_EQ(n->isVisible(), n == c.shown) << c.enabled << c.selected;
  }
}

// One node fills both slots, so it is a single child and has to stay visible when either state is
// shown. Hiding the image of the inactive slot last would hide the active one too.
TEST_F(Menu, SpriteItemMayUseOneNodeForSeveralImages) {
  Node* picture = Node::create();
  picture->setContentSize(Size(80, 80));
  auto* item = MenuItemSprite::create(picture, picture);
  EXPECT_EQ(item->getChildrenCount(), 1u);
  item->selected();
  EXPECT_TRUE(picture->isVisible());
  item->unselected();
  EXPECT_TRUE(picture->isVisible());
  item->setEnabled(false);
  EXPECT_TRUE(picture->isVisible()) << "no disabled image: the normal one stays";
  // Replacing one slot keeps the node the other slot still uses.
  Node* other = Node::create();
  item->setSelectedImage(other);
  EXPECT_EQ(picture->getParent(), item);
  EXPECT_EQ(item->getChildrenCount(), 2u);
  // The last slot using picture is now refilled, so picture is detached, and the item's size
  // follows the new normal node, which is empty.
  item->setNormalImage(Node::create());
  EXPECT_EQ(picture->getParent(), nullptr);
  EXPECT_EQ(item->getContentSize(), Size(0, 0));
}

TEST_F(Menu, SpriteItemPassesOpacityToItsImages) {
  Node* normal = Node::create();
  Node* pressed = Node::create();
  auto* item = MenuItemSprite::create(normal, pressed);
  item->setOpacity(100);
  // Reads each image's own opacity, not the displayed one, so the value must have been set on the
  // images themselves.
  EXPECT_EQ(normal->getOpacity(), 100);
  EXPECT_EQ(pressed->getOpacity(), 100);
}

}  // namespace
