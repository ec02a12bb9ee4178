// Actions on the director's virtual clock: a scene runs, a node in it runs the
// action, and the test advances whole 1/60 s frames (or one frame of a chosen
// length) and looks at the node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/BezierBy.h"
#include "engine/BezierTo.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/CallFuncND.h"
#include "engine/CatmullRomBy.h"
#include "engine/CatmullRomTo.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/JumpBy.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/TintBy.h"
#include "engine/TintTo.h"
#include "engine/ToggleVisibility.h"

using namespace engine;

namespace {

// The tests use this step to stop one frame short of an event. An advance of 0.5 - kFrame plays 29
// frames, and one more kFrame plays the thirtieth, in which a half-second action ends.
constexpr double kFrame = 1.0 / 60;

// Gives each test a running scene with one empty node in it, and checks afterwards that every
// counted object was released. A test may therefore leave nodes or unfinished actions behind,
// because TearDown tears down the director and what it holds before it counts. A reference a test
// holds itself must be gone by the end of the test body.
class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count is read before the scene and the node exist. Read after them, it would include
    // both, and the check in TearDown would fail once they had been freed.
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  void TearDown() override {
    // The director must go before the comparison, since the running scene, its nodes and their
    // actions stay alive as long as it does.
    Director::destroyInstance();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }

  static Director* director() { return Director::getInstance(); }
  static void advance(double seconds) { director()->advance(seconds); }
  static void frame(double dt) { director()->drawFrame(dt); }
  static double now() { return director()->getTotalTime(); }

  // The caller gets a plain pointer while the scene keeps the node alive, so the pointer is good
  // until the node leaves the scene. That is why the tests call removeFromParent as their last use
  // of a node.
  Node* addNode(Vec2 at = Vec2()) {
    Node* n = Node::create();
    n->setPosition(at);
    scene_->addChild(n);
    return n;
  }

  long live_ = 0;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

// A macro rather than a function, so that a failure names the line of the test that used it. The
// position is copied into v_ once, so the expression passed in runs a single time, and the
// do-while makes the whole a single statement.
#define EXPECT_VEC_NEAR(actual, ex, ey, tol) \
  do {                                       \
    const Vec2 v_ = (actual);                \
    EXPECT_NEAR(v_.x, (ex), (tol)) << "x";   \
    EXPECT_NEAR(v_.y, (ey), (tol)) << "y";   \
  } while (0)

// ------------------------------------------------------------------ sequence

TEST_F(Actions, SequenceOfMovesEndsWhereAndWhenItShould) {
  // A negative time stands for "not called yet", since the virtual clock does not go below zero.
  // The check after the first 0.25 s relies on this.
  double calledAt = -1;
  std::uint64_t calledInFrame = 0;
  Vec2 positionInCall;
  node_->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([&] {
                                      calledAt = now();
                                      calledInFrame = director()->getFrameCount();
                                      positionInCall = node_->getPosition();
                                    }),
                                    MoveTo::create(1.0f, Vec2(100, 200))));
  advance(0.25);
  EXPECT_VEC_NEAR(node_->getPosition(), 50, 0, 1e-3);
  EXPECT_LT(calledAt, 0);
  advance(0.25);
  // The call-back fires in the frame the first move ends, with that move complete.
  EXPECT_EQ(calledInFrame, 30u);
  EXPECT_NEAR(calledAt, 0.5, 1e-9);
  // Exact equality is meant here: a finished move must put the node on its target itself, not on a
  // sum of rounded steps. Positions in the middle of a move are compared with a tolerance instead.
  EXPECT_EQ(positionInCall, Vec2(100, 0));
  // The frame's float rounding past 0.5 s already went to the second move.
  EXPECT_VEC_NEAR(node_->getPosition(), 100, 0, 1e-3);
  advance(0.5);
  EXPECT_VEC_NEAR(node_->getPosition(), 100, 100, 1e-3);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
  advance(0.5);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 200));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// Each case spends the same one-second sequence in differently cut frames. With 0.75 s, the first
// move uses 0.5 s and the remaining 0.25 s takes the second move halfway, to y = 50. Three frames
// of 0.3 s make 0.9 s, which leaves 0.4 of the second 0.5 s and gives y = 80.
TEST_F(Actions, LeftoverTimeOfAFrameGoesToTheNextAction) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    Vec2 expected;
    int calls;
  };
  // MoveBy(0.5, +100 x), call, MoveBy(0.5, +100 y), call.
  const Case cases[] = {
      {"one frame into the second move", {0.75}, Vec2(100, 50), 1},
      {"frame ends exactly on the boundary", {0.5}, Vec2(100, 0), 1},
      {"one long frame completes everything", {5.0}, Vec2(100, 100), 2},
      {"uneven frames", {0.3, 0.3, 0.3}, Vec2(100, 80), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    int calls = 0;
    n->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([&] { ++calls; }),
                          MoveBy::create(0.5f, Vec2(0, 100)), CallFunc::create([&] { ++calls; })}));
    for (double dt : c.frames) frame(dt);
    EXPECT_VEC_NEAR(n->getPosition(), c.expected.x, c.expected.y, 1e-3);
    EXPECT_EQ(calls, c.calls);
    // In three of the cases the sequence is still unfinished here, and its call-backs refer to
    // calls, which ends with this pass of the loop. Stopping first makes sure none of them can run
    // later.
    n->stopAllActions();
    n->removeFromParent();
  }
}

