/*
 * Checks numbers drawn from digit pictures, on two made-up digit sets and on the real sheet.
 * numLabel and TimeNumLabel keep their sprites ones digit first, in a batch that is their own
 * child or one shared from outside. A shorter number hides surplus sprites instead of dropping
 * them, so getNumCount, not the length of the list, tells how many digits show. MyEffectNum is
 * itself the sprite of the leading digit, with the rest as children in reading order. The fixture
 * puts the frames into the cache before any label is created, and shown() reads a number back by
 * comparing sprites with those frames.
 */
#include "FrameFixture.h"
#include "engine/ScaleTo.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/MyEffectNum.h"
#include "frame/PackSheets.h"
#include "frame/TimeNumLabel.h"
#include "frame/numLabel.h"

using engine::Size;
using engine::Vec2;

namespace {

// Two digit sets on one made-up sheet: "eq_" with every digit 14 × 20, and
// "wd_" where digit d is 10 + d wide (so the average pitch shows), 20 high.
class DigitLabels : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    sheet_ = engine::Texture2D::createWithSize(Size(512, 64), "digits-test");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int d = 0; d < 10; ++d) {
      // The "eq_" row takes y 0 to 20 and the "wd_" row y 30 to 50. In the second, digit 9 starts
      // at 180 and is 19 wide, within its column of 20. No two rectangles overlap, so each frame
      // can be told from the others.
      cache->addSpriteFrame(engine::SpriteFrame::create(sheet_, engine::Rect(14.f * d, 0, 14, 20)),
                            eq(d));
      cache->addSpriteFrame(
          engine::SpriteFrame::create(sheet_, engine::Rect(20.f * d, 30, 10.f + d, 20)), wd(d));
    }
    scene_ = runEmptyScene();
  }

  static std::string eq(int d) { return "eq_" + std::to_string(d) + ".png"; }
  static std::string wd(int d) { return "wd_" + std::to_string(d) + ".png"; }

  // The digits a sprite list shows, leading digit first, by frame.
  template <class Label>
  static std::string shown(const Label* label, const std::string& prefix) {
    std::string text;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const auto& sprites = label->getDigitSprites();
    // Goes backwards because the ones digit is at index 0: 123 is stored as 3, 2, 1. It starts
    // from the count, which leaves hidden sprites out. A sprite showing none of the ten frames
    // adds nothing, so the text comes out too short.
    for (int i = label->getNumCount() - 1; i >= 0; --i) {
      for (int d = 0; d < 10; ++d) {
        const auto* frame = cache->spriteFrameByName(prefix + std::to_string(d) + ".png");
        if (sprites[i]->isFrameDisplayed(frame)) text += static_cast<char>('0' + d);
      }
    }
    return text;
  }

  engine::Texture2D* sheet_ = nullptr;
  engine::Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(DigitLabels, ZeroShowsOneDigitAndDigitsAreKeptOnesFirst) {
  numLabel* label = numLabel::create(sheet_, "wd_");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getNumCount(), 1);
  EXPECT_EQ(shown(label, "wd_"), "0");
  EXPECT_EQ(label->getNumContentSize(), Size(10, 20));

  label->setNum(123);
  EXPECT_EQ(label->getNumCount(), 3);
  EXPECT_EQ(shown(label, "wd_"), "123");
  const auto& sprites = label->getDigitSprites();
  EXPECT_TRUE(sprites[0]->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->spriteFrameByName(wd(3))));
  // The width is the sum of the real digit widths, 13 + 12 + 11 = 36, though the digits are placed
  // by their average.
  EXPECT_EQ(label->getNumContentSize(), Size(13 + 12 + 11, 20));
}

TEST_F(DigitLabels, AShorterNumberHidesSurplusSpritesAndALongerOneReusesThem) {
  numLabel* label = numLabel::create(sheet_, "eq_");
  ASSERT_NE(label, nullptr);
  label->setNum(12345);
  // Plain pointers are enough to tell later whether the same sprites are used; the label keeps
  // them alive.
  std::vector<engine::Sprite*> first;
  for (const auto& s : label->getDigitSprites()) first.push_back(s.get());
  ASSERT_EQ(first.size(), 5u);

  label->setNum(7);
  EXPECT_EQ(label->getNumCount(), 1);
  ASSERT_EQ(label->getDigitSprites().size(), 5u);
  EXPECT_TRUE(first[0]->isVisible());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(first[i]->isVisible()) << i;
  EXPECT_EQ(shown(label, "eq_"), "7");

  label->setNum(12345);
  ASSERT_EQ(label->getDigitSprites().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(label->getDigitSprites()[i].get(), first[i]) << i;
    EXPECT_TRUE(first[i]->isVisible()) << i;
  }
  // Still five in the batch after going down to one digit and back, so no sprite was added twice.
  EXPECT_EQ(label->getBatchNode()->getChildrenCount(), 5u);
  EXPECT_EQ(shown(label, "eq_"), "12345");
}

