// NRVEatMenu: the menu of every pop-up (dialogs, shops, ranking, help, login,
// pause, game over). It behaves exactly like NRVMenu but registers at the
// lowest touch priority, INT_MIN, so it is asked before every other handler,
// including the EatTouchLayer that blocks the screen beneath its pop-up.
#pragma once

#include <climits>
#include <vector>

#include "frame/NRVMenu.h"

class NRVEatMenu : public NRVMenu {
 public:
  static constexpr int kTouchPriority = INT_MIN;

  // The items up to the first null, as NRVMenu::menuWithItems.
  template <class... Items>
  static NRVEatMenu* menuWithItems(Items... items) {
    return createWithArray(gatherItems(items...));
  }
  static NRVEatMenu* menuWithItem(engine::MenuItem* item);
  static NRVEatMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

  // Swallowing, at INT_MIN.
  void registerWithTouchDispatcher() override;

 protected:
  NRVEatMenu() = default;
};
