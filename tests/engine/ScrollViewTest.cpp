// Scroll views: offset bounds, dragging, settling after release, delegate
// calls, which touches they take, and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
// The suite is called ScrollView; the engine's class goes by another name here.
using EngineScrollView = engine::ScrollView;

namespace {

// Counts the calls a view makes to its delegate. It is a member of the fixture, which gtest builds
// anew for each test, so both counts start at zero.
class CountingDelegate : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(EngineScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(EngineScrollView*) override { ++zooms; }
  int scrolls = 0, zooms = 0;
};

// A touch target that claims each touch it is offered and counts them, to show whether a scroll
// view let a touch through. Its priority of 10 puts it behind a view set to INT_MIN + 1.
class ProbeLayer : public Layer {
 public:
  static ProbeLayer* create() {
    auto* l = new ProbeLayer();
    bool ok = l->init();
    l->setTouchPriority(10);
    l->setTouchEnabled(true);
    return autoreleasedIf(l, ok);
  }
  bool touchBegan(Touch*) override {
    ++began;
    return true;
  }
  int began = 0;
};

// Records every scissor rectangle and, for each polygon drawn, how many scissors were open at that
// moment. A 1 in depthAtDraw means drawn inside one scissor, a 0 means drawn unclipped; depth
// returns to 0 only if pushes and pops match.
class ScissorRenderer : public NullRenderer {
 public:
  void pushScissor(const Rect& r) override {
    scissors.push_back(r);
    ++depth;
  }
  void popScissor() override { --depth; }
  void drawPolygon(const Vec2* p, int n, Color4F c, const AffineTransform& t) override {
    NullRenderer::drawPolygon(p, n, c, t);
    depthAtDraw.push_back(depth);
  }
  std::vector<Rect> scissors;
  std::vector<int> depthAtDraw;
  int depth = 0;
};

// Draws one polygon, to see whether it is drawn inside the scissor.
class Marker : public Node {
 public:
  static Marker* create() {
    auto* m = new Marker();
    return autoreleasedIf(m, m->init());
  }
  void draw(Renderer* r, const AffineTransform& t) override {
    const Vec2 p[3] = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)};
    r->drawPolygon(p, 3, Color4F(), t);
  }
};

// Gives each test a running scene and compares the number of live Ref objects before and after, so
// every test here is also a leak check.
class ScrollView : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the scene is made, so the scene itself is part of the comparison in TearDown.
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    // The director goes first, then the pool is drained, and only then are objects counted: what
    // still waits in the autorelease pool is alive and would look like a leak.
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  // A 200 x 200 view at (100, 100) on 200 x 600 content, top showing.
  EngineScrollView* addView(
      EngineScrollView::Direction dir = EngineScrollView::Direction::Vertical) {
    Layer* content = Layer::create();
    content->setContentSize(Size(200, 600));
    EngineScrollView* v = EngineScrollView::create(Size(200, 200));
    v->setContentSize(content->getContentSize());
    v->setContainer(content);
    v->setDirection(dir);
    v->setPosition(Vec2(100, 100));
    // 200 - 600 = -400 is the lower bound. The content's top edge is then at -400 + 600 = 200,
    // level with the top of the view.
    v->setContentOffset(Vec2(0, 200 - 600));
    // Attached after the content is placed, so that setup cannot add to the scroll count; the
    // dragging test expects exactly 4.
    v->setDelegate(&delegate_);
    scene_->addChild(v);
    return v;
  }
  TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
  // Finger down at `from`, then moves in steps of `step` (one frame apart) `n` times.
  void drag(Vec2 from, Vec2 step, int n, bool release = true) {
    touches()->touchBegan(from);
    Vec2 p = from;
    for (int i = 0; i < n; ++i) {
      p += step;
      touches()->touchMoved(p);
      // A frame passes after every move, so the finger has a speed when it lifts, which the
      // gliding tests depend on.
      Director::getInstance()->advance(1.0 / 60);
    }
    // With release false the finger stays down and the caller can go on moving it, as the test of
    // dragging past a bound does.
    if (release) touches()->touchEnded(p);
  }

  long live_ = 0;
  Scene* scene_ = nullptr;
  CountingDelegate delegate_;
};

