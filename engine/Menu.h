// Menu: a full-window layer holding menu items and taking the touches that land
// on them. It claims a touch that begins on one of its enabled, visible items
// (and only while it is waiting, visible, enabled and every ancestor is
// visible), follows the finger from item to item, and on release activates the
// item under the finger. Game menus derive from it and override the four touch
// handlers and the registration, working with the protected state below.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  static Menu* createWithItems(const std::vector<MenuItem*>& items);

  bool init() override;
  // Layer set-up, touch on, full window, anchor ignored for positioning,
  // anchor (0.5, 0.5), position at the window centre; item i is added with
  // z-order i. Callers usually move the menu to (0, 0) afterwards, so that
  // item positions are window coordinates.
  virtual bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_; }

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  // A swallowing handler at the layer's touch priority (0 unless changed).
  void registerWithTouchDispatcher() override;

  // A removed item stops being the selected item.
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;
  // Leaving the scene in the middle of a touch drops it: the menu waits again.
  void onExit() override;

 protected:
  Menu() = default;
  // The first child item, in child order, that is visible, enabled and whose
  // rect() contains the touch point converted into the menu's space.
  virtual MenuItem* itemForTouch(Touch* touch);
  // The menu and all its ancestors are visible.
  bool isShownOnScreen() const;

  State state_ = State::Waiting;
  // One of the children, or null; cleared when that child is removed.
  MenuItem* selectedItem_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
