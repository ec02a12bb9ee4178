// TWCoinItem: a coin flying to the hero, turning through six frames.
#pragma once

#include "battle/TWBaseItem.h"

class TWCoinItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWCoinItem() = default;
};
