// TWAttack6Item: the attack star of hero 6 ("effect_attack_star6.png"), sized and circled by the
// hero's level.
#pragma once

#include "battle/TWBaseItem.h"

class TWAttack6Item : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWAttack6Item() = default;
};
