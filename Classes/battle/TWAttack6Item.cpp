/*
 * Sets up the star6 picture, with n as the hero level.
 */
#include "battle/TWAttack6Item.h"

bool TWAttack6Item::initItem(int n) { return initAttackItem("effect_attack_star6.png", n); }
