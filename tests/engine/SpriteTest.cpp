// Sprites: sizes from frames, hit boxes under scale and rotation, frame
// switching, and what a sprite hands the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SpriteTestSupport.h"
#include "engine/FlipX.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace sprite_test;

namespace {

using Sprite = SpriteFixture;

// Covers each way of making a sprite. Content size and texture rectangle are checked apart because
// trimming separates them: trim.png occupies 20 x 10 in the sheet but counts as 30 x 14.
TEST_F(Sprite, ContentSizeIsTheFramesUntrimmedSize) {
  loadSheets();
  // The picture is written by loadSheets(), so this has to come after it.
  Texture2D* hero = TextureCache::getInstance()->addImage("hero.png");
  // The factories are stored as functions so that each sprite is made inside the loop, under the
  // trace that names its case.
  struct Case {
    const char* what;
    std::function<engine::Sprite*()> make;
    Size content;
    Rect rect;
    bool rotated;
  } cases[] = {
      {"whole picture",
       [] { return engine::Sprite::create("hero.png"); },
       {40, 20},
       {0, 0, 40, 20},
       false},
      {"picture rectangle",
       [] { return engine::Sprite::create("hero.png", Rect(10, 5, 12, 6)); },
       {12, 6},
       {10, 5, 12, 6},
       false},
      {"trimmed sheet frame",
       [] { return engine::Sprite::createWithSpriteFrameName("trim.png"); },
       {30, 14},
       {2, 4, 20, 10},
       false},
      {"rotated sheet frame",
       [] { return engine::Sprite::createWithSpriteFrameName("rot.png"); },
       {8, 16},
       {30, 0, 8, 16},
       true},
      {"frame object",
       [this] { return engine::Sprite::createWithSpriteFrame(frame("trim.png")); },
       {30, 14},
       {2, 4, 20, 10},
       false},
      {"texture",
       [hero] { return engine::Sprite::createWithTexture(hero); },
       {40, 20},
       {0, 0, 40, 20},
       false},
      {"texture rectangle",
       [hero] { return engine::Sprite::createWithTexture(hero, Rect(0, 0, 5, 7)); },
       {5, 7},
       {0, 0, 5, 7},
       false},
      {"empty", [] { return engine::Sprite::create(); }, {0, 0}, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Sprite* s = c.make();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), c.content);
    EXPECT_EQ(s->getTextureRect(), c.rect);
    EXPECT_EQ(s->isTextureRectRotated(), c.rotated);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  }
}

