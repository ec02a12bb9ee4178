// The eight battle figures: which class an id makes, the frames and lengths of
// their four animations, how a show falls back to the idle loop, and the
// sounds each one makes through the player's sound switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "RoleTestSupport.h"
#include "battle/HeroFigures.h"
#include "battle/TWBaseRole.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using RoleAnimation = TWBaseRole::RoleAnimation;

namespace {

// The tests fall into two sorts. Those that go through stage() have a role in the running scene,
// where its actions move with the clock; those that call TWBaseRole::create alone read only what
// is set at creation. The frame lookups below need the sheet that the base SetUp has loaded.
class Roles : public role_test::BattleStage {
 protected:
  // A role standing in the running scene, so its actions run.
  TWBaseRole* stage(int id) {
    TWBaseRole* role = TWBaseRole::create(id);
    scene_->addChild(role);
    return role;
  }
  // Frame names count from 1, so frame(7, "win", 4) asks for ui_people7_win4.png. The result is
  // the cache's own object, which lets the animation test compare frames by pointer.
  static SpriteFrame* frame(int n, const char* kind, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "ui_people%d_%s%d.png", n, kind, i);
    return SpriteFrameCache::getInstance()->spriteFrameByName(name);
  }
  // True when the overlay shows any of the frames of that animation.
  static bool shows(const TWBaseRole* role, const char* kind, int count) {
    // The loop ends at the first match, so a count above the role's own number of frames matters
    // only when none of its real frames is showing.
    for (int i = 1; i <= count; ++i)
      if (role->getOverlay()->isFrameDisplayed(frame(role->getRoleNumber(), kind, i))) return true;
    return false;
  }
};

// A typeid object lives until the program ends, so handing out a reference to it is sound. The
// caller has already folded unknown ids to 1.
const std::type_info& classOf(int n) {
  switch (n) {
    case 2:
      return typeid(TWRole2);
    case 3:
      return typeid(TWRole3);
    case 4:
      return typeid(TWRole4);
    case 5:
      return typeid(TWRole5);
    case 6:
      return typeid(TWRole6);
    case 7:
      return typeid(TWRole7);
    case 8:
      return typeid(TWRole8);
    default:
      return typeid(TWRole1);
  }
}

TEST_F(Roles, EachIdMakesItsClassAndUnknownIdsMakeRoleOne) {
  // After the eight real ids come the two values just outside the range, 0 and 9, then a negative
  // and a large one.
  const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 9, -1, 1000};
  for (int id : ids) {
    TWBaseRole* role = TWBaseRole::create(id);
    ASSERT_NE(role, nullptr) << id;
    // Id 9 gives n = 1, so the role must also report number 1 and not the id it was asked for.
    const int n = (id >= 1 && id <= 8) ? id : 1;
    // The pointer is dereferenced so that typeid names the class of the object itself;
    // typeid(role) would only name the pointer type.
    EXPECT_EQ(typeid(*role), classOf(n)) << id;
    EXPECT_EQ(role->getRoleNumber(), n) << id;
    EXPECT_FALSE(role->getIsAttack()) << id;
    // The figure and the overlay, whose top edge lies on the figure's.
    char name[32];
    std::snprintf(name, sizeof name, "ui_people%d.png", n);
    EXPECT_TRUE(role->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(name)));
    ASSERT_NE(role->getOverlay(), nullptr);
    EXPECT_EQ(role->getOverlay()->getParent(), role);
    EXPECT_EQ(role->getOverlay()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(role->getOverlay()->getPosition(),
              engine::Vec2(0.5f * role->getContentSize().width, role->getContentSize().height));
  }
}

struct CountCase {
  int n, normal, attack, cry, win;
};

TEST_F(Roles, AnimationsHoldTheNamedFramesAtThreeTwentiethsOfASecond) {
  // The columns after the id are frame counts. Role 4 has six cry frames, so one pass must last 6
  // * 0.15 = 0.9 s.
  const CountCase cases[] = {
      {1, 1, 2, 3, 1}, {2, 2, 2, 4, 2}, {3, 1, 2, 3, 1}, {4, 2, 2, 6, 3},
      {5, 2, 2, 4, 2}, {6, 1, 2, 3, 2}, {7, 1, 4, 4, 4}, {8, 3, 3, 4, 2},
  };
  for (const CountCase& c : cases) {
    TWBaseRole* role = TWBaseRole::create(c.n);
    const struct {
      RoleAnimation which;
      const char* kind;
      int count;
    } animations[] = {{RoleAnimation::Normal, "normal", c.normal},
                      {RoleAnimation::Attack, "attack", c.attack},
                      {RoleAnimation::Cry, "cry", c.cry},
                      {RoleAnimation::Win, "win", c.win}};
    for (const auto& a : animations) {
      engine::Animation* animation = role->getAnimation(a.which);
      ASSERT_NE(animation, nullptr);
      ASSERT_EQ(animation->frameCount(), static_cast<size_t>(a.count)) << c.n << " " << a.kind;
      EXPECT_FLOAT_EQ(animation->getDuration(), 0.15f * static_cast<float>(a.count))
          << c.n << " " << a.kind;
      for (int i = 0; i < a.count; ++i) {
        EXPECT_EQ(animation->getFrames()[static_cast<size_t>(i)], frame(c.n, a.kind, i + 1))
            << c.n << " " << a.kind << " " << i + 1;
      }
    }
  }
}

