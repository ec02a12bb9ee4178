// FlyingItems: the items that fly across the game scene besides the attack
// stars, TWCoinItem, TWHammerItem, TWBombItem, TWHeartItem, TWBeerItem and
// TWChickenItem, and the table that is their whole difference: each kind's
// first frame and its frame animation.
//
// Coins, hearts and hammers fly out of removed stars, bombs sit on the star
// they blow up, beer (the score-bonus prop) flies in from the right and
// chicken (the life-bonus prop) from the left.
#pragma once

#include "battle/ItemType.h"
// Complete types for the base's retained fields, so that the classes' implicit
// destructors compile wherever they are emitted.
#include "battle/TWAttackEffectItem.h"
#include "battle/TWBaseItem.h"
#include "engine/Animation.h"

namespace FlyingItems {

struct Row {
  const char* firstFrame;
  // Frames pattern 1..frames at delay seconds each; a null pattern is a
  // picture without animation.
  const char* pattern;
  int frames;
  float delay;
  // Started for ever at creation, or only kept (the hammer's blow is played
  // on landing, HammerItem_CallBack).
  bool loop;
};

// The row of kinds K_Item_Coin .. K_Item_Chicken; null for any other kind.
const Row* row(K_Item_Type kind);

}  // namespace FlyingItems

// A flying item of one kind: initItem builds it from the kind's row.
class TWFlyingItem : public TWBaseItem {
 public:
  bool initItem(int n) override;

 protected:
  explicit TWFlyingItem(K_Item_Type kind) : kind(kind) {}

 private:
  K_Item_Type kind;
};

class TWCoinItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWCoinItem() : TWFlyingItem(K_Item_Coin) {}
};

class TWHammerItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWHammerItem() : TWFlyingItem(K_Item_Hammer) {}
};

class TWBombItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWBombItem() : TWFlyingItem(K_Item_Bomb) {}
};

class TWHeartItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWHeartItem() : TWFlyingItem(K_Item_Heart) {}
};

class TWBeerItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWBeerItem() : TWFlyingItem(K_Item_Beer) {}
};

class TWChickenItem : public TWFlyingItem {
 protected:
  friend class TWBaseItem;
  TWChickenItem() : TWFlyingItem(K_Item_Chicken) {}
};
