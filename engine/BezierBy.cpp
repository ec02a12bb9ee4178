/*
 * Moves the node along a curve laid over a start point that can itself shift. startWithTarget
 * records the position, and each update then adds any movement made since its last step to start_
 * before placing the node, so other relative moves survive. startWithTarget must run before
 * update.
 */
#include "engine/BezierBy.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  if (!validDuration(duration)) return rejectAction("BezierBy", "bad duration");
  auto* a = new BezierBy();
  return autoreleasedIf(a, a->init(duration, config));
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
  // The same curve walked back from its end: the points seen from the end.
  BezierConfig r;
  // With points (0, 10), (10, 10) and end (10, 0), the reverse gets (0, 10), (-10, 10) and (-10,
  // 0).
  r.controlPoint1 = config_.controlPoint2 - config_.endPosition;
  r.controlPoint2 = config_.controlPoint1 - config_.endPosition;
  r.endPosition = -config_.endPosition;
  return create(duration_, r);
}

Vec2 BezierBy::pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // If the last step left the node at x = 14 and it now stands at 17, start_ moves by 3.
  start_ += target_->getPosition() - previous_;
  previous_ = start_ +
              pointAt(Vec2(), config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
  target_->setPosition(previous_);
}

}  // namespace engine
