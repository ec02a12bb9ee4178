// Sprite sheets: the four plist layouts, trimmed and rotated frames, where the
// texture is looked for, and damaged or incomplete sheets.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/SheetHold.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;
using namespace sprite_test;

namespace {

// What a loaded frame must report, whichever layout it came from. The rect of a rotated frame
// keeps width and height as the sheet gives them: b.png stays 8 x 16 and only the flag tells that
// it is turned.
struct ExpectedFrame {
  const char* name;
  Rect rect;
  bool rotated;
  Vec2 offset;
  Size original;
};

// One sheet and the frames it must yield. The list has to be complete, aliases included, because
// its length is compared with the cache's frame count.
struct SheetCase {
  const char* what;
  std::string body;  // dict content of the plist
  std::vector<ExpectedFrame> frames;
};

// The layouts describe the same a.png in their own keys, so the expected values repeat and a
// difference points at one layout's reader. Format 0 may give a negative original size, and -30 is
// expected as 30. In format 3 an alias is a frame of its own, so two entries yield three frames.
// Other tests take the format 2 sheet by its index, 2, so new cases belong at the end.
std::vector<SheetCase> sheetCases() {
  return {
      {"format 0",
       "<key>frames</key><dict>"
       "<key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
       "<key>width</key><integer>20</integer><key>height</key><integer>10</integer>"
       "<key>offsetX</key><real>3</real><key>offsetY</key><real>-1</real>"
       "<key>originalWidth</key><integer>-30</integer><key>originalHeight</key><integer>14</"
       "integer></dict>"
       "</dict>"
       "<key>metadata</key><dict><key>format</key><integer>0</integer>"
       "<key>textureFileName</key><string>sheet.png</string></dict>",
       {{"a.png", {2, 4, 20, 10}, false, {3, -1}, {30, 14}}}},
      {"format 1",
       "<key>frames</key><dict>"
       "<key>a.png</key><dict><key>frame</key><string>{{2,4},{20,10}}</string>"
       "<key>offset</key><string>{3,-1}</string><key>sourceSize</key><string>{30,14}</string></"
       "dict>"
       "</dict>"
       "<key>metadata</key><dict><key>format</key><integer>1</integer>"
       "<key>textureFileName</key><string>sheet.png</string></dict>",
       {{"a.png", {2, 4, 20, 10}, false, {3, -1}, {30, 14}}}},
      {"format 2, trimmed and rotated frames",
       "<key>frames</key><dict>"
       "<key>a.png</key><dict><key>frame</key><string>{{2,4},{20,10}}</string>"
       "<key>offset</key><string>{3,-1}</string><key>rotated</key><false/>"
       "<key>sourceColorRect</key><string>{{8,3},{20,10}}</string>"
       "<key>sourceSize</key><string>{30,14}</string></dict>"
       "<key>b.png</key><dict><key>frame</key><string>{{30,0},{8,16}}</string>"
       "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
       "<key>sourceColorRect</key><string>{{0,0},{8,16}}</string>"
       "<key>sourceSize</key><string>{8,16}</string></dict>"
       "</dict>"
       "<key>metadata</key><dict><key>format</key><integer>2</integer>"
       "<key>size</key><string>{64,32}</string>"
       "<key>textureFileName</key><string>sheet.png</string></dict>",
       {{"a.png", {2, 4, 20, 10}, false, {3, -1}, {30, 14}},
        {"b.png", {30, 0, 8, 16}, true, {0, 0}, {8, 16}}}},
      {"format 3, with an alias",
       "<key>frames</key><dict>"
       "<key>a.png</key><dict><key>aliases</key><array><string>a_copy.png</string></array>"
       "<key>spriteOffset</key><string>{3,-1}</string><key>spriteSize</key><string>{20,10}</string>"
       "<key>spriteSourceSize</key><string>{30,14}</string>"
       "<key>textureRect</key><string>{{2,4},{20,10}}</string>"
       "<key>textureRotated</key><false/></dict>"
       "<key>b.png</key><dict><key>aliases</key><array/>"
       "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{8,16}</string>"
       "<key>spriteSourceSize</key><string>{8,16}</string>"
       "<key>textureRect</key><string>{{30,0},{8,16}}</string>"
       "<key>textureRotated</key><true/></dict>"
       "</dict>"
       "<key>metadata</key><dict><key>format</key><integer>3</integer>"
       "<key>realTextureFileName</key><string>sheet.png</string>"
       "<key>textureFileName</key><string>sheet.png</string></dict>",
       {{"a.png", {2, 4, 20, 10}, false, {3, -1}, {30, 14}},
        {"a_copy.png", {2, 4, 20, 10}, false, {3, -1}, {30, 14}},
        {"b.png", {30, 0, 8, 16}, true, {0, 0}, {8, 16}}}},
  };
}

using SpriteFrameCache = SpriteFixture;

// The fixture goes by the name SpriteFrameCache here, which is why the class under test is written
// with its namespace throughout.
TEST_F(SpriteFrameCache, ReadsEveryFormat) {
  writePng("sheet.png", 64, 32);
  for (const SheetCase& c : sheetCases()) {
    SCOPED_TRACE(c.what);
    write("sheet.plist", plist(c.body));
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Every case reuses the name sheet.plist. Without emptying the cache the next sheet would
    // count as already loaded and its file would not be read.
    cache->removeSpriteFrames();
    platform_test::LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    // The message is evaluated only when the check fails, and then there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(cache->frameCount(), c.frames.size());
    for (const ExpectedFrame& e : c.frames) {
      SCOPED_TRACE(e.name);
      SpriteFrame* f = cache->spriteFrameByName(e.name);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->getRect(), e.rect);
      EXPECT_EQ(f->isRotated(), e.rotated);
      EXPECT_EQ(f->getOffset(), e.offset);
      EXPECT_EQ(f->getOriginalSize(), e.original);
      ASSERT_NE(f->getTexture(), nullptr);
      // The size of the PNG written above, which shows that the texture really came from that
      // file.
      EXPECT_EQ(f->getTexture()->getContentSize(), Size(64, 32));
    }
  }
}

