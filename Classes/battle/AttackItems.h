// AttackItems: the eight attack stars the heroes throw, TWAttack1Item ..
// TWAttack8Item (kinds K_Item_Attack1..8), and the table that is their whole
// difference: each hero's picture. Every star spins, is sized by the hero's
// level and circled by its satellites (TWBaseItem::initAttackItem).
#pragma once

// Complete types for the base's retained fields, so that the classes' implicit
// destructors compile wherever they are emitted.
#include "battle/RoleTables.h"
#include "battle/TWAttackEffectItem.h"
#include "battle/TWBaseItem.h"
#include "engine/Animation.h"

namespace AttackItems {

// The picture of hero h's attack star, 1..8; null for any other hero.
const char* pictureOf(int hero);

}  // namespace AttackItems

// An attack star of one hero: initItem(level) builds it from the hero's row.
class TWAttackItem : public TWBaseItem {
 public:
  bool initItem(int level) override;

 protected:
  explicit TWAttackItem(int hero) : hero(hero) {}

 private:
  int hero;
};

class TWAttack1Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack1Item() : TWAttackItem(1) {}
};

class TWAttack2Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack2Item() : TWAttackItem(2) {}
};

class TWAttack3Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack3Item() : TWAttackItem(3) {}
};

class TWAttack4Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack4Item() : TWAttackItem(4) {}
};

class TWAttack5Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack5Item() : TWAttackItem(5) {}
};

class TWAttack6Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack6Item() : TWAttackItem(6) {}
};

class TWAttack7Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack7Item() : TWAttackItem(7) {}
};

class TWAttack8Item : public TWAttackItem {
 protected:
  friend class TWBaseItem;
  TWAttack8Item() : TWAttackItem(8) {}
};
