// The desktop's font lookup: fontconfig's files for the game's font names.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/PackageSkip.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/FontFace.h"
#include "engine/FontRegistry.h"
#include "engine/fontconfig/SystemFonts.h"

using engine::FontRegistry;

namespace {

// Looks the fonts up again for each test. Only the regular and fallback paths are checked for
// being empty, so a test that uses the bold path must check that face itself.
class SystemFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = engine::findSystemFonts();
    if (files_.sansRegular.empty() || files_.fallback.empty())
      TW_SKIP_FOR_PACKAGE("fonts-liberation2 and fonts-wqy-microhei are needed (scripts/install-deps)");
  }
  void TearDown() override {
    // The pool is drained after the registry goes and before FileUtils does, so autoreleased
    // objects die while FileUtils still exists. Googletest calls TearDown even when SetUp gives up
    // early.
    FontRegistry::destroyInstance();
    engine::AutoreleasePool::current().drain();
    engine::FileUtils::destroyInstance();
  }
  engine::SystemFontFiles files_;
};

}  // namespace

TEST_F(SystemFonts, ArialsPlaceGoesToFacesWithItsStyleAndTheFallbackCoversChinese) {
  FontRegistry* registry = FontRegistry::getInstance();
  engine::FontFace* regular = registry->faceForFile(files_.sansRegular);
  engine::FontFace* bold = registry->faceForFile(files_.sansBold);
  engine::FontFace* fallback = registry->faceForFile(files_.fallback);
  ASSERT_NE(regular, nullptr) << files_.sansRegular;
  ASSERT_NE(bold, nullptr) << files_.sansBold;
  ASSERT_NE(fallback, nullptr) << files_.fallback;
  // Two different paths show that bold is a real bold file and not the regular one under another
  // name.
  EXPECT_NE(files_.sansRegular, files_.sansBold);
  EXPECT_EQ(regular->getFamilyName(), "Liberation Sans");
  EXPECT_TRUE(regular->hasGlyph(U'A'));
  EXPECT_TRUE(fallback->hasGlyph(0x91D1));  // 金
}

TEST_F(SystemFonts, AMatchLackingTheCharacterAskedForIsNoMatch) {
  // A sans face with Latin letters only does not stand in for Chinese text.
  EXPECT_EQ(engine::findSystemFontFile("Liberation Sans", 0x91D1), "");
  // The same family with a letter it has gives the regular file, so the empty result above comes
  // from the character and not from the family name.
  EXPECT_EQ(engine::findSystemFontFile("Liberation Sans", U'A'), files_.sansRegular);
}
