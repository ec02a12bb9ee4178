// The generated pack as the game sees it: every sheet, picture, font and text
// file loaded through the engine's own caches, with the sizes the layouts rely on,
// and not one lookup reported missing on the way.
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/board/BoardGeometry.h"
#include "Classes/frame/PackFiles.h"
#include "Classes/frame/PackSheets.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistParser.h"
#include "engine/PlistValue.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Runs the engine's file lookup, caches and parsers over the pack in the build directory. The
// fixture points the lookup at that directory and zeroes the engine's count of missing resources
// before a test body loads anything. After the body, the teardown requires the count to be still
// zero, so a lookup that fails quietly inside the engine fails the test too. The caches are shared
// singletons, so each test loads the sheets it needs itself and does not lean on another test
// having run first.
const std::string kRoot = std::string(TW_BINARY_DIR) + "/Resources";

// The size test is strict, so a file named exactly like the suffix is left out. A directory that
// cannot be opened gives an empty list, and the names come in readdir's order, which is
// unspecified.
std::vector<std::string> packFiles(const std::string& suffix) {
  std::vector<std::string> names;
  if (DIR* d = opendir((kRoot + "/Texture").c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > suffix.size() &&
          n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

class PackThroughEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setResourceRoot(kRoot);
    FileUtils::getInstance()->setSearchPaths({"Texture"});
    resetMissingResourceCount();
  }
  // The count is read before the director is destroyed, so lookups made by the test body are
  // judged and nothing done during teardown can add to them.
  void TearDown() override {
    EXPECT_EQ(missingResourceCount(), 0) << "a lookup found nothing";
    Director::destroyInstance();
    AutoreleasePool::current().drain();
  }
};

}  // namespace

TEST_F(PackThroughEngine, EverySheetLoadsAndItsFramesLieInsideTheTexture) {
  std::vector<std::string> sheets;
  for (const std::string& p : packFiles(".plist"))
    if (p != "config.plist") sheets.push_back(p);
  // Guards the loops below: with an empty or unreadable directory they would run zero times and
  // pass.
  ASSERT_GE(sheets.size(), 11u);
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (const std::string& sheet : sheets) {
    EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
  }
  EXPECT_GT(cache->frameCount(), 400u);

  // Every frame, sheet by sheet, through the frame list of the plist itself.
  for (const std::string& sheet : sheets) {
    // The plist is parsed a second time to get the frame names independently of the cache, so a
    // frame the cache dropped shows up as a null lookup.
    PlistValue root;
    ASSERT_TRUE(PlistParser().parseFile(sheet, root)) << sheet;
    for (const auto& entry : root["frames"].dict()) {
      SpriteFrame* f = cache->spriteFrameByName(entry.first);
      ASSERT_NE(f, nullptr) << entry.first;
      const Size tex = f->getTexture()->getPixelSize();
      const Rect& r = f->getRect();
      // The rectangle keeps the upright size, while a rotated frame lies on its side in the
      // texture. A rotated 30 x 50 frame therefore covers 50 across and 30 down, and those are the
      // extents to hold against the texture.
      const float w = f->isRotated() ? r.size.height : r.size.width;
      const float h = f->isRotated() ? r.size.width : r.size.height;
      EXPECT_TRUE(r.minX() >= 0 && r.minY() >= 0 && r.minX() + w <= tex.width &&
                  r.minY() + h <= tex.height)
          << entry.first << " in " << sheet;
    }
  }
}

// The game loads its sheets by the one list the generator writes them from:
// a sheet left out of it, or a stem the game names differently, shows here.
TEST_F(PackThroughEngine, ThePackHoldsExactlyTheListedSheets) {
  std::set<std::string> inPack;
  for (const std::string& p : packFiles(".plist"))
    if (p != "config.plist") inPack.insert(p);
  std::set<std::string> listed;
  for (const PackSheets::Sheet& sheet : PackSheets::kAll) {
    listed.insert(sheet.plist);
    EXPECT_EQ(std::string(sheet.plist), std::string(sheet.stem) + ".plist");
    EXPECT_EQ(std::string(sheet.texture), std::string(sheet.stem) + ".pvr.ccz");
    EXPECT_NE(TextureCache::getInstance()->addImage(sheet.texture), nullptr) << sheet.texture;
  }
  EXPECT_EQ(inPack, listed);
}

TEST_F(PackThroughEngine, LayoutSizesTheGameReliesOn) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile(PackSheets::kGameChess.plist));
  for (int kind = 1; kind <= 5; ++kind)
    for (int look = 1; look <= 2; ++look) {
      const std::string name =
          "game_star_" + std::to_string(kind) + "_" + std::to_string(look) + ".png";
      SpriteFrame* f = cache->spriteFrameByName(name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_EQ(f->getOriginalSize(), Size(BoardGeometry::kStarWidth, BoardGeometry::kStarHeight))
          << name;
    }
  // Ten cells a side at a pitch of the star plus one point, 45 points of margin:
  // 612 x 594.
  SpriteFrame* board = cache->spriteFrameByName("game_chessboard.png");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getOriginalSize(),
            Size(BoardGeometry::kBoardWidth, BoardGeometry::kBoardHeight));
}

TEST_F(PackThroughEngine, SeparatePicturesLoadWithTheirSizes) {
  struct Case {
    const char* name;
    float w, h;
  };
  // 0 means "any": only the pictures whose size a layout depends on are pinned.
  const Case cases[] = {
      {"ui_loading.png", 1280, 128},
      {"game_bg.jpg", 0, 0},
      {"Logo.png", 0, 0},
      {"ui_alert.png", 0, 0},
      {"ui_game_alert.png", 0, 0},
      {"ui_game_help.png", 0, 0},
      {"ui_teach_alert.png", 0, 0},
      {"ui_series_bg2.png", 587, 300},
      {"ui_series_button_get.png", 0, 0},
  };
  for (const Case& c : cases) {
    Texture2D* t = TextureCache::getInstance()->addImage(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    const Size s = t->getPixelSize();
    EXPECT_GT(s.width, 0) << c.name;
    if (c.w > 0) {
      EXPECT_EQ(s, Size(c.w, c.h)) << c.name;
    }
  }
  // The game names sheet textures as .pvr.ccz; they resolve to the PNGs.
  EXPECT_NE(TextureCache::getInstance()->addImage(PackSheets::kGameChess.texture), nullptr);
}

TEST_F(PackThroughEngine, FontAndTextsLoad) {
  BMFontConfiguration* font = BMFontConfiguration::forFile(PackFiles::kFont);
  ASSERT_NE(font, nullptr);
  for (char32_t c : std::u32string(U"Levels0123456789Targets\uFF1A"))
    EXPECT_NE(font->charFor(c), nullptr) << static_cast<unsigned>(c);
  PlistValue texts;
  ASSERT_TRUE(PlistParser().parseFile("config.plist", texts));
  for (const char* key : {"RewardScore", "ExpectedScore", "warning_desc1", "warning_desc2"})
    EXPECT_FALSE(texts[key].asString().empty()) << key;
  BMFontConfiguration::purgeCache();
}
