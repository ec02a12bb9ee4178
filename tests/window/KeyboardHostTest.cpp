// The window host with the keyboard, recordings and a window of another shape:
// a level played with keys alone (sent through SDL's own event queue) ends as
// the same keys end it headless; a scripted window session recorded with
// --record replays headless to the same final dump, whatever --seed says; and
// a window dragged wider or taller than the game shows it unstretched between
// empty bars.
#include <SDL.h>
#include <SDL_image.h>
#include <cJSON.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PackageSkip.h"
#include "WindowTestSupport.h"
#include "board/BoardGrid.h"
#include "board/BoardRules.h"

namespace window_test {
namespace {

struct KeysRun {
  int code = -1;
  std::vector<std::string> dumps;  // the JSON lines of standard output
  std::string errors;
};

const char* const kStart =
    "set TWSelRole 1\nset TWRole1_LV 1\nset TWNewTeach 1\nset TWMissionLv 1\nlaunch\nscene 2\n"
    "wait 10\n";

class KeyboardHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
    char dir[] = "/tmp/tw-window-keys-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Runs the host on `script` with a data folder of its own (fresh for every
  // new `data` name); `args` go before --script.
  KeysRun host(const std::string& script, const std::string& data, const std::string& args) {
    const std::string path = dir_ + "/" + data + ".tw";
    std::ofstream(path) << script;
    const std::string command = std::string("'") + TW_BINARY_DIR + "/tilewarden' --resources '" +
                                TW_BINARY_DIR + "/Resources' --data-dir '" + dir_ + "/" + data +
                                "' " + args + " --script '" + path + "' 2>'" + dir_ + "/" + data +
                                ".err'";
    KeysRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
      if (!line.empty() && line[0] == '{') run.dumps.push_back(line);
    std::ifstream err(dir_ + "/" + data + ".err");
    run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
  }

  std::string dir_;
};

struct JsonFree {
  void operator()(cJSON* j) const { cJSON_Delete(j); }
};
using Json = std::unique_ptr<cJSON, JsonFree>;

BoardGrid boardOf(const cJSON* dump) {
  BoardGrid g;
  const cJSON* board = cJSON_GetObjectItemCaseSensitive(dump, "board");
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r)
      g.kind[c][r] =
          static_cast<int>(cJSON_GetArrayItem(cJSON_GetArrayItem(board, c), r)->valuedouble);
  return g;
}

// The members that make a game's state, as text.
std::string gameState(const std::string& dumpJson) {
  Json dump(cJSON_Parse(dumpJson.c_str()));
  std::string out;
  for (const char* member : {"t", "screen", "board", "selection", "game", "hud", "cursor"}) {
    char* text = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(dump.get(), member));
    out += std::string(member) + "=" + (text ? text : "?") + "\n";
    cJSON_free(text);
  }
  return out;
}

TEST_F(KeyboardHost, ALevelPlayedWithKeysAloneInTheWindowEndsAsItDoesHeadless) {
  // The keys of a greedy player, found move by move on the headless host.
  std::string script = std::string(kStart) + "key Down\n";  // shows the cursor
  int cursorC = 0, cursorR = 0;
  std::string last;
  for (int move = 0; move < 60; ++move) {
    const KeysRun probe =
        host(script + "dump\n", "probe" + std::to_string(move), "--headless --seed 7");
    ASSERT_EQ(probe.code, 0) << probe.errors;
    ASSERT_FALSE(probe.dumps.empty());
    last = probe.dumps.back();
    Json dump(cJSON_Parse(last.c_str()));
    const std::vector<BoardCell> best = BoardRules::bestGroup(boardOf(dump.get()));
    if (best.empty()) break;
    for (; cursorC < best[0].column; ++cursorC) script += "key Right\n";
    for (; cursorC > best[0].column; --cursorC) script += "key Left\n";
    for (; cursorR < best[0].row; ++cursorR) script += "key Up\n";
    for (; cursorR > best[0].row; --cursorR) script += "key Down\n";
    script += "key Return\nwait 0.1\nkey space\nwait 2.5\n";
    ASSERT_LT(move, 59) << "the board did not end";
  }
  Json end(cJSON_Parse(last.c_str()));
  const cJSON* game = cJSON_GetObjectItemCaseSensitive(end.get(), "game");
  EXPECT_GE(cJSON_GetObjectItemCaseSensitive(game, "score")->valuedouble, 1000)
      << "the greedy player passes level one on this seed";

  const KeysRun window = host(script + "dump\n", "window", "--seed 7");
  ASSERT_EQ(window.code, 0) << window.errors;
  ASSERT_EQ(window.dumps.size(), 1u);
  EXPECT_EQ(gameState(window.dumps[0]), gameState(last));
}

