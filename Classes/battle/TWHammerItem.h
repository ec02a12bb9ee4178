// TWHammerItem: a hammer flying at the enemy; its two-frame blow plays when it lands.
#pragma once

#include "battle/TWBaseItem.h"

class TWHammerItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWHammerItem() = default;
};