TEST_F(SpriteFrameCache, TextureIsLookedForBesideTheSheetFirst) {
  // The sheet names a compressed texture; the pack holds PNGs. A decoy of the
  // same name in the search path must lose to the one beside the sheet.
  const std::string body =
      "<key>frames</key><dict><key>ui.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
      "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
      "<key>sourceSize</key><string>{4,4}</string></dict></dict>"
      "<key>metadata</key><dict><key>format</key><integer>2</integer>"
      "<key>textureFileName</key><string>ui.pvr.ccz</string></dict>";
  // The sizes tell the textures apart: 16 x 16 is the one beside the sheet, 99 x 99 the decoy in
  // the search path.
  write("Texture/sheets/ui.plist", plist(body));
  writePng("Texture/sheets/ui.png", 16, 16);
  writePng("Texture/ui.png", 99, 99);
  write("Texture/other.plist", plist(body));  // its texture is found through the search path
  FileUtils::getInstance()->setSearchPaths({"Texture"});
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ui.plist"));
  EXPECT_EQ(cache->spriteFrameByName("ui.png")->getTexture()->getContentSize(), Size(16, 16));
  // The metadata's name finds the texture in the cache, as screens that drop it expect.
  EXPECT_EQ(TextureCache::getInstance()->textureForKey("ui.pvr.ccz"),
            cache->spriteFrameByName("ui.png")->getTexture());

  // Both sheets define ui.png, and a frame already known is not replaced, so the first sheet has
  // to go before the second can show its texture.
  cache->removeSpriteFrames();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("other.plist"));
  // Both sheets name ui.pvr.ccz, too. A texture reused by that name alone would still be 16 x 16
  // here.
  EXPECT_EQ(cache->spriteFrameByName("ui.png")->getTexture()->getContentSize(), Size(99, 99));
}

TEST_F(SpriteFrameCache, WithoutMetadataTheTextureIsThePlistStemAsPng) {
  write("Texture/num.plist",
        plist("<key>frames</key><dict><key>num1_0.png</key><dict>"
              "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
              "<key>width</key><integer>8</integer><key>height</key><integer>12</integer>"
              "</dict></dict>"));
  // With no metadata there is neither a format nor a texture name: the entry is read by the x, y,
  // width and height keys of format 0, and num.plist leads to num.png.
  writePng("Texture/num.png", 80, 12);
  FileUtils::getInstance()->setSearchPaths({"Texture"});
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("num.plist"));
  SpriteFrame* f = cache->spriteFrameByName("num1_0.png");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getTexture()->getContentSize(), Size(80, 12));
  // No untrimmed size in the entry: the frame is its own original.
  EXPECT_EQ(f->getOriginalSize(), Size(8, 12));
}