// Five calls give null but only three count as missing resources: absent.png twice, since a
// failure is counted again on each try, and the absent frame once. A null argument names no
// resource and adds nothing.
TEST_F(Sprite, MissingPicturesAndFramesGiveNull) {
  loadSheets();
  platform_test::LogCapture log;
  resetMissingResourceCount();
  EXPECT_EQ(engine::Sprite::create("absent.png"), nullptr);
  EXPECT_EQ(engine::Sprite::create("absent.png", Rect(0, 0, 1, 1)), nullptr);
  EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("absent_frame.png"), nullptr);
  EXPECT_EQ(engine::Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(engine::Sprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(missingResourceCount(), 3);
  EXPECT_EQ(log.count("missing resource: frame absent_frame.png"), 1);
}

TEST_F(Sprite, BoundingBoxUnderScaleRotationAndAnchor) {
  writePng("hero.png", 40, 20);
  const float diag = 60 / std::sqrt(2.f);  // a 40 x 20 box turned 45° spans (40 + 20) / √2 each way
  // Every box follows from the 40 x 20 picture at (100, 100). At scale 2 it is 80 x 40, and the
  // centred anchor puts its corner at (100 - 40, 100 - 20) = (60, 80). Mirroring must still give a
  // positive width.
  struct Case {
    const char* what;
    float scaleX, scaleY, rotation;
    Vec2 anchor;
    Rect box;
  } cases[] = {
      {"plain", 1, 1, 0, {0.5f, 0.5f}, {80, 90, 40, 20}},
      {"scale 2", 2, 2, 0, {0.5f, 0.5f}, {60, 80, 80, 40}},
      {"scale 0.5 x 3", 0.5f, 3, 0, {0.5f, 0.5f}, {90, 70, 20, 60}},
      {"mirrored", -1, 1, 0, {0.5f, 0.5f}, {80, 90, 40, 20}},
      {"quarter turn", 1, 1, 90, {0.5f, 0.5f}, {90, 80, 20, 40}},
      {"eighth turn", 1, 1, 45, {0.5f, 0.5f}, {100 - diag / 2, 100 - diag / 2, diag, diag}},
      {"corner anchor, scale 2", 2, 2, 0, {0, 0}, {100, 100, 80, 40}},
      // A clockwise quarter turn about the bottom-left corner swings the
      // picture below its anchor.
      {"corner anchor, quarter turn", 1, 1, 90, {0, 0}, {100, 60, 20, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Sprite* s = engine::Sprite::create("hero.png");
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 100);
    s->setAnchorPoint(c.anchor);
    s->setScaleX(c.scaleX);
    s->setScaleY(c.scaleY);
    s->setRotation(c.rotation);
    // Rotation brings in rounding from the trigonometry, so the boxes are compared with a
    // tolerance.
    expectNear(s->boundingBox(), c.box);
  }
}

TEST_F(Sprite, ATrimmedFrameHitsLikeTheUntrimmedPicture) {
  loadSheets();
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("trim.png");
  s->setPosition(50, 50);
  s->setScale(2);
  // The box grows from the untrimmed 30 x 14: doubled to 60 x 28 around (50, 50), it starts at
  // (20, 36). The trimmed 20 x 10 would have given a smaller box.
  expectNear(s->boundingBox(), Rect(20, 36, 60, 28));
  // A child at the centre of its parent's content sits on the parent's anchor.
  engine::Sprite* parent = engine::Sprite::create("hero.png");
  parent->setPosition(320, 480);
  parent->setScale(2);
  parent->setRotation(90);
  engine::Sprite* child = engine::Sprite::createWithSpriteFrameName("rot.png");
  // Half of the parent's 40 x 20 content, so the child is centred there and its 8 x 16 box covers
  // x 16 to 24 and y 2 to 18 in the parent's space.
  child->setPosition(20, 10);
  parent->addChild(child);
  Vec2 inParent = parent->convertToNodeSpace(Vec2(320, 480));
  expectNear(inParent, Vec2(20, 10));
  EXPECT_TRUE(child->boundingBox().containsPoint(inParent));
  // Under the clockwise quarter turn the parent's y axis points right in the world. Twenty units
  // to the right become 10 at scale 2, so the point is (20, 20) in the parent, just past the
  // child's upper edge at 18.
  EXPECT_FALSE(child->boundingBox().containsPoint(parent->convertToNodeSpace(Vec2(340, 480))));
}

TEST_F(Sprite, DisplayFrameSwitching) {
  loadSheets();
  SpriteFrame* trim = frame("trim.png");
  SpriteFrame* rot = frame("rot.png");
  engine::Sprite* s = engine::Sprite::createWithSpriteFrame(trim);
  EXPECT_TRUE(s->isFrameDisplayed(trim));
  EXPECT_FALSE(s->isFrameDisplayed(rot));
  // The sprite gives back the very frame object it was made from, not an equal copy.
  EXPECT_EQ(s->displayFrame(), trim);

  s->setDisplayFrame(rot);
  EXPECT_TRUE(s->isFrameDisplayed(rot));
  EXPECT_EQ(s->getContentSize(), Size(8, 16));
  EXPECT_TRUE(s->isTextureRectRotated());
  EXPECT_EQ(s->getUnflippedOffset(), Vec2());

  s->setDisplayFrameName("trim.png");
  EXPECT_TRUE(s->isFrameDisplayed(trim));
  EXPECT_EQ(s->getContentSize(), Size(30, 14));
  EXPECT_EQ(s->getUnflippedOffset(), Vec2(3, -1));

  // A frame of another sheet brings its texture along.
  s->setDisplayFrameName("other_frame.png");
  EXPECT_EQ(s->getTexture(), frame("other_frame.png")->getTexture());
  EXPECT_EQ(s->getContentSize(), Size(10, 10));

  {
    platform_test::LogCapture log;
    // An unknown name is logged and the sprite keeps the frame it had, so a missing picture does
    // not blank it.
    s->setDisplayFrameName("nothing.png");
    EXPECT_EQ(log.count("missing resource: frame nothing.png"), 1);
    EXPECT_TRUE(s->isFrameDisplayed(frame("other_frame.png")));
  }

  // A rectangle set by hand is its own frame.
  s->setTextureRect(Rect(1, 2, 3, 4));
  EXPECT_FALSE(s->isFrameDisplayed(frame("other_frame.png")));
  EXPECT_EQ(s->getContentSize(), Size(3, 4));
  // With no cached frame to return, the sprite makes one from its rectangle and texture. The last
  // check of this test shows that it keeps this frame and returns the same object on later calls.
  SpriteFrame* made = s->displayFrame();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getRect(), Rect(1, 2, 3, 4));
  EXPECT_EQ(made->getTexture(), s->getTexture());
  EXPECT_TRUE(s->isFrameDisplayed(made));
  EXPECT_EQ(s->displayFrame(), made);
}

TEST_F(Sprite, DrawHandsTheRendererTheTrimmedQuad) {
  loadSheets();
  // origin = offset (mirrored by a flip) + (untrimmed - trimmed) / 2
  struct Case {
    // For trim.png the offset is (3, -1) and half the trimmed margin is ((30 - 20) / 2, (14 - 10)
    // / 2) = (5, 2). Unflipped, the origin is (8, 1); flipped both ways, it is (2, 3).
    bool flipX, flipY;
    Vec2 origin;
  } cases[] = {
      {false, false, {3 + 5, -1 + 2}},
      {true, false, {-3 + 5, -1 + 2}},
      {false, true, {3 + 5, 1 + 2}},
      {true, true, {-3 + 5, 1 + 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY);
    Scene* scene = Scene::create();
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("trim.png");
    s->setPosition(100, 200);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    scene->addChild(s);
    // A new recorder for each case, so exactly one quad is expected and index 0 belongs to this
    // sprite.
    RecordingRenderer r;
    scene->visit(&r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    const auto& q = r.quads[0];
    EXPECT_EQ(q.texture, frame("trim.png")->getTexture());
    EXPECT_EQ(q.rect, Rect(2, 4, 20, 10));
    EXPECT_FALSE(q.rotated);
    // The quad has the trimmed size. The margin appears only in the origin, while toWorld still
    // starts from the corner of the full 30 x 14 content, whatever the flips.
    EXPECT_EQ(q.size, Size(20, 10));
    expectNear(q.origin, c.origin);
    EXPECT_EQ(q.flipX, c.flipX);
    EXPECT_EQ(q.flipY, c.flipY);
    EXPECT_EQ(s->getOffsetPosition(), c.origin);
    // The content's bottom-left corner lands at position - anchor.
    expectNear(q.toWorld.apply(Vec2()), Vec2(100 - 15, 200 - 7));
  }
}

TEST_F(Sprite, DrawnColourCarriesTheDisplayedOpacity) {
  writePng("hero.png", 40, 20);
  Node* parent = Node::create();
  // A parent's opacity does not reach its children until cascading is switched on, so the first
  // visit must show the sprite's own 200.
  parent->setOpacity(128);
  engine::Sprite* s = engine::Sprite::create("hero.png");
  s->setColor(Color3B(10, 20, 30));
  s->setOpacity(200);
  parent->addChild(s);
  RecordingRenderer r;
  parent->visit(&r, AffineTransform::identity());
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].color, Color4B(10, 20, 30, 200));

  parent->setCascadeOpacityEnabled(true);
  // Drops the quad of the first visit, so that index 0 below is the new one.
  r.quads.clear();
  parent->visit(&r, AffineTransform::identity());
  // Integer arithmetic: 200 * 128 / 255 = 100, with the fraction cut off.
  EXPECT_EQ(r.quads[0].color, Color4B(10, 20, 30, 200 * 128 / 255));
}

TEST_F(Sprite, EmptyAndRotatedFrames) {
  loadSheets();
  RecordingRenderer r;
  // A sprite without a texture makes no call at all, so the same recorder can serve the rotated
  // frame below and hold just one quad.
  engine::Sprite::create()->visit(&r, AffineTransform::identity());
  EXPECT_TRUE(r.calls.empty());

  engine::Sprite* rot = engine::Sprite::createWithSpriteFrameName("rot.png");
  rot->visit(&r, AffineTransform::identity());
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_TRUE(r.quads[0].rotated);
  EXPECT_EQ(r.quads[0].size, Size(8, 16));  // as shown, not as stored in the sheet
  EXPECT_EQ(r.quads[0].origin, Vec2());
}

TEST_F(Sprite, StretchingTheContentMovesTheAnchorNotThePicture) {
  writePng("hero.png", 40, 20);
  engine::Sprite* s = engine::Sprite::create("hero.png");
  s->setAnchorPoint(Vec2());
  s->setScaleX(2);
  // Widening the content from 40 to 80 must not recentre the picture: treated like a trimmed
  // margin, it would shift by (80 - 40) / 2 = 20. Only the box follows, 80 * 2 = 160 wide, and the
  // quad stays 40 x 20.
  s->setContentSize(Size(80, 20));
  EXPECT_EQ(s->getOffsetPosition(), Vec2());
  EXPECT_EQ(s->boundingBox(), Rect(0, 0, 160, 20));
  RecordingRenderer r;
  s->visit(&r, AffineTransform::identity());
  EXPECT_EQ(r.quads[0].size, Size(40, 20));
}

TEST_F(Sprite, FlipXActionMirrorsItsSprite) {
  writePng("hero.png", 40, 20);
  Scene* scene = Scene::create();
  // The scene has to be running, since actions take effect when the Director advances. A single
  // frame is enough for each flip.
  Director::getInstance()->runWithScene(scene);
  engine::Sprite* s = engine::Sprite::create("hero.png");
  scene->addChild(s);
  FlipX* flip = FlipX::create(true);
  s->runAction(flip);
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_TRUE(s->isFlipX());
  EXPECT_FALSE(s->isFlipY());
  // The reverse of a flip to true sets false. This also clears the sprite again, so the clone
  // below has a visible change to make.
  s->runAction(FlipX::create(true)->reverse());
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_FALSE(s->isFlipX());
  s->runAction(FlipX::create(true)->clone());
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_TRUE(s->isFlipX());

  platform_test::LogCapture log;
  // A scene is a node but has nothing to mirror, so the action must report the wrong target
  // instead of treating it as a sprite.
  scene->runAction(FlipX::create(true));
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_EQ(log.count("FlipX: the target is not a sprite"), 1);
}

}  // namespace
