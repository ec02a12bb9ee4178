// BezierConfig: the two control points and the end point of a cubic Bézier path.
// BezierBy reads them relative to the node's start, BezierTo as absolute points.
#pragma once

#include "engine/Geometry.h"

namespace engine {

struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

}  // namespace engine
