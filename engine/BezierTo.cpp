/*
 * Places the node on a cubic curve whose start is the position read in startWithTarget and whose
 * other points are absolute. Each update computes the position afresh from t and overwrites the
 * current one, so movement by anything else in between is lost, unlike in BezierBy.
 */
#include "engine/BezierTo.h"

#include "engine/ActionSupport.h"
#include "engine/BezierBy.h"
#include "engine/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  if (!validDuration(duration)) return rejectAction("BezierTo", "bad duration");
  auto* a = new BezierTo();
  return autoreleasedIf(a, a->init(duration, config));
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (target_)
    target_->setPosition(BezierBy::pointAt(start_, config_.controlPoint1, config_.controlPoint2,
                                           config_.endPosition, t));
}

}  // namespace engine
