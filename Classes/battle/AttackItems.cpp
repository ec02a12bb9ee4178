/*
 * Looks up a hero's star picture by number and hands it, with the level, to the star builder of
 * the base class.
 */
#include "battle/AttackItems.h"

namespace AttackItems {

namespace {

constexpr const char* kPictures[RoleTables::kRoleCount] = {
    "effect_attack_star1.png", "effect_attack_star2.png", "effect_attack_star3.png",
    "effect_attack_star4.png", "effect_attack_star5.png", "effect_attack_star6.png",
    "effect_attack_star7.png", "effect_attack_star8.png",
};

}  // namespace

const char* pictureOf(int hero) {
  return hero >= 1 && hero <= RoleTables::kRoleCount ? kPictures[hero - 1] : nullptr;
}

}  // namespace AttackItems

bool TWAttackItem::initItem(int level) {
  const char* picture = AttackItems::pictureOf(hero);
  // A hero outside 1..8 has no picture, so this fails before initAttackItem is called.
  return picture && initAttackItem(picture, level);
}
