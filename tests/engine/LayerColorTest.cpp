// Colour layers: size, colour and opacity, and the one polygon they draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;
// The suite is called LayerColor; the engine's class goes by another name here.
using EngineLayerColor = engine::LayerColor;

namespace {

// Records each polygon with its corners already in world coordinates, so a test can compare
// positions without knowing the transform.
class PolygonRenderer : public NullRenderer {
 public:
  struct Drawn {
    std::vector<Vec2> world;
    Color4F fill;
  };
  void drawPolygon(const Vec2* p, int n, Color4F fill, const AffineTransform& t) override {
    // The base class is still called, so its own counting goes on as before.
    NullRenderer::drawPolygon(p, n, fill, t);
    Drawn d;
    // The points are transformed and copied now, because the pointer and the transform belong to
    // the caller.
    for (int i = 0; i < n; ++i) d.world.push_back(t.apply(p[i]));
    d.fill = fill;
    drawn.push_back(d);
  }
  std::vector<Drawn> drawn;
};

class LayerColor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the scene exists, so the scene must be gone again by the end of TearDown.
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    // The director is handed the address of a fixture member. TearDown destroys the director while
    // that member is still alive.
    Director::getInstance()->setRenderer(&renderer_);
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  void drawOnce() {
    // Cleared first, so that the list holds just the polygons of the one frame that follows.
    renderer_.drawn.clear();
    Director::getInstance()->advance(1.0 / 60);
  }
  long live_ = 0;
  Scene* scene_ = nullptr;
  PolygonRenderer renderer_;
};

TEST_F(LayerColor, CoversTheWindowOrTheGivenSize) {
  const Size win = Director::getInstance()->getWinSize();
  EngineLayerColor* full = EngineLayerColor::create(Color4B(10, 10, 10, 190));
  EXPECT_EQ(full->getContentSize(), win);
  EXPECT_EQ(full->getColor(), Color3B(10, 10, 10));
  EXPECT_EQ(full->getOpacity(), 190);
  EXPECT_EQ(full->getPosition(), Vec2(0, 0));
  EngineLayerColor* part = EngineLayerColor::create(Color4B(0, 0, 0, 190), 300, 200);
  EXPECT_EQ(part->getContentSize(), Size(300, 200));
  // Without arguments the layer is fully transparent.
  EXPECT_EQ(EngineLayerColor::create()->getOpacity(), 0);
}

TEST_F(LayerColor, DrawsItsRectangleWithColourAndOpacity) {
  EngineLayerColor* layer = EngineLayerColor::create(Color4B(255, 0, 51, 102), 300, 200);
  layer->setPosition(Vec2(40, 60));
  scene_->addChild(layer);
  drawOnce();
  ASSERT_EQ(renderer_.drawn.size(), 1u);
  const auto& d = renderer_.drawn[0];
  // The corners run from the lower left: 40 + 300 = 340 across and 60 + 200 = 260 up.
  EXPECT_EQ(d.world,
            (std::vector<Vec2>{Vec2(40, 60), Vec2(340, 60), Vec2(340, 260), Vec2(40, 260)}));
  EXPECT_FLOAT_EQ(d.fill.r, 1);
  EXPECT_FLOAT_EQ(d.fill.g, 0);
  // Channels go from 0..255 to 0..1: 51 / 255 = 0.2 here, and 102 / 255 = 0.4 for the alpha.
  EXPECT_FLOAT_EQ(d.fill.b, 0.2f);
  EXPECT_FLOAT_EQ(d.fill.a, 0.4f);
}

TEST_F(LayerColor, OpacityFollowsFadesAndCascadingParents) {
  Node* parent = Node::create();
  scene_->addChild(parent);
  EngineLayerColor* layer = EngineLayerColor::create(Color4B(0, 0, 0, 255));
  parent->addChild(layer);
  // The parent's opacity counts only when it cascades: 51 / 255 gives 0.2, while a parent at 0
  // without cascading leaves the layer opaque. An alpha of zero draws no polygon at all.
  const struct {
    unsigned char own, parent;
    bool cascade;
    std::size_t polygons;
    float alpha;
  } cases[] = {{255, 255, false, 1, 1.f},
               {0, 255, false, 0, 0},
               {255, 51, true, 1, 0.2f},
               {255, 0, true, 0, 0},
               {255, 0, false, 1, 1.f}};
  for (const auto& c : cases) {
    // The same layer and parent serve every row, so all three values are set each time.
    layer->setOpacity(c.own);
    parent->setOpacity(c.parent);
    parent->setCascadeOpacityEnabled(c.cascade);
    drawOnce();
    // Stops the test on a wrong count, so the first entry read below is sure to exist.
    ASSERT_EQ(renderer_.drawn.size(), c.polygons) << int(c.own) << "/" << int(c.parent);
    if (c.polygons) {
      EXPECT_NEAR(renderer_.drawn[0].fill.a, c.alpha, 1e-6);
    }
  }
}

TEST_F(LayerColor, ResizeKeepsTheOtherSide) {
  EngineLayerColor* layer = EngineLayerColor::create(Color4B(), 100, 50);
  // Only the width changes and the height of 50 stays. The next call in turn keeps the new width
  // of 70.
  layer->changeWidth(70);
  EXPECT_EQ(layer->getContentSize(), Size(70, 50));
  layer->changeHeight(20);
  EXPECT_EQ(layer->getContentSize(), Size(70, 20));
  layer->changeWidthAndHeight(1, 2);
  EXPECT_EQ(layer->getContentSize(), Size(1, 2));
}

}  // namespace
