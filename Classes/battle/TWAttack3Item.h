// TWAttack3Item: the attack star of hero 3 ("effect_attack_star3.png"), sized and circled by the
// hero's level.
#pragma once

#include "battle/TWBaseItem.h"

class TWAttack3Item : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWAttack3Item() = default;
};
