// Sprite batches: one draw call for every sprite of the texture, and refusal
// of anything that would break that.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;
using namespace sprite_test;

namespace {

using SpriteBatchNode = SpriteFixture;

// NullRenderer counts quads and draw calls, so the batch is judged by numbers: 300 quads for one
// call inside it, then 300 quads for 300 calls when the sprites hang directly from the scene.
TEST_F(SpriteBatchNode, ThreeHundredSpritesAreOneDrawCall) {
  loadSheets();
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  // The alias above makes the bare name SpriteBatchNode mean the fixture, so the class itself
  // needs its namespace throughout this file.
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
  ASSERT_NE(batch, nullptr);
  scene->addChild(batch);
  for (int i = 0; i < 300; ++i) {
    // Both frames are cut from sheet.png. A frame of another texture would be refused, and the
    // quads would fall short of 300.
    Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "trim.png" : "rot.png");
    s->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 30);
    batch->addChild(s, i % 3);
  }
  NullRenderer r;
  Director::getInstance()->setRenderer(&r);
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_EQ(r.quads, 300);
  EXPECT_EQ(r.drawCalls, 1);

  // The same sprites outside a batch cost one call each.
  scene->removeChild(batch);
  for (int i = 0; i < 300; ++i) scene->addChild(Sprite::createWithSpriteFrameName("trim.png"));
  // The counts belong to the latest frame: a running total would stand at 600 quads here.
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_EQ(r.quads, 300);
  EXPECT_EQ(r.drawCalls, 300);
  // The Director lives until TearDown, longer than the local renderer, so it has to let go of the
  // pointer first.
  Director::getInstance()->setRenderer(nullptr);
}

TEST_F(SpriteBatchNode, SpritesOfTheBatchDrawInsideItInTreeOrder) {
  loadSheets();
  engine::SpriteBatchNode* batch =
      engine::SpriteBatchNode::createWithTexture(frame("trim.png")->getTexture());
  // The board stays at the batch's origin and is 8 x 16 with a centred anchor, so its bottom-left
  // corner must land at (10 - 4, 20 - 8) = (6, 12).
  batch->setPosition(10, 20);
  Sprite* board = Sprite::createWithSpriteFrameName("rot.png");  // quad at 30,0
  Sprite* star = Sprite::createWithSpriteFrameName("trim.png");  // quad at 2,4
  Sprite* behind = Sprite::createWithTexture(board->getTexture(), Rect(50, 0, 4, 4));
  Sprite* front = Sprite::createWithTexture(board->getTexture(), Rect(60, 0, 4, 4));
  batch->addChild(board);
  batch->addChild(front, 5);
  board->addChild(star);
  board->addChild(behind, -1);
  RecordingRenderer r;
  batch->visit(&r, AffineTransform::identity());
  // Each quad entry shows the corner of the sprite's texture rectangle, which tells the four
  // sprites apart. A child with negative z precedes its parent, and front, though added before
  // star and behind, waits for the board's whole subtree.
  std::vector<std::string> expected{"beginBatch", "quad 50,0", "quad 30,0",
                                    "quad 2,4",   "quad 60,0", "endBatch"};
  EXPECT_EQ(r.calls, expected);
  // The batch's own place carries over to its sprites.
  expectNear(r.quads[1].toWorld.apply(Vec2()), Vec2(10 - 4, 20 - 8));
}

TEST_F(SpriteBatchNode, RefusesWhatIsNotASpriteOfItsTexture) {
  loadSheets();
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
  Sprite* inside = Sprite::createWithSpriteFrameName("trim.png");
  batch->addChild(inside);
  Sprite* withStranger = Sprite::createWithSpriteFrameName("trim.png");
  // The sprite itself would fit the batch; only its child does not, so the check has to look
  // through the whole subtree.
  withStranger->addChild(Node::create());
  struct Case {
    const char* what;
    Node* parent;
    Node* child;
  } cases[] = {
      {"other texture", batch, Sprite::createWithSpriteFrameName("other_frame.png")},
      {"separate picture", batch, Sprite::create("hero.png")},
      {"plain node", batch, Node::create()},
      {"empty sprite", batch, Sprite::create()},
      {"sprite holding a plain node", batch, withStranger},
      {"other texture under a batched sprite", inside,
       Sprite::createWithSpriteFrameName("other_frame.png")},
      {"plain node under a batched sprite", inside, Node::create()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::LogCapture log;
    // A refusal must leave no half-made link: the parent's count stays, the child has no parent,
    // and something is logged.
    const size_t before = c.parent->getChildrenCount();
    c.parent->addChild(c.child);
    EXPECT_EQ(c.parent->getChildrenCount(), before);
    EXPECT_EQ(c.child->getParent(), nullptr);
    EXPECT_GE(log.lines().size(), 1u);
  }
  EXPECT_EQ(inside->getBatchNode(), batch);
}

TEST_F(SpriteBatchNode, ABatchedSpriteKeepsToTheBatchTexture) {
  loadSheets();
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("sheet.png");
  Sprite* s = Sprite::createWithSpriteFrameName("trim.png");
  batch->addChild(s);
  platform_test::LogCapture log;
  s->setDisplayFrameName("other_frame.png");
  EXPECT_TRUE(s->isFrameDisplayed(frame("trim.png")));
  EXPECT_EQ(log.count("refusing a texture other than its batch's"), 1);
  // Another frame of the same texture is accepted, so the rule concerns the texture and not the
  // change of frame.
  s->setDisplayFrameName("rot.png");
  EXPECT_TRUE(s->isFrameDisplayed(frame("rot.png")));

  // Out of the batch it may change texture again.
  s->retain();
  s->removeFromParent();
  s->setDisplayFrameName("other_frame.png");
  EXPECT_TRUE(s->isFrameDisplayed(frame("other_frame.png")));
  s->release();
}

TEST_F(SpriteBatchNode, FactoriesAndCapacity) {
  writePng("ui_game.png", 8, 8);
  platform_test::LogCapture log;
  EXPECT_EQ(engine::SpriteBatchNode::create("absent.pvr.ccz"), nullptr);
  EXPECT_EQ(engine::SpriteBatchNode::createWithTexture(nullptr), nullptr);
  // Only ui_game.png was written, so the 8 x 8 size below proves that the PNG stood in for the
  // compressed name.
  engine::SpriteBatchNode* b = engine::SpriteBatchNode::create("ui_game.pvr.ccz");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getCapacity(), 29u);
  EXPECT_EQ(b->getTexture()->getContentSize(), Size(8, 8));
  EXPECT_EQ(engine::SpriteBatchNode::createWithTexture(b->getTexture(), 100)->getCapacity(), 100u);
}

}  // namespace
