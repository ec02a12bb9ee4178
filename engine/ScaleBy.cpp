/*
 * Scales a node by a factor, reusing ScaleTo's interpolation and replacing its end values once the
 * starting scale is known.
 */
#include "engine/ScaleBy.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  if (!validDuration(duration)) return rejectAction("ScaleBy", "bad duration");
  if (!std::isfinite(factorX) || !std::isfinite(factorY))
    return rejectAction("ScaleBy", "bad factor");
  auto* a = new ScaleBy();
  // Kept apart from endX_ and endY_, which each start overwrites, so clone and reverse still have
  // the factors.
  a->factorX_ = factorX;
  a->factorY_ = factorY;
  return autoreleasedIf(a, a->init(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
  if (factorX_ == 0 || factorY_ == 0) return nullptr;
  return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start scale the base call just read: 2 times 1.5 ends at 3.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

}  // namespace engine
