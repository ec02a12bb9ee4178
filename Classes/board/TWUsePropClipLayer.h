// TWUsePropClipLayer: the dimming layer of an armed bomb or magic star. The
// HUD lays it over the screen (depth 8, tag 1012) when the player arms the
// prop, and the board takes it away when the prop is placed or put back.
// Everything but the board picture is veiled black at opacity 190, and only
// touches that land on the board get through, so the next tap can only pick a
// star: a touch-down strictly inside the board picture is passed on, and so is
// one on the HUD's pause button or on the armed prop's button (which put the
// prop back); any other is claimed and swallowed, one priority above the
// pop-up menus.
#pragma once

#include <climits>

#include "engine/LayerColor.h"

namespace engine {
class ClippingNode;
}

class TWUsePropClipLayer : public engine::LayerColor {
 public:
  static constexpr int kTouchPriority = INT_MIN + 1;
  static constexpr unsigned char kVeilOpacity = 190;

  static TWUsePropClipLayer* create();
  // White at opacity 0 itself; the veil is a black layer clipped by an
  // inverted stencil the size of the board picture, centred on it.
  bool init() override;

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;

  engine::ClippingNode* getClipper() const { return clipper; }

 protected:
  TWUsePropClipLayer() = default;

 private:
  engine::ClippingNode* clipper = nullptr;  // child
};
