// TWBombItem: the bomb prop sitting on its target star, fizzing through three frames.
#pragma once

#include "battle/TWBaseItem.h"

class TWBombItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWBombItem() = default;
};