TEST_F(ScrollView, BoundsComeFromViewAndContentSizes) {
  // The lower bound is view size minus content size times zoom, on each axis. With zoom 0.5 that
  // is 200 - 200 * 0.5 = 100 and 200 - 600 * 0.5 = -100. Content smaller than the view gives a
  // lower bound above the upper one, as in 300 - 100 = 200 against 0, and it is reported that way.
  const struct {
    Size view, content;
    float zoom;
    Vec2 min;
  } cases[] = {{Size(200, 200), Size(200, 600), 1, Vec2(0, -400)},
               {Size(640, 624), Size(640, 1000), 1, Vec2(0, -376)},
               {Size(300, 400), Size(100, 100), 1, Vec2(200, 300)},
               {Size(200, 200), Size(200, 600), 0.5f, Vec2(100, -100)}};
  for (const auto& c : cases) {
    EngineScrollView* v = EngineScrollView::create(c.view);
    v->setContentSize(c.content);
    v->setZoomScale(c.zoom);
    EXPECT_EQ(v->minContainerOffset(), c.min);
    EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 0));
    // The container reports the unscaled size, even at zoom 0.5.
    EXPECT_EQ(v->getContainer()->getContentSize(), c.content);
  }
}

TEST_F(ScrollView, ClampsOffsetsWhenNotBounceable) {
  // The bounds follow from a 200 x 200 view: content 500 wide allows x from 200 - 500 = -300 to 0,
  // so -400 becomes -300. For content 150 high the lower bound is 200 - 150 = 50, above the upper
  // bound of 0, and both offsets asked for end at 50.
  const struct {
    EngineScrollView::Direction dir;
    Size content;
    Vec2 asked, got;
  } cases[] = {
      {EngineScrollView::Direction::Vertical, Size(200, 600), Vec2(0, -500), Vec2(0, -400)},
      {EngineScrollView::Direction::Vertical, Size(200, 600), Vec2(0, 50), Vec2(0, 0)},
      {EngineScrollView::Direction::Vertical, Size(200, 600), Vec2(0, -123), Vec2(0, -123)},
      // Only the scrolled axis is held in.
      {EngineScrollView::Direction::Vertical, Size(200, 600), Vec2(30, -10), Vec2(30, -10)},
      {EngineScrollView::Direction::Horizontal, Size(500, 200), Vec2(-400, 7), Vec2(-300, 7)},
      {EngineScrollView::Direction::Both, Size(500, 600), Vec2(10, -900), Vec2(0, -400)},
      // Content shorter than the view: its top stays at the top of the view.
      {EngineScrollView::Direction::Vertical, Size(200, 150), Vec2(0, -100), Vec2(0, 50)},
      {EngineScrollView::Direction::Vertical, Size(200, 150), Vec2(0, 0), Vec2(0, 50)},
  };
  for (const auto& c : cases) {
    EngineScrollView* v = EngineScrollView::create(Size(200, 200));
    v->setContentSize(c.content);
    v->setDirection(c.dir);
    v->setBounceable(false);
    v->setContentOffset(c.asked);
    EXPECT_EQ(v->getContentOffset(), c.got) << c.asked.x << "," << c.asked.y;
  }
}

TEST_F(ScrollView, ContentSizeSetBeforeTheContainerIsTheNewContainersSize) {
  // The order the game's screens use: size, then container, then offset.
  EngineScrollView* v = EngineScrollView::create(Size(200, 200));
  v->setContentSize(Size(200, 700));
  Layer* content = Layer::create();
  content->setContentSize(Size(200, 700));
  v->setContainer(content);
  // The offset comes last because its range depends on the content size: 200 - 700 = -500.
  v->setContentOffset(Vec2(0, 200 - 700), false);
  EXPECT_EQ(v->getContainer(), content);
  EXPECT_EQ(v->getContentSize(), Size(200, 700));
  EXPECT_EQ(v->minContainerOffset(), Vec2(0, -500));
  // The content offset is the container's own position inside the view.
  EXPECT_EQ(content->getPosition(), Vec2(0, -500));
}

