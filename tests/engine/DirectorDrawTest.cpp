// What a director frame draws: nothing at all without a renderer (the
// headless host), everything visible through the one that is set.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// A node that counts the frames it was drawn in.
class CountingNode : public Node {
 public:
  static CountingNode* create() {
    auto* n = new CountingNode();
    n->autorelease();
    return n;
  }
  void draw(Renderer* renderer, const AffineTransform& toWorld) override {
    ++draws;
    renderer->drawPolygon(nullptr, 0, Color4F(), toWorld);
  }
  int draws = 0;
};

class DirectorDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    node_ = CountingNode::create();
    scene->addChild(node_);
  }
  void TearDown() override { Director::destroyInstance(); }
  CountingNode* node_ = nullptr;
};

TEST_F(DirectorDraw, WithoutARendererTheTreeIsNotDrawn) {
  Director::getInstance()->advance(1);
  EXPECT_EQ(node_->draws, 0);
  EXPECT_EQ(Director::getInstance()->getFrameCount(), 60u) << "the frames still run";
}

TEST_F(DirectorDraw, ARendererSeesEveryFrame) {
  NullRenderer counter;
  Director::getInstance()->setRenderer(&counter);
  Director::getInstance()->advance(0.5);
  EXPECT_EQ(node_->draws, 30);
  EXPECT_EQ(counter.polygons, 1) << "counted afresh each frame";
  Director::getInstance()->setRenderer(nullptr);
  Director::getInstance()->advance(0.5);
  EXPECT_EQ(node_->draws, 30);
}

}  // namespace
