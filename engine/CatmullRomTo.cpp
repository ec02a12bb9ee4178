/*
 * Sets the node's position straight from the spline through absolute points. No start is recorded,
 * so each update depends on t alone and overwrites other movement.
 */
#include "engine/CatmullRomTo.h"

#include "engine/ActionSupport.h"
#include "engine/CatmullRomBy.h"
#include "engine/Node.h"

namespace engine {

CatmullRomTo* CatmullRomTo::create(float duration, std::vector<Vec2> points) {
  if (!validDuration(duration)) return rejectAction("CatmullRomTo", "bad duration");
  if (points.empty()) return rejectAction("CatmullRomTo", "no points");
  auto* a = new CatmullRomTo();
  return autoreleasedIf(a, a->init(duration, std::move(points)));
}

bool CatmullRomTo::init(float duration, std::vector<Vec2> points) {
  points_ = std::move(points);
  return initWithDuration(duration);
}

CatmullRomTo* CatmullRomTo::clone() const { return create(duration_, points_); }

// Absolute points only need their order turned round; CatmullRomBy also has to subtract the last
// one.
CatmullRomTo* CatmullRomTo::reverse() const {
  return create(duration_, std::vector<Vec2>(points_.rbegin(), points_.rend()));
}

void CatmullRomTo::update(float t) {
  if (target_) target_->setPosition(CatmullRomBy::pointAt(points_, t));
}

}  // namespace engine
