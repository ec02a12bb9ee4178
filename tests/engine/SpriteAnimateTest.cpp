// Frame animations: which frame shows when, loops, restoring the first frame.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/ActionManager.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace sprite_test;

namespace {

class Animate : public SpriteFixture {
 protected:
  void SetUp() override {
    SpriteFixture::SetUp();
    // A strip of four 128 x 128 frames side by side, and a picture to start from.
    strip_ = Texture2D::createWithSize(Size(512, 128), "strip");
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    // The 1 x 1 starting picture matches none of the strip's frames, so shown() gives -1 until an
    // animation has set one.
    sprite_ = Sprite::createWithTexture(strip_.get(), Rect(0, 0, 1, 1));
    scene_->addChild(sprite_);
  }
  void TearDown() override {
    // The fixture's own reference goes first, or the texture would still be alive while the base
    // class tears down.
    strip_.reset();
    SpriteFixture::TearDown();
  }

  // Frames start at x = 0, 128, 256 and 384. One loop lasts four delays.
  Animation* strip(float delay, unsigned loops = 1) {
    Animation* a = Animation::create();
    for (int i = 0; i < 4; ++i)
      a->addSpriteFrameWithTexture(strip_.get(), Rect(128.f * i, 0, 128, 128));
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
  }
  // The index of the strip frame the sprite shows, -1 for none of them.
  int shown(Animation* a) const {
    for (size_t i = 0; i < a->getFrames().size(); ++i)
      if (sprite_->isFrameDisplayed(a->getFrames()[i])) return static_cast<int>(i);
    return -1;
  }
  // Runs the clock to `seconds` since the start of the test.
  void runTo(double seconds) {
    // Times are absolute within a test and must not go backwards: after runTo(0.35), runTo(0.5)
    // advances the clock by 0.15.
    Director::getInstance()->advance(seconds - elapsed_);
    elapsed_ = seconds;
  }

