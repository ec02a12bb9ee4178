/*
 * Sets up the star8 picture, with n as the hero level.
 */
#include "battle/TWAttack8Item.h"

bool TWAttack8Item::initItem(int n) { return initAttackItem("effect_attack_star8.png", n); }
