// The window's icon: the pack's picture of it reaches the X server as the
// window's _NET_WM_ICON with the picture's own (straight-alpha) pixels, and a
// missing or damaged icon costs one line in the log and leaves the window
// without one.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "X11WindowIcon.h"
#include "engine/Log.h"

namespace window_test {
namespace {

const std::string kPackIcon = std::string(TW_BINARY_DIR) + "/Resources/Texture/app_icon.png";

struct IconCase {
  const char* name;
  // Makes the icon file in dir and returns its path ("" for none).
  std::string (*make)(const std::string& dir);
  bool hasIcon;
  bool logged;
};

std::ostream& operator<<(std::ostream& out, const IconCase& c) { return out << c.name; }

std::string packIcon(const std::string&) { return kPackIcon; }
std::string noIcon(const std::string&) { return ""; }
std::string missingIcon(const std::string& dir) { return dir + "/app_icon.png"; }
std::string cutShortIcon(const std::string& dir) {
  std::ifstream in(kPackIcon + ".pma", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string whole = all.str();
  std::ofstream(dir + "/app_icon.png.pma", std::ios::binary) << whole.substr(0, whole.size() / 2);
  return dir + "/app_icon.png";
}
std::string notAnIcon(const std::string& dir) {
  std::ofstream(dir + "/app_icon.png.pma", std::ios::binary) << "PNG? no";
  return dir + "/app_icon.png";
}

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(WindowIcon, IsSetFromThePackOrLoggedOnceAndLeftOut) {
  if (!display().ready) GTEST_SKIP() << display().reason;
  const IconCase& c = GetParam();
  char dir[] = "/tmp/tw-window-icon-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  engine::SdlWindow::Options options;
  options.width = 120;
  options.height = 180;
  options.vsync = false;
  options.icon = c.make(dir);
  std::vector<std::string> lines;
  engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
  std::string error;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options, error);
  engine::setLogSink(nullptr);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->hasIcon(), c.hasIcon);
  const long iconLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("icon") != std::string::npos;
  });
  EXPECT_EQ(iconLines, c.logged ? 1 : 0);
  const std::vector<unsigned long> icon = x11WindowIcon(window->handle());
  if (!c.hasIcon) {
    EXPECT_TRUE(icon.empty());
  } else {
    SDL_Surface* loaded = IMG_Load(kPackIcon.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(icon.size(), 2u + static_cast<size_t>(png->w) * png->h);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    // Straight alpha, as the PNG has it, within the rounding of the pack's
    // premultiplied form; transparent corners stay transparent.
    int worst = 0;
    for (int y = 0; y < png->h; ++y)
      for (int x = 0; x < png->w; ++x) {
        const Uint32 want = static_cast<const Uint32*>(png->pixels)[y * png->pitch / 4 + x];
        const unsigned long got = icon[2 + static_cast<size_t>(y) * png->w + x];
        const unsigned alpha = want >> 24;
        EXPECT_EQ(got >> 24 & 0xFF, alpha) << x << "," << y;
        // Below that alpha the premultiplied form keeps too few levels to compare.
        if (alpha < 64) continue;
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(static_cast<int>(got >> shift & 0xFF) -
                                           static_cast<int>(want >> shift & 0xFF)));
      }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(icon[2] >> 24, 0u) << "the top-left corner is transparent";
    SDL_FreeSurface(png);
  }
  window.reset();
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowIcon,
                         ::testing::Values(IconCase{"pack", &packIcon, true, false},
                                           IconCase{"none", &noIcon, false, false},
                                           IconCase{"missing", &missingIcon, false, true},
                                           IconCase{"cut_short", &cutShortIcon, false, true},
                                           IconCase{"not_an_icon", &notAnIcon, false, true}),
                         [](const ::testing::TestParamInfo<IconCase>& i) { return i.param.name; });

}  // namespace
}  // namespace window_test
