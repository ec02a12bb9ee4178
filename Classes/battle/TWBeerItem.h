// TWBeerItem: the score-bonus prop flying in from the right, three frames looping.
#pragma once

#include "battle/TWBaseItem.h"

class TWBeerItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWBeerItem() = default;
};
