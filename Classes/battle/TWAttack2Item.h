// TWAttack2Item: the attack star of hero 2 ("effect_attack_star2.png"), sized and circled by the
// hero's level.
#pragma once

#include "battle/TWBaseItem.h"

class TWAttack2Item : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWAttack2Item() = default;
};
