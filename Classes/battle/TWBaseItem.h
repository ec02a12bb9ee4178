// TWBaseItem: a flying item of the game scene, the base of every item class.
// Coins, hearts and hammers fly out of removed stars, bombs sit on the star
// they blow up, beer and chicken fly in from the screen edge, and the heroes'
// attack stars fly between hero and enemy with satellites circling them.
//
// Every picture comes from "effect.plist" (texture "effect.pvr.ccz"), which the
// effects layer loads; an item belongs in the effects layer's batch.
#pragma once

#include <vector>

#include "battle/ItemType.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {
class Animation;
}

class TWAttackEffectItem;

class TWBaseItem : public engine::Sprite {
 public:
  // The item class of the kind (TWCoinItem ... TWChickenItem in FlyingItems.h,
  // TWAttack1Item ... TWAttack8Item in AttackItems.h), initialised with
  // initItem(n): n is the hero's level for attack stars and 1 for the rest.
  // Null for a kind outside 0..13 or when the item's frame is not loaded.
  static TWBaseItem* create(K_Item_Type kind, int n);

  ~TWBaseItem() override;

  // Builds the item's picture; each class overrides it.
  virtual bool initItem(int n);

  // Turns the satellites around the item by 8 degrees a frame.
  void update(float dt) override;

  K_Item_Type getItemType() const { return itemType; }
  // The item's frame animation; null for hearts and attack stars.
  engine::Animation* getItemAnimation() const { return itemAnimation.get(); }
  // The satellites circling the item (children of the item), in creation order.
  const std::vector<engine::RefPtr<TWAttackEffectItem>>& getSatellites() const {
    return satellites;
  }

  // Where a satellite at the given angle (degrees) stands in the item's own
  // space: the orbit's radius is the item's width.
  engine::Vec2 satellitePosition(float angleDegrees) const;

 protected:
  TWBaseItem() = default;

  // The shared body of the item classes' initItem: the frame, and for animated
  // items the frames "pattern" 1..frames at delay seconds each; loop starts
  // them for ever, otherwise the animation is only kept.
  bool initAnimatedItem(const char* firstFrame, const char* pattern, int frames, float delay,
                        bool loop);
  // The shared body of the eight attack stars: frame, spin, the look of the
  // hero level (scale and satellites) and the per-frame orbit.
  bool initAttackItem(const char* frame, int level);

  K_Item_Type itemType = K_Item_Coin;
  engine::RefPtr<engine::Animation> itemAnimation;
  std::vector<engine::RefPtr<TWAttackEffectItem>> satellites;
};