TEST_F(Roles, IdleLoopKeepsTheOverlayHiddenBetweenBlinks) {
  TWBaseRole* role = stage(8);
  EXPECT_EQ(role->getOverlay()->getOpacity(), 0);
  // The three normal frames play while still hidden, then a 0.1 s fade in.
  advance(0.45 + 0.05);
  // At 0.50 s the fade that runs from 0.45 to 0.55 s is half done, so the test asks only for an
  // opacity above zero and not for an exact value.
  EXPECT_GT(role->getOverlay()->getOpacity(), 0);
  advance(0.4);
  EXPECT_EQ(role->getOverlay()->getOpacity(), 0);
  EXPECT_EQ(role->getOverlay()->numberOfRunningActions(), 1u);
}

TEST_F(Roles, AttackCutsACryShortAndFallsBackToTheIdleLoop) {
  // Role 4 cries six frames twice (1.8 s): still crying when the attack comes.
  TWBaseRole* role = stage(4);
  role->playCryAnimate();
  advance(0.1 + 0.3);
  ASSERT_TRUE(shows(role, "cry", 6));
  role->playAttackAnimate();
  // A single running action shows that the attack replaced the cry; a cry still running beside it
  // would make two.
  EXPECT_EQ(role->getOverlay()->numberOfRunningActions(), 1u);

  // Fade in 0.1 s, two attack frames, 1 s rest: the cry never comes back.
  bool sawAttack = false;
  for (int f = 0; f < 60 * 3; ++f) {
    advance(1.0 / 60);
    // t is the time since the attack began. The attack frames fill 0.1 to 0.4 s and the rest lasts
    // until 1.4 s. The windows below stay 0.01 to 0.02 s clear of those changes, because time
    // moves in steps of 1/60 s.
    const double t = (f + 1) / 60.0;
    // Nothing is asked during the fade in, when the last cry frame may still be on the overlay.
    if (t > 0.11) {
      EXPECT_FALSE(shows(role, "cry", 6)) << "at " << t;
    }
    sawAttack = sawAttack || shows(role, "attack", 2);
    if (t > 0.11 && t < 0.39) {
      EXPECT_TRUE(shows(role, "attack", 2)) << "at " << t;
    }
    if (t > 1.42 && t < 1.5) {
      // Back in the idle loop: hidden, on its normal frames.
      EXPECT_TRUE(shows(role, "normal", 2)) << "at " << t;
      EXPECT_EQ(role->getOverlay()->getOpacity(), 0) << "at " << t;
    }
  }
  EXPECT_TRUE(sawAttack);
}

TEST_F(Roles, CryPlaysItsFramesTwiceAndWinOnce) {
  TWBaseRole* crying = stage(2);  // 4 cry frames, twice: 1.2 s
  crying->playCryAnimate();
  // 0.75 s is 0.05 s into the second pass, so the first frame must be back.
  advance(0.1 + 0.6 + 0.05);
  EXPECT_TRUE(crying->getOverlay()->isFrameDisplayed(frame(2, "cry", 1)));
  // Now 1.35 s: both passes ended at 1.3 s and the last frame stays up.
  advance(0.6);
  EXPECT_TRUE(crying->getOverlay()->isFrameDisplayed(frame(2, "cry", 4)));

  TWBaseRole* winning = stage(7);  // 4 win frames once: 0.6 s, then 1 s rest
  winning->playWinAnimate();
  // 1.6 s lies inside the rest from 0.7 to 1.7 s. The further 0.2 s passes its end, where the idle
  // loop hides the overlay again.
  advance(0.1 + 0.6 + 0.9);
  EXPECT_TRUE(winning->getOverlay()->isFrameDisplayed(frame(7, "win", 4)));
  EXPECT_EQ(winning->getOverlay()->getOpacity(), 255);
  advance(0.2);
  EXPECT_EQ(winning->getOverlay()->getOpacity(), 0);
}

// The number in a file name is not the role's id: role 1 uses the people2 set, and role 5 mixes
// people2 with a people3 win sound.
struct SoundCase {
  int n;
  const char* attack;
  const char* win;
  const char* dead;
  const char* cry;          // "" for silence
  const char* deadAnimate;  // "" for silence
};

