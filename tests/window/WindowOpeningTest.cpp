// A window opened with a first colour shows it at once, before anything is
// drawn: the host opens its window in the logo's colour, so nothing of
// another colour shows while the game starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "X11WindowPixels.h"
#include "engine/sdl/SdlWindow.h"

namespace window_test {
namespace {

TEST(WindowOpening, AFirstColourIsWhatTheWindowShowsAsItOpens) {
  if (!display().ready) GTEST_SKIP() << display().reason;
  for (const engine::Color4B colour : {engine::Color4B(40, 160, 90, 255),
                                       engine::Color4B(250, 20, 200, 255)}) {
    engine::SdlWindow::Options options;
    options.width = 120;
    options.height = 180;
    options.vsync = false;
    options.firstColour = colour;
    std::string error;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    for (const auto& at : {std::make_pair(60, 90), std::make_pair(2, 2), std::make_pair(117, 177)}) {
      std::uint32_t rgb = 0;
      ASSERT_TRUE(x11WindowPixel(window->handle(), at.first, at.second, rgb));
      const engine::Color4B got((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
      EXPECT_TRUE(near(got, colour)) << describe(got) << " at " << at.first << "," << at.second;
    }
  }
}

}  // namespace
}  // namespace window_test
