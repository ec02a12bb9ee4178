// EatTouchLayer: an invisible full-window layer that claims and swallows every
// touch at priority INT_MIN + 1, one above the pop-up menus. Put under a
// pop-up, it keeps every touch from the screen beneath while the pop-up's own
// NRVEatMenu (at INT_MIN) still gets its presses.
#pragma once

#include <climits>

#include "engine/Layer.h"

class EatTouchLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = INT_MIN + 1;

  static EatTouchLayer* create();
  // Touch on.
  bool init() override;

  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;
  // Swallowing, at INT_MIN + 1.
  void registerWithTouchDispatcher() override;

 protected:
  EatTouchLayer() = default;
};
