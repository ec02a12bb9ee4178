/*
 * Sets up the star5 picture, with n as the hero level.
 */
#include "battle/TWAttack5Item.h"

bool TWAttack5Item::initItem(int n) { return initAttackItem("effect_attack_star5.png", n); }
