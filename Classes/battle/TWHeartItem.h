// TWHeartItem: a heart flying to the hero; a still picture.
#pragma once

#include "battle/TWBaseItem.h"

class TWHeartItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWHeartItem() = default;
};