TEST_F(SpriteFrameCache, ASheetLoadsOnceAndCanBeDropped) {
  writePng("sheet.png", 64, 32);
  write("sheet.plist", plist(sheetCases()[2].body));
  // This sheet shares a.png with the first one but gives it another rect, and adds c.png.
  write("more.plist",
        plist("<key>frames</key><dict><key>c.png</key><dict><key>frame</key>"
              "<string>{{0,0},{2,2}}</string></dict>"
              "<key>a.png</key><dict><key>frame</key><string>{{9,9},{2,2}}</string></dict></dict>"
              "<key>metadata</key><dict><key>format</key><integer>1</integer>"
              "<key>textureFileName</key><string>sheet.png</string></dict>"));
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  SpriteFrame* a = cache->spriteFrameByName("a.png");
  // A second load reports success but builds nothing: the same frame object comes back and the
  // count stays at 2.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ(cache->spriteFrameByName("a.png"), a);
  EXPECT_EQ(cache->frameCount(), 2u);

  // A second sheet naming a frame already known leaves the first one in place.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("more.plist"));
  EXPECT_EQ(cache->spriteFrameByName("a.png"), a);
  // Only c.png is new, 2 + 1 = 3.
  EXPECT_EQ(cache->frameCount(), 3u);

  cache->removeSpriteFramesFromFile("sheet.plist");
  // a.png goes although more.plist lists it as well, since the frame in the cache was the one from
  // sheet.plist. c.png came from the other sheet and stays.
  EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
  EXPECT_FALSE(cache->hasSpriteFrame("b.png"));
  EXPECT_TRUE(cache->hasSpriteFrame("c.png"));
  // Dropped sheets load again.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  // Dropping a sheet must also forget that it was loaded, or this second load would succeed
  // without bringing the frames back.
  EXPECT_TRUE(cache->hasSpriteFrame("b.png"));
}

TEST_F(SpriteFrameCache, DamagedOrIncompleteSheetsAreRefusedAndLogged) {
  // The texture exists, so a refused sheet below cannot be put down to a missing sheet.png.
  writePng("sheet.png", 64, 32);
  const std::string good = plist(sheetCases()[2].body);
  // Each case fails for one reason. The last two have an empty but valid frames dictionary, so
  // only the format number or the absent texture can cause the refusal. The expected text is just
  // a part of the logged line, such as "format 7".
  struct Case {
    const char* what;
    std::string file;  // written as bad.plist; empty: not written
    const char* logged;
  } cases[] = {
      {"missing sheet", "", "missing resource: file bad.plist"},
      {"truncated", good.substr(0, good.size() / 2), "PlistParser: bad.plist: line"},
      {"not xml", "\x89PNG garbage", "PlistParser: bad.plist"},
      {"frames not a dictionary", plist("<key>frames</key><array/>"),
       "has no \"frames\" dictionary"},
      {"unknown format",
       plist("<key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
             "<integer>7</integer></dict>"),
       "format 7"},
      {"missing texture",
       plist(
           "<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>gone.pvr.ccz</string></dict>"),
       "missing resource: file gone.pvr.ccz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("bad.plist", c.file);
    // An empty text stands for no file at all, so the file just written is removed again.
    if (c.file.empty()) ::unlink((dir_ / "bad.plist").c_str());
    // A fresh capture per case, so a line from an earlier case cannot satisfy a later one.
    platform_test::LogCapture log;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("bad.plist"));
    // Refusal is complete: no frame of a damaged sheet is left in the cache.
    EXPECT_EQ(cache->frameCount(), 0u);
    // This check fails when the line is absent, possibly with nothing logged at all, so the
    // message tests for an empty list before it calls front().
    EXPECT_GE(log.count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front());
  }
}

TEST_F(SpriteFrameCache, AMalformedFrameIsSkippedAndTheRestLoad) {
  writePng("sheet.png", 64, 32);
  // Two entries are broken in different ways: nosize.png has a rectangle without its size, and
  // notadict.png is a string where a dictionary belongs.
  write("sheet.plist",
        plist("<key>frames</key><dict>"
              "<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
              "<key>nosize.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>"
              "<key>notadict.png</key><string>x</string>"
              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              "<key>textureFileName</key><string>sheet.png</string></dict>"));
  platform_test::LogCapture log;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // A bad entry costs only itself. The sheet still counts as loaded, unlike the damaged sheets of
  // the test above, and each skipped entry logs one line.
  EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_TRUE(cache->hasSpriteFrame("good.png"));
  EXPECT_EQ(cache->frameCount(), 1u);
  EXPECT_EQ(log.count("is malformed, skipped"), 2);
}

TEST_F(SpriteFrameCache, AnUnknownFrameNameIsAMissingResource) {
  platform_test::LogCapture log;
  // The count is shared by the whole program, so what earlier tests added has to be cleared first.
  resetMissingResourceCount();
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->spriteFrameByName("ui_nothing.png"), nullptr);
  EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("ui_nothing.png"));
  // One line for two questions: spriteFrameByName reports an unknown name, while hasSpriteFrame
  // only asks and logs nothing. Code that is unsure whether a frame exists can use the second
  // without raising the count.
  EXPECT_EQ(log.count("missing resource: frame ui_nothing.png"), 1);
  EXPECT_EQ(missingResourceCount(), 1);
}