TEST_F(Roles, EachRoleSoundsItsOwnEffects) {
  const SoundCase cases[] = {
      {1, "people2_sound3.mp3", "people2_sound1.mp3", "people2_sound2.mp3", "",
       "people2_sound2.mp3"},
      {2, "people1_sound3.mp3", "people1_sound1.mp3", "people1_sound2.mp3", "people1_sound2.mp3",
       "people1_sound2.mp3"},
      {3, "people2_sound3.mp3", "people2_sound1.mp3", "people2_sound2.mp3", "", ""},
      {4, "people1_sound3.mp3", "people1_sound1.mp3", "people1_sound2.mp3", "", ""},
      {5, "people2_sound3.mp3", "people3_sound1.mp3", "people2_sound2.mp3", "", ""},
      {6, "people2_sound3.mp3", "people2_sound1.mp3", "people2_sound2.mp3", "", ""},
      {7, "people2_sound3.mp3", "people2_sound1.mp3", "people2_sound2.mp3", "", ""},
      {8, "people1_sound3.mp3", "people1_sound1.mp3", "people1_sound2.mp3", "", ""},
  };
  for (const SoundCase& c : cases) {
    TWBaseRole* role = stage(c.n);
    // A call through a pointer to a virtual member still reaches the role's own override, so one
    // loop can cover all seven operations.
    const struct {
      void (TWBaseRole::*play)();
      const char* expected;
      const char* what;
    } calls[] = {{&TWBaseRole::playAttackSound, c.attack, "attack"},
                 {&TWBaseRole::playWinSound, c.win, "win"},
                 {&TWBaseRole::playDeadSound, c.dead, "dead"},
                 {&TWBaseRole::playCrySound, c.cry, "cry"},
                 {&TWBaseRole::playDeadAnimate, c.deadAnimate, "dead animate"},
                 {&TWBaseRole::playBeatenSound, "", "beaten"},
                 {&TWBaseRole::playBeatenAnimate, "", "beaten animate"}};
    for (const auto& call : calls) {
      // No time passes between the call and the check, so each sound has to start within the call
      // itself.
      audio()->clear();
      (role->*call.play)();
      const std::vector<std::string> played = playedEffects();
      if (*call.expected) {
        // Comparing the whole list also catches a sound that is played twice.
        EXPECT_EQ(played, std::vector<std::string>{call.expected}) << c.n << " " << call.what;
      } else {
        EXPECT_TRUE(played.empty()) << c.n << " " << call.what;
      }
    }
  }
}

TEST_F(Roles, SoundOffSilencesEveryRoleButAnimationsStillRun) {
  UserData::getInstance()->setSoundOff(1);
  for (int n = 1; n <= 8; ++n) {
    TWBaseRole* role = stage(n);
    role->playAttackSound();
    role->playWinSound();
    role->playDeadSound();
    role->playCrySound();
    role->playDeadAnimate();
    role->playAttackAnimate();
    advance(0.1 + 0.05);
    // Four is the largest attack count, that of role 7, so it covers the frames of every role.
    EXPECT_TRUE(shows(role, "attack", 4)) << n;
  }
  EXPECT_TRUE(playedEffects().empty());
}

// A figure that keeps the base class's operations, as a class that forgot to
// override them would.
class BareRole : public TWBaseRole {
 public:
  BareRole() = default;
};

TEST_F(Roles, BaseOperationsOnlySayTheyWantOverriding) {
  std::vector<std::string> lines;
  engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
  // Made with new instead of create, so the test holds the reference and gives it back with
  // release() below.
  BareRole* bare = new BareRole();
  bare->TWBaseRole::playNormalAnimate();
  bare->TWBaseRole::playAttackAnimate();
  bare->TWBaseRole::playCryAnimate();
  bare->TWBaseRole::playWinAnimate();
  bare->TWBaseRole::playBeatenAnimate();
  bare->TWBaseRole::playDeadAnimate();
  bare->TWBaseRole::playAttackSound();
  bare->TWBaseRole::playWinSound();
  bare->TWBaseRole::playDeadSound();
  bare->TWBaseRole::playCrySound();
  // The sink holds a reference to the local list, so it must be gone before the list is.
  engine::setLogSink(nullptr);
  bare->release();
  // Ten calls leave six lines: the animation operations log, the four sound operations say
  // nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[TWBaseRole::playNormalAnimate]. override me",
                       "[TWBaseRole::playAttackAnimate]. override me",
                       "[TWBaseRole::playCryAnimate]. override me",
                       "[TWBaseRole::playWinAnimate]. override me",
                       "[TWBaseRole::playBeatenAnimate]. override me",
                       "[TWBaseRole::playDeadAnimate]. override me",
                   }));
  EXPECT_TRUE(playedEffects().empty());
}

}  // namespace
