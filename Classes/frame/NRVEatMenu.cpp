/*
 * Reuses the item handling and press tracking of NRVMenu and replaces only the registration, which
 * uses the class's fixed priority instead of the stored touchPriority_.
 */
#include "frame/NRVEatMenu.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

NRVEatMenu* NRVEatMenu::menuWithItem(engine::MenuItem* item) {
  // The null ends the item list, so a null item gives an empty menu.
  return menuWithItems(item, nullptr);
}

NRVEatMenu* NRVEatMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new NRVEatMenu();
  return engine::autoreleasedIf(menu, menu->initWithArray(items));
}

void NRVEatMenu::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                             true);
}
