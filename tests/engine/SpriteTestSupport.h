// Helpers shared by the sprite, sheet, texture, clipping and draw-node tests:
// tiny pictures written by hand, a resource folder of their own, and a renderer
// that records every call.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace sprite_test {

inline std::string be32(unsigned long v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return s;
}

inline std::string be16(unsigned v) {
  return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

// The PNG signature and an IHDR chunk: all the size reader looks at. The CRC
// is left zero; no decoder ever sees these pictures.
inline std::string pngHeader(unsigned long w, unsigned long h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += be32(13) + "IHDR" + be32(w) + be32(h);
  s += std::string{8, 6, 0, 0, 0};
  s += be32(0);
  return s;
}

// A JPEG up to its frame header: SOI, an APP0 segment, a DHT segment (whose
// marker sits in the SOFn range and must be skipped), fill bytes, then the SOF
// of the given kind (0xC0 baseline, 0xC2 progressive).
inline std::string jpegHeader(unsigned w, unsigned h, unsigned char sof = 0xC0) {
  std::string s("\xFF\xD8", 2);
  std::string app0 =
      std::string("JFIF\0", 5) + std::string{1, 1, 0} + be16(1) + be16(1) + std::string{0, 0};
  s += std::string("\xFF\xE0", 2) + be16(static_cast<unsigned>(app0.size() + 2)) + app0;
  std::string dht = std::string{0x00} + std::string(16, '\x07') + std::string(7, '\x01');
  s += std::string("\xFF\xC4", 2) + be16(static_cast<unsigned>(dht.size() + 2)) + dht;
  s += std::string("\xFF\xFF", 2);  // fill bytes before the next marker
  std::string frame = std::string{8} + be16(h) + be16(w) + std::string{1, 1, 0x11, 0};
  s += std::string{'\xFF', static_cast<char>(sof)} + be16(static_cast<unsigned>(frame.size() + 2)) +
       frame;
  s += std::string("\xFF\xDA\x00\x02\xFF\xD9", 6);
  return s;
}

// One drawing call as text, for order checks, plus the quads in full.
class RecordingRenderer : public engine::Renderer {
 public:
  struct Quad {
    const engine::Texture2D* texture;
    engine::Rect rect;
    bool rotated;
    engine::Size size;
    engine::Vec2 origin;
    engine::AffineTransform toWorld;
    engine::Color4B color;
    bool flipX, flipY;
  };
  struct Polygon {
    std::vector<engine::Vec2> points;
    engine::Color4F color;
    engine::AffineTransform toWorld;
  };

  void drawQuad(const engine::Texture2D* texture, const engine::Rect& rect, bool rotated,
                engine::Size size, engine::Vec2 origin, const engine::AffineTransform& toWorld,
                engine::Color4B color, bool flipX, bool flipY) override {
    quads.push_back({texture, rect, rotated, size, origin, toWorld, color, flipX, flipY});
    char buf[96];
    std::snprintf(buf, sizeof buf, "quad %g,%g", rect.origin.x, rect.origin.y);
    calls.push_back(buf);
  }
  void drawPolygon(const engine::Vec2* points, int count, engine::Color4F fill,
                   const engine::AffineTransform& toWorld) override {
    polygons.push_back({std::vector<engine::Vec2>(points, points + count), fill, toWorld});
    calls.push_back("polygon " + std::to_string(count));
  }
  void beginBatch(const engine::Texture2D*) override { calls.push_back("beginBatch"); }
  void endBatch() override { calls.push_back("endBatch"); }
  void beginStencil(float threshold, bool inverted) override {
    char buf[64];
    std::snprintf(buf, sizeof buf, "beginStencil %g%s", threshold, inverted ? " inverted" : "");
    calls.push_back(buf);
  }
  void beginClippedContent() override { calls.push_back("beginClippedContent"); }
  void endStencil() override { calls.push_back("endStencil"); }

  std::vector<std::string> calls;
  std::vector<Quad> quads;
  std::vector<Polygon> polygons;
};

// A private resource root, fresh singletons, and a leak check at the end.
class SpriteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->setResourceRoot(dir_.path());
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::resetMissingResourceCount();
    live_ = engine::Ref::liveCount();
  }
  void TearDown() override {
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::current().drain();
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::Ref::liveCount(), live_) << "objects leaked";
  }

  void writePng(const std::string& rel, unsigned long w, unsigned long h) {
    dir_.write(rel, pngHeader(w, h));
  }
  void write(const std::string& rel, const std::string& text) { dir_.write(rel, text); }

  // Two sheets on two textures: "sheet.plist" on a 64 x 32 texture with a
  // trimmed frame "trim.png" (20 x 10 cut from 30 x 14, offset (3, -1)) and a
  // rotated frame "rot.png" (8 x 16); "other.plist" on a 10 x 10 texture with
  // "other_frame.png". Also the separate picture "hero.png" of 40 x 20.
  void loadSheets() {
    writePng("sheet.png", 64, 32);
    write("sheet.plist",
          "<plist><dict><key>frames</key><dict>"
          "<key>trim.png</key><dict><key>frame</key><string>{{2,4},{20,10}}</string>"
          "<key>offset</key><string>{3,-1}</string><key>rotated</key><false/>"
          "<key>sourceSize</key><string>{30,14}</string></dict>"
          "<key>rot.png</key><dict><key>frame</key><string>{{30,0},{8,16}}</string>"
          "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
          "<key>sourceSize</key><string>{8,16}</string></dict>"
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
          "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    writePng("other.png", 10, 10);
    write("other.plist",
          "<plist><dict><key>frames</key><dict>"
          "<key>other_frame.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string>"
          "</dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
          "</dict></dict></plist>");
    writePng("hero.png", 40, 20);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("other.plist"));
  }
  engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
  }

  platform_test::TempDir dir_;
  long live_ = 0;
};

// A property list around a body of dict content.
inline std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         body + "</dict>\n</plist>\n";
}

inline void expectNear(engine::Vec2 a, engine::Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

inline void expectNear(const engine::Rect& a, const engine::Rect& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.origin.x, b.origin.x, eps);
  EXPECT_NEAR(a.origin.y, b.origin.y, eps);
  EXPECT_NEAR(a.size.width, b.size.width, eps);
  EXPECT_NEAR(a.size.height, b.size.height, eps);
}

}  // namespace sprite_test