TEST_F(ScrollView, DraggingMovesTheContentAlongItsDirectionOnly) {
  EngineScrollView* v = addView();
  // 10 points to pass the tap threshold (not scrolled), then 4 x 25 points up and sideways.
  touches()->touchBegan(Vec2(200, 150));
  // This move only turns the touch into a drag; its 10 points are not made up for later.
  touches()->touchMoved(Vec2(205, 160));
  EXPECT_TRUE(v->isTouchMoved());
  EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
  // Each step goes 25 up and 10 sideways. Four of them bring y from -400 to -300, while x stays 0
  // because the view scrolls vertically.
  for (int i = 1; i <= 4; ++i) touches()->touchMoved(Vec2(205 + 10 * i, 160 + 25 * i));
  EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
  EXPECT_TRUE(v->isDragging());
  touches()->touchCancelled(Vec2(245, 260));
  EXPECT_FALSE(v->isDragging());
  // One call for each of the four scrolling moves and none for the threshold move.
  EXPECT_EQ(delegate_.scrolls, 4);
}

TEST_F(ScrollView, SmallMovesStayATap) {
  EngineScrollView* v = addView();
  touches()->touchBegan(Vec2(200, 150));
  // The finger is 3 across and 4 up from where it began, a distance of 5, which is still a tap.
  touches()->touchMoved(Vec2(203, 154));
  touches()->touchEnded(Vec2(203, 154));
  EXPECT_FALSE(v->isTouchMoved());
  EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
}

TEST_F(ScrollView, ReleasedContentGlidesAndStopsInsideTheBounds) {
  EngineScrollView* v = addView();
  // The first of the six steps is used up by the threshold, so five steps of 30 count: -400 + 150
  // = -250.
  drag(Vec2(200, 110), Vec2(0, 30), 6);  // 150 points of scrolling after the threshold step
  const float released = v->getContentOffset().y;
  EXPECT_FLOAT_EQ(released, -250);
  ASSERT_TRUE(v->isScrolling());
  Director::getInstance()->advance(1.0 / 60);
  const float after = v->getContentOffset().y;
  EXPECT_GT(after, released) << "keeps moving the same way";
  // The finger moved 30 points a frame, so the first frame of gliding may cover no more than that;
  // the extra point leaves room for rounding.
  EXPECT_LT(after - released, 31) << "no faster than the finger was";
  // Three seconds are enough for the glide to end. Where it ends depends on how it slows down, so
  // only the bounds are checked.
  Director::getInstance()->advance(3);
  EXPECT_FALSE(v->isScrolling());
  const float y = v->getContentOffset().y;
  EXPECT_GE(y, -400);
  EXPECT_LE(y, 0);
}

TEST_F(ScrollView, DraggedPastABoundTheContentLagsAndComesBack) {
  // The finger goes 100 points past the bound. A bounceable view follows at half the distance,
  // -400 - 100 / 2 = -450, and one that is not stays at -400.
  const struct {
    bool bounceable;
    float whileDragging;
  } cases[] = {{true, -450}, {false, -400}};
  for (const auto& c : cases) {
    EngineScrollView* v = addView();
    v->setBounceable(c.bounceable);
    // Pull down 100 points past the lower bound (the top of the content is showing).
    drag(Vec2(200, 290), Vec2(0, -10), 1, false);
    // The moves go on from 280, where drag left the finger, to 255, 230, 205 and 180. The first 10
    // points went to the threshold, so these 100 all count.
    for (int i = 0; i < 4; ++i) touches()->touchMoved(Vec2(200, 280 - 25 * (i + 1)));
    EXPECT_FLOAT_EQ(v->getContentOffset().y, c.whileDragging) << c.bounceable;
    touches()->touchEnded(Vec2(200, 180));
    // Two frames more than the settle time, so the check does not hang on which frame finishes the
    // animation.
    Director::getInstance()->advance(EngineScrollView::kSettleDuration + 2.0 / 60);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -400) << c.bounceable;
    EXPECT_FALSE(v->isScrolling());
    // addView puts each view in the same place, so one left behind would compete with the next
    // case's view for the touches.
    v->removeFromParent();
  }
}

