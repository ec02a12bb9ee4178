/*
 * Sets up the star1 picture, with n as the hero level.
 */
#include "battle/TWAttack1Item.h"

bool TWAttack1Item::initItem(int n) { return initAttackItem("effect_attack_star1.png", n); }
