// Node tree, transforms, hit tests and lifetimes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Checks that a test leaves no engine objects behind. Two alias names share this one class, so
// tree and transform tests get the same setup and the same leak check.
class NodeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance();
    live_ = Ref::liveCount();
  }
  void TearDown() override {
    Director::destroyInstance();
    // Nodes from create() may still be held by the pool, so it is drained before the count is
    // compared.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  long live_ = 0;
};

// Records enter/exit order through a shared log.
class Probe : public Node {
 public:
  static Probe* create(std::vector<std::string>* log, const std::string& name) {
    Probe* p = new Probe();
    p->log_ = log;
    p->name_ = name;
    return autoreleasedIf(p, p->init());
  }
  // The line is written before Node::onEnter, which passes the event on to the children, so a
  // parent's line comes before theirs. onExit does it the other way round, so a parent's line
  // comes last.
  void onEnter() override {
    log_->push_back("enter " + name_);
    Node::onEnter();
  }
  void onExit() override {
    Node::onExit();
    log_->push_back("exit " + name_);
  }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// Allows 0.001 per axis, because a turn by 90 degrees in floating point doesn't give exact zeros.
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

using NodeTree = NodeFixture;
using NodeTransform = NodeFixture;

// Tags stand for the nodes: z -1 gives 11, z 0 gives 13, and the two at z 1 follow in order of
// arrival, 10 then 12. Reordering 10 to the z it already has moves it behind 12.
TEST_F(NodeTree, ChildrenSortByZThenArrival) {
  Node* root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  root->addChild(a, 1, 10);
  root->addChild(b, -1, 11);
  root->addChild(c, 1, 12);
  root->addChild(d, 0, 13);
  std::vector<int> tags;
  for (Node* n : root->getChildren()) tags.push_back(n->getTag());
  EXPECT_EQ(tags, (std::vector<int>{11, 13, 10, 12}));

  // Reordering counts as a new arrival among equals.
  root->reorderChild(a, 1);
  tags.clear();
  for (Node* n : root->getChildren()) tags.push_back(n->getTag());
  EXPECT_EQ(tags, (std::vector<int>{11, 13, 12, 10}));
  EXPECT_EQ(root->getChildByTag(12), c);
  EXPECT_EQ(root->getChildByTag(99), nullptr);
  root->removeChildByTag(12);
  EXPECT_EQ(root->getChildByTag(12), nullptr);
  EXPECT_EQ(root->getChildrenCount(), 3u);
}

// A refused call must log exactly one line and change nothing. The calls pass z 3 and tag 42, so
// the child's z of 0 at the end proves that the arguments weren't applied before the refusal.
TEST_F(NodeTree, AddChildRefusesAndSaysWhy) {
  std::vector<std::string> lines;
  setLogSink([&lines](const std::string& line) { lines.push_back(line); });
  Node* root = Node::create();
  Node* other = Node::create();
  Node* child = Node::create();
  root->addChild(child);
  const struct {
    Node* parent;
    Node* child;
    const char* why;
  } cases[] = {
      {root, nullptr, "a null child"},
      {root, root, "the node itself as its own child"},
      {root, child, "a child it already has"},
      {other, child, "a child of another node"},
  };
  for (const auto& c : cases) {
    lines.clear();
    c.parent->addChild(c.child, 3, 42);
    ASSERT_EQ(lines.size(), 1u) << c.why;
    EXPECT_EQ(lines[0], std::string("Node::addChild: refused ") + c.why + " (tag 42)");
  }
  // An empty function clears the sink, which refers to the local vector and must not outlive it.
  setLogSink({});
  EXPECT_EQ(child->getParent(), root);
  EXPECT_EQ(child->getZOrder(), 0);
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ParentRetainsChildrenAndRemovalReleases) {
  Node* root = Node::create();
  // Keeps root alive through the drain below. After that drain the child's one remaining reference
  // is its parent's, so removing it frees it at once and the live count drops by one. The child's
  // pointer must not be used from then on.
  root->retain();
  Node* child = Node::create();
  root->addChild(child);
  AutoreleasePool::current().drain();
  EXPECT_EQ(child->referenceCount(), 1u);
  EXPECT_EQ(child->getParent(), root);
  const long before = Ref::liveCount();
  child->removeFromParent();
  EXPECT_EQ(Ref::liveCount(), before - 1);
  root->release();
}

TEST_F(NodeTree, EnterParentsFirstExitChildrenFirst) {
  std::vector<std::string> log;
  Scene* scene = Scene::create();
  Probe* parent = Probe::create(&log, "parent");
  parent->addChild(Probe::create(&log, "child"));
  scene->addChild(parent);
  // Nothing enters until the scene runs, so the log starts here although the tree was built
  // earlier.
  Director::getInstance()->runWithScene(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child"}));
  EXPECT_TRUE(parent->isRunning());

  // Adding to a running parent enters at once.
  Probe* late = Probe::create(&log, "late");
  parent->addChild(late);
  EXPECT_TRUE(late->isRunning());
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit late", "exit parent"}));
}

// The parent is 100 x 50 and centred at (200, 300), so its bottom left corner is at (150, 275),
// which is (0, 0) for its children. The AR variant measures from the anchor instead, so (200, 300)
// becomes (0, 0).
TEST_F(NodeTransform, ChildSpaceStartsAtParentBottomLeftWhateverTheAnchor) {
  Node* parent = Node::create();
  parent->setContentSize(Size(100, 50));
  parent->setAnchorPoint(Vec2(0.5f, 0.5f));
  parent->setPosition(200, 300);
  Node* child = Node::create();
  parent->addChild(child);
  child->setPosition(50, 25);  // the parent's centre
  expectNear(child->convertToWorldSpace(Vec2()), Vec2(200, 300));
  expectNear(parent->convertToNodeSpace(Vec2(150, 275)), Vec2(0, 0));
  expectNear(parent->convertToNodeSpaceAR(Vec2(200, 300)), Vec2(0, 0));
}

// Local points are measured from the bottom left corner, so (100, 50) is 50 to the right of the
// centre. Doubling the x scale puts it at 100. Each row is also converted back, which checks the
// inverse transform.
TEST_F(NodeTransform, RotationIsClockwiseAndScaleIsAroundTheAnchor) {
  struct Case {
    float rotation, sx, sy;
    Vec2 local, world;
  };
  // A 100 x 100 node centred at (0, 0).
  const Case cases[] = {
      {0, 1, 1, {100, 50}, {50, 0}},
      {90, 1, 1, {100, 50}, {0, -50}},  // right edge turns to the bottom
      {-90, 1, 1, {100, 50}, {0, 50}},
      {0, 2, 1, {100, 50}, {100, 0}},
      {0, 1, 3, {50, 100}, {0, 150}},
      {180, 1, 1, {0, 0}, {50, 50}},
  };
  for (const Case& c : cases) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 100));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setRotation(c.rotation);
    n->setScaleX(c.sx);
    n->setScaleY(c.sy);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    expectNear(n->convertToNodeSpace(c.world), c.local);
  }
}