TEST_F(ScrollView, AnimatedOffsetArrivesAfterTheSettleTime) {
  EngineScrollView* v = addView();
  delegate_.scrolls = 0;
  v->setContentOffset(Vec2(0, -100), true);
  // An animated change moves nothing at once; the content starts to move with the next advance.
  EXPECT_EQ(v->getContentOffset(), Vec2(0, -400));
  Director::getInstance()->advance(0.05);
  const float mid = v->getContentOffset().y;
  EXPECT_GT(mid, -400);
  EXPECT_LT(mid, -100);
  // Together with the first 0.05 this makes 0.2 seconds, by which time the offset must be exact
  // and not merely near.
  Director::getInstance()->advance(0.15);
  EXPECT_EQ(v->getContentOffset(), Vec2(0, -100));
  // The delegate hears of steps on the way, not just of the arrival.
  EXPECT_GE(delegate_.scrolls, 3);
}

TEST_F(ScrollView, TakesOnlyTouchesThatBeginInsideTheView) {
  EngineScrollView* v = addView();
  ProbeLayer* below = ProbeLayer::create();
  scene_->addChild(below);
  // The view covers 100 to 300 on both axes. Its lower left corner belongs to it, while 99 and 301
  // lie one point outside.
  const struct {
    Vec2 at;
    bool claimed;
  } cases[] = {{Vec2(200, 200), true},
               {Vec2(100, 100), true},
               {Vec2(99, 200), false},
               {Vec2(200, 301), false},
               {Vec2(50, 50), false}};
  for (const auto& c : cases) {
    below->began = 0;
    touches()->touchBegan(c.at);
    // isDragging is true as soon as the view claims the touch, before any movement.
    EXPECT_EQ(v->isDragging(), c.claimed) << c.at.x << "," << c.at.y;
    // Not swallowing: the layer below sees the touch either way.
    EXPECT_EQ(below->began, 1);
    touches()->touchEnded(c.at);
  }
  // Swallowing helps only if the view is asked before the layer, hence the priority far ahead of
  // the layer's 10.
  v->setSwallowsTouches(true);
  v->setTouchPriority(INT_MIN + 1);
  below->began = 0;
  touches()->touchBegan(Vec2(200, 200));
  touches()->touchEnded(Vec2(200, 200));
  EXPECT_EQ(below->began, 0);
}

TEST_F(ScrollView, HiddenViewTakesNoTouch) {
  Node* holder = Node::create();
  scene_->addChild(holder);
  EngineScrollView* v = EngineScrollView::create(Size(200, 200));
  holder->addChild(v);
  // Only the parent is hidden; the view's own flag is untouched. Taking the touch must therefore
  // depend on the ancestors too, since the point lies inside the view.
  holder->setVisible(false);
  touches()->touchBegan(Vec2(50, 50));
  EXPECT_FALSE(v->isDragging());
  touches()->touchEnded(Vec2(50, 50));
}

TEST_F(ScrollView, ZoomTellsTheDelegate) {
  EngineScrollView* v = addView();
  v->setZoomScale(2);
  EXPECT_EQ(delegate_.zooms, 1);
  EXPECT_FLOAT_EQ(v->getZoomScale(), 2);
  // Zoomed content is 400 x 1200, which gives 200 - 400 = -200 and 200 - 1200 = -1000.
  EXPECT_EQ(v->minContainerOffset(), Vec2(-200, -1000));
}

