// Texture sizes from picture headers, and the texture cache's names.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;
using namespace sprite_test;

namespace {

// The broken PNG rows follow the file layout: an 8-byte signature, a 4-byte chunk length, then the
// chunk type at offset 12, which the "IDAT" row overwrites. Width fills bytes 16 to 19 and height
// 20 to 23, so cutting at 20 leaves a width without a height.
TEST(Texture, ReadsSizesFromPngAndJpegHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    Size size;
  } cases[] = {
      {"png", pngHeader(1280, 128), true, {1280, 128}},
      {"png 1x1", pngHeader(1, 1), true, {1, 1}},
      {"png wide", pngHeader(70000, 3), true, {70000, 3}},
      {"jpeg baseline", jpegHeader(640, 960), true, {640, 960}},
      {"jpeg progressive", jpegHeader(300, 20, 0xC2), true, {300, 20}},
      {"png zero width", pngHeader(0, 10), false, {}},
      {"png without IHDR first", pngHeader(5, 5).replace(12, 4, "IDAT"), false, {}},
      {"png truncated", pngHeader(5, 5).substr(0, 20), false, {}},
      {"jpeg truncated in its frame header", jpegHeader(640, 960).substr(0, 40), false, {}},
      {"jpeg without frame header", std::string("\xFF\xD8\xFF\xD9", 4), false, {}},
      {"jpeg segment running past the end", std::string("\xFF\xD8\xFF\xE0\x7F\xFF", 6), false, {}},
      {"gif", "GIF89a\x10\x00\x10\x00", false, {}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from -1 by -1 means a reader that returns true without writing the size still fails
    // the comparison below.
    Size s(-1, -1);
    EXPECT_EQ(readImageSize(c.bytes, s), c.ok);
    if (c.ok) {
      EXPECT_EQ(s, c.size);
    }
  }
}

using TextureCache = SpriteFixture;

TEST_F(TextureCache, LoadsOncePerFileAndKeepsTheTexture) {
  writePng("Texture/game_bg.png", 640, 1136);
  write("Texture/photo.jpg", jpegHeader(200, 100));
  // With "Texture" as a search path, the short name resolves to the full path checked below. Both
  // spellings must lead to one cache entry.
  FileUtils::getInstance()->setSearchPaths({"Texture"});
  engine::TextureCache* tc = engine::TextureCache::getInstance();
  Texture2D* bg = tc->addImage("game_bg.png");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getContentSize(), Size(640, 1136));
  EXPECT_EQ(bg->getPath(), dir_ / "Texture/game_bg.png");
  EXPECT_EQ(tc->addImage("game_bg.png"), bg);
  // The same file by its full path is the same texture.
  EXPECT_EQ(tc->addImage(dir_ / "Texture/game_bg.png"), bg);
  EXPECT_EQ(tc->textureForKey("game_bg.png"), bg);
  EXPECT_EQ(tc->textureCount(), 1u);
  Texture2D* photo = tc->addImage("photo.jpg");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->getPixelSize(), Size(200, 100));

  // Kept past the end of the frame by the cache's own reference.
  AutoreleasePool::current().drain();
  // Draining drops the references held by the autorelease pool, so the single one left is the
  // cache's.
  EXPECT_EQ(bg->referenceCount(), 1u);
  EXPECT_EQ(tc->textureForKey("game_bg.png"), bg);

  // Removal by the short name must also drop the full-path key, or a later lookup would still find
  // the entry. The one texture left is the photo.
  tc->removeTextureForKey("game_bg.png");
  EXPECT_EQ(tc->textureForKey("game_bg.png"), nullptr);
  EXPECT_EQ(tc->textureForKey(dir_ / "Texture/game_bg.png"), nullptr);
  EXPECT_EQ(tc->textureCount(), 1u);
}

TEST_F(TextureCache, AJpegWhoseFrameHeaderComesLateStillHasItsSize) {
  // A large application segment (a camera's thumbnail, say) ahead of the
  // frame header: the size is past what the header read looks at first.
  const std::string jpeg = jpegHeader(320, 240);
  std::string app("\xFF\xE1", 2);
  const size_t payload = 20000;
  // A JPEG segment length is big-endian and counts its own two bytes: 20000 + 2 is 0x4E22, written
  // as 4E then 22.
  app += static_cast<char>((payload + 2) >> 8);
  app += static_cast<char>((payload + 2) & 0xFF);
  app += std::string(payload, 'x');
  // The segment is spliced in after the two-byte start-of-image marker, which has to stay first.
  // The frame header then lies more than 20000 bytes into the file.
  write("late.jpg", jpeg.substr(0, 2) + app + jpeg.substr(2));
  Texture2D* late = engine::TextureCache::getInstance()->addImage("late.jpg");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->getPixelSize(), Size(320, 240));
}

TEST_F(TextureCache, CompressedNamesFindThePngAndMissingFilesAreLogged) {
  writePng("num.png", 256, 64);
  write("broken.png", "not a picture");
  engine::TextureCache* tc = engine::TextureCache::getInstance();
  // Only num.png was written, so the compressed name has to fall back to it. The texture can then
  // be looked up under the name that was asked for.
  Texture2D* num = tc->addImage("num.pvr.ccz");
  ASSERT_NE(num, nullptr);
  EXPECT_EQ(num->getContentSize(), Size(256, 64));
  EXPECT_EQ(tc->textureForKey("num.pvr.ccz"), num);

  platform_test::LogCapture log;
  // The count is set to zero here so that the 2 expected below stands for the absent file and the
  // unreadable one alone.
  resetMissingResourceCount();
  EXPECT_EQ(tc->addImage("absent.png"), nullptr);
  EXPECT_EQ(log.count("missing resource: file absent.png"), 1);
  EXPECT_EQ(tc->addImage("broken.png"), nullptr);
  EXPECT_EQ(log.count("not a readable PNG or JPEG"), 1);
  EXPECT_EQ(missingResourceCount(), 2);
  EXPECT_EQ(tc->textureCount(), 1u);
}

TEST_F(TextureCache, TellsTheBackendOfEveryNewTexture) {
  // Static storage lets the lambda count without a capture. It is zeroed by hand because a static
  // keeps its value when the test is repeated in one process.
  static int loads;
  loads = 0;
  writePng("a.png", 2, 2);
  writePng("b.png", 2, 2);
  engine::TextureCache* tc = engine::TextureCache::getInstance();
  tc->setLoadHook([](Texture2D*) { ++loads; });
  tc->addImage("a.png");
  tc->addImage("a.png");
  tc->addImage("b.png");
  // Three calls but two loads: the second request for a.png is answered from the cache and does
  // not reach the hook.
  EXPECT_EQ(loads, 2);
}

TEST_F(TextureCache, RemoveUnusedKeepsTexturesSomeoneHolds) {
  writePng("a.png", 2, 2);
  writePng("b.png", 2, 2);
  engine::TextureCache* tc = engine::TextureCache::getInstance();
  RefPtr<Texture2D> held = tc->addImage("a.png");
  tc->addImage("b.png");
  // Without the drain, the pool's reference could make b.png look as if someone still held it.
  // Afterwards only a.png has an owner besides the cache, namely `held`.
  AutoreleasePool::current().drain();
  tc->removeUnusedTextures();
  EXPECT_EQ(tc->textureForKey("a.png"), held.get());
  EXPECT_EQ(tc->textureForKey("b.png"), nullptr);
}

}  // namespace
