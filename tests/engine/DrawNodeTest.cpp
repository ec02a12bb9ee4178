// Draw nodes: every shape becomes polygons handed to the renderer in order.
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteTestSupport.h"
#include "engine/DrawNode.h"

using namespace engine;
using namespace sprite_test;

namespace {

using DrawNode = SpriteFixture;

// Gives the distance from p to the nearest point of segment ab. t is the projection of p onto ab,
// clamped to 0..1 so that a point past an end is measured to that end: with a (0,0), b (10,0) and
// p (-2,0), t goes from -0.2 to 0 and the result is 2. a and b must differ, since t is divided by
// the squared length.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
  t = std::max(0.f, std::min(1.f, t));
  return p.distance(a + d * t);
}

TEST_F(DrawNode, PolygonWithBorderIsTheFillThenOneBandPerEdge) {
  engine::DrawNode* d = engine::DrawNode::create();
  const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  d->drawPolygon(square, 4, Color4F(1, 0, 0, 1), 2, Color4F(0, 0, 1, 1));
  RecordingRenderer r;
  d->visit(&r, AffineTransform::identity());
  ASSERT_EQ(r.polygons.size(), 5u);
  EXPECT_EQ(r.polygons[0].points, std::vector<Vec2>(square, square + 4));
  EXPECT_FLOAT_EQ(r.polygons[0].color.r, 1);
  for (int e = 0; e < 4; ++e) {
    SCOPED_TRACE(e);
    // Polygon 0 is the fill, so the band of edge e is at 1 + e; the last edge runs from corner 3
    // back to corner 0.
    const auto& band = r.polygons[1 + e];
    ASSERT_EQ(band.points.size(), 4u);
    EXPECT_FLOAT_EQ(band.color.b, 1);
    for (Vec2 p : band.points)
      EXPECT_NEAR(distanceToSegment(p, square[e], square[(e + 1) % 4]), 2, 1e-4);
  }
  // No border, or fewer than three points.
  d->clear();
  d->drawPolygon(square, 4, Color4F(1, 1, 1, 1), 0, Color4F(0, 0, 0, 1));
  d->drawPolygon(square, 2, Color4F(1, 1, 1, 1), 1, Color4F(0, 0, 0, 1));
  r.polygons.clear();
  d->visit(&r, AffineTransform::identity());
  // One fill is left: a border of 0 adds no bands, and two points add neither fill nor border.
  EXPECT_EQ(r.polygons.size(), 1u);
}

TEST_F(DrawNode, DotsAndSegmentsAreRoundAtTheirRadius) {
  engine::DrawNode* d = engine::DrawNode::create();
  d->drawDot(Vec2(5, 5), 3, Color4F(1, 1, 1, 1));
  const Vec2 a(0, 0), b(30, 40);
  d->drawSegment(a, b, 2, Color4F(0, 1, 0, 1));
  RecordingRenderer r;
  d->visit(&r, AffineTransform::identity());
  ASSERT_EQ(r.polygons.size(), 2u);
  for (Vec2 p : r.polygons[0].points) EXPECT_NEAR(p.distance(Vec2(5, 5)), 3, 1e-4);
  // Every corner of the stroke lies on its outline; its ends reach past the
  // end points by the radius.
  float along = -1e9f, before = 1e9f;
  for (Vec2 p : r.polygons[1].points) {
    EXPECT_NEAR(distanceToSegment(p, a, b), 2, 1e-3);
    // Position along the stroke: p projected on the unit direction (30, 40) / 50, which is 0 at a
    // and 50 at b.
    float t = (p.x * 30 + p.y * 40) / 50;
    along = std::max(along, t);
    before = std::min(before, t);
  }
  EXPECT_NEAR(along, 50 + 2, 1e-3);
  EXPECT_NEAR(before, -2, 1e-3);
}

TEST_F(DrawNode, ClearOpacityAndPlace) {
  engine::DrawNode* d = engine::DrawNode::create();
  const Vec2 tri[] = {{0, 0}, {4, 0}, {0, 4}};
  d->drawPolygon(tri, 3, Color4F(1, 1, 1, 0.8f), 0, Color4F());
  d->setPosition(100, 50);
  d->setOpacity(128);
  RecordingRenderer r;
  d->visit(&r, AffineTransform::identity());
  ASSERT_EQ(r.polygons.size(), 1u);
  // The opacity was set after the polygon was drawn, so it has to be applied at visit time: 0.8 *
  // 128 / 255 is about 0.402.
  EXPECT_NEAR(r.polygons[0].color.a, 0.8f * 128 / 255, 1e-5);
  expectNear(r.polygons[0].toWorld.apply(Vec2(4, 0)), Vec2(104, 50));
  d->clear();
  r.polygons.clear();
  d->visit(&r, AffineTransform::identity());
  EXPECT_TRUE(r.polygons.empty());
}

}  // namespace
