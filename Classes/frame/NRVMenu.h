// NRVMenu: the menu of every full screen (main menu, HUD, hero selection, prop
// shop, missions), at touch priority 0, swallowing what it claims.
//
// What it adds to the engine's menu: a pressed button shrinks to 0.9 over
// 0.07 s and comes back to 1.0 over 0.07 s when released, cancelled or left;
// and once the finger has left the button it pressed, the press is cancelled
// for the rest of the touch: sliding back onto it, or onto a neighbour, and
// releasing activates nothing. The button under the finger still shows its
// selected image meanwhile.
//
// NRVEatMenu is the same menu at the lowest priority, for pop-ups.
#pragma once

#include <vector>

#include "engine/Menu.h"

namespace engine {
class MenuItem;
class Touch;
}  // namespace engine

class NRVMenu : public engine::Menu {
 public:
  // Seconds and scale of the press feedback.
  static constexpr float kPressSeconds = 0.07f;
  static constexpr float kPressedScale = 0.9f;
  // Tag of the feedback action, so a new one replaces one still running.
  static constexpr int kPressActionTag = 0x4E5256;

  // The items up to the first null: menuWithItems(a, b, nullptr). The items
  // may be any menu-item pointers (sprite items, say).
  template <class... Items>
  static NRVMenu* menuWithItems(Items... items) {
    return createWithArray(gatherItems(items...));
  }
  // menuWithItem(nullptr) gives an empty menu to add items to later.
  static NRVMenu* menuWithItem(engine::MenuItem* item);
  static NRVMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

  bool initWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest);
  // The engine menu's set-up (full window at the centre, item i at z-order i,
  // waiting, nothing selected) with the press flag cleared.
  bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;
  // Swallowing, at the layer's touch priority (0 unless someone changes it).
  void registerWithTouchDispatcher() override;

  // Set once the finger left the item it pressed during the current touch.
  bool isMoved() const { return moved; }

 protected:
  NRVMenu() = default;

  template <class... Items>
  static std::vector<engine::MenuItem*> gatherItems(Items... items) {
    std::vector<engine::MenuItem*> list;
    bool ended = false;
    auto take = [&](engine::MenuItem* item) {
      if (!item) ended = true;
      if (!ended) list.push_back(item);
    };
    (take(items), ...);
    return list;
  }

  // Scales the item to `scale` over the feedback time, replacing any feedback
  // still running on it.
  static void runPressFeedback(engine::MenuItem* item, float scale);

  bool moved = false;
};