TEST_F(Actions, InstantActionsAtTheStartFireInTheFirstFrame) {
  // The node starts hidden so that Show has something to change; on a visible node the check after
  // the first frame would prove nothing.
  node_->setVisible(false);
  std::vector<std::string> order;
  node_->runAction(Sequence::create(Show::create(), Place::create(Vec2(7, 8)),
                                    CallFunc::create([&] { order.push_back("call"); }),
                                    DelayTime::create(0.5f), Hide::create()));
  // runAction on its own changes nothing on the node, not even through an instant action. The
  // first step comes with the next frame.
  EXPECT_FALSE(node_->isVisible());
  frame(kFrame);
  EXPECT_TRUE(node_->isVisible());
  EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
  EXPECT_EQ(order, std::vector<std::string>{"call"});
  // The first frame already counted towards the delay, so 29 more complete its 0.5 s. Hide then
  // has to fire in the same frame in which the delay ends.
  advance(0.5 - kFrame);
  EXPECT_FALSE(node_->isVisible());
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(Actions, SequenceOfNothingOrWithANullIsNull) {
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Sequence::create({MoveBy::create(1, Vec2()), nullptr}), nullptr);
  EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
  // A failed factory inside a list makes the whole list fail instead of a hole.
  EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), MoveBy::create(-1, Vec2())), nullptr);
}

TEST_F(Actions, RepeatForeverInsideASequenceNeverEnds) {
  bool after = false;
  node_->runAction(
      Sequence::create(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                              MoveBy::create(0.5f, Vec2(-10, 0)))),
                       CallFunc::create([&] { after = true; })));
  // This is 6015 frames. The first 100 s are whole rounds that end at x = 0, and the last 0.25 s
  // is half of the outward move, so x = 5. The tolerance is wide because float rounding adds up
  // over that many frames.
  advance(100.25);
  EXPECT_FALSE(after);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
  // 100 whole rounds and a half move: the back-and-forth has not drifted.
  EXPECT_NEAR(node_->getPositionX(), 5, 1e-2);
}

TEST_F(Actions, RepeatForeverKeepsItsRhythmAcrossFrames) {
  // 0.11 s is not a whole number of frames: a round that threw away the rest of
  // its last frame would take 7 frames (0.1167 s) and drift a frame behind
  // every third round.
  std::vector<std::uint64_t> frames;
  node_->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.11f),
                       CallFunc::create([&] { frames.push_back(director()->getFrameCount()); }))));
  // A round takes 6.6 frames. Round 18 ends at 118.8, so in frame 119, and round 19 would need
  // frame 126, past the 120 frames played here. That gives 18 calls.
  advance(2.0);
  ASSERT_EQ(frames.size(), 18u);
  for (std::size_t k = 1; k <= frames.size(); ++k) {
    // The call of round k comes in the first frame at or after k * 6.6: frames 7, 14, 20 for the
    // first three. The small subtraction matters where the product is a whole number, as at k = 5,
    // where it is 33 and a rounding error upwards would make ceil return 34.
    const auto expected = static_cast<std::uint64_t>(std::ceil(k * 0.11 * 60 - 1e-3));
    EXPECT_EQ(frames[k - 1], expected) << "round " << k;
  }
}

TEST_F(Actions, ASpinFarShorterThanAFrameTurnsAsIfEveryRoundHadPlayed) {
  // Many rounds end in each frame. The plain turn plays them in one go; the
  // same turn through an ease of rate 1 (which changes nothing) plays each
  // round. Both must stand at the same angle after frames of uneven length.
  Node* eased = addNode();
  node_->runAction(RepeatForever::create(RotateBy::create(1e-4f, -10.0f)));
  eased->runAction(RepeatForever::create(EaseIn::create(RotateBy::create(1e-4f, -10.0f), 1.0f)));
  // The lengths run from half a round (0.00005 s) to 333 rounds (0.0333 s), and most do not end on
  // a round boundary, so the part of a round carried over between frames is tested as well as the
  // whole rounds.
  const double frames[] = {kFrame, kFrame, 0.0051, kFrame / 3, 0.00005, kFrame, 0.0333};
  for (double dt : frames) {
    frame(dt);
    // The comparison is exact on purpose: playing many rounds in one go must also round the way
    // that playing them one by one does. A tolerance would hide a slow drift between the two.
    EXPECT_EQ(node_->getRotation(), eased->getRotation()) << "after a frame of " << dt << " s";
  }
  // The frames add up to about 0.094 s, which is some 940 rounds or -9400 degrees. The bound
  // guards against both nodes agreeing merely because both dropped most of their rounds.
  EXPECT_LT(node_->getRotation(), -9000.0f) << "10 degrees every 0.1 ms for 0.094 s";
}

// ------------------------------------------------------------- spawn, repeat

TEST_F(Actions, SpawnEndsWithItsLongestChild) {
  bool called = false;
  node_->runAction(Spawn::create(
      MoveBy::create(0.5f, Vec2(100, 0)), RotateBy::create(1, 90),
      Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { called = true; }))));
  advance(0.25);
  EXPECT_TRUE(called);
  advance(0.25);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
  EXPECT_NEAR(node_->getRotation(), 45, 1e-3);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
  advance(0.25);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0)) << "a finished child is left alone";
  advance(0.25);
  EXPECT_EQ(node_->getRotation(), 90);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// Both children write the position of the same node, so each must add its own change to where the
// node now is. At 0.5 s the move has given 50 in x and the jump is at its peak of 50 in y, which
// from (10, 10) makes (60, 60). If each wrote from its own start, the last writer would wipe out
// the other.
TEST_F(Actions, MovesRunningTogetherAddUp) {
  node_->setPosition(10, 10);
  node_->runAction(
      Spawn::create(MoveBy::create(1, Vec2(100, 0)), JumpBy::create(1, Vec2(0, 0), 50, 1)));
  advance(0.5);
  EXPECT_VEC_NEAR(node_->getPosition(), 60, 60, 1e-3);
  advance(0.5);
  EXPECT_VEC_NEAR(node_->getPosition(), 110, 10, 1e-4);
}

