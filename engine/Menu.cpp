/*
 * Turns a touch into the selection and activation of a child item. touchBegan moves the state from
 * Waiting to TrackingTouch when it finds an item, touchMoved shifts the selection, and touchEnded,
 * touchCancelled or onExit returns to Waiting. Each handler finds its item afresh through
 * itemForTouch.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
  Menu* m = new Menu();
  return autoreleasedIf(m, m->initWithArray(items));
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  enabled_ = true;
  const Size win = Director::getInstance()->getWinSize();
  setContentSize(win);
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // With the anchor ignored, this puts the menu's origin at the window centre: in an 800 by 600
  // window an item at (0, 0) appears at (400, 300).
  setPosition(Vec2(win.width / 2, win.height / 2));
  int z = 0;
  for (MenuItem* item : items) {
    if (item) addChild(item, z);
    // A null entry still uses up a z-order: {a, null, b} gives a 0 and b 2.
    ++z;
  }
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  return true;
}

// Passes true for swallowing, so the layer's swallows_ setting does not apply to a menu.
void Menu::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
  if (!touch) return nullptr;
  const AffineTransform toWorld = nodeToWorldTransform();
  // A menu squeezed to nothing (scale 0) has no point under the finger.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return nullptr;
  // Items give rect() in their parent's space, so the world point is brought into the menu's space
  // before the test.
  const Vec2 local = toWorld.invert().apply(touch->getLocation());
  for (Node* child : getChildren()) {
    auto* item = dynamic_cast<MenuItem*>(child);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
  // A second touch is refused while one is tracked, since there is just one selected item.
  if (state_ != State::Waiting || !enabled_ || !isShownOnScreen()) return false;
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  state_ = State::TrackingTouch;
  selectedItem_->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (state_ != State::TrackingTouch) log("[Menu touchMoved] -- invalid state");
  MenuItem* under = itemForTouch(touch);
  if (under == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  // May become null when the finger slides off the items; tracking goes on, so sliding back
  // selects again.
  selectedItem_ = under;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch* touch) {
  if (state_ != State::TrackingTouch) log("[Menu touchEnded] -- invalid state");
  // The release point decides, even if no move reported the last slide.
  MenuItem* under = itemForTouch(touch);
  MenuItem* pressed = selectedItem_;
  // The state is reset before any callback runs, so code called from activate() finds the menu
  // waiting.
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  if (pressed) pressed->unselected();
  // The callback may remove this menu or the item; the dispatcher holds the
  // menu and activate() holds the item until it returns.
  if (under) under->activate();
}

void Menu::touchCancelled(Touch* touch) {
  (void)touch;
  if (state_ != State::TrackingTouch) log("[Menu touchCancelled] -- invalid state");
  MenuItem* pressed = selectedItem_;
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  if (pressed) pressed->unselected();
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Cleared before the child goes, or later handlers would call unselected() on an item that may
  // be freed.
  if (child && child == selectedItem_) selectedItem_ = nullptr;
  Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
  selectedItem_ = nullptr;
  Layer::removeAllChildren(cleanup);
}

void Menu::onExit() {
  if (state_ == State::TrackingTouch) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
  }
  Layer::onExit();
}

}  // namespace engine
