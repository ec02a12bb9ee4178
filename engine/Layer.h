// Layer: a full-window node that can take touches and the Back key.
// With touch enabled, the layer registers itself when it enters (through the
// overridable registerWithTouchDispatcher) and unregisters when it exits.
// The default registration is a targeted, swallowing handler at the layer's
// touch priority (0 unless changed).
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;
  ~Layer() override;

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  // Whether the default registration swallows (true unless changed).
  void setSwallowsTouches(bool on) { swallows_ = on; }
  bool isSwallowsTouches() const { return swallows_; }
  virtual void registerWithTouchDispatcher();
  void unregisterFromTouchDispatcher();

  void setKeypadEnabled(bool on);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;

  Ref* touchOwner() override { return this; }
  Ref* keypadOwner() override { return this; }

 protected:
  Layer() = default;
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool swallows_ = true;
  int touchPriority_ = 0;
};

}  // namespace engine