TEST_F(Actions, RepeatRunsItsCountAndEndsExactly) {
  struct Case {
    float move;
    unsigned times;
  };
  // 0.3 s is not a whole number of frames, so rounds end inside frames.
  for (const Case c : {Case{0.25f, 3}, Case{0.3f, 4}, Case{0.1f, 7}}) {
    SCOPED_TRACE(testing::Message() << c.move << " x " << c.times);
    Node* n = addNode();
    int calls = 0;
    auto* r = Repeat::create(
        Sequence::create(MoveBy::create(c.move, Vec2(10, 0)), CallFunc::create([&] { ++calls; })),
        c.times);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->getDuration(), c.move * c.times);
    n->runAction(r);
    // Halfway through, the rounds so far are whole and the current one is halfway.
    const double total = double(c.move) * c.times;
    advance(total / 2);
    // advance plays whole frames, so the time really reached is the requested one rounded to a
    // frame, and the expected values must use that. For 0.1 x 7 the half is 0.35 s or 21 frames,
    // which gives x = 35 and three calls.
    const double halfTime = std::lround(total / 2 / kFrame) * kFrame;
    EXPECT_NEAR(n->getPositionX(), 10 * halfTime / c.move, 1e-3);
    // The added 1e-6 is needed for 0.3 x 4. The float 0.3 is slightly more than 0.3, so 0.6
    // divided by it comes out just under 2, and floor alone would expect one call instead of two.
    EXPECT_EQ(calls, int(std::floor(halfTime / c.move + 1e-6)));
    advance(total - halfTime);
    EXPECT_NEAR(n->getPositionX(), 10.f * c.times, 1e-4);
    EXPECT_EQ(calls, int(c.times));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // Time after the end must start no further round.
    advance(0.5);
    EXPECT_EQ(calls, int(c.times));
    n->removeFromParent();
  }
}

