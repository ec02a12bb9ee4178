// Scene transitions: when each scene enters and exits during a fade, who runs
// when, touch dispatch while it plays, and transitions cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionFade.h"

using namespace engine;

namespace {

struct Event {
  std::string what;
  double at;
};
using Events = std::vector<Event>;

// A scene that records its life with the director's clock.
class ProbeScene : public Scene {
 public:
  static ProbeScene* create(Events* events, const std::string& name, bool* freed = nullptr) {
    auto* s = new ProbeScene();
    s->events_ = events;
    s->name_ = name;
    s->freed_ = freed;
    return autoreleasedIf(s, s->init());
  }
  ~ProbeScene() override {
    if (freed_) *freed_ = true;
  }
  // Like the other overrides here, this notes the event before calling the base class, so the
  // entry comes ahead of whatever the base call sets off. The base call has to stay, since the
  // scene would otherwise miss its normal handling.
  void onEnter() override {
    note("enter");
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("didFinish");
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("exitStart");
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    Scene::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Scene::cleanup();
  }

 private:
  void note(const char* what) {
    events_->push_back({name_ + " " + what, Director::getInstance()->getTotalTime()});
  }
  Events* events_ = nullptr;
  std::string name_;
  bool* freed_ = nullptr;
};

class TapLayer : public Layer {
 public:
  static TapLayer* create() {
    auto* l = new TapLayer();
    bool ok = l->init();
    l->setTouchEnabled(true);
    return autoreleasedIf(l, ok);
  }
  bool touchBegan(Touch*) override {
    ++taps;
    return true;
  }
  int taps = 0;
};

// Gives each test a clean event log and checks that no objects are left once the director is gone
// and the pool is drained. The director is made on first use, so a test may destroy it and carry
// on with a new one.
class Transition : public ::testing::Test {
 protected:
  void SetUp() override { live_ = Ref::liveCount(); }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  Director* director() { return Director::getInstance(); }
  // Steps exactly one frame, which lets a test look at the state between frames, where a longer
  // advance() would run past it.
  void frame() { director()->drawFrame(director()->getAnimationInterval()); }
  int count(const std::string& what) const {
    int n = 0;
    for (const Event& e : events_) n += e.what == what;
    return n;
  }
  // When `what` happened, relative to t0; NAN when it did not.
  double when(const std::string& what, double t0) const {
    for (const Event& e : events_)
      if (e.what == what) return e.at - t0;
    return NAN;
  }
  long live_ = 0;
  Events events_;
};

constexpr double kFrame = 1.0 / 60;
constexpr double kTolerance = 1e-6;

TEST_F(Transition, FadeSwapsScenesAtTheHalfAndHandsOverAfterTheEnd) {
  director()->runWithScene(ProbeScene::create(&events_, "A"));
  director()->advance(0.1);
  // Drops A's own entering from the log, so that the exact list compared below starts with the
  // fade.
  events_.clear();
  const double t0 = director()->getTotalTime();
  auto* in = ProbeScene::create(&events_, "B");
  // The reference held here keeps the fade alive after the director has moved on to B, so its veil
  // can still be read at the end.
  RefPtr<TransitionFade> fade = TransitionFade::create(0.5f, in);
  director()->replaceScene(fade.get());

  double runningAt = NAN;
  int maxVeil = 0;
  // The fade takes 30 frames and the hand-over one more, so 40 frames leave room to see both.
  // Index i is the frame that ends at (i + 1)/60 s; the 30th frame, i = 29, reaches 0.5 s.
  for (int i = 0; i < 40; ++i) {
    frame();
    maxVeil = std::max<int>(maxVeil, fade->getVeilOpacity());
    if (std::isnan(runningAt) && director()->getRunningScene() == in)
      runningAt = director()->getTotalTime() - t0;
    // Touches come back with the last frame of the fade.
    if (i < 29) {
      EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents()) << "frame " << i;
    }
  }
  EXPECT_NEAR(when("A exitStart", t0), 0.25, kTolerance);
  EXPECT_NEAR(when("A exit", t0), 0.25, kTolerance);
  EXPECT_NEAR(when("A cleanup", t0), 0.25, kTolerance);
  EXPECT_NEAR(when("B enter", t0), 0.25, kTolerance);
  // The incoming scene becomes the running one a frame after the fade ends, at frame 31. Until
  // then the director reports another scene as running, although B has been entered since the
  // half.
  EXPECT_NEAR(runningAt, 0.5 + kFrame, kTolerance);
  EXPECT_NEAR(when("B didFinish", t0), 0.5 + kFrame, kTolerance);
  // The outgoing scene leaves before the incoming one enters, each exactly once.
  const std::vector<std::string> order = {"A exitStart", "A exit", "A cleanup", "B enter",
                                          "B didFinish"};
  // The sizes must match before the loop indexes both lists. Together with the loop this also
  // rules out repeated or extra events.
  ASSERT_EQ(events_.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(events_[i].what, order[i]);
  EXPECT_EQ(maxVeil, 255);
  EXPECT_EQ(fade->getVeilOpacity(), 0);
  EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(Transition, VeilRisesAndFallsWithTime) {
  director()->runWithScene(Scene::create());
  RefPtr<TransitionFade> fade = TransitionFade::create(0.5f, Scene::create(), Color3B(255, 0, 0));
  director()->replaceScene(fade.get());
  const struct {
    int frames;  // since the replacement
    int opacity;
  } samples[] = {{3, 51}, {15, 255}, {21, 153}, {30, 0}};
  int done = 0;
  for (const auto& s : samples) {
    // Samples count from the replacement while advance() takes a step, so only the difference is
    // run: 3, then 12, 6 and 9 frames.
    director()->advance((s.frames - done) * kFrame);
    done = s.frames;
    EXPECT_NEAR(fade->getVeilOpacity(), s.opacity, 1) << s.frames;
  }
}

TEST_F(Transition, OutgoingSceneIsFreedOnceItHasLeft) {
  bool freedA = false, freedFade = false;
  director()->runWithScene(ProbeScene::create(&events_, "A", &freedA));
  director()->replaceScene(
      TransitionFade::create(0.5f, ProbeScene::create(&events_, "B", &freedFade)));
  director()->advance(0.2);
  EXPECT_FALSE(freedA);
  // This brings the clock to 0.3 s, past the swap at 0.25 s. The outgoing scene is therefore freed
  // during the fade and not held until its end.
  director()->advance(0.1);
  EXPECT_TRUE(freedA);
  director()->advance(0.5);
  EXPECT_FALSE(freedFade) << "the incoming scene now runs";
}

TEST_F(Transition, TouchesWaitUntilTheFadeEnds) {
  director()->runWithScene(Scene::create());
  Scene* in = Scene::create();
  TapLayer* layer = TapLayer::create();
  in->addChild(layer);
  director()->replaceScene(TransitionFade::create(0.5f, in));
  TouchDispatcher* touches = director()->getTouchDispatcher();
  // Taps are tried after each of the first 29 frames. B has been entered since the half, so its
  // layer is already in place and only the dispatcher being switched off keeps the taps from it.
  for (int i = 0; i < 29; ++i) {
    director()->advance(kFrame);
    touches->touchBegan(Vec2(10, 10));
    touches->touchEnded(Vec2(10, 10));
  }
  EXPECT_EQ(layer->taps, 0);
  // The 30th frame completes the 0.5 s, and the next tap gets through, even before the director
  // has made the scene its running one.
  director()->advance(kFrame);
  touches->touchBegan(Vec2(10, 10));
  touches->touchEnded(Vec2(10, 10));
  EXPECT_EQ(layer->taps, 1);
}

TEST_F(Transition, FadeIntoTheFirstSceneNeedsNoOutgoingScene) {
  auto* in = ProbeScene::create(&events_, "B");
  director()->runWithScene(TransitionFade::create(0.5f, in));
  director()->advance(0.6);
  EXPECT_EQ(director()->getRunningScene(), in);
  EXPECT_EQ(count("B enter"), 1);
  EXPECT_EQ(count("B didFinish"), 1);
}

// Whatever cuts the fade short, a scene that entered must exit, and none may enter twice. The cuts
// fall on either side of the swap at 0.25 s, and the last falls at 0.5 s, between the end of the
// fade and the hand-over a frame later.
TEST_F(Transition, ACutShortTransitionLeavesEveryScenePaired) {
  const struct {
    const char* name;
    double cutAt;
    bool byReplacement;  // else the director goes away
  } cases[] = {{"replaced in the first half", 0.1, true},
               {"replaced in the second half", 0.4, true},
               {"director destroyed in the first half", 0.1, false},
               {"director destroyed in the second half", 0.4, false},
               {"replaced just after the end", 0.5, true}};
  for (const auto& c : cases) {
    events_.clear();
    director()->runWithScene(ProbeScene::create(&events_, "A"));
    director()->replaceScene(TransitionFade::create(0.5f, ProbeScene::create(&events_, "B")));
    director()->advance(c.cutAt);
    if (c.byReplacement) {
      director()->replaceScene(ProbeScene::create(&events_, "C"));
      // The replacement waits for the next frame, so some time has to pass before C can have
      // entered. Touches must be back on too, although the fade that switched them off did not
      // finish normally.
      director()->advance(0.1);
      EXPECT_EQ(count("C enter"), 1) << c.name;
      EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents()) << c.name;
    }
    // Destroying the director makes the scene still running exit, so the pairs can be counted. It
    // also gives the next case a fresh director.
    Director::destroyInstance();
    for (const char* s : {"A", "B", "C"}) {
      const std::string n(s);
      EXPECT_EQ(count(n + " enter"), count(n + " exit")) << c.name << ": " << n;
      // Zero is allowed: B does not enter when the cut comes in the first half, and C exists only
      // in the replacement cases.
      EXPECT_LE(count(n + " enter"), 1) << c.name << ": " << n;
    }
  }
}

TEST_F(Transition, NullIncomingSceneMakesNoTransition) {
  EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
}

}  // namespace
