/*
 * Sets up the star3 picture, with n as the hero level.
 */
#include "battle/TWAttack3Item.h"

bool TWAttack3Item::initItem(int n) { return initAttackItem("effect_attack_star3.png", n); }