// At full size the anchor point is at x = 10 + 320 = 330. Halving the scale keeps it there and
// leaves 160 on each side, so the left edge moves from 10 to 170.
TEST_F(NodeTransform, IgnoredAnchorPlacesTheBottomLeftCorner) {
  Node* n = Node::create();
  n->setContentSize(Size(640, 960));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->ignoreAnchorPointForPosition(true);
  n->setPosition(10, 20);
  Rect box = n->boundingBox();
  EXPECT_FLOAT_EQ(box.minX(), 10);
  EXPECT_FLOAT_EQ(box.minY(), 20);
  // Scale still works around the anchor.
  n->setScale(0.5f);
  box = n->boundingBox();
  EXPECT_FLOAT_EQ(box.minX(), 10 + 160);
  EXPECT_FLOAT_EQ(box.size.width, 320);
}

// The 100 x 20 node stands upright after the turn and reaches 10 to each side and 50 up and down.
// So (0, 49) is inside and (11, 0) is outside.
TEST_F(NodeTransform, BoundingBoxOfARotatedNodeIsAxisAligned) {
  Node* n = Node::create();
  n->setContentSize(Size(100, 20));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(0, 0);
  n->setRotation(90);
  const Rect box = n->boundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 100, 1e-3);
  EXPECT_TRUE(box.containsPoint(Vec2(0, 49)));
  EXPECT_FALSE(box.containsPoint(Vec2(11, 0)));
}

TEST_F(NodeTransform, WorldConversionWalksTheWholeChain) {
  Node* a = Node::create();
  a->setPosition(100, 100);
  a->setScale(2);
  Node* b = Node::create();
  b->setPosition(10, 0);
  b->setRotation(90);
  a->addChild(b);
  Node* c = Node::create();
  c->setPosition(5, 0);
  b->addChild(c);
  // c's origin: b turns (5, 0) to (0, -5); b sits at (10, 0) of a; a doubles and shifts.
  expectNear(c->convertToWorldSpace(Vec2()), Vec2(100 + 2 * 10, 100 - 2 * 5));
  expectNear(c->convertToNodeSpace(Vec2(120, 90)), Vec2(0, 0));
}

// Without cascading the parent's opacity has no effect on the child. With it, 128 * 128 / 255 is
// about 64.25, which gives 64.
TEST_F(NodeTree, CascadingOpacityMultipliesDown) {
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  a->setOpacity(128);
  b->setOpacity(128);
  EXPECT_EQ(b->getDisplayedOpacity(), 128);
  a->setCascadeOpacityEnabled(true);
  EXPECT_EQ(b->getDisplayedOpacity(), 64);
}
