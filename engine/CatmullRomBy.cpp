/*
 * Moves the node by evaluating a spline through points_ and adding the result to start_. update
 * first shifts start_ by whatever moved the node since previous_, so startWithTarget has to set
 * both beforehand. pointAt keeps no state, which lets CatmullRomTo use it with absolute points.
 */
#include "engine/CatmullRomBy.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

CatmullRomBy* CatmullRomBy::create(float duration, std::vector<Vec2> points) {
  if (!validDuration(duration)) return rejectAction("CatmullRomBy", "bad duration");
  if (points.empty()) return rejectAction("CatmullRomBy", "no points");
  auto* a = new CatmullRomBy();
  return autoreleasedIf(a, a->init(duration, std::move(points)));
}

bool CatmullRomBy::init(float duration, std::vector<Vec2> points) {
  points_ = std::move(points);
  return initWithDuration(duration);
}

CatmullRomBy* CatmullRomBy::clone() const { return create(duration_, points_); }

CatmullRomBy* CatmullRomBy::reverse() const {
  // Back along the same curve: the points in reverse order, seen from the last one,
  // so the reverse starts where this one ended.
  std::vector<Vec2> r(points_.rbegin(), points_.rend());
  // back() needs at least one point; create refuses an empty list. Points (0, 0), (50, 0), (100,
  // 50) become (0, 0), (-50, -50), (-100, -50).
  const Vec2 last = points_.back();
  for (auto& p : r) p -= last;
  return create(duration_, std::move(r));
}

Vec2 CatmullRomBy::pointAt(const std::vector<Vec2>& points, float t) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return Vec2();
  if (n == 1) return points[0];
  const float scaled = t * static_cast<float>(n - 1);
  // Four points at t = 0.5 give scaled 1.5, so segment 1 at lt 0.5. At t = 1 scaled is 3, but p is
  // held at 2, so lt is 1 and the curve lands on the last point.
  const int p = std::max(0, std::min(n - 2, static_cast<int>(std::floor(scaled))));
  const float lt = scaled - static_cast<float>(p);
  auto at = [&](int i) { return points[std::max(0, std::min(n - 1, i))]; };
  const Vec2 p0 = at(p - 1), p1 = at(p), p2 = at(p + 1), p3 = at(p + 2);
  // Hermite form with tangents s·(next − previous).
  const float s = (1 - kTension) / 2;
  const float t2 = lt * lt, t3 = t2 * lt;
  // The four weights add up to 1, so shifting all the points shifts the curve equally.
  const float b0 = s * (-t3 + 2 * t2 - lt);
  const float b1 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
  const float b2 = s * (t3 - 2 * t2 + lt) + (-2 * t3 + 3 * t2);
  const float b3 = s * (t3 - t2);
  return p0 * b0 + p1 * b1 + p2 * b2 + p3 * b3;
}

void CatmullRomBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void CatmullRomBy::update(float t) {
  if (!target_) return;
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + pointAt(points_, t);
  target_->setPosition(previous_);
}

}  // namespace engine
