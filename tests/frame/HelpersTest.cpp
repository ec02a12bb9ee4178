/*
 * Checks the free helper functions for hit testing, sprite sheet animation, sprite scaling and
 * data files. The animation tests build a blank texture of known size, ask for a range of frames
 * and compare the source rectangles in play order. The file tests put bytes straight into the
 * test's writable folder, call the helper and read the bytes back, so the result does not depend
 * on the helper's own return value alone.
 */
#include <fstream>
#include <sstream>

#include "FrameFixture.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "frame/GameHelpers.h"
#include "frame/PackFiles.h"

using engine::Rect;
using engine::Vec2;

namespace {

class Helpers : public FrameFixture {
 protected:
  // Rectangles are compared with exact float equality, which works because the test grids divide
  // into whole pixels.
  static std::vector<Rect> frameRects(engine::Animate* animate) {
    std::vector<Rect> rects;
    for (engine::SpriteFrame* f : animate->getAnimation()->getFrames())
      rects.push_back(f->getRect());
    return rects;
  }
  std::string readWritable(const std::string& name) const {
    // A missing file yields an empty string rather than an error, and binary mode keeps database
    // bytes unchanged.
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeWritable(const std::string& name, const std::string& bytes) const {
    // Opening the stream empties an existing file, and the temporary stream is flushed and closed
    // at the end of the statement, before the helper under test looks at the file.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
};

}  // namespace

// A point is inside when 10 < x < 110 and 20 < y < 70, so two rectangles that share an edge can't
// both claim a touch on it.
TEST_F(Helpers, PointInRectIsStrictOnEveryEdge) {
  const Rect r(10, 20, 100, 50);
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, false},   // the origin itself
      {{60, 45}, true},    // the centre
      {{10, 45}, false},   // left edge
      {{110, 45}, false},  // right edge
      {{60, 20}, false},   // bottom edge
      {{60, 70}, false},   // top edge
      {{110, 70}, false},  // far corner
      {{10.01f, 20.01f}, true}, {{109.99f, 69.99f}, true}, {{9, 45}, false}, {{60, 71}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pointInRect(c.p, r), c.inside) << "(" << c.p.x << ", " << c.p.y << ")";
  // A rectangle of no size has no inside, so even its own origin is refused.
  EXPECT_FALSE(pointInRect(Vec2(0, 0), Rect(0, 0, 0, 0)));
}

// The strip has one row of ten cells, each 1280 / 10 = 128 wide. Frame numbers start at 1, so
// frame 3 begins at 2 * 128 = 256, and the last frame of 2 is treated as 3.
TEST_F(Helpers, SpriteActionWithLastBeforeFirstPlaysTheFirstFrameAlone) {
  engine::Texture2D* strip = engine::Texture2D::createWithSize(engine::Size(1280, 128), "strip");
  engine::Animate* a = spriteAction(strip, 1280, 128, 1, 10, 3, 2, 0.12f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(frameRects(a), std::vector<Rect>{Rect(256, 0, 128, 128)});
  EXPECT_FLOAT_EQ(a->getDuration(), 0.12f);
}

// Columns advance first, then rows, with y growing downwards in the texture. Frame 5 is at (400,
// 0) and frame 6 at (0, 100).
TEST_F(Helpers, SpriteActionWalksTheGridRowByRowFromTheTopLeft) {
  engine::Texture2D* grid = engine::Texture2D::createWithSize(engine::Size(500, 200), "grid");
  engine::Animate* a = spriteAction(grid, 500, 200, 2, 5, 1, 10, 0.1f);
  ASSERT_NE(a, nullptr);
  std::vector<Rect> expected;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 5; ++col) expected.push_back(Rect(100.f * col, 100.f * row, 100, 100));
  EXPECT_EQ(frameRects(a), expected);
  // Ten float delays of 0.1 need not add up to exactly 1, hence the tolerance.
  EXPECT_NEAR(a->getDuration(), 1.0f, 1e-6);
}

// Frame 7 has index 6, which is row 6 / 5 = 1 and column 6 % 5 = 1, so it starts at (100, 100).
// Frame 11 has index 10 and opens the third row.
TEST_F(Helpers, SpriteActionStartingInsideARowKeepsItsRow) {
  engine::Texture2D* grid = engine::Texture2D::createWithSize(engine::Size(500, 300), "grid3");
  // Frames 7..12 of a 3 × 5 grid: the end of the second row, then the third.
  engine::Animate* a = spriteAction(grid, 500, 300, 3, 5, 7, 12, 0.1f);
  ASSERT_NE(a, nullptr);
  const std::vector<Rect> expected = {Rect(100, 100, 100, 100), Rect(200, 100, 100, 100),
                                      Rect(300, 100, 100, 100), Rect(400, 100, 100, 100),
                                      Rect(0, 200, 100, 100),   Rect(100, 200, 100, 100)};
  EXPECT_EQ(frameRects(a), expected);
}

TEST_F(Helpers, SpriteActionCountsNonPositiveGridAndFirstAsOne) {
  engine::Texture2D* pic = engine::Texture2D::createWithSize(engine::Size(64, 32), "pic");
  // Zero rows and -2 columns both count as one, which avoids a division by zero and makes the
  // whole 64 x 32 picture the single frame.
  engine::Animate* a = spriteAction(pic, 64, 32, 0, -2, 0, 1, 0.2f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(frameRects(a), std::vector<Rect>{Rect(0, 0, 64, 32)});
  EXPECT_EQ(spriteAction(nullptr, 64, 32, 1, 1, 1, 1, 0.2f), nullptr);
}

// The content size is multiplied by the sprite's current scale at each call, so repeated calls add
// up and their order and number matter.
TEST_F(Helpers, SpriteScalingStretchesTheContentSizeToo) {
  engine::Texture2D* pic = engine::Texture2D::createWithSize(engine::Size(100, 50), "pic");
  engine::Sprite* s = engine::Sprite::createWithTexture(pic);
  ASSERT_NE(s, nullptr);
  SetSpriteScaleXY(2, 0.5f, s);
  EXPECT_EQ(s->getScaleX(), 2);
  EXPECT_EQ(s->getScaleY(), 0.5f);
  EXPECT_EQ(s->getContentSize(), engine::Size(200, 25));
  // The width goes from 200 to 200 * 3 = 600. The height is multiplied by the kept 0.5 once more,
  // from 25 to 12.5.
  SetSpriteScaleX(3, s);  // keeps the vertical 0.5, and multiplies again
  EXPECT_EQ(s->getScaleY(), 0.5f);
  EXPECT_EQ(s->getContentSize(), engine::Size(600, 12.5f));
  SetSpriteScale(0.5f, s);
  EXPECT_EQ(s->getContentSize(), engine::Size(300, 6.25f));
  SetSpriteScale(2, nullptr);  // ignored
}

TEST_F(Helpers, IsExistFileLooksInTheWritableFolderOnly) {
  EXPECT_FALSE(isExistFile(nullptr));
  EXPECT_FALSE(isExistFile(""));
  // Packaged, but not (yet) in the writable folder.
  EXPECT_FALSE(isExistFile(PackFiles::kTeachDatabase));
  writeWritable("saveData.dat", "x");
  EXPECT_TRUE(isExistFile("saveData.dat"));
  // The path helper puts the writable folder in front of the name, the same folder in which
  // isExistFile looks.
  EXPECT_EQ(getDataFileUtils("saveData.dat"), files()->getWritablePath() + "saveData.dat");
}

// An existing file does not stop the copy, so a caller that wants to keep the player's version
// must check for it first, as launch does.
TEST_F(Helpers, CopyDataCopiesThePackagedBytesAndReplacesAnOldCopy) {
  std::string packaged;
  ASSERT_TRUE(
      files()->getFileData(files()->fullPathForFilename(PackFiles::kTeachDatabase), packaged));
  ASSERT_FALSE(packaged.empty());
  writeWritable(PackFiles::kTeachDatabase, "an old copy, longer than nothing at all");
  EXPECT_TRUE(copyData(PackFiles::kTeachDatabase));
  EXPECT_EQ(readWritable(PackFiles::kTeachDatabase), packaged);
}

// The old file survives because a missing source is noticed before the destination is touched.
TEST_F(Helpers, CopyDataOfAMissingResourceFailsAndLeavesTheFolderAlone) {
  writeWritable("nothing.db", "kept");
  EXPECT_FALSE(copyData("nothing.db"));
  EXPECT_EQ(readWritable("nothing.db"), "kept");
  EXPECT_EQ(logLinesWith("copyData"), 1);
  EXPECT_FALSE(copyData(nullptr));
}
