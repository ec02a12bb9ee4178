/*
 * Sets up the star2 picture, with n as the hero level.
 */
#include "battle/TWAttack2Item.h"

bool TWAttack2Item::initItem(int n) { return initAttackItem("effect_attack_star2.png", n); }
