// TWAttack5Item: the attack star of hero 5 ("effect_attack_star5.png"), sized and circled by the
// hero's level.
#pragma once

#include "battle/TWBaseItem.h"

class TWAttack5Item : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  friend class TWBaseItem;
  TWAttack5Item() = default;
};
