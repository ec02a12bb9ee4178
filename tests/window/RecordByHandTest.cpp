// A session played by hand in the window, recorded with --record: real key
// presses and wheel turns reach the window through the X server's test
// extension (loaded at run time, so the tests need no X development files),
// the window is closed, and the recording played headless leaves the store
// (or the scrolled rows) exactly as the session left it. The test waits for
// what the host reports (TW_REPORT_SCREENS: the screen that has come to rest,
// the board taking touches, each recorded line) before each key or turn,
// never for a length of time.
#include <cJSON.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "WindowTestSupport.h"
#include "engine/ScrollView.h"
#include "tests/support/PackageSkip.h"

namespace window_test {
namespace {

// The few Xlib and XTest calls the test makes, found at run time.
class FakeKeyboard {
 public:
  FakeKeyboard() {
    x11_ = ::dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = ::dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<OpenFn>(::dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseFn>(::dlsym(x11_, "XCloseDisplay"));
    flush_ = reinterpret_cast<CloseFn>(::dlsym(x11_, "XFlush"));
    keysym_ = reinterpret_cast<KeysymFn>(::dlsym(x11_, "XStringToKeysym"));
    keycode_ = reinterpret_cast<KeycodeFn>(::dlsym(x11_, "XKeysymToKeycode"));
    key_ = reinterpret_cast<KeyFn>(::dlsym(xtst_, "XTestFakeKeyEvent"));
    motion_ = reinterpret_cast<MotionFn>(::dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<KeyFn>(::dlsym(xtst_, "XTestFakeButtonEvent"));
    if (open_ && close_ && flush_ && keysym_ && keycode_ && key_ && motion_ && button_)
      display_ = open_(nullptr);
  }
  ~FakeKeyboard() {
    if (display_) close_(display_);
    if (xtst_) ::dlclose(xtst_);
    if (x11_) ::dlclose(x11_);
  }
  bool ready() const { return display_ != nullptr; }

  void pointerTo(int x, int y) {
    motion_(display_, -1, x, y, 0);
    flush_(display_);
  }
  // One notch of the wheel under the pointer: X's buttons 4 (away from the
  // user) and 5 (towards the user).
  void wheelNotch(bool away) {
    const unsigned int button = away ? 4 : 5;
    button_(display_, button, 1, 0);
    button_(display_, button, 0, 0);
    flush_(display_);
  }
  // Presses and releases the key with that X name ("Tab", "Return", "Right").
  void press(const char* name) {
    const unsigned char code = keycode_(display_, keysym_(name));
    key_(display_, code, 1, 0);
    key_(display_, code, 0, 0);
    flush_(display_);
  }
  // The same with Shift held.
  void pressShifted(const char* name) {
    const unsigned char shift = keycode_(display_, keysym_("Shift_L"));
    key_(display_, shift, 1, 0);
    press(name);
    key_(display_, shift, 0, 0);
    flush_(display_);
  }

 private:
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using KeysymFn = unsigned long (*)(const char*);
  using KeycodeFn = unsigned char (*)(void*, unsigned long);
  using KeyFn = int (*)(void*, unsigned int, int, unsigned long);
  using MotionFn = int (*)(void*, int, int, int, unsigned long);

  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr;
  CloseFn flush_ = nullptr;
  KeysymFn keysym_ = nullptr;
  KeycodeFn keycode_ = nullptr;
  KeyFn key_ = nullptr;
  MotionFn motion_ = nullptr;
  KeyFn button_ = nullptr;
};

// The window host's report lines, read from its standard output.
class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  ~Report() {
    if (fd_ >= 0) ::close(fd_);
  }
  void open(int fd) { fd_ = fd; }
  // Reads lines until `line` comes (with `prefix`, a line that starts with
  // it); false when the host closes its output first, or says nothing more
  // for a minute (it hangs).
  bool waitFor(const std::string& line, bool prefix = false) {
    if (fd_ < 0) return false;
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        const std::string got = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        seen_ += got + "\n";
        if (prefix ? got.compare(0, line.size(), line) == 0 : got == line) return true;
        continue;
      }
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return false;
      char chunk[512];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Presses the key and waits until the host has recorded it.
  bool press(FakeKeyboard& keys, const char* name, const char* recorded, bool shifted = false) {
    if (shifted)
      keys.pressShifted(name);
    else
      keys.press(name);
    return waitFor(std::string("recorded key ") + recorded);
  }
  // Everything read so far, for a failure's message.
  const std::string& seen() const { return seen_; }

 private:
  int fd_ = -1;
  std::string buffer_;
  std::string seen_;
};

// The window host played by hand on `data`, recording to `recording`, its
// report read from a pipe.
class WindowSession {
 public:
  WindowSession(const std::string& data, const std::string& recording) {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string exe = std::string(TW_BINARY_DIR) + "/tilewarden";
    const std::string resources = std::string(TW_BINARY_DIR) + "/Resources";
    pid_ = ::fork();
    if (pid_ == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) ::dup2(quiet, 2);
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      ::setenv("TW_REPORT_SCREENS", "1", 1);
      ::execl(exe.c_str(), "tilewarden", "--resources", resources.c_str(), "--data-dir",
              data.c_str(), "--record", recording.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ > 0)
      report_.open(out[0]);
    else
      ::close(out[0]);
  }
  ~WindowSession() {
    if (pid_ > 0) close();
  }
  bool started() const { return pid_ > 0; }
  Report& report() { return report_; }