TEST_F(DigitLabels, TheAnchorAlignsTheRunOfDigitsAtThePosition) {
  // Anchor 0: left edge of the leading digit at x; 0.5: centred; 1: right
  // edge of the ones digit at x, whatever the number's length.
  const float anchors[] = {0, 0.5f, 1};
  const int numbers[] = {7, 42, 12345};
  for (float ax : anchors) {
    for (int n : numbers) {
      numLabel* label = numLabel::create(sheet_, "eq_");
      ASSERT_NE(label, nullptr);
      label->setAnchPos(Vec2(ax, 0.5f));
      label->setNum(n);
      label->setPos(Vec2(300, 200));
      // Taken after setNum, since it depends on the digits shown: 14 for 7, 70 for 12345.
      const float width = label->getNumContentSize().width;
      float left = 1e9f, right = -1e9f;
      for (int i = 0; i < label->getNumCount(); ++i) {
        engine::Sprite* s = label->getDigitSprites()[i].get();
        EXPECT_EQ(s->getAnchorPoint(), Vec2(ax, 0.5f));
        EXPECT_EQ(s->getPositionY(), 200);
        left = std::min(left, s->boundingBox().minX());
        right = std::max(right, s->boundingBox().maxX());
      }
      // With 12345 and anchor 0.5 the run is 70 wide, so it goes from 300 - 35 = 265 to 335. Each
      // digit has the label's anchor too, which is why the edges are read from bounding boxes and
      // not from positions.
      EXPECT_NEAR(left, 300 - ax * width, 1e-3) << "anchor " << ax << " number " << n;
      EXPECT_NEAR(right, 300 + (1 - ax) * width, 1e-3) << "anchor " << ax << " number " << n;
    }
  }
}

TEST_F(DigitLabels, DigitsStandAtTheAverageWidth) {
  numLabel* label = numLabel::create(sheet_, "wd_");
  ASSERT_NE(label, nullptr);
  label->setNum(10);  // widths 11 and 10: pitch 10.5
  label->setPos(Vec2(100, 50));
  const auto& s = label->getDigitSprites();
  // The ones digit stands at 0.5 · (21 - 10.5) + 100 = 105.25 and the tens digit one pitch to its
  // left, at 94.75. The average pitch is used even though neither digit is 10.5 wide.
  EXPECT_FLOAT_EQ(s[0]->getPositionX(), 0.5f * (21 - 10.5f) + 100);
  EXPECT_FLOAT_EQ(s[1]->getPositionX(), 0.5f * (21 - 10.5f) + 100 - 10.5f);
}

TEST_F(DigitLabels, SetAnchPosRelaysTheDigitsAtTheStoredPosition) {
  numLabel* label = numLabel::create(sheet_, "eq_");
  ASSERT_NE(label, nullptr);
  label->setNum(42);
  label->setPos(Vec2(100, 40));
  // No setPos follows, so the new anchor alone must move the digits. The ones digit lands on x =
  // 100 and the tens digit 14 to the left, at 86.
  label->setAnchPos(Vec2(1, 0));
  EXPECT_EQ(label->getPos(), Vec2(100, 40));
  const auto& s = label->getDigitSprites();
  EXPECT_EQ(s[0]->getPosition(), Vec2(100, 40));
  EXPECT_EQ(s[1]->getPosition(), Vec2(86, 40));
  EXPECT_EQ(s[0]->getAnchorPoint(), Vec2(1, 0));
}

TEST_F(DigitLabels, RunActionRunsACloneOnEveryDigitHiddenOrShown) {
  numLabel* label = numLabel::create(sheet_, "eq_");
  ASSERT_NE(label, nullptr);
  scene_->addChild(label);
  label->setNum(12345);
  // Leaves four of the five sprites hidden, which the action must reach as well.
  label->setNum(7);
  // The reference keeps the action alive past the frames below, so its target can still be asked
  // for at the end.
  engine::RefPtr<engine::ScaleTo> grow = engine::ScaleTo::create(0.1f, 2);
  label->run_Action(grow.get());
  // Twice the action's length, so the scaling has surely finished.
  director()->advance(0.2);
  for (const auto& s : label->getDigitSprites()) EXPECT_EQ(s->getScale(), 2);
  EXPECT_EQ(grow->getTarget(), nullptr);  // the argument itself never ran
}