// In rounds of 0.3 s, the first frame of 0.45 s is 1.5 rounds, so x = 15. Another 0.6 s brings the
// total to 1.05 s or 3.5 rounds, so x = 35. The 10 s frame must stop at the fourth round and not
// run on.
TEST_F(Actions, RepeatCarriesTheRestOfALongFrameIntoTheNextRound) {
  node_->runAction(Repeat::create(MoveBy::create(0.3f, Vec2(10, 0)), 4));
  frame(0.45);
  EXPECT_NEAR(node_->getPositionX(), 15, 1e-4);
  frame(0.6);
  EXPECT_NEAR(node_->getPositionX(), 35, 1e-4);
  frame(10);
  EXPECT_NEAR(node_->getPositionX(), 40, 1e-4);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// Every factory here must answer with null rather than hand out an action that cannot run. Repeat
// and the eases need an inner action that ends, which is why one that repeats forever is refused.
// The rejected inner actions must still be freed, which TearDown checks through the object count.
TEST_F(Actions, BadArgumentsMakeNoAction) {
  MoveBy* move = MoveBy::create(1, Vec2(1, 1));
  const std::vector<std::pair<const char*, Action*>> cases = {
      {"negative duration", MoveBy::create(-1, Vec2())},
      {"NaN duration", MoveTo::create(std::nanf(""), Vec2())},
      {"zero times", Repeat::create(move, 0)},
      {"repeat of nothing", Repeat::create(nullptr, 2)},
      {"repeat of forever", Repeat::create(RepeatForever::create(move->clone()), 2)},
      {"forever of nothing", RepeatForever::create(nullptr)},
      {"ease of nothing", EaseSineInOut::create(nullptr)},
      {"ease of forever", EaseSineInOut::create(RepeatForever::create(move->clone()))},
      {"no blinks", Blink::create(1, 0)},
      {"negative jumps", JumpBy::create(1, Vec2(), 10, -1)},
      {"no spline points", CatmullRomTo::create(1, {})},
      {"empty call", CallFunc::create(nullptr)},
      {"empty call with node", CallFuncN::create(nullptr)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, nullptr) << c.first;
}

TEST_F(Actions, BadArgumentsAreLogged) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(Repeat::create(MoveBy::create(1, Vec2()), 0), nullptr);
  EXPECT_EQ(EaseIn::create(MoveBy::create(1, Vec2()), -2), nullptr);
  // The sink refers to the local lines, so it has to be taken out before the ASSERT below, which
  // can leave the test early. Otherwise a later log message would write into a vector that no
  // longer exists.
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  // The message has to name the factory that refused, so that a reader of the log can find the bad
  // call.
  EXPECT_NE(lines[0].find("Repeat"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("EaseIn"), std::string::npos) << lines[1];
}

// ------------------------------------------------------------ single actions

TEST_F(Actions, JumpHeightsAtQuarterPoints) {
  struct Case {
    const char* name;
    std::function<Action*()> make;
    Vec2 start;
    std::vector<Vec2> atQuarters;  // at t = 0.25, 0.5, 0.75, 1
  };
  // The height follows 4 * h * f * (1 - f), where f is the fraction of the current jump, plus the
  // straight line to the end. One jump at t = 0.25 gives 4 * 40 * 0.25 * 0.75 = 30. With two jumps
  // f is already 0.5 there, so y = 40 + 20 * 0.25 = 45, and at t = 0.5 the node touches the line
  // at y = 10.
  const Case cases[] = {
      {"one jump by",
       [] { return JumpBy::create(1, Vec2(100, 0), 40, 1); },
       Vec2(0, 0),
       {{25, 30}, {50, 40}, {75, 30}, {100, 0}}},
      {"two jumps by",
       [] { return JumpBy::create(1, Vec2(100, 20), 40, 2); },
       Vec2(0, 0),
       {{25, 45}, {50, 10}, {75, 55}, {100, 20}}},
      {"one jump to",
       [] { return JumpTo::create(1, Vec2(110, 10), 40, 1); },
       Vec2(10, 10),
       {{35, 40}, {60, 50}, {85, 40}, {110, 10}}},
      {"flat jump is a move",
       [] { return JumpBy::create(1, Vec2(100, 0), 40, 0); },
       Vec2(0, 0),
       {{25, 0}, {50, 0}, {75, 0}, {100, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode(c.start);
    n->runAction(c.make());
    for (const Vec2& p : c.atQuarters) {
      advance(0.25);
      EXPECT_VEC_NEAR(n->getPosition(), p.x, p.y, 1e-3);
    }
    // The loop allows a small error at the end point as well, so the landing is checked once more
    // without one.
    EXPECT_EQ(n->getPosition(), c.atQuarters.back()) << "lands exactly";
    n->removeFromParent();
  }
}

TEST_F(Actions, BezierMidpointAndEnd) {
  // c1, c2 and the end relative to (50, 50); the midpoint of a cubic is
  // (p0 + 3 c1 + 3 c2 + p3) / 8.
  BezierConfig by{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
  // These are the points of the relative curve moved by the start (50, 50), so both cases must
  // trace the same path. At the midpoint x = (50 + 150 + 450 + 150) / 8 = 100 and y = (50 + 450 +
  // 450 + 50) / 8 = 125.
  BezierConfig to{Vec2(50, 150), Vec2(150, 150), Vec2(150, 50)};
  const std::pair<const char*, std::function<Action*()>> cases[] = {
      {"by", [&] { return BezierBy::create(1, by); }},
      {"to", [&] { return BezierTo::create(1, to); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Node* n = addNode(Vec2(50, 50));
    n->runAction(c.second());
    advance(0.5);
    EXPECT_VEC_NEAR(n->getPosition(), 100, 125, 1e-3);
    advance(0.5);
    EXPECT_VEC_NEAR(n->getPosition(), 150, 50, 1e-4);
    n->removeFromParent();
  }
}

TEST_F(Actions, CatmullRomPassesThroughItsPointsAtTheirTimes) {
  const std::vector<Vec2> points = {{0, 0}, {100, 50}, {200, 0}, {300, 100}};
  const Vec2 start(10, 20);
  const std::pair<const char*, std::function<Action*()>> cases[] = {
      {"to", [&] { return CatmullRomTo::create(1.2f, points); }},
      {"by", [&] { return CatmullRomBy::create(1.2f, points); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const bool isBy = std::string(c.first) == "by";
    // The By form lays its points out from where the node stood, while the To form takes them as
    // positions and ignores the node's start. Subtracting this origin lets one set of expected
    // values serve both.
    const Vec2 origin = isBy ? start : Vec2();
    Node* n = addNode(start);
    n->runAction(c.second());
    // Halfway through the first segment (t = 1/6): tension 0.5 gives the weights
    // -1/32, 17/32, 17/32, -1/32 on (p0, p0, p1, p2).
    advance(0.2);
    // For x the weights give 17/32 * 100 - 200/32 = 46.875, and for y they give 17/32 * 50 =
    // 26.5625.
    EXPECT_VEC_NEAR(n->getPosition() - origin, 46.875f, 26.5625f, 1e-2);
    // Point i is reached at t = i / 3, every 0.4 s.
    for (std::size_t i = 1; i < points.size(); ++i) {
      // The check above has already used half of the first 0.4 s segment, so the first point is
      // 0.2 s away and the later ones 0.4 s apart.
      advance(i == 1 ? 0.2 : 0.4);
      SCOPED_TRACE(testing::Message() << "point " << i);
      EXPECT_VEC_NEAR(n->getPosition() - origin, points[i].x, points[i].y, 1e-2);
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(Actions, BlinkPatternAndRestore) {
  // Blink(1 s, 2): hidden in the first half of each blink, shown in the second.
  struct Sample {
    int frame;
    bool visible;
  };
  // Each blink lasts 30 frames, and the samples sit just before and on the switches at frames 15,
  // 30 and 45, so a switch that comes one frame early or late is caught.
  const Sample pattern[] = {{6, false},  {14, false}, {15, true}, {29, true},
                            {30, false}, {44, false}, {45, true}, {59, true}};
  for (bool visibleBefore : {true, false}) {
    SCOPED_TRACE(visibleBefore ? "visible before" : "hidden before");
    Node* n = addNode();
    n->setVisible(visibleBefore);
    n->runAction(Blink::create(1, 2));
    int at = 0;
    for (const auto& s : pattern) {
      advance((s.frame - at) * kFrame);
      at = s.frame;
      EXPECT_EQ(n->isVisible(), s.visible) << "frame " << s.frame;
    }
    advance((60 - at) * kFrame);
    // The last sample at frame 59 is visible in both runs. For the node that began hidden, the end
    // must therefore hide it again, so leaving it as the last blink had it would fail.
    EXPECT_EQ(n->isVisible(), visibleBefore);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(Actions, BlinkStoppedEarlyRestoresVisibility) {
  Action* blink = node_->runAction(Blink::create(1, 2));
  advance(0.1);
  // An ASSERT, because the restore checked below means something only if the blink has hidden the
  // node first. At 0.1 s it is in the hidden half of its first blink, which lasts 0.25 s.
  ASSERT_FALSE(node_->isVisible());
  node_->stopAction(blink);
  EXPECT_TRUE(node_->isVisible());
  // Inside a sequence, stopped with the sequence.
  node_->runAction(Sequence::create(DelayTime::create(0.1f), Blink::create(1, 2)));
  advance(0.2);
  ASSERT_FALSE(node_->isVisible());
  node_->stopAllActions();
  EXPECT_TRUE(node_->isVisible());
}

TEST_F(Actions, RotateToTurnsTheShortWay) {
  struct Case {
    float from, to, halfway;
  };
  // The halfway values show the direction taken. From 350 to 10 the turn is +20 and passes 360,
  // which counts as 0. From 0 to 270 it is -90, so halfway is -45. A start of 720 counts as 0, so
  // the way to 30 is +30.
  const Case cases[] = {{350, 10, 0},  {10, 350, 0},     {0, 270, -45},
                        {720, 30, 15}, {-170, 170, 180}, {0, 90, 45}};
  // Compares angles modulo 360, because the halfway angle may be read as 360 where the table says
  // 0, or as -180 where it says 180. fmod leaves a difference between -360 and 360, and the two
  // folds bring it within half a turn, so that 359.9999 counts as close to 0.
  auto sameAngle = [](float a, float b) {
    float d = std::fmod(a - b, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d) < 1e-3f;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Node* n = addNode();
    n->setRotation(c.from);
    n->runAction(RotateTo::create(1, c.to));
    advance(0.5);
    EXPECT_TRUE(sameAngle(n->getRotation(), c.halfway)) << n->getRotation();
    advance(0.5);
    // At the end the plain number must match, not just the direction: a node that started at 720
    // has to read 30 and not 750.
    EXPECT_EQ(n->getRotation(), c.to);
    n->removeFromParent();
  }
}

TEST_F(Actions, RotateByScaleToScaleBy) {
  node_->setRotation(30);
  node_->setScale(2);
  // A By rotation makes its full turns and is not shortened: 30 + 720 ends at 750. A By scale
  // multiplies, so from 2 the factors 3 and 0.5 end at 6 and 1. The way there is linear, hence 4
  // and 1.5 at half time.
  node_->runAction(Spawn::create(RotateBy::create(1, 720), ScaleBy::create(1, 3, 0.5f)));
  Node* other = addNode();
  other->setScaleX(0.5f);
  other->runAction(ScaleTo::create(1, 2, 4));
  advance(0.5);
  EXPECT_NEAR(node_->getRotation(), 390, 1e-3);
  EXPECT_NEAR(node_->getScaleX(), 4, 1e-5);
  EXPECT_NEAR(node_->getScaleY(), 1.5, 1e-5);
  EXPECT_NEAR(other->getScaleX(), 1.25, 1e-5);
  EXPECT_NEAR(other->getScaleY(), 2.5, 1e-5);
  advance(0.5);
  EXPECT_EQ(node_->getRotation(), 750);
  EXPECT_EQ(node_->getScaleX(), 6);
  EXPECT_EQ(node_->getScaleY(), 1);
  EXPECT_EQ(other->getScaleX(), 2);
  EXPECT_EQ(other->getScaleY(), 4);
}

TEST_F(Actions, TintAndFade) {
  struct Case {
    const char* name;
    std::function<Action*()> make;
    Color3B colorBefore;
    unsigned char opacityBefore;
    Color3B colorHalf, colorEnd;
    unsigned char opacityHalf, opacityEnd;
  };
  const Color3B white = Color3B::white();
  // Half values round up: 255 to 0 is at 127.5 halfway and reads 128, and 255 to 128 is at 191.5
  // and reads 192. In the tint by case green goes from 220 to 245 halfway, then would reach 270
  // and is held at 255.
  const Case cases[] = {
      {"tint to",
       [] { return TintTo::create(1, 0, 128, 255); },
       white,
       255,
       {128, 192, 255},
       {0, 128, 255},
       255,
       255},
      {"tint by, clamped",
       [] { return TintBy::create(1, -100, 50, 0); },
       {200, 220, 10},
       255,
       {150, 245, 10},
       {100, 255, 10},
       255,
       255},
      {"fade out", [] { return FadeOut::create(1); }, white, 255, white, white, 128, 0},
      {"fade in", [] { return FadeIn::create(1); }, white, 0, white, white, 128, 255},
      {"fade to, from its start", [] { return FadeTo::create(1, 100); }, white, 200, white, white,
       150, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    n->setColor(c.colorBefore);
    n->setOpacity(c.opacityBefore);
    n->runAction(c.make());
    advance(0.5);
    EXPECT_EQ(n->getColor(), c.colorHalf);
    EXPECT_EQ(n->getOpacity(), c.opacityHalf);
    advance(0.5);
    EXPECT_EQ(n->getColor(), c.colorEnd);
    EXPECT_EQ(n->getOpacity(), c.opacityEnd);
    n->removeFromParent();
  }
}

// An odd number of toggles hides the node and the second brings it back. The data pointer must
// reach the call-back unchanged, together with the node that runs the action.
TEST_F(Actions, ToggleVisibilityAndCallFuncND) {
  int data = 42;
  Node* seen = nullptr;
  void* seenData = nullptr;
  node_->runAction(Sequence::create(ToggleVisibility::create(), DelayTime::create(0.1f),
                                    ToggleVisibility::create(),
                                    CallFuncND::create(
                                        [&](Node* n, void* d) {
                                          seen = n;
                                          seenData = d;
                                        },
                                        &data)));
  frame(kFrame);
  EXPECT_FALSE(node_->isVisible());
  advance(0.1);
  EXPECT_TRUE(node_->isVisible());
  EXPECT_EQ(seen, node_);
  EXPECT_EQ(seenData, &data);
}

// ------------------------------------------------------------------ lifetime

TEST_F(Actions, RemoveSelfRemovesAndFreesTheNode) {
  // The scene and node_ are already counted here, so coming back to this number means that
  // everything added below is gone.
  const long before = Ref::liveCount();
  Node* n = addNode();
  n->addChild(Node::create());
  n->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
  // A second, endless action on the same node: it must not keep the node alive or go on running
  // once the other action has removed it.
  n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  advance(0.5 - kFrame);
  EXPECT_EQ(n->getParent(), scene_);
  // The thirtieth frame ends the delay and removes the node from within its own action. After this
  // n points to a freed object, so the checks that follow look at the scene and the count instead.
  advance(kFrame);
  EXPECT_EQ(scene_->getChildrenCount(), 1u) << "only node_ is left";
  EXPECT_EQ(Ref::liveCount(), before) << "node, child and actions freed";
}

TEST_F(Actions, RemoveSelfWithoutCleanupKeepsTheNodeForItsOwner) {
  // The node loses its parent during the test, and this reference is what keeps it alive until it
  // is added again.
  RefPtr<Node> kept(addNode());
  kept->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(false)));
  advance(0.2);
  EXPECT_EQ(kept->getParent(), nullptr);
  EXPECT_EQ(kept->numberOfRunningActions(), 0u);
  // Back in a scene, it works as before.
  scene_->addChild(kept.get());
  kept->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
  advance(0.1);
  EXPECT_EQ(kept->getPosition(), Vec2(5, 0));
  kept->removeFromParent();
}

TEST_F(Actions, ActionsStartedBeforeTheNodeEntersBeginWhenItEnters) {
  // Without a parent nothing else holds the node over the frames played below, so the test keeps
  // its own reference.
  RefPtr<Node> n(Node::create());
  n->runAction(MoveBy::create(1, Vec2(60, 0)));
  advance(0.5);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  scene_->addChild(n.get());
  // Had the half second outside the scene counted, the move would now be finished at 60. It must
  // stand at 30, halfway.
  advance(0.5);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  advance(0.5);
  EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

TEST_F(Actions, PausedNodeStandsStillAndResumesWhereItWas) {
  int calls = 0;
  node_->runAction(MoveBy::create(1, Vec2(60, 0)));
  node_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
  advance(0.25);
  node_->pauseSchedulerAndActions();
  // The pause is longer than what either action has left, so an action that ignored it would be
  // finished by now.
  advance(1.0);
  EXPECT_NEAR(node_->getPositionX(), 15, 1e-3);
  EXPECT_EQ(calls, 0);
  node_->resumeSchedulerAndActions();
  advance(0.25);
  EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
  EXPECT_EQ(calls, 1);
  advance(0.5);
  EXPECT_EQ(node_->getPosition(), Vec2(60, 0));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbackThatStopsItsOwnNodeIsSafe) {
  // The call-back stops (or removes) its node from deep inside the action it is
  // part of; the enclosing actions must not touch anything afterwards.
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*(FiniteTimeAction* callback)> wrap;
  };
  const Case cases[] = {
      {"sequence",
       [](FiniteTimeAction* cb) {
         return Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), cb,
                                 MoveBy::create(0.25f, Vec2(10, 0)));
       }},
      {"forever sequence",
       [](FiniteTimeAction* cb) {
         return RepeatForever::create(
             Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), cb, DelayTime::create(1)));
       }},
      {"repeat in spawn",
       [](FiniteTimeAction* cb) {
         return Spawn::create(
             Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), cb), 3),
             RotateBy::create(2, 90));
       }},
      {"eased sequence",
       [](FiniteTimeAction* cb) {
         return EaseSineInOut::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), cb,
                                                       MoveBy::create(0.25f, Vec2(10, 0))));
       }},
  };
  // The four wraps are timed so that the call-back comes at 0.25 s in each. For the eased one this
  // holds because sine in-out passes its middle at half of its 0.5 s, just where the inner
  // sequence makes the call.
  for (bool remove : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (remove ? ", removing" : ", stopping"));
      const long before = Ref::liveCount();
      Node* n = addNode();
      int calls = 0;
      n->runAction(c.wrap(CallFuncN::create([&calls, remove](Node* self) {
        // The count goes up before the stop, so the closure reads none of its captures after its
        // own action has been told to go.
        ++calls;
        if (remove)
          self->removeFromParent(true);
        else
          self->stopAllActions();
      })));
      // A second action on the node, which the stop must end too; the count of zero below includes
      // it.
      n->runAction(FadeOut::create(2));
      advance(0.25);
      EXPECT_EQ(calls, 1);
      // When the call-back removed the node, nothing holds it any longer, so n may be used in this
      // branch alone.
      if (!remove) {
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        // The node must rest exactly where the first move ended: whatever time the frame had left
        // must not start the move after the call-back.
        EXPECT_EQ(n->getPosition(), Vec2(10, 0));
        advance(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(n->getPosition(), Vec2(10, 0));
        n->removeFromParent();
      }
      advance(kFrame);
      EXPECT_EQ(Ref::liveCount(), before);
    }
  }
}

TEST_F(Actions, StoppingAnActionStopsItsRunningChildren) {
  // A blink restores visibility when stopped: the cleanest witness that the
  // stop reached the child, however deep.
  struct Case {
    const char* name;
    std::function<Action*()> make;
  };
  const Case cases[] = {
      {"repeat of sequence",
       [] {
         return Repeat::create(Sequence::create(DelayTime::create(0.1f), Blink::create(1, 2)), 2);
       }},
      {"spawn", [] { return Spawn::create(DelayTime::create(2), Blink::create(1, 2)); }},
      {"forever", [] { return RepeatForever::create(Blink::create(1, 2)); }},
      {"eased", [] { return EaseSineInOut::create(Blink::create(1, 2)); }},
      {"sequence in spawn",
       [] {
         return Spawn::create(MoveBy::create(2, Vec2(1, 1)),
                              Sequence::create(DelayTime::create(0.05f), Blink::create(1, 2)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    Action* a = n->runAction(c.make());
    // At 0.2 s each blink is still in its first hidden quarter second. The delayed ones have
    // played 0.1 or 0.15 s, and the eased one stands near 0.1 s because sine in-out starts slowly.
    advance(0.2);
    ASSERT_FALSE(n->isVisible());
    n->stopAction(a);
    EXPECT_TRUE(n->isVisible());
    n->removeFromParent();
  }
}

TEST_F(Actions, ClonesRunIndependently) {
  // Each original runs on one node for a while, then its clone starts on another
  // node from the same place: a clone sharing any child with the original would
  // show as one node following the other's state.
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
  };
  const Case cases[] = {
      {"sequence",
       [] {
         return Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)),
                                 JumpBy::create(0.5f, Vec2(0, 50), 20, 2));
       }},
      {"spawn",
       [] { return Spawn::create(MoveTo::create(0.7f, Vec2(100, 100)), RotateBy::create(1, 90)); }},
      {"repeat", [] { return Repeat::create(MoveBy::create(0.3f, Vec2(10, 5)), 3); }},
      {"forever",
       [] {
         return RepeatForever::create(Sequence::create(MoveBy::create(0.3f, Vec2(10, 0)),
                                                       MoveBy::create(0.3f, Vec2(0, 10))));
       }},
      {"eased", [] { return EaseBackOut::create(MoveBy::create(1, Vec2(100, 0))); }},
      {"paths",
       [] {
         return Sequence::create(BezierBy::create(0.4f, {{0, 50}, {50, 50}, {50, 0}}),
                                 CatmullRomBy::create(0.4f, {{0, 0}, {20, 20}, {40, 0}}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* a = addNode(Vec2(5, 5));
    Node* b = addNode(Vec2(5, 5));
    FiniteTimeAction* original = c.make();
    a->runAction(original);
    advance(0.35);
    // The clone is taken while the original is under way, and in the repeat and forever cases
    // already past its first 0.3 s move. It must begin from the start and carry over none of that
    // progress.
    b->runAction(original->clone());
    advance(0.35);
    // Both positions are saved now, because a and b go on moving while the third node plays its
    // 0.35 s.
    const Vec2 aAt = a->getPosition(), bAt = b->getPosition();
    // b is 0.35 s behind a: run a copy for 0.35 s on a third node to compare.
    Node* check = addNode(Vec2(5, 5));
    check->runAction(c.make());
    advance(0.35);
    EXPECT_VEC_NEAR(bAt, check->getPosition().x, check->getPosition().y, 1e-3);
    EXPECT_NE(aAt, bAt);
    for (Node* n : {a, b, check}) n->removeFromParent();
  }
}

TEST_F(Actions, ReversedActionsComeBack) {
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
  };
  const Case cases[] = {
      {"move by", [] { return MoveBy::create(0.5f, Vec2(30, -20)); }},
      {"jump by", [] { return JumpBy::create(0.5f, Vec2(30, 10), 20, 3); }},
      {"bezier by",
       [] {
         return BezierBy::create(0.5f, {{0, 40}, {30, 60}, {50, 10}});
       }},
      {"catmull-rom by",
       [] {
         return CatmullRomBy::create(0.5f, {{0, 0}, {20, 30}, {50, 10}});
       }},
      {"rotate, scale, tint",
       [] {
         return Spawn::create(RotateBy::create(0.5f, 100), ScaleBy::create(0.3f, 2, 4),
                              TintBy::create(0.2f, -50, -60, -70));
       }},
      {"sequence of eased moves",
       [] {
         return Sequence::create(EaseSineInOut::create(MoveBy::create(0.2f, Vec2(10, 0))),
                                 EaseBackOut::create(MoveBy::create(0.3f, Vec2(0, 10))),
                                 DelayTime::create(0.1f), MoveBy::create(0.1f, Vec2(5, 5)));
       }},
      {"repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(3, 4)), 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode(Vec2(40, 40));
    // The tint takes away 50, 60 and 70, which from 200 stays well inside the byte range. No
    // channel is clamped, so the way back can restore the exact colour.
    n->setColor(Color3B(200, 200, 200));
    FiniteTimeAction* a = c.make();
    FiniteTimeAction* back = a->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), a->getDuration());
    // The reverse is made before a has run, so it cannot depend on anything a learns at its start.
    // The sequence plays both in a row, and the second half must undo the first.
    n->runAction(Sequence::create(a, back));
    advance(a->getDuration());
    // The spawn case turns, scales and tints without moving, so the rotation stands in as proof
    // that something happened. For the others the position does.
    EXPECT_FALSE(n->getPosition() == Vec2(40, 40) && n->getRotation() == 0) << "it moved";
    // The extra 0.1 s covers the rounding of durations that are sums of floats, so that the last
    // frame is not missed.
    advance(a->getDuration() + 0.1);
    EXPECT_VEC_NEAR(n->getPosition(), 40, 40, 1e-3);
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);
    EXPECT_NEAR(n->getScaleX(), 1, 1e-5);
    EXPECT_NEAR(n->getScaleY(), 1, 1e-5);
    EXPECT_EQ(n->getColor(), Color3B(200, 200, 200));
    n->removeFromParent();
  }
  EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr) << "a To has no natural reverse";
}

TEST_F(Actions, EasedSequenceFiresItsCallbackWhenEasedTimePassesIt) {
  // Sine in-out reaches t' = 0.5 at t = 0.5: the call between the two halves
  // fires at 0.5 s; the eased position at 0.25 s is (1 - cos(pi/4)) / 2 of the way.
  double calledAt = -1;
  node_->runAction(EaseSineInOut::create(Sequence::create(
      MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([&] { calledAt = now(); }),
      MoveBy::create(0.5f, Vec2(100, 0)))));
  advance(0.25);
  // The factor 0.1464466 of a path 200 long is about 29.3, still inside the first move, so the
  // call-back has not fired yet.
  EXPECT_NEAR(node_->getPositionX(), 200 * 0.1464466f, 1e-2);
  advance(0.25);
  EXPECT_NEAR(calledAt, 0.5, 1e-9);
  advance(0.5);
  EXPECT_EQ(node_->getPosition(), Vec2(200, 0));
}

TEST_F(Actions, OvershootingEaseOverASequenceSwingsPastTheEndAndSettles) {
  node_->runAction(EaseBackOut::create(
      Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), MoveBy::create(0.5f, Vec2(50, 0)))));
  advance(0.5);
  // Back out at 0.5 is 1.0877: the last move is driven past its end.
  EXPECT_NEAR(node_->getPositionX(), 100 * 1.0876975f, 1e-2);
  advance(0.5);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
}

TEST_F(Actions, ZeroDurationActionsFinishInTheirFirstFrame) {
  // A duration of 0 must not be divided by; each action goes straight to its end, and all three
  // share one frame. The order shows in the result: the other way round, the two moves would leave
  // the node at (13, 4).
  node_->runAction(Sequence::create(MoveBy::create(0, Vec2(10, 0)), MoveTo::create(0, Vec2(3, 4)),
                                    FadeTo::create(0, 7)));
  frame(kFrame);
  EXPECT_EQ(node_->getPosition(), Vec2(3, 4));
  EXPECT_EQ(node_->getOpacity(), 7);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

}  // namespace

TEST(FadeToByte, RoundsHalfAwayFromZeroAtEveryHalfAndItsNeighbours) {
  for (int k = 0; k < 255; ++k) {
    // Every value k + 0.5 in this range is exact in a float, so its two neighbours are the closest
    // inputs on either side of the rounding step. One step below 7.5 must give 7, while 7.5 and
    // one step above it must give 8.
    const float half = k + 0.5f;
    EXPECT_EQ(engine::FadeTo::toByte(half), k + 1) << half;
    EXPECT_EQ(engine::FadeTo::toByte(std::nextafter(half, 0.f)), k) << half;
    EXPECT_EQ(engine::FadeTo::toByte(std::nextafter(half, 256.f)), k + 1) << half;
  }
  // Adding 0.5 and cutting off the fraction fails here, because the float sum of 0.49999997 and
  // 0.5 rounds to 1.
  EXPECT_EQ(engine::FadeTo::toByte(0.49999997f), 0) << "the float just below one half";
  EXPECT_EQ(engine::FadeTo::toByte(-3.f), 0);
  // Converting NaN or a number outside the range to a byte is undefined in C++, so such input has
  // to be caught before the cast. NaN gives 0, and values that are too large give 255.
  EXPECT_EQ(engine::FadeTo::toByte(std::nanf("")), 0);
  EXPECT_EQ(engine::FadeTo::toByte(254.9f), 255);
  EXPECT_EQ(engine::FadeTo::toByte(1e9f), 255);
}

// ------------------------------------------------------------------- clocks

// A clock of the action manager reads, at the start of an action, the time
// from which the action's end is reached: an action of d seconds ends in the
// first frame where the clock has moved d on, whether it was started by a
// timer (first step in the same frame), by a call-back (first step in the
// next frame) or between frames.
TEST_F(Actions, AClockTimesTheEndOfAnActionWhereverTheActionStarted) {
  enum class From { Timer, CallBack, BetweenFrames };
  // One action with the frame of its end measured in two ways. The value -1 means "not yet" in all
  // three fields, and the checks at the end rely on it.
  struct Flight {
    From from;
    float seconds;
    double startedAt = -1;
    int arrivedFrame = -1;  // by the clock
    int endedFrame = -1;    // by the action's call-back
  };
  // All 15 flights are added before the first launch. The call-backs keep references to the
  // elements, and growing the vector later would leave those dangling.
  std::vector<Flight> flights;
  for (From from : {From::Timer, From::CallBack, From::BetweenFrames})
    for (float seconds : {0.25f, 0.61f, 1.0f / 3, 1.0f, 2.5f}) flights.push_back({from, seconds});

  double clock = 0;
  int frames = 0;
  ActionManager* actions = director()->getActionManager();
  actions->addClock(this, [&](float dt) {
    clock += dt;
    ++frames;
    // An arrival is noted once, in the first frame that has moved the clock far enough. The 1e-6
    // makes up for rounding: the 15 steps of a 0.25 s flight can add up to slightly less than
    // 0.25, which would put the arrival a frame late.
    for (Flight& f : flights)
      if (f.startedAt >= 0 && f.arrivedFrame < 0 && clock - f.startedAt + 1e-6 >= f.seconds)
        f.arrivedFrame = frames;
  });
  auto launch = [&](Flight& f) {
    // The reading fits each kind of start. A timer runs before the clock has taken this frame's
    // step, and its action gets that step too. A call-back runs after the clock's step, and its
    // action first moves in the next frame.
    f.startedAt = clock;
    addNode()->runAction(Sequence::create(
        MoveTo::create(f.seconds, Vec2(100, 0)),
        CallFunc::create([&f, &frames] { f.endedFrame = frames; })));
  };

  // Shifts the starts away from time zero, so a flight that measured from the beginning of the
  // test instead of from its own start would show.
  advance(0.1);
  node_->scheduleOnce(
      "timer",
      [&](float) {
        for (Flight& f : flights)
          if (f.from == From::Timer) launch(f);
      },
      0.05f);
  node_->runAction(Sequence::create(DelayTime::create(0.03f), CallFunc::create([&] {
                                      for (Flight& f : flights)
                                        if (f.from == From::CallBack) launch(f);
                                    })));
  // Long enough for both the 0.05 s timer and the 0.03 s delay to launch their flights before the
  // last group starts between frames.
  advance(0.2);
  for (Flight& f : flights)
    if (f.from == From::BetweenFrames) launch(f);
  advance(3.0);
  // The clock's function refers to locals of this test, so it is taken out before they go out of
  // scope.
  actions->removeClock(this);

  for (const Flight& f : flights) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(f.from) << ", " << f.seconds << " s");
    ASSERT_GE(f.startedAt, 0);
    // Without this check, a flight that never ended and was never seen to arrive would pass the
    // next comparison, as -1 equals -1.
    EXPECT_GT(f.endedFrame, 0);
    EXPECT_EQ(f.arrivedFrame, f.endedFrame);
  }
}

