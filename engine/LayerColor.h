// LayerColor: a layer that fills its content rectangle with one colour.
// The colour comes from the node's colour, the alpha from its displayed
// opacity, so tint and fade actions work on it like on any other node.
// Veils, dimmers and the fade of scene transitions are made of these.
#pragma once

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // Transparent black over the whole window.
  static LayerColor* create();
  // The colour over the whole window.
  static LayerColor* create(Color4B color);
  static LayerColor* create(Color4B color, float width, float height);

  bool init() override;
  virtual bool initWithColor(Color4B color);
  virtual bool initWithColor(Color4B color, float width, float height);

  void changeWidth(float w);
  void changeHeight(float h);
  void changeWidthAndHeight(float w, float h);

  // The colour as drawn: colour and displayed opacity.
  Color4F drawColor() const;

  // A fully transparent layer draws nothing.
  void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LayerColor() = default;
};

}  // namespace engine
