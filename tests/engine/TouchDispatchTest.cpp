// Targeted single-touch dispatch: order, claiming, swallowing, changes mid-dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// A layer that logs every touch event and claims according to a flag.
class Recorder : public Layer {
 public:
  // Priority and swallowing are set before touch is enabled, so the layer has its final values by
  // the time it can register. The log belongs to the caller and must outlive the layer. The result
  // is autoreleased, so adding it to a parent is what keeps it.
  static Recorder* create(std::vector<std::string>* log, const std::string& name, int priority,
                          bool claims, bool swallows) {
    Recorder* r = new Recorder();
    r->log_ = log;
    r->name_ = name;
    r->claims_ = claims;
    if (!r->init()) {
      delete r;
      return nullptr;
    }
    r->setTouchPriority(priority);
    r->setSwallowsTouches(swallows);
    r->setTouchEnabled(true);
    r->autorelease();
    return r;
  }
  bool touchBegan(Touch*) override {
    // The entry is written before the hook runs, so the log shows this call even when the hook
    // removes layers. `claims_` is read after the hook, which requires this object to be still
    // alive then.
    log_->push_back(name_ + ":began");
    if (onBegan) onBegan();
    return claims_;
  }
  void touchMoved(Touch*) override { log_->push_back(name_ + ":moved"); }
  void touchEnded(Touch*) override { log_->push_back(name_ + ":ended"); }
  void touchCancelled(Touch*) override { log_->push_back(name_ + ":cancelled"); }
  void keyBackClicked() override { log_->push_back(name_ + ":back"); }

  std::function<void()> onBegan;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
  bool claims_ = false;
};

// Runs an empty scene under a fresh director and compares the number of live objects before and
// after, so a leaked or over-retained layer fails the test that caused it. The director must be
// destroyed and the pool drained before the count, since both hold references.
class TouchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance();
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  Recorder* add(const std::string& name, int priority, bool claims, bool swallows) {
    Recorder* r = Recorder::create(&log_, name, priority, claims, swallows);
    scene_->addChild(r);
    return r;
  }
  // Sends one complete touch. A layer that claims it logs three entries, began, moved and ended,
  // while one that refuses logs only began.
  void tap() {
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    d->touchBegan(Vec2(10, 10));
    d->touchMoved(Vec2(12, 12));
    d->touchEnded(Vec2(12, 12));
  }
  std::vector<std::string> log_;
  Scene* scene_ = nullptr;
  long live_ = 0;
};

}  // namespace

using TouchDispatch = TouchFixture;

TEST_F(TouchDispatch, LowestNumberFirstAndEqualNumbersLastRegisteredFirst) {
  add("zero", 0, false, false);
  // This is the smallest 32-bit int. It is written as a subtraction because 2147483648 does not
  // fit an int before the minus sign is applied.
  add("low", -2147483647 - 1, false, false);
  add("zeroLater", 0, false, false);
  add("high", 5, false, false);
  tap();
  EXPECT_EQ(log_,
            (std::vector<std::string>{"low:began", "zeroLater:began", "zero:began", "high:began"}));
}

// The board would claim the touch too, but the blocker's lower number puts it first, and its
// swallowing stops even began from reaching the board.
TEST_F(TouchDispatch, SwallowingClaimantKeepsTheTouch) {
  add("blocker", -10, true, true);
  add("board", 0, true, false);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"blocker:began", "blocker:moved", "blocker:ended"}));
}

// The menu swallows but comes last, so nobody is left to be cut off. The refuser hears began and
// then drops out of moved and ended.
TEST_F(TouchDispatch, NonSwallowingClaimantLetsBeganGoOnAndOnlyClaimantsHearTheRest) {
  add("board", -1, true, false);
  add("refuser", 0, false, false);
  add("menu", 1, true, true);
  tap();
  EXPECT_EQ(log_,
            (std::vector<std::string>{"board:began", "refuser:began", "menu:began", "board:moved",
                                      "menu:moved", "board:ended", "menu:ended"}));
}

TEST_F(TouchDispatch, HandlersAddedDuringADispatchWaitForTheNextTouch) {
  Recorder* first = add("first", 0, false, false);
  first->onBegan = [this, first] {
    first->onBegan = nullptr;
    add("late", -5, true, true);
  };
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"first:began"}));
  // At -5 the new layer sorts ahead of the one that added it, yet it missed the whole first touch.
  // On this second touch it comes first and swallows, so "first" logs nothing.
  log_.clear();
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"late:began", "late:moved", "late:ended"}));
}