TEST_F(KeyboardHost, ARecordedWindowSessionReplaysHeadlessToTheSameFinalDump) {
  const std::string record = dir_ + "/session.tw";
  const std::string session = std::string(kStart) +
                              "key Right\nkey Up\nkey h\nwait 0.5\nkey Return\nwait 0.2\n"
                              "key Return\nwait 3\ntapcell 0 0\ntapcell 0 0\nwait 2.5\n"
                              "key Escape\nwait 1\nkey Escape\nwait 1.5\nkey F9\n"
                              "key Left\nkey Return\nkey Return\nwait 3\ndump\n";
  const KeysRun window = host(session, "recorded", "--seed 11 --record '" + record + "'");
  ASSERT_EQ(window.code, 0) << window.errors;
  ASSERT_EQ(window.dumps.size(), 1u);

  std::ifstream in(record);
  ASSERT_TRUE(in) << "the recording is written";
  std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(recorded.find("dump"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nseed 11\n"), std::string::npos) << recorded;
  // The replay's seed is the file's own, not the command line's.
  for (const char* seed : {"11", "12345"}) {
    const KeysRun replay = host(recorded + "dump\n", std::string("replay") + seed,
                                std::string("--headless --seed ") + seed);
    ASSERT_EQ(replay.code, 0) << replay.errors;
    ASSERT_EQ(replay.dumps.size(), 1u);
    Json a(cJSON_Parse(window.dumps[0].c_str())), b(cJSON_Parse(replay.dumps[0].c_str()));
    // Everything but the sounds, which the window's player plays itself.
    for (cJSON* j : {a.get(), b.get()}) {
      cJSON_DeleteItemFromObject(j, "sounds");
      cJSON_DeleteItemFromObject(j, "music");
    }
    char* ta = cJSON_PrintUnformatted(a.get());
    char* tb = cJSON_PrintUnformatted(b.get());
    EXPECT_STREQ(ta, tb) << "--seed " << seed;
    cJSON_free(ta);
    cJSON_free(tb);
  }
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

Picture load(const std::string& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const unsigned char* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    p.rgba.insert(p.rgba.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return p;
}

TEST_F(KeyboardHost, AWindowOfAnotherShapeShowsTheGameUnstretchedBetweenEmptyBars) {
  const std::string plain = dir_ + "/plain.png";
  const KeysRun reference =
      host(std::string(kStart) + "wait 0.1\nshot " + plain + "\n", "plain", "--seed 7");
  ASSERT_EQ(reference.code, 0) << reference.errors;
  const Picture game = load(plain);
  ASSERT_EQ(game.width, 480);
  ASSERT_EQ(game.height, 720);

  const struct {
    int w, h, x, y;  // the window, and where the 480 x 720 picture sits in it
  } shapes[] = {{900, 720, 210, 0}, {480, 1000, 0, 140}};
  for (const auto& shape : shapes) {
    const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    SCOPED_TRACE(size);
    const std::string shot = dir_ + "/" + size + ".png";
    // The game starts in the window of its own shape; then the player drags its edge.
    const KeysRun run = host(std::string(kStart) + "resize " + std::to_string(shape.w) + " " +
                                 std::to_string(shape.h) + "\nwait 0.1\nshot " + shot + "\n",
                             "shape" + size, "--seed 7");
    ASSERT_EQ(run.code, 0) << run.errors;
    const Picture p = load(shot);
    ASSERT_EQ(p.width, shape.w);
    ASSERT_EQ(p.height, shape.h);
    long barPixels = 0, litBarPixels = 0, differing = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const unsigned char* c = p.at(x, y);
        const bool inPicture =
            x >= shape.x && x < shape.x + 480 && y >= shape.y && y < shape.y + 720;
        if (!inPicture) {
          ++barPixels;
          if (c[0] > 8 || c[1] > 8 || c[2] > 8) ++litBarPixels;
          continue;
        }
        // The same picture, pixel for pixel, as in a window of the game's own shape.
        const unsigned char* g = game.at(x - shape.x, y - shape.y);
        if (std::abs(c[0] - g[0]) > 16 || std::abs(c[1] - g[1]) > 16 || std::abs(c[2] - g[2]) > 16)
          ++differing;
      }
    }
    EXPECT_GT(barPixels, 0);
    EXPECT_EQ(litBarPixels, 0) << "the bars are empty";
    EXPECT_LT(differing, 480 * 720 / 200) << "the picture is the game's own, not stretched";
  }
}

}  // namespace
}  // namespace window_test
