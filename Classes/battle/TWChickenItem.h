// TWChickenItem: the life-bonus prop flying in from the left, three frames looping.
#pragma once

#include "battle/TWBaseItem.h"

class TWChickenItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWChickenItem() = default;
};