TEST_F(SpriteFrameCache, AGivenTextureIsUsedInsteadOfTheMetadata) {
  write("sheet.plist", plist(sheetCases()[2].body));  // names sheet.png, which is absent
  Texture2D* t = Texture2D::createWithSize(Size(128, 128), "generated");
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // With the texture handed over the metadata's file name is not needed, so the absent sheet.png
  // does not make the load fail.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist", t));
  EXPECT_EQ(cache->spriteFrameByName("b.png")->getTexture(), t);
}

// Two screens drawing from one sheet, the first going while the second is up
// (one slides out as the other slides in): the sheet stays until the last
// holder lets go, then its frames and its unused texture go.
TEST_F(SpriteFrameCache, AHeldSheetStaysUntilItsLastHolderLetsGo) {
  writePng("sheet.png", 64, 32);
  write("sheet.plist", plist(sheetCases()[2].body));
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  TextureCache* textures = TextureCache::getInstance();
  {
    SheetHold leaving;
    // The first hold loads the sheet; nothing else in this test has done so yet.
    ASSERT_TRUE(leaving.hold("sheet.plist"));
    {
      SheetHold coming;
      ASSERT_TRUE(coming.hold("sheet.plist"));
      // The second hold on the same sheet adds a holder and does not load it again. Leaving the
      // inner block destroys that hold and brings the number back to 1.
      EXPECT_EQ(cache->sheetHolders("sheet.plist"), 2);
      AutoreleasePool::current().drain();  // the frames' first frame is over
    }
    EXPECT_EQ(cache->sheetHolders("sheet.plist"), 1);
    EXPECT_TRUE(cache->hasSpriteFrame("a.png")) << "the other screen still draws from it";
    EXPECT_NE(textures->textureForKey("sheet.png"), nullptr);
  }
  // Both holds are gone now. The last one to go drops the frames first, and with them their claim
  // on the texture, which can then leave the texture cache.
  EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
  EXPECT_FALSE(cache->hasSpriteFrame("b.png"));
  EXPECT_EQ(textures->textureForKey("sheet.png"), nullptr) << "nothing draws with it any more";

  // A texture something still draws with stays in the texture cache.
  Texture2D* kept = nullptr;
  {
    SheetHold screen;
    ASSERT_TRUE(screen.hold("sheet.plist"));
    kept = cache->spriteFrameByName("a.png")->getTexture();
    // This retain plays the part of something still drawing with the texture, and it also keeps
    // the pointer valid after the block.
    kept->retain();
    // Drained while the hold still lives, so that when it ends the retain above is the only
    // outside claim on the texture. A reference left in the pool would keep the texture by itself
    // and hide what is being tested.
    AutoreleasePool::current().drain();
  }
  EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
  EXPECT_EQ(textures->textureForKey("sheet.png"), kept);
  // Balances the retain above.
  kept->release();

  // A sheet also loaded by a part that never lets go stays loaded.
  ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
  {
    SheetHold screen;
    ASSERT_TRUE(screen.hold("sheet.plist"));
  }
  EXPECT_TRUE(cache->hasSpriteFrame("a.png"));
}

TEST_F(SpriteFrameCache, AHoldOnAMissingSheetHoldsNothing) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  platform_test::LogCapture log;
  {
    SheetHold screen;
    EXPECT_FALSE(screen.hold("absent.plist"));
    // A failed hold must not be counted; otherwise a sheet that appears later would start with a
    // holder that never lets go.
    EXPECT_EQ(cache->sheetHolders("absent.plist"), 0);
  }
  // Letting go of a sheet never held is nothing.
  cache->letGoSheet("absent.plist");
  EXPECT_EQ(cache->frameCount(), 0u);
  // A hold that outlives the cache lets go of nothing.
  auto* outliving = new SheetHold();
  writePng("sheet.png", 64, 32);
  write("sheet.plist", plist(sheetCases()[2].body));
  ASSERT_TRUE(outliving->hold("sheet.plist"));
  engine::SpriteFrameCache::destroyInstance();
  delete outliving;
  // The destructor has to look for an existing cache and leave it at that. If it asked through
  // getInstance, it would bring a new cache to life just to let go of a sheet.
  EXPECT_EQ(engine::SpriteFrameCache::getInstanceIfExists(), nullptr);
}

}  // namespace
