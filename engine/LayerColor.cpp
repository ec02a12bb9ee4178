/*
 * Draws a single-colour rectangle the size of the layer. Every create and init form ends in the
 * three-argument initWithColor, which splits the colour into the node's colour and opacity; draw
 * joins them again through drawColor.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
  LayerColor* l = new LayerColor();
  return autoreleasedIf(l, l->init());
}

LayerColor* LayerColor::create(Color4B color) {
  LayerColor* l = new LayerColor();
  return autoreleasedIf(l, l->initWithColor(color));
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
  LayerColor* l = new LayerColor();
  return autoreleasedIf(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(Color4B color) {
  const Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
  // Layer::init sets the content size to the window's, so it has to run before the requested size
  // is stored.
  if (!Layer::init()) return false;
  color_ = Color3B(color.r, color.g, color.b);
  opacity_ = color.a;
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

// The float divisor keeps the fractions: bytes 255, 51 and 0 become 1, 0.2 and 0.
Color4F LayerColor::drawColor() const {
  return Color4F(color_.r / 255.f, color_.g / 255.f, color_.b / 255.f,
                 getDisplayedOpacity() / 255.f);
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
  if (!renderer || getDisplayedOpacity() == 0) return;
  // The corners run round the outline in the layer's own space: a 200 by 100 layer gives (0,0),
  // (200,0), (200,100), (0,100).
  const Vec2 corners[4] = {Vec2(0, 0), Vec2(contentSize_.width, 0),
                           Vec2(contentSize_.width, contentSize_.height),
                           Vec2(0, contentSize_.height)};
  renderer->drawPolygon(corners, 4, drawColor(), nodeToWorld);
}

}  // namespace engine