TEST_F(ScrollView, DrawsItsChildrenInsideTheViewRectangle) {
  Node* panel = Node::create();
  panel->setPosition(Vec2(20, 30));
  scene_->addChild(panel);
  EngineScrollView* v = EngineScrollView::create(Size(150, 250));
  v->setPosition(Vec2(0, 10));
  // One marker goes into the container and one straight into the scene after the panel, so the
  // draws come in the order clipped, unclipped.
  v->getContainer()->addChild(Marker::create());
  panel->addChild(v);
  scene_->addChild(Marker::create());
  ScissorRenderer r;
  Director::getInstance()->setRenderer(&r);
  Director::getInstance()->advance(1.0 / 60);
  // The renderer is a local variable, so the director must drop its pointer before the test
  // returns.
  Director::getInstance()->setRenderer(nullptr);
  ASSERT_EQ(r.scissors.size(), 1u);
  // The scissor is in scene coordinates: the panel's (20, 30) plus the view's (0, 10) gives (20,
  // 40).
  EXPECT_EQ(r.scissors[0], Rect(20, 40, 150, 250));
  EXPECT_EQ(r.depth, 0);
  EXPECT_EQ(r.depthAtDraw, (std::vector<int>{1, 0}));
}

TEST_F(ScrollView, RemovedWhileGlidingIsSafe) {
  EngineScrollView* v = addView();
  drag(Vec2(200, 110), Vec2(0, 30), 4);
  ASSERT_TRUE(v->isScrolling());
  v->removeFromParent();
  // The view may already be gone here, so the pointer must not be used. The frames run to show
  // that no glide step still reaches it; there is nothing else to compare.
  Director::getInstance()->advance(0.5);
}

TEST_F(ScrollView, TheWheelScrollsTheViewUnderThePointerInsideItsBounds) {
  EngineScrollView* lower = addView();
  lower->setTouchEnabled(true);
  EngineScrollView* other = addView();
  // Moved aside because addView places both at (100, 100), and the test needs one view under the
  // pointer and one away from it.
  other->setPosition(Vec2(400, 100));
  other->setTouchEnabled(true);
  const Vec2 top(0, 200 - 600);
  // Towards the user (negative): further down the content, a step a notch.
  EXPECT_TRUE(EngineScrollView::wheelAt(scene_, Vec2(150, 150), -2));
  // Two notches towards the user raise the offset by two steps, the opposite sign to the wheel
  // value.
  EXPECT_EQ(lower->getContentOffset(), top + Vec2(0, 2 * EngineScrollView::kWheelStep));
  EXPECT_EQ(other->getContentOffset(), top) << "only the view under the pointer";
  // Never past the ends, either way.
  EngineScrollView::wheelAt(scene_, Vec2(150, 150), -100);
  EXPECT_EQ(lower->getContentOffset(), Vec2(0, 0));
  EngineScrollView::wheelAt(scene_, Vec2(150, 150), 100);
  EXPECT_EQ(lower->getContentOffset(), top);
  // Nothing under the point, a hidden view, one that takes no touches.
  EXPECT_FALSE(EngineScrollView::wheelAt(scene_, Vec2(10, 10), -1));
  other->setVisible(false);
  EXPECT_FALSE(EngineScrollView::wheelAt(scene_, Vec2(450, 150), -1));
  // Shown again before touches are switched off, so that each refusal has a single cause.
  other->setVisible(true);
  other->setTouchEnabled(false);
  EXPECT_FALSE(EngineScrollView::wheelAt(scene_, Vec2(450, 150), -1));
  // A view drawn over another takes the wheel.
  EngineScrollView* over = addView();
  over->setTouchEnabled(true);
  EngineScrollView::wheelAt(scene_, Vec2(150, 150), -1);
  EXPECT_EQ(over->getContentOffset(), top + Vec2(0, EngineScrollView::kWheelStep));
  // The notch went to the upper view alone; the lower one is still where the 100 notches back had
  // left it.
  EXPECT_EQ(lower->getContentOffset(), top);
}

}  // namespace
