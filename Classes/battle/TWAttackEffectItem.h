// TWAttackEffectItem: a small copy of an attack star circling its owner. The
// owner turns it every frame (TWBaseItem::update); it has no behaviour of its own.
#pragma once

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

class TWBaseItem;

class TWAttackEffectItem : public engine::Sprite {
 public:
  // A satellite showing the given frame of the effect sheet; null when the
  // frame is not loaded.
  static TWAttackEffectItem* create(const char* frameName);

  // Orbit angle in degrees.
  float getAngle() const { return angle; }
  void setAngle(float degrees) { angle = degrees; }
  // The item it circles; not owned (the owner holds the satellite).
  TWBaseItem* getOwner() const { return owner; }
  void setOwner(TWBaseItem* item) { owner = item; }

 protected:
  TWAttackEffectItem() = default;

 private:
  float angle = 0.0f;
  TWBaseItem* owner = nullptr;
};
