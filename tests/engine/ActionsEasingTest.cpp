// Easing curves at their key points, with the expected values worked out by hand
// from the formulas; then the Ease* actions, checked to drive their inner action
// with the same values on the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/Easing.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Checks each easing curve twice: as a plain function against values worked out by hand, and as an
// action that moves a node on the director's clock. One table feeds both, so a row ties a function
// to the factory of its action and to the values the two must share. Further tests cover what
// single points cannot show, such as mirror symmetry, overshoot and reversal. The fixture counts
// live Ref objects around each test, so anything still held after the director is destroyed fails
// it.
struct Curve {
  const char* name;
  // A std::function takes plain functions as well as the lambdas that fix a rate or leave a
  // further parameter at its default.
  std::function<float(float)> fn;
  // Wraps the given inner action in the ease that belongs to fn.
  std::function<ActionInterval*(ActionInterval*)> wrap;
  // At t = 0, 0.25, 0.5, 1.
  float at0, atQuarter, atHalf, at1;
};

// s = 1.70158 for back in and out, s' = 1.70158 * 1.525 = 2.5949095 for in-out.
const std::vector<Curve>& curves() {
  // Built on the first call and then shared, so the returned reference stays good for the tests
  // that loop over it.
  static const std::vector<Curve> table = {
      // 2^(10(t-1)): 2^-7.5, 2^-5.
      {"exponential in", easeExponentialIn,
       [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0, 0.0055243f, 0.03125f, 1},
      // 1 - 2^(-10t): 1 - 2^-2.5, 1 - 2^-5.
      {"exponential out", easeExponentialOut,
       [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0, 0.8232233f, 0.96875f, 1},
      // Half of in at 0.5: 2^-5 / 2.
      {"exponential in-out", easeExponentialInOut,
       [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0, 0.015625f, 0.5f, 1},
      // 1 - cos(pi/8), 1 - cos(pi/4).
      {"sine in", easeSineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }, 0,
       0.0761205f, 0.2928932f, 1},
      {"sine out", easeSineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }, 0,
       0.3826834f, 0.7071068f, 1},
      // (1 - cos(pi/4)) / 2.
      {"sine in-out", easeSineInOut, [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0,
       0.1464466f, 0.5f, 1},
      // t^2((s+1)t - s): 0.0625 * (0.675395 - 1.70158), 0.25 * (1.35079 - 1.70158).
      {"back in", [](float t) { return easeBackIn(t); },
       [](ActionInterval* a) { return EaseBackIn::create(a); }, 0, -0.0641366f, -0.0876975f, 1},
      // 1 + (t-1)^2((s+1)(t-1) + s): 1 + 0.5625 * -0.324605, 1 + 0.25 * 0.35079.
      {"back out", [](float t) { return easeBackOut(t); },
       [](ActionInterval* a) { return EaseBackOut::create(a); }, 0, 0.8174097f, 1.0876975f, 1},
      // Half of in with s' at 0.5: 0.125 * (1.7974548 - 2.5949095).
      {"back in-out", easeBackInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0,
       -0.0996818f, 0.5f, 1},
      // 7.5625 * 0.0625; 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75.
      {"bounce out", easeBounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0,
       0.47265625f, 0.765625f, 1},
      // 1 - out(0.75) = 1 - (7.5625 * (0.75 - 2.25/2.75)^2 + 0.9375); 1 - out(0.5).
      {"bounce in", easeBounceIn, [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0,
       0.02734375f, 0.234375f, 1},
      // Half of in at 0.5.
      {"bounce in-out", easeBounceInOut,
       [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0, 0.1171875f, 0.5f, 1},
      {"in, rate 2", [](float t) { return easeIn(t, 2); },
       [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0, 0.0625f, 0.25f, 1},
      {"in, rate 3", [](float t) { return easeIn(t, 3); },
       [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0, 0.015625f, 0.125f, 1},
      {"out, rate 2", [](float t) { return easeOut(t, 2); },
       [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0, 0.5f, 0.7071068f, 1},
      // 0.5 * (2t)^2 on the first half.
      {"in-out, rate 2", [](float t) { return easeInOut(t, 2); },
       [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0, 0.125f, 0.5f, 1},
  };
  return table;
}

class Easing : public ::testing::Test {
 protected:
  void SetUp() override { live_ = Ref::liveCount(); }
  void TearDown() override {
    // The director goes first because it holds the running scene, and through it the nodes and
    // their actions; counting earlier would report them all as leaks.
    Director::destroyInstance();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  long live_ = 0;
};

TEST_F(Easing, CurvesAtKeyPoints) {
  for (const auto& c : curves()) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0), c.at0, 1e-6);
    // The inner points get twice the tolerance of the ends, as their expected values are
    // themselves rounded to about seven decimals.
    EXPECT_NEAR(c.fn(0.25f), c.atQuarter, 2e-6);
    EXPECT_NEAR(c.fn(0.5f), c.atHalf, 2e-6);
    EXPECT_NEAR(c.fn(1), c.at1, 1e-6);
  }
}

TEST_F(Easing, EndsAreExact) {
  // The action lands on its target only if the curve gives exactly 1 at the end.
  for (const auto& c : curves()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fn(1), 1.f);
    // The bare formula of a curve need not give this: 2^(10(t-1)) at t = 0 is 2^-10, about
    // 0.00098, so exponential in has to treat its start apart.
    EXPECT_EQ(c.fn(0), 0.f);
  }
}

TEST_F(Easing, BounceMeetsTheGroundAtItsBreakPoints) {
  // Two arcs meet at the first of these points: 7.5625 is 2.75^2, so 7.5625 * (1/2.75)^2 is 1, and
  // the next arc starts from the same height.
  for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) EXPECT_NEAR(easeBounceOut(t), 1, 1e-6) << t;
  // Between the bounces it rises: halfway between the first two break points
  // it stands at 0.75.
  EXPECT_NEAR(easeBounceOut(1.5f / 2.75f), 0.75f, 1e-6);
}

TEST_F(Easing, InOutFormsAreSymmetricAboutTheMiddle) {
  // Mirror symmetry about (0.5, 0.5): f(1 - t) = 1 - f(t).
  const std::vector<std::pair<const char*, float (*)(float)>> inOut = {
      {"exponential", easeExponentialInOut},
      {"sine", easeSineInOut},
      {"back", easeBackInOut},
      {"bounce", easeBounceInOut},
      {"rate 2.5", [](float t) { return easeInOut(t, 2.5f); }}};
  // Times below 0.5 are enough, since each check also reads the curve at 1 - t in the other half.
  for (const auto& f : inOut)
    for (float t : {0.1f, 0.2f, 0.3f, 0.4f, 0.45f})
      EXPECT_NEAR(f.second(1 - t), 1 - f.second(t), 2e-6) << f.first << " at " << t;
  // Back in-out swings below 0 and above 1, by the same amount.
  EXPECT_LT(easeBackInOut(0.15f), 0);
  // By hand with s' = 2.5949095: at 0.15 the curve is 0.5 * 0.09 * (3.5949095 * 0.3 - 2.5949095),
  // about -0.068, so its mirror point 0.85 stands at about 1.068.
  EXPECT_GT(easeBackInOut(0.85f), 1);
}

TEST_F(Easing, EaseActionsDriveTheirInnerActionAlongTheCurve) {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  for (const auto& c : curves()) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    scene->addChild(n);
    // A distance of 1000 over 1 s makes the position read as the curve's value times 1000; the
    // tolerance of 5e-3 below is then 5e-6 on the curve.
    ActionInterval* eased = c.wrap(MoveBy::create(1, Vec2(1000, 0)));
    ASSERT_NE(eased, nullptr);
    EXPECT_FLOAT_EQ(eased->getDuration(), 1);
    n->runAction(eased);
    Director::getInstance()->advance(0.25);
    EXPECT_NEAR(n->getPositionX(), 1000 * c.atQuarter, 5e-3);
    Director::getInstance()->advance(0.25);
    EXPECT_NEAR(n->getPositionX(), 1000 * c.atHalf, 5e-3);
    Director::getInstance()->advance(0.5);
    // Compared exactly, unlike the points on the way: a curve that ended at 0.9999999 would leave
    // the node beside its target.
    EXPECT_EQ(n->getPositionX(), 1000);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(Easing, ReversedEaseIsTheMirroredCurveOnTheReversedAction) {
  // Time-reversing "in" gives "out": g(t) = 1 - f(1 - t). Exact for the
  // exponential, sine, back and bounce families.
  const std::vector<std::pair<const char*, std::function<ActionInterval*(ActionInterval*)>>> cases =
      {{"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
       {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }},
       {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
       {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ActionInterval* forward = c.second(MoveBy::create(1, Vec2(100, 0)));
    // A null from reverse() and an action that is no ease both end up as null here, so the one
    // assertion below covers both.
    auto* backward = dynamic_cast<ActionEase*>(forward->reverse());
    ASSERT_NE(backward, nullptr);
    auto* fwd = static_cast<ActionEase*>(forward);
    // The curves are asked directly, without a node or a clock. For exponential in at t = 0.2 the
    // reversed ease must give 1 - 2^-2 = 0.75, which is also what exponential out gives there, 1 -
    // 2^-2.
    for (float t : {0.f, 0.2f, 0.5f, 0.7f, 1.f})
      EXPECT_NEAR(backward->ease(t), 1 - fwd->ease(1 - t), 2e-6) << t;
    Director::getInstance()->drawFrame(0);
  }
}

}  // namespace