TEST_F(DigitLabels, ASharedBatchStaysWhereItIsAndGetsItsSpritesBackWhenTheLabelGoes) {
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(sheet_);
  ASSERT_NE(batch, nullptr);
  scene_->addChild(batch);
  engine::Node* holder = engine::Node::create();
  scene_->addChild(holder);
  numLabel* a = numLabel::create(batch, "eq_");
  TimeNumLabel* b = TimeNumLabel::create(batch, "eq_");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  holder->addChild(a);
  holder->addChild(b);
  a->setNum(123);
  // With a shared batch the label has no child of its own; its sprites hang in the batch, which
  // stays under the scene.
  EXPECT_EQ(a->getChildrenCount(), 0u);
  EXPECT_EQ(batch->getParent(), scene_);
  // Three sprites for 123, and two for the other label, which shows 00 from the start.
  EXPECT_EQ(batch->getChildrenCount(), 3u + 2u);
  // The pointer must not be used after this: once the label dies, its three sprites leave the
  // batch and the other label's two remain.
  holder->removeChild(a);
  director()->advance(1.0 / 60);  // the pool lets go of the label
  EXPECT_EQ(batch->getChildrenCount(), 2u);
}

TEST_F(DigitLabels, TimeLabelShowsAtLeastTwoDigits) {
  const struct {
    int n;
    // The last case comes after a three-digit number, so it also checks that shrinking stops at
    // two digits and pads again.
    const char* text;
  } cases[] = {{0, "00"}, {9, "09"}, {10, "10"}, {123, "123"}, {7, "07"}};
  TimeNumLabel* label = TimeNumLabel::create(sheet_, "wd_");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(shown(label, "wd_"), "00");
  for (const auto& c : cases) {
    label->setNum(c.n);
    EXPECT_EQ(shown(label, "wd_"), c.text) << c.n;
  }
  label->setNum(9);
  // The leading zero counts towards the size: 19 for the 9 and 10 for the 0.
  EXPECT_EQ(label->getNumContentSize(), Size(19 + 10, 20));
}

TEST_F(DigitLabels, TheRealSheetLabelsFindTheirFrames) {
  ASSERT_TRUE(
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kNum.plist));
  // Reset after the sheet is loaded, so the count below covers only what the labels look up. The
  // label with the unknown sheet comes after that count is read.
  engine::resetMissingResourceCount();
  for (const char* prefix : {"num1_", "num2_", "num3_", "num4_"}) {
    numLabel* label = numLabel::create(PackSheets::kNum.texture, prefix);
    ASSERT_NE(label, nullptr) << prefix;
    // Contains each digit once, so all ten frames of a set are tried, and still fits a 32-bit int.
    label->setNum(1234567890);
    EXPECT_EQ(shown(label, prefix), "1234567890");
    EXPECT_EQ(label->getChildrenCount(), 1u);  // its own batch
  }
  EXPECT_EQ(engine::missingResourceCount(), 0);
  EXPECT_EQ(numLabel::create("no_such_sheet.pvr.ccz", "num1_"), nullptr);
}

TEST_F(DigitLabels, EffectNumberOfZeroIsOneDigitWithCountZero) {
  MyEffectNum* n = MyEffectNum::create("wd_", 0);
  ASSERT_NE(n, nullptr);
  // Unlike numLabel, which counts 1 for zero, the count here is 0 although a 0 is shown.
  EXPECT_EQ(n->getNumCount(), 0);
  EXPECT_EQ(n->getChildrenCount(), 0u);
  EXPECT_TRUE(
      n->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(wd(0))));
}

TEST_F(DigitLabels, EffectNumberFollowsItsLeadingDigitAtThatDigitsWidth) {
  MyEffectNum* n = MyEffectNum::create("wd_", 305);
  ASSERT_NE(n, nullptr);
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  EXPECT_EQ(n->getNumCount(), 3);
  EXPECT_TRUE(n->isFrameDisplayed(cache->spriteFrameByName(wd(3))));
  EXPECT_EQ(n->getContentSize(), Size(13, 20));
  ASSERT_EQ(n->getChildrenCount(), 2u);
  const int digits[] = {0, 5};
  for (int j = 0; j < 2; ++j) {
    auto* child = dynamic_cast<engine::Sprite*>(n->getChildren()[j]);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isFrameDisplayed(cache->spriteFrameByName(wd(digits[j])))) << j;
    EXPECT_EQ(child->getAnchorPoint(), Vec2(0, 0.5f));
    // The step is the width of the leading 3, not of the digits placed: 0 stands at x = 13 and 5
    // at 26. With the anchor at left middle, y = 10 centres them on the height of 20.
    EXPECT_EQ(child->getPosition(), Vec2(13 + 13.f * j, 10)) << j;
  }
  // Without frames for the prefix there is no label at all, not an empty one.
  EXPECT_EQ(MyEffectNum::create("nope_", 5), nullptr);
}
