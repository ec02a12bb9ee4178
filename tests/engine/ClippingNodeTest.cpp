// Clipping nodes: the order of stencil and content calls, and the stencil's
// life alongside its clipping node.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/ClippingNode.h"
#include "engine/FlipX.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace sprite_test;

namespace {

class ClippingNode : public SpriteFixture {
 protected:
  void SetUp() override {
    SpriteFixture::SetUp();
    tex_ = Texture2D::createWithSize(Size(100, 100), "shapes");
  }
  void TearDown() override {
    tex_.reset();
    SpriteFixture::TearDown();
  }
  // A sprite whose quad is recorded as "quad x,0".
  Sprite* marker(float x) { return Sprite::createWithTexture(tex_.get(), Rect(x, 0, 4, 4)); }

  RefPtr<Texture2D> tex_;
};

TEST_F(ClippingNode, StencilThenClippedContentInOrder) {
  Sprite* stencil = marker(1);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(50, 60);
  clip->addChild(marker(2), 1);
  clip->addChild(marker(3), -1);
  clip->addChild(marker(4), 1);
  Scene* scene = Scene::create();
  scene->addChild(marker(0), -5);
  scene->addChild(clip);
  scene->addChild(marker(9), 5);
  RecordingRenderer r;
  scene->visit(&r, AffineTransform::identity());
  std::vector<std::string> expected{"quad 0,0", "beginStencil 0.05 inverted",
                                    "quad 1,0", "beginClippedContent",
                                    "quad 3,0", "quad 2,0",
                                    "quad 4,0", "endStencil",
                                    "quad 9,0"};
  EXPECT_EQ(r.calls, expected);
  // The stencil sits in the clipping node's space.
  expectNear(r.quads[1].toWorld.apply(Vec2()), Vec2(50 - 2, 60 - 2));
  // It is not one of the children.
  EXPECT_EQ(clip->getChildrenCount(), 3u);
  EXPECT_EQ(stencil->getParent(), nullptr);
}

TEST_F(ClippingNode, DefaultsAndMissingStencil) {
  engine::ClippingNode* clip = engine::ClippingNode::create();
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.f);
  EXPECT_FALSE(clip->isInverted());
  EXPECT_EQ(clip->getStencil(), nullptr);
  clip->addChild(marker(2));
  RecordingRenderer r;
  clip->visit(&r, AffineTransform::identity());
  EXPECT_TRUE(r.calls.empty());  // nothing marked: nothing shows
  clip->setInverted(true);
  clip->visit(&r, AffineTransform::identity());
  EXPECT_EQ(r.calls, std::vector<std::string>{"quad 2,0"});  // nothing marked: all shows

  r.calls.clear();
  clip->setStencil(marker(1));
  clip->setVisible(false);
  clip->visit(&r, AffineTransform::identity());
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(ClippingNode, StencilEntersAndExitsWithTheClippingNode) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  // Kept across frames, and past the stencil's replacement.
  RefPtr<Sprite> stencil = marker(1);
  RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(stencil.get());
  // An action started before the node is on screen waits for it.
  stencil->runAction(FlipX::create(true));
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_FALSE(stencil->isFlipX());

  scene->addChild(clip.get());
  EXPECT_TRUE(stencil->isRunning());
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_TRUE(stencil->isFlipX());

  // A replaced stencil exits; the new one enters.
  Sprite* second = marker(2);
  clip->setStencil(second);
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_TRUE(second->isRunning());

  // Leaving with cleanup stops the stencil's actions too, so a pulse running
  // for ever does not keep it alive.
  second->runAction(FlipX::create(true));
  clip->removeFromParent();
  EXPECT_FALSE(second->isRunning());
  EXPECT_EQ(second->numberOfRunningActions(), 0u);
}

}  // namespace
