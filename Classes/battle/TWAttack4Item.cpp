/*
 * Sets up the star4 picture, with n as the hero level.
 */
#include "battle/TWAttack4Item.h"

bool TWAttack4Item::initItem(int n) { return initAttackItem("effect_attack_star4.png", n); }
