/*
 * Holds the enabled and selected flags of a button and its callback, which activate() runs.
 * Selection is only recorded here and does not affect activation.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
  MenuItem* item = new MenuItem();
  return autoreleasedIf(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  enabled_ = true;
  selected_ = false;
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // A copy: the callback may replace itself or free the item.
  Callback call = callback_;
  retain();
  call(this);
  release();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool on) { enabled_ = on; }

// Rotates the content rectangle about its anchor. Unrotated, a 100 by 40 item at (200, 100) with a
// centred anchor covers (150, 80) to (250, 120). With the anchor ignored, position is the
// lower-left corner instead.
Rect MenuItem::rect() const {
  const Vec2 anchor = getAnchorPointInPoints();
  Vec2 at = position_;
  if (ignoreAnchor_) at += anchor;
  const AffineTransform place = AffineTransform::identity()
                                    .translate(at.x, at.y)
                                    .rotate(-degreesToRadians(rotation_))
                                    .translate(-anchor.x, -anchor.y);
  return place.apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

}  // namespace engine
