// Helpers of the window tests: a private X server (Xvfb) for the whole test
// binary, a fixture with a small window whose pixels map one to one onto the
// design resolution, and pixel checks on what the renderer drew.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PackageSkip.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace window_test {

// Set by the Xvfb environment before any test runs.
struct Display {
  bool ready = false;
  std::string reason;  // why there is none
};
Display& display();

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(engine::Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A picture read back: RGBA rows top first, looked at in design points
// (origin bottom left), which are pixels here.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  engine::Color4B at(int x, int y) const {
    const int row = height - 1 - y;
    if (x < 0 || x >= width || row < 0 || row >= height) return engine::Color4B(0, 0, 0, 0);
    const unsigned char* p = rgba.data() + (static_cast<size_t>(row) * width + x) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
  }
  // Pixels within `tolerance` of c in the rectangle [x0, x1) × [y0, y1).
  int count(engine::Color4B c, int x0, int y0, int x1, int y1, int tolerance = 6) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (near(at(x, y), c, tolerance)) ++n;
    return n;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 360;

  void SetUp() override {
    if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
    engine::SdlWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    window_ = engine::SdlWindow::open(options, error);
    ASSERT_TRUE(window_) << error;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ExactFit);
    renderer_.reset(new engine::GlRenderer());
    ASSERT_TRUE(renderer_->isValid());
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    renderer_->setViewport(w, h);
    engine::GlRenderer::installLabelHook();
    scene_ = engine::Scene::create();
  }

  void TearDown() override {
    scene_.reset();
    engine::LabelTTF::setDrawHook(nullptr);
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::current().drain();
    renderer_.reset();
    window_.reset();
  }

  // The pack's sheets, as the game finds them.
  static void usePack() {
    engine::FileUtils::getInstance()->setResourceRoot(TW_BINARY_DIR "/Resources");
    engine::FileUtils::getInstance()->setSearchPaths({"Texture"});
  }

  Picture draw() { return drawNode(scene_.get()); }

  Picture drawNode(engine::Node* node) {
    renderer_->beginFrame();
    node->visit(renderer_.get(), engine::AffineTransform::identity());
    renderer_->endFrame();
    Picture p;
    p.width = renderer_->drawableWidth();
    p.height = renderer_->drawableHeight();
    p.rgba = renderer_->readPixels();
    return p;
  }

  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  engine::RefPtr<engine::Scene> scene_;
};

}  // namespace window_test