  RefPtr<Texture2D> strip_;
  Scene* scene_ = nullptr;
  Sprite* sprite_ = nullptr;
  double elapsed_ = 0;
};

TEST_F(Animate, FramesPlayInOrderEachForItsDelay) {
  Animation* a = strip(0.1f);
  // The action ends at 0.4 seconds, but the frames are still compared after that, so the test
  // keeps the animation alive itself.
  a->retain();
  sprite_->runAction(engine::Animate::create(a));
  // The frame is the elapsed time divided by the delay, rounded down and held at the last: 0.25 /
  // 0.1 gives frame 2. A boundary belongs to the new frame, so 0.1 already shows frame 1, while
  // 0.4 stays on frame 3.
  struct Step {
    double at;
    int frame;
  } steps[] = {{1 / 60.0, 0}, {0.05, 0}, {0.1, 1},  {0.15, 1}, {0.2, 2},
               {0.25, 2},     {0.3, 3},  {0.35, 3}, {0.4, 3},  {1.0, 3}};
  for (const Step& s : steps) {
    runTo(s.at);
    EXPECT_EQ(shown(a), s.frame) << "at " << s.at;
  }
  EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
  // The frame shown is the animation's own, not a copy.
  EXPECT_EQ(sprite_->displayFrame(), a->getFrames()[3]);
  a->release();
}

TEST_F(Animate, LoopsRepeatTheFramesWithinOneAction) {
  Animation* a = strip(0.1f, 2);
  a->retain();
  engine::Animate* animate = engine::Animate::create(a);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
  sprite_->runAction(animate);
  struct Step {
    // One loop takes 0.4 seconds, so 0.4 shows frame 0 again and 0.55, which is 0.15 into the
    // second loop, shows frame 1. At 0.8 there is no further loop to wrap into, and frame 3 stays.
    double at;
    int frame;
  } steps[] = {{0.35, 3}, {0.4, 0}, {0.45, 0}, {0.55, 1}, {0.75, 3}, {0.8, 3}};
  for (const Step& s : steps) {
    runTo(s.at);
    EXPECT_EQ(shown(a), s.frame) << "at " << s.at;
  }
  EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
  a->release();
}

// Four frames of 0.15 seconds played three times make 1.8. A delay of zero is allowed and gives a
// duration of zero.
TEST_F(Animate, DurationIsFramesTimesDelayTimesLoops) {
  struct Case {
    float delay;
    unsigned loops;
    float duration;
  } cases[] = {{0.12f, 1, 0.48f}, {0.15f, 3, 1.8f}, {0.08f, 1, 0.32f}, {0, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::Animate::create(strip(c.delay, c.loops))->getDuration(), c.duration, 1e-6);
  }
  std::vector<SpriteFrame*> frames{SpriteFrame::create(strip_.get(), Rect(0, 0, 2, 2)), nullptr,
                                   SpriteFrame::create(strip_.get(), Rect(2, 0, 2, 2))};
  Animation* a = Animation::createWithSpriteFrames(frames, 0.5f);
  EXPECT_EQ(a->frameCount(), 2u);  // the null is skipped
  // The skipped entry takes no time either: 2 frames x 0.5 seconds.
  EXPECT_FLOAT_EQ(a->getDuration(), 1.0f);
  EXPECT_EQ(engine::Animate::create(nullptr), nullptr);
}

TEST_F(Animate, RestoresTheOriginalFrameOnlyWhenAsked) {
  SpriteFrame* start = sprite_->displayFrame();
  // Once the animation changes the picture, the sprite may no longer hold this frame, and it is
  // needed for the comparisons below.
  start->retain();
  {
    Animation* a = strip(0.1f);
    sprite_->runAction(engine::Animate::create(a));
    runTo(0.5);
    EXPECT_FALSE(sprite_->isFrameDisplayed(start));  // default: the last frame stays
  }
  // Put back by hand because the first run left the strip's last frame; the next action must find
  // this one as its original.
  sprite_->setDisplayFrame(start);
  {
    // Two actions use this animation one after the other, so the test holds it across both.
    RefPtr<Animation> a = strip(0.1f);
    a->setRestoreOriginalFrame(true);
    sprite_->runAction(engine::Animate::create(a.get()));
    runTo(1.0);
    EXPECT_TRUE(sprite_->isFrameDisplayed(start));
    // Stopped half way, it restores as well.
    engine::Animate* again = engine::Animate::create(a.get());
    sprite_->runAction(again);
    // 0.15 seconds into the second run, in the middle of frame 1, so the stop below interrupts it.
    runTo(1.15);
    EXPECT_FALSE(sprite_->isFrameDisplayed(start));
    sprite_->stopAction(again);
    // The clock has not moved since the stop: the restoring happens within stopAction, not on the
    // next frame.
    EXPECT_TRUE(sprite_->isFrameDisplayed(start));
  }
  start->release();
}

TEST_F(Animate, ReverseAndCloneAndTargetsThatAreNotSprites) {
  Animation* a = strip(0.1f);
  a->retain();
  // Reversed, the strip plays 3, 2, 1, 0, so 0.05 shows frame 3 and 0.35 shows frame 0.
  sprite_->runAction(engine::Animate::create(a)->reverse());
  runTo(0.05);
  EXPECT_EQ(shown(a), 3);
  runTo(0.35);
  EXPECT_EQ(shown(a), 0);

  Sprite* twin = Sprite::createWithTexture(strip_.get(), Rect(0, 0, 1, 1));
  scene_->addChild(twin);
  engine::Animate* original = engine::Animate::create(a);
  // The original is not run at all. The clone starts at 0.35, so at 0.5 it is 0.15 seconds in and
  // shows frame 1.
  twin->runAction(original->clone());
  runTo(0.5);
  EXPECT_TRUE(twin->isFrameDisplayed(a->getFrames()[1]));

  // Capturing starts before the action is run, so the message is caught whether it comes at the
  // start or on a later step. It must appear once, not once per frame.
  platform_test::LogCapture log;
  Node* plain = Node::create();
  scene_->addChild(plain);
  plain->runAction(engine::Animate::create(a));
  runTo(1.0);
  EXPECT_EQ(log.count("Animate: the target is not a sprite"), 1);
  EXPECT_EQ(plain->numberOfRunningActions(), 0u);
  a->release();
}

TEST_F(Animate, StepsMakeNoFrames) {
  // Switching frames reuses the animation's frames: nothing is made per step,
  // so the live object count stays flat mid-frame as well as between frames.
  Animation* a = strip(1 / 60.f, 50);
  sprite_->runAction(engine::Animate::create(a));
  runTo(1 / 60.0);
  // Counted after the first tick, when the action has started and whatever it sets up at its start
  // exists.
  const long live = Ref::liveCount();
  ActionManager* am = Director::getInstance()->getActionManager();
  for (int i = 0; i < 100; ++i) {
    // Updating the action manager directly leaves out the rest of the director's frame, so an
    // object made in a step would show in the count at once.
    am->update(1 / 60.f);
    EXPECT_EQ(Ref::liveCount(), live);
  }
}

}  // namespace