// The removed layer comes later in the same began pass, so the dispatcher must notice the removal
// before reaching it. It gets neither began nor the later phases.
TEST_F(TouchDispatch, AHandlerRemovedDuringADispatchIsNotCalledAgain) {
  Recorder* a = add("a", 0, true, false);
  Recorder* b = add("b", 1, true, false);
  a->onBegan = [b] { b->removeFromParent(); };  // b is freed right here
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
}

// The layer returns true to claim the touch, but it has left the scene by then, so moved and ended
// do not follow.
TEST_F(TouchDispatch, AHandlerThatRemovesItselfIsKeptAliveForItsCall) {
  Recorder* a = add("a", 0, true, true);
  a->onBegan = [a] { a->removeFromParent(); };
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began"}));
}

TEST_F(TouchDispatch, LayersUnregisterWhenTheyLeaveTheScene) {
  Recorder* a = add("a", 0, true, true);
  // This reference keeps the layer alive between its removal and its return. Once the scene owns
  // it again, the release below gives the reference back.
  a->retain();
  a->removeFromParent();
  tap();
  EXPECT_TRUE(log_.empty());
  scene_->addChild(a);
  a->release();
  tap();
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(TouchDispatch, PausedDirectorStillDispatchesTouches) {
  add("a", 0, true, true);
  Director::getInstance()->pause();
  tap();
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(TouchDispatch, BackKeyGoesToKeypadLayersNewestFirst) {
  Recorder* a = add("a", 0, false, false);
  Recorder* b = add("b", 0, false, false);
  a->setKeypadEnabled(true);
  b->setKeypadEnabled(true);
  // Both layers have the same touch priority, and b, which enabled its keypad last, hears the key
  // first. Neither stops it from going on to the other.
  Director::getInstance()->getKeypadDispatcher()->dispatchBack();
  EXPECT_EQ(log_, (std::vector<std::string>{"b:back", "a:back"}));
}

TEST(Director, DesignResolutionMapsWindowPixels) {
  Director* d = Director::getInstance();
  d->setFrameSize(Size(480, 720));
  d->setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
  const Vec2 topLeft = d->convertToGL(Vec2(0, 0));
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 960);
  // Both axes scale by 4/3 (640/480 and 960/720), and y is flipped: x is 240 · 4/3 = 320, and y is
  // 960 - 540 · 4/3 = 240.
  const Vec2 p = d->convertToGL(Vec2(240, 540));
  EXPECT_FLOAT_EQ(p.x, 320);
  EXPECT_FLOAT_EQ(p.y, 240);
  const Vec2 back = d->convertToUI(p);
  EXPECT_FLOAT_EQ(back.x, 240);
  EXPECT_FLOAT_EQ(back.y, 540);
  Director::destroyInstance();
}

TEST(Director, ReplaceSceneTakesEffectNextFrameAndFreesTheOldScene) {
  Director* d = Director::getInstance();
  const long live = Ref::liveCount();
  Scene* a = Scene::create();
  d->runWithScene(a);
  EXPECT_EQ(d->getRunningScene(), a);
  Scene* b = Scene::create();
  // The swap waits for the next frame, so code running inside the old scene does not lose it at
  // once. After that frame a is gone and b accounts for the one extra live object.
  d->replaceScene(b);
  EXPECT_EQ(d->getRunningScene(), a);
  d->advance(1.0 / 60);
  EXPECT_EQ(d->getRunningScene(), b);
  EXPECT_EQ(Ref::liveCount(), live + 1);  // only b is left
  // The later of two requests within a frame wins.
  Scene* c = Scene::create();
  Scene* e = Scene::create();
  d->replaceScene(c);
  d->replaceScene(e);
  d->advance(1.0 / 60);
  EXPECT_EQ(d->getRunningScene(), e);
  // The count is the same as before, so c, replaced as a request before it ever ran, was freed
  // together with b.
  EXPECT_EQ(Ref::liveCount(), live + 1);
  Director::destroyInstance();
  EXPECT_EQ(Ref::liveCount(), live);
}

TEST(Director, AdvanceRunsWholeFramesOfTheInterval) {
  Director* d = Director::getInstance();
  d->advance(1.0);
  EXPECT_EQ(d->getFrameCount(), 60u);
  EXPECT_NEAR(d->getTotalTime(), 1.0, 1e-9);
  d->setAnimationInterval(1.0 / 30);
  d->advance(1.0);
  // One second at 1/30 adds 30 frames to the 60 already counted; changing the interval does not
  // reset the counter.
  EXPECT_EQ(d->getFrameCount(), 90u);
  Director::destroyInstance();
}
