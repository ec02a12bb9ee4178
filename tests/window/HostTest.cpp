// The desktop host in a real window: a script launches the game, waits on the
// virtual clock and takes a shot; the picture must show the board with stars
// of all five colours. A malformed shot line stops the run like any bad line.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/PackageSkip.h"
#include "WindowTestSupport.h"

namespace window_test {
namespace {

using engine::Color4B;

struct HostRun {
  int code = -1;
  std::string output;
};

class WindowHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
    char dir[] = "/tmp/tw-window-host-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // `environment` goes before the command: NAME=value pairs for the host only.
  HostRun play(const std::string& script, const std::string& environment = "") {
    const std::string path = dir_ + "/play.tw";
    std::ofstream(path) << script;
    const std::string command = environment + " '" + TW_BINARY_DIR + "/tilewarden' --resources '" +
                                TW_BINARY_DIR + "/Resources' --data-dir '" + dir_ +
                                "/data' --seed 7 --script '" + path + "' 2>&1";
    HostRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  std::string dir_;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Color4B> pixels;  // rows top first
};

Image readImage(const std::string& path, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
  Image img;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return img;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  img.width = w < 0 ? s->w : w;
  img.height = h < 0 ? s->h : h;
  for (int y = y0; y < y0 + img.height; ++y)
    for (int x = x0; x < x0 + img.width; ++x) {
      const unsigned char* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
      img.pixels.emplace_back(p[0], p[1], p[2], p[3]);
    }
  SDL_FreeSurface(s);
  return img;
}

// A star's body colour: the most common opaque, not nearly white colour of
// its frame, averaged over its bin.
Color4B bodyColour(const Image& frame) {
  std::map<int, std::array<long, 4>> bins;
  for (const Color4B& c : frame.pixels) {
    if (c.a < 255 || (c.r > 200 && c.g > 200 && c.b > 200)) continue;
    auto& b = bins[(c.r >> 5) << 6 | (c.g >> 5) << 3 | (c.b >> 5)];
    b[0] += c.r, b[1] += c.g, b[2] += c.b, ++b[3];
  }
  std::array<long, 4> best{0, 0, 0, 0};
  for (const auto& kv : bins)
    if (kv.second[3] > best[3]) best = kv.second;
  if (best[3] == 0) return Color4B(0, 0, 0, 0);
  return Color4B(static_cast<unsigned char>(best[0] / best[3]),
                 static_cast<unsigned char>(best[1] / best[3]),
                 static_cast<unsigned char>(best[2] / best[3]), 255);
}

TEST_F(WindowHost, ShotOfALaunchedGameShowsStarsOfAllFiveColours) {
  const std::string shot = dir_ + "/game.png";
  // A player past the tutorial, whose first game would be veiled.
  const HostRun run = play("set TWNewTeach 1\nlaunch\nscene 2\nwait 9\nshot " + shot + "\n");
  ASSERT_EQ(run.code, 0) << run.output;
  const Image picture = readImage(shot);
  ASSERT_EQ(picture.width, 480) << "the default window";
  ASSERT_EQ(picture.height, 720);

  // The five star frames, cut from the pack's sheet at the plist's rectangles.
  std::ifstream plist(TW_BINARY_DIR "/Resources/Texture/game_chess.plist");
  const std::string text((std::istreambuf_iterator<char>(plist)), std::istreambuf_iterator<char>());
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    const std::string name = "<key>game_star_" + std::to_string(kind) + "_1.png</key>";
    const size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("{{", at), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h),
              4);
    const Color4B body =
        bodyColour(readImage(TW_BINARY_DIR "/Resources/Texture/game_chess.png", x, y, w, h));
    ASSERT_EQ(body.a, 255);
    // The board fills the window's middle: the band from a third of the way
    // down to near the bottom.
    int seen = 0;
    for (int py = 240; py < 620; ++py)
      for (int px = 20; px < 460; ++px)
        if (near(picture.pixels[static_cast<size_t>(py) * 480 + px], body, 24)) ++seen;
    EXPECT_GT(seen, 300) << "colour " << describe(body) << " of star " << kind;
  }
}

// The window's context comes through EGL where there is one; a machine
// without EGL gets it through GLX, and the same picture.
TEST_F(WindowHost, WithoutEglTheWindowOpensThroughGlxWithTheSamePicture) {
  const std::string viaEgl = dir_ + "/egl.png", viaGlx = dir_ + "/glx.png";
  const std::string script = "set TWNewTeach 1\nlaunch\nscene 2\nwait 3\nshot ";
  const HostRun egl = play(script + viaEgl + "\n");
  ASSERT_EQ(egl.code, 0) << egl.output;
  // The GL dispatch library finds no EGL driver behind this list.
  const HostRun glx =
      play(script + viaGlx + "\n", "__EGL_VENDOR_LIBRARY_FILENAMES='" + dir_ + "/none.json'");
  ASSERT_EQ(glx.code, 0) << glx.output;
  const Image a = readImage(viaEgl), b = readImage(viaGlx);
  ASSERT_EQ(a.width, 480);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (std::memcmp(&a.pixels[i], &b.pixels[i], sizeof a.pixels[i]) != 0) ++differing;
  EXPECT_EQ(differing, 0u);
}

// Escape on the main menu asks "Quit the game?" in a box drawn inside the
// window (the loop runs on: the script goes on with the box up), and Yes
// closes the window, so no line after it runs.
TEST_F(WindowHost, TheQuitQuestionIsDrawnInsideTheWindowAndYesClosesIt) {
  const std::string asked = dir_ + "/asked.png", after = dir_ + "/after.png";
  const HostRun run = play(
      "set TWGetReward 1 TWNewTeach 1\nlaunch\nwait 7\nkey Escape\nwait 0.1\n"
      "shot " +
      asked + "\ntapnode 1015 2\nshot " + after + "\n");
  EXPECT_EQ(run.code, 0) << run.output;
  const Image shot = readImage(asked);
  ASSERT_GT(shot.width, 0) << run.output;
  // Left of the message, inside the dialog picture: its light paper, not the veiled menu.
  const Color4B paper =
      shot.pixels[static_cast<size_t>(shot.height / 2) * static_cast<size_t>(shot.width) +
                  static_cast<size_t>(shot.width / 2 - shot.width / 5)];
  EXPECT_GT(paper.r, 200) << int(paper.r) << "," << int(paper.g) << "," << int(paper.b);
  EXPECT_GT(paper.g, 170);
  EXPECT_FALSE(std::ifstream(after).good()) << "a line after Yes ran";
}

TEST_F(WindowHost, ShotWithoutAFileIsABadLine) {
  const HostRun run = play("launch\nshot\nwait 1\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("script line 2: expected: shot FILE"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace window_test
