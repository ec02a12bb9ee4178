// TWAttack8Item: the attack star of hero 8 ("effect_attack_star8.png"), sized and circled by the
// hero's level.
#pragma once

#include "battle/TWBaseItem.h"

class TWAttack8Item : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWAttack8Item() = default;
};
