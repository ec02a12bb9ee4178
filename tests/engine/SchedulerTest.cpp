// Scheduled calls on the virtual clock.
#include <gtest/gtest.h>

#include <thread>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class SchedulerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance();
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // Destroying the director lets go of the running scene. Objects still waiting in the autorelease
  // pool count as live until it is drained, so the leak check has to come last.
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  Director* director() { return Director::getInstance(); }
  double now() { return director()->getTotalTime(); }
  long live_ = 0;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

}  // namespace

using Scheduler_ = SchedulerFixture;

// With no delay the first call comes after one full interval; with a delay it comes when the delay
// ends, and intervals follow from there. For interval 1.5 and delay 0.8 that gives 0.8, 2.3 and
// 3.8, and the next, at 5.3, falls outside the 4.2 seconds run.
TEST_F(Scheduler_, IntervalDelayAndCallCount) {
  struct Case {
    float interval;
    unsigned calls;
    float delay;
    std::vector<double> expected;  // call times
  };
  const Case cases[] = {
      {1.0f, Scheduler::kForever, 0, {1, 2, 3, 4}},
      {1.0f, 2, 0, {1, 2}},
      {1.5f, Scheduler::kForever, 0.8f, {0.8, 2.3, 3.8}},
      {0.5f, 3, 2.0f, {2.0, 2.5, 3.0}},
  };
  for (const Case& c : cases) {
    std::vector<double> times;
    // The clock runs on from case to case, so call times are measured from here.
    const double start = now();
    node_->schedule(
        "tick", [&](float) { times.push_back(now() - start); }, c.interval, c.calls, c.delay);
    director()->advance(4.2);
    // The callback holds a reference to this iteration's vector and must be gone before the vector
    // is.
    node_->unschedule("tick");
    ASSERT_EQ(times.size(), c.expected.size()) << "interval " << c.interval;
    // Calls land on frame ticks, so one may be up to a frame away from its exact time.
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.expected[i], 1.0 / 60 + 1e-9) << "call " << i;
  }
}

TEST_F(Scheduler_, EveryFrameAndOnce) {
  int frames = 0, once = 0;
  // Without an interval the function runs on each tick and is handed the frame's length: 2 seconds
  // make 120 calls.
  node_->schedule("frame", [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 1.f / 60);
    ++frames;
  });
  node_->scheduleOnce(
      "once", [&](float) { ++once; }, 1.0f);
  director()->advance(2.0);
  EXPECT_EQ(frames, 120);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(node_->isScheduled("once"));
  EXPECT_TRUE(node_->isScheduled("frame"));
}

// At 1.5 seconds one call is made and half an interval has built up. The 5 paused seconds add
// nothing, and the half is kept, so another 0.5 seconds completes the second interval.
TEST_F(Scheduler_, PausedTargetStandsStillAndResumesWhereItWas) {
  int calls = 0;
  node_->schedule(
      "tick", [&](float) { ++calls; }, 1.0f);
  director()->advance(1.5);
  EXPECT_EQ(calls, 1);
  node_->pauseSchedulerAndActions();
  director()->advance(5);
  EXPECT_EQ(calls, 1);
  node_->resumeSchedulerAndActions();
  director()->advance(0.5);
  EXPECT_EQ(calls, 2);
}

TEST_F(Scheduler_, CallsOnANodeThatHasNotEnteredWaitForIt) {
  Node* n = Node::create();
  int calls = 0;
  n->schedule(
      "tick", [&](float) { ++calls; }, 0.5f);
  // The node has no parent yet, so the test holds its own reference while the clock runs.
  n->retain();
  director()->advance(2);
  EXPECT_EQ(calls, 0);
  scene_->addChild(n);
  director()->advance(1);
  // The 2 seconds before entering are not made up: 1 second at an interval of 0.5 gives 2 calls,
  // not 6.
  EXPECT_EQ(calls, 2);
  n->release();
}

TEST_F(Scheduler_, DirectorPauseStopsTimers) {
  int calls = 0;
  node_->schedule(
      "tick", [&](float) { ++calls; }, 0.5f);
  director()->pause();
  director()->advance(3);
  EXPECT_EQ(calls, 0);
  director()->resume();
  director()->advance(0.5);
  EXPECT_EQ(calls, 1);
}

// Both timers fall due at 0.5 seconds and run in the order they were scheduled. The one added
// during the tick has interval 0, yet has to wait for the next tick, so the log gains "c" one
// frame later.
TEST_F(Scheduler_, ScheduleAndUnscheduleFromInsideACall) {
  std::vector<std::string> log;
  node_->schedule(
      "a",
      [&](float) {
        log.push_back("a");
        node_->unschedule("a");
        node_->unschedule("b");  // b comes later in the same tick: must not run
        node_->schedule(
            "c", [&](float) { log.push_back("c"); }, 0);
      },
      0.5f);
  node_->schedule(
      "b", [&](float) { log.push_back("b"); }, 0.5f);
  director()->advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  director()->advance(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Scheduler_, ANodeRemovedInsideItsOwnCallIsFreedSafely) {
  Node* n = Node::create();
  scene_->addChild(n);
  // Counted with the node already in the scene, so its being freed shows as exactly one less.
  const long before = Ref::liveCount();
  int calls = 0;
  n->schedule(
      "bye",
      [&calls, n](float) {
        ++calls;
        n->removeFromParent();  // cleanup unschedules; the scheduler still holds it until the tick
                                // ends
      },
      0.25f);
  director()->advance(1);
  // One second has room for four calls at 0.25; removal in the first one cancels the rest.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Ref::liveCount(), before - 1);
}

// The function is queued from a worker but runs inside advance, on the thread that drives the
// clock. That is why a plain int is enough for the counter.
TEST_F(Scheduler_, PerformInMainThreadRunsOnTheNextTick) {
  Scheduler* s = director()->getScheduler();
  int ran = 0;
  std::thread worker([&] { s->performInMainThread([&] { ++ran; }); });
  worker.join();
  EXPECT_EQ(ran, 0);
  director()->advance(1.0 / 60);
  EXPECT_EQ(ran, 1);
}

// The new function starts with a fresh interval: the first call at 0.5 logs 1 and 11, the
// replacement logs 2 at 1.0. The lambda captures its successor by value, so that copy lives inside
// the very function being replaced.
TEST_F(Scheduler_, ACallThatReschedulesItsOwnKeyKeepsRunningSafely) {
  std::vector<int> log;
  std::function<void(float)> second = [&](float) { log.push_back(2); };
  node_->schedule(
      "k",
      [&, second](float) {
        log.push_back(1);
        node_->schedule("k", second, 0.5f);  // replaces the function that is running now
        log.push_back(11);                   // its captures must still be alive here
      },
      0.5f);
  director()->advance(1.0);
  EXPECT_EQ(log, (std::vector<int>{1, 11, 2}));
}
