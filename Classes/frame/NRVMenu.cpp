/*
 * A menu that scales the pressed item and activates it only if the finger never left it. A touch
 * runs from touchBegan(), which claims it and enters TrackingTouch, through touchMoved() to
 * touchEnded() or touchCancelled(), which both return to Waiting. selectedItem_ holds the item
 * under the finger in between, and moved records whether it has changed since the press.
 */
#include "frame/NRVMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScaleTo.h"
#include "engine/TouchDispatcher.h"

NRVMenu* NRVMenu::menuWithItem(engine::MenuItem* item) { return menuWithItems(item, nullptr); }

NRVMenu* NRVMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new NRVMenu();
  return engine::autoreleasedIf(menu, menu->initWithArray(items));
}

// A null first item gives an empty menu whatever follows it; a later null ends the list there.
bool NRVMenu::initWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest) {
  std::vector<engine::MenuItem*> items;
  if (first) {
    items.push_back(first);
    for (engine::MenuItem* item : rest) {
      if (!item) break;
      items.push_back(item);
    }
  }
  return initWithArray(items);
}

bool NRVMenu::initWithArray(const std::vector<engine::MenuItem*>& items) {
  if (!engine::Menu::initWithArray(items)) return false;
  moved = false;
  return true;
}

void NRVMenu::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                             true);
}

void NRVMenu::runPressFeedback(engine::MenuItem* item, float scale) {
  // A quick press and release would otherwise leave two scale actions pulling the same item
  // towards different sizes. The tag limits the stop to this feedback, so the item's other actions
  // go on.
  item->stopActionByTag(kPressActionTag);
  engine::Action* action = engine::ScaleTo::create(kPressSeconds, scale);
  action->setTag(kPressActionTag);
  item->runAction(action);
}

bool NRVMenu::touchBegan(engine::Touch* touch) {
  moved = false;
  // A second finger is refused while one is tracked, so selectedItem_ belongs to a single touch.
  // Returning false leaves the touch to other handlers.
  if (state_ != State::Waiting || !isVisible() || !enabled_) return false;
  if (!isShownOnScreen()) return false;
  engine::MenuItem* item = itemForTouch(touch);
  if (!item) {
    selectedItem_ = nullptr;
    return false;
  }
  selectedItem_ = item;
  state_ = State::TrackingTouch;
  item->selected();
  runPressFeedback(item, kPressedScale);
  return true;
}

void NRVMenu::touchMoved(engine::Touch* touch) {
  if (state_ != State::TrackingTouch) engine::log("[Menu ccTouchMoved] -- invalid state");
  engine::MenuItem* under = itemForTouch(touch);
  if (under == selectedItem_) return;
  if (selectedItem_) {
    selectedItem_->unselected();
    runPressFeedback(selectedItem_, 1.0f);
  }
  selectedItem_ = under;
  // Stays set until the next touchBegan(): sliding off an item and back selects it again, but the
  // release no longer activates it.
  moved = true;
  if (under) under->selected();
}

void NRVMenu::touchEnded(engine::Touch* touch) {
  (void)touch;
  if (state_ != State::TrackingTouch) engine::log("[Menu ccTouchEnded] -- invalid state");
  engine::MenuItem* pressed = selectedItem_;
  // The tracking state is cleared before activate(), so a callback finds the menu ready for a new
  // touch and nothing here needs the members afterwards.
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  if (!pressed) return;
  runPressFeedback(pressed, 1.0f);
  pressed->unselected();
  // The callback may remove the item or this menu: activate() keeps the item
  // alive and the dispatcher this menu until it returns.
  if (!moved) pressed->activate();
}

// Restores the item's look and size as a release does, but does not activate it even if the finger
// never moved.
void NRVMenu::touchCancelled(engine::Touch* touch) {
  (void)touch;
  if (state_ != State::TrackingTouch) engine::log("[Menu ccTouchCancelled] -- invalid state");
  engine::MenuItem* pressed = selectedItem_;
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  if (!pressed) return;
  pressed->unselected();
  runPressFeedback(pressed, 1.0f);
}
