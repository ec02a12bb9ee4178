/*
 * Sets up the star7 picture, with n as the hero level.
 */
#include "battle/TWAttack7Item.h"

bool TWAttack7Item::initItem(int n) { return initAttackItem("effect_attack_star7.png", n); }
