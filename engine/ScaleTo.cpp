/*
 * Interpolates a node's x and y scale separately, from values read in startWithTarget to the ends
 * set by init.
 */
#include "engine/ScaleTo.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  if (!validDuration(duration)) return rejectAction("ScaleTo", "bad duration");
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) return rejectAction("ScaleTo", "bad scale");
  auto* a = new ScaleTo();
  return autoreleasedIf(a, a->init(duration, scaleX, scaleY));
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

// The start is read here and not at creation, so the action begins from whatever scale the node
// has by then; ScaleBy relies on it to compute its ends.
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

}  // namespace engine