  // Closes the window (which ends the game as sending it to the background
  // does), reads the report to its end and waits for the host: its exit
  // status, -1 when it did not exit by itself.
  int close() {
    ::kill(pid_, SIGTERM);
    report_.waitFor("recorded background");
    report_.waitFor("");
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  Report report_;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A member of the last dump the headless host prints for `script`, as JSON
// text ("" when there is no dump).
std::string memberAfter(const std::string& dataDir, const std::string& scriptPath,
                        const char* member) {
  const std::string command = std::string("'") + TW_BINARY_DIR + "/tilewarden' --headless " +
                              "--resources '" + TW_BINARY_DIR + "/Resources' --data-dir '" +
                              dataDir + "' --seed 3 --script '" + scriptPath + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  std::string last;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') last = line;
  cJSON* dump = cJSON_Parse(last.c_str());
  char* text = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(dump, member));
  const std::string value = text ? text : "";
  cJSON_free(text);
  cJSON_Delete(dump);
  return value;
}

// The store of the last dump the headless host prints for `script`.
std::string storeAfter(const std::string& dataDir, const std::string& scriptPath) {
  return memberAfter(dataDir, scriptPath, "store");
}

TEST(RecordByHand, ASessionPlayedWithKeysInTheWindowReplaysHeadlessToTheSameStore) {
  if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
  FakeKeyboard keys;
  if (!keys.ready()) TW_SKIP_FOR_PACKAGE("no X test extension to press keys with (libxtst6)");
  char dirTemplate[] = "/tmp/tw-window-byhand-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string recording = dir + "/session.tw";

  const std::string data = dir + "/played";
  // A player past the tutorial, with a name and today's series reward taken,
  // in both folders: the menu's start leads to the prop shop, its start to a game.
  std::ofstream(dir + "/player.tw") << "set TWNewTeach 1\nset tarselname Warden\n"
                                       "set TWGetReward 1\ndump\n";
  ASSERT_FALSE(storeAfter(data, dir + "/player.tw").empty());
  ASSERT_FALSE(storeAfter(dir + "/replayed", dir + "/player.tw").empty());
  WindowSession session(data, recording);
  ASSERT_TRUE(session.started());
  Report& report = session.report();
  // The logo, then the main menu: Tab and Return press its first button, start.
  ASSERT_TRUE(report.waitFor("screen main")) << "no main menu came to rest; the host reported:\n"
                                             << report.seen();
  keys.pointerTo(200, 300);
  bool pressed = report.press(keys, "Tab", "Tab") && report.press(keys, "Return", "Return");
  // The prop shop slides in; its start is the last button in reading order.
  pressed = pressed && report.waitFor("screen props") &&
            report.press(keys, "Tab", "Shift+Tab", true) && report.press(keys, "Return", "Return");
  // The game: the board, once it takes touches.
  pressed = pressed && report.waitFor("board takes touches");
  // Each key by its X name and by the name the host records it under.
  const std::pair<const char*, const char*> onTheBoard[] = {
      {"Up", "Up"},         {"Right", "Right"}, {"Right", "Right"}, {"Return", "Return"},
      {"Return", "Return"}, {"h", "H"},         {"Up", "Up"},       {"space", "Space"}};
  for (const auto& k : onTheBoard) pressed = pressed && report.press(keys, k.first, k.second);
  ASSERT_TRUE(pressed) << "the session stopped half-way; the host reported:\n" << report.seen();
  EXPECT_EQ(session.close(), 0) << report.seen();

  std::string script = readFile(recording);
  ASSERT_FALSE(script.empty()) << "the recording is written when the window closes";
  for (const char* line : {"\nlaunch\n", "\nkey Tab\n", "\nkey Return\n", "\nkey Right\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  EXPECT_NE(script.find("\nbackground\n"), std::string::npos)
      << "the session ends in the background";

  // The session's store as it left it, and the replay's, from a fresh folder.
  std::ofstream(dir + "/look.tw") << "dump\n";
  std::ofstream(dir + "/replay.tw") << script << "dump\n";
  const std::string played = storeAfter(data, dir + "/look.tw");
  const std::string replayed = storeAfter(dir + "/replayed", dir + "/replay.tw");
  EXPECT_NE(played.find("\"TWIsSave\":\"1\""), std::string::npos) << "a game was saved: " << played;
  EXPECT_EQ(replayed, played);
  std::system(("rm -rf '" + dir + "'").c_str());
}

// A name typed into the name entry by hand, a space, a correction and the
// field's own Return among it: the recording holds the text and the field's
// keys, and the replay stores the same name.
TEST(RecordByHand, ANameTypedInTheWindowIsRecordedAndTheReplayStoresIt) {
  if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
  FakeKeyboard keys;
  if (!keys.ready()) TW_SKIP_FOR_PACKAGE("no X test extension to press keys with (libxtst6)");
  char dirTemplate[] = "/tmp/tw-window-typed-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string recording = dir + "/session.tw";
  const std::string data = dir + "/played";
  // Past the tutorial and today's reward, without a name: Start asks for one.
  std::ofstream(dir + "/player.tw") << "set TWNewTeach 1\nset TWGetReward 1\ndump\n";
  ASSERT_FALSE(storeAfter(data, dir + "/player.tw").empty());
  ASSERT_FALSE(storeAfter(dir + "/replayed", dir + "/player.tw").empty());
  WindowSession session(data, recording);
  ASSERT_TRUE(session.started());
  Report& report = session.report();
  ASSERT_TRUE(report.waitFor("screen main")) << report.seen();
  keys.pointerTo(200, 300);
  bool pressed = report.press(keys, "Tab", "Tab") && report.press(keys, "Return", "Return");
  // The name entry opens with its field taking the keyboard. Each key by its
  // X name and by the line the host records for it.
  pressed = pressed && report.waitFor("screen login");
  const std::pair<const char*, const char*> typed[] = {
      {"w", "type w"}, {"a", "type a"},         {"space", "type \\s"},
      {"r", "type r"}, {"d", "type d"},         {"BackSpace", "key Backspace"},
      {"x", "type x"}, {"Return", "key Return"}};
  for (const auto& k : typed) {
    if (!pressed) break;
    keys.press(k.first);
    pressed = report.waitFor(std::string("recorded ") + k.second);
  }
  // Its confirm button is the last in reading order; the entry closes.
  pressed = pressed && report.press(keys, "Tab", "Shift+Tab", true) &&
            report.press(keys, "Return", "Return") && report.waitFor("screen ", true);
  ASSERT_TRUE(pressed) << "the session stopped half-way; the host reported:\n" << report.seen();
  EXPECT_EQ(session.close(), 0) << report.seen();

  const std::string script = readFile(recording);
  for (const char* line : {"\ntype w\n", "\ntype \\s\n", "\nkey Backspace\n", "\nkey Return\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  std::ofstream(dir + "/look.tw") << "dump\n";
  std::ofstream(dir + "/replay.tw") << script << "dump\n";
  const std::string played = storeAfter(data, dir + "/look.tw");
  const std::string replayed = storeAfter(dir + "/replayed", dir + "/replay.tw");
  EXPECT_NE(played.find("\"tarselname\":\"wa rx\""), std::string::npos) << played;
  EXPECT_EQ(replayed, played);
  std::system(("rm -rf '" + dir + "'").c_str());
}

// The wheel turned by hand over the best-score board, three notches down and
// one back up: the recording holds a `wheel` line for each turn, at the
// pointer's design point, and its replay leaves the board's rows scrolled as
// far as the window had them, two notches below their top.
TEST(RecordByHand, WheelTurnsOverTheBoardAreRecordedAndTheReplayScrollsAsFar) {
  if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
  FakeKeyboard keys;
  if (!keys.ready()) TW_SKIP_FOR_PACKAGE("no X test extension to press keys with (libxtst6)");
  char dirTemplate[] = "/tmp/tw-window-wheel-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string recording = dir + "/session.tw";
  const std::string data = dir + "/played";
  // A player with a name: the menu's ranking button opens the board at once.
  std::ofstream(dir + "/player.tw") << "set TWNewTeach 1\nset TWGetReward 1\n"
                                       "set tarselname Warden\nset logintarsel 1\ndump\n";
  for (const char* folder : {"/played", "/replayed", "/unturned"})
    ASSERT_FALSE(storeAfter(dir + folder, dir + "/player.tw").empty());
  WindowSession session(data, recording);
  ASSERT_TRUE(session.started());
  Report& report = session.report();
  ASSERT_TRUE(report.waitFor("screen main")) << report.seen();
  keys.pointerTo(200, 300);
  // The ranking is the fourth button in reading order.
  bool pressed = true;
  for (int i = 0; i < 4; ++i) pressed = pressed && report.press(keys, "Tab", "Tab");
  pressed = pressed && report.press(keys, "Return", "Return") && report.waitFor("screen rank");
  // The pointer at the middle of the screen, where the window opened
  // centred: the middle of the picture, design point (320, 480), over the rows.
  keys.pointerTo(512, 384);
  for (const bool away : {false, false, false, true}) {
    if (!pressed) break;
    keys.wheelNotch(away);
    pressed = report.waitFor("recorded wheel ", true);
  }
  ASSERT_TRUE(pressed) << "the session stopped half-way; the host reported:\n" << report.seen();
  EXPECT_EQ(session.close(), 0) << report.seen();

  const std::string script = readFile(recording);
  std::string unturned;
  int down = 0, up = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 6, "wheel ") != 0) {
      unturned += line + "\n";
      continue;
    }
    down += line == "wheel 320 480 -1" ? 1 : 0;
    up += line == "wheel 320 480 1" ? 1 : 0;
  }
  EXPECT_EQ(down, 3) << script;
  EXPECT_EQ(up, 1) << script;

  // The replay's rows against the same session without its turns.
  std::ofstream(dir + "/replay.tw") << script << "dump\n";
  std::ofstream(dir + "/unturned.tw") << unturned << "dump\n";
  EXPECT_EQ(memberAfter(dir + "/replayed", dir + "/replay.tw", "screen"), "\"rank\"");
  cJSON* turned = cJSON_Parse(memberAfter(dir + "/replayed", dir + "/replay.tw", "scroll").c_str());
  cJSON* still =
      cJSON_Parse(memberAfter(dir + "/unturned", dir + "/unturned.tw", "scroll").c_str());
  const auto offset = [](const cJSON* scroll, int axis) {
    const cJSON* v = cJSON_GetArrayItem(cJSON_GetArrayItem(scroll, 0), axis);
    return cJSON_IsNumber(v) ? v->valuedouble : -1e9;
  };
  ASSERT_TRUE(cJSON_IsArray(turned) && cJSON_IsArray(still)) << "the board's rows scroll";
  EXPECT_EQ(offset(turned, 0), offset(still, 0));
  EXPECT_NEAR(offset(turned, 1) - offset(still, 1), 2 * engine::ScrollView::kWheelStep, 0.01)
      << "three notches down, one back up";
  cJSON_Delete(turned);
  cJSON_Delete(still);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace window_test
