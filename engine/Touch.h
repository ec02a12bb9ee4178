// Touch: one finger's touch, in design points (origin bottom left).
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Touch : public Ref {
 public:
  static Touch* create(int id, Vec2 location);
  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  Touch() = default;
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

// Anything that takes targeted touches. owner() is retained while a call runs,
// so a handler may remove its own node from inside the call.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual bool touchBegan(Touch* touch) {
    (void)touch;
    return false;
  }
  virtual void touchMoved(Touch* touch) { (void)touch; }
  virtual void touchEnded(Touch* touch) { (void)touch; }
  virtual void touchCancelled(Touch* touch) { (void)touch; }
  virtual Ref* touchOwner() { return nullptr; }
};

// Receives the Back key (Escape on the desktop) and the Menu key.
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
  virtual Ref* keypadOwner() { return nullptr; }
};

}  // namespace engine
