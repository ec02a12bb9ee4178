// A session played by hand in the window, recorded with --record: real key
// presses reach the window through the X server's test extension (loaded at
// run time, so the tests need no X development files), the window is closed,
// and the recording played headless leaves the store exactly as the session
// left it. The pauses between the keys only let the real-time game come up;
// nothing here depends on how long they are.
#include <cJSON.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/PackageSkip.h"
#include "WindowTestSupport.h"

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
    if (open_ && close_ && flush_ && keysym_ && keycode_ && key_ && motion_)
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
  // Presses and releases the key with that X name ("Tab", "Return", "Right").
  void press(const char* name) {
    const unsigned char code = keycode_(display_, keysym_(name));
    key_(display_, code, 1, 0);
    key_(display_, code, 0, 0);
    flush_(display_);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
  // The same with Shift held.
  void pressShifted(const char* name) {
    const unsigned char shift = keycode_(display_, keysym_("Shift_L"));
    key_(display_, shift, 1, 0);
    press(name);
    key_(display_, shift, 0, 0);
    flush_(display_);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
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
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The store of the last dump the headless host prints for `script`.
std::string storeAfter(const std::string& dataDir, const std::string& scriptPath) {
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
  char* text = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(dump, "store"));
  const std::string store = text ? text : "";
  cJSON_free(text);
  cJSON_Delete(dump);
  return store;
}

TEST(RecordByHand, ASessionPlayedWithKeysInTheWindowReplaysHeadlessToTheSameStore) {
  if (!display().ready) TW_SKIP_FOR_PACKAGE(display().reason);
  FakeKeyboard keys;
  if (!keys.ready()) TW_SKIP_FOR_PACKAGE("no X test extension to press keys with (libxtst6)");
  char dirTemplate[] = "/tmp/tw-window-byhand-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string recording = dir + "/session.tw";

  const std::string exe = std::string(TW_BINARY_DIR) + "/tilewarden";
  const std::string resources = std::string(TW_BINARY_DIR) + "/Resources";
  const std::string data = dir + "/played";
  // A player past the tutorial, with a name and today's series reward taken,
  // in both folders: the menu's start leads to the prop shop, its start to a game.
  std::ofstream(dir + "/player.tw") << "set TWNewTeach 1\nset tarselname Warden\n"
                                       "set TWGetReward 1\ndump\n";
  ASSERT_FALSE(storeAfter(data, dir + "/player.tw").empty());
  ASSERT_FALSE(storeAfter(dir + "/replayed", dir + "/player.tw").empty());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    ::execl(exe.c_str(), "tilewarden", "--resources", resources.c_str(), "--data-dir", data.c_str(),
            "--record", recording.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  // The logo, then the main menu: Tab and Return press its first button, start.
  std::this_thread::sleep_for(std::chrono::milliseconds(6500));
  keys.pointerTo(200, 300);
  keys.press("Tab");
  keys.press("Return");
  // The prop shop slides in; its start is the last button in reading order.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  keys.pressShifted("Tab");
  keys.press("Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(6000));
  for (const char* k : {"Up", "Right", "Right", "Return", "Return", "h", "Up", "space"})
    keys.press(k);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // Closing the window ends the game as sending it to the background does.
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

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
  if (!display().ready) GTEST_SKIP() << display().reason;
  FakeKeyboard keys;
  if (!keys.ready()) GTEST_SKIP() << "no X test extension to press keys with";
  char dirTemplate[] = "/tmp/tw-window-typed-XXXXXX";
  ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string recording = dir + "/session.tw";
  const std::string exe = std::string(TW_BINARY_DIR) + "/tilewarden";
  const std::string resources = std::string(TW_BINARY_DIR) + "/Resources";
  const std::string data = dir + "/played";
  // Past the tutorial and today's reward, without a name: Start asks for one.
  std::ofstream(dir + "/player.tw") << "set TWNewTeach 1\nset TWGetReward 1\ndump\n";
  ASSERT_FALSE(storeAfter(data, dir + "/player.tw").empty());
  ASSERT_FALSE(storeAfter(dir + "/replayed", dir + "/player.tw").empty());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    ::execl(exe.c_str(), "tilewarden", "--resources", resources.c_str(), "--data-dir", data.c_str(),
            "--record", recording.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(6500));
  keys.pointerTo(200, 300);
  keys.press("Tab");
  keys.press("Return");
  // The name entry opens with its field taking the keyboard.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  for (const char* k : {"w", "a", "space", "r", "d", "BackSpace", "x", "Return"}) keys.press(k);
  // Its confirm button is the last in reading order.
  keys.pressShifted("Tab");
  keys.press("Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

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

}  // namespace
}  // namespace window_test