TEST_F(Actions, AClockRunsBeforeAnyActionAndWhatItStartsWaitsForTheNextFrame) {
  ActionManager* actions = director()->getActionManager();
  std::vector<std::string> order;
  // A round with no length must still take up its frame: the expected list has a single "action"
  // per frame. Without such a limit an endless repeat of it would never leave the first frame.
  node_->runAction(RepeatForever::create(Sequence::create(
      DelayTime::create(0.0f), CallFunc::create([&order] { order.push_back("action"); }))));
  int calls = 0;
  actions->addClock(this, [&](float) {
    order.push_back("clock");
    if (++calls == 1) {
      addNode()->runAction(CallFunc::create([&order] { order.push_back("started by the clock"); }));
    }
    if (calls == 2) actions->removeClock(this);  // from inside, while the walk is under way
  });
  frame(kFrame);
  frame(kFrame);
  frame(kFrame);
  // Frame 1 gives the clock and the action; what the clock started has to wait. Frame 2 gives the
  // clock, which takes itself out, then the action and the newcomer, which runs after the older
  // action. In frame 3 the action is left alone.
  const std::vector<std::string> expected = {"clock", "action", "clock", "action",
                                             "started by the clock", "action"};
  EXPECT_EQ(order, expected);
  // The endless action still writes to the local order, so it is stopped before that vector goes
  // away.
  node_->stopAllActions();
}
