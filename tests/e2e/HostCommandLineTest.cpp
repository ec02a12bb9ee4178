// The host's command line and the driver's script: a mistake in either ends
// the program with one clear line and a non-zero exit instead of a run that
// does nothing, never returns or plays with the player's own data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "DriverProcess.h"

namespace {

// Runs the built host as a child process and judges it by its exit code and by what it wrote to
// standard output and standard error. The fixture makes a temporary folder with small scripts
// before each test and deletes it afterwards. runHost starts the host inside that folder, so
// relative names in the arguments, such as data or ok.tw, mean the fixture's own files. It then
// returns the code and both captured texts as one HostRun for the tests to check.
struct HostRun {
  int code;
  std::string errors;
  std::string output;
};

// A file that cannot be opened reads as an empty string, because the failed stream gives an
// iterator already at its end.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the host through the shell with no display in its environment.
HostRun runHost(const std::string& args, const std::string& dir) {
  const std::string errFile = dir + "/stderr.txt";
  const std::string outFile = dir + "/stdout.txt";
  // The arguments go in unquoted so that the shell splits them, so a value that is empty or has
  // spaces needs its own quotes. The folder stands in single quotes and must not contain one.
  // Input comes from /dev/null, so a host that reads it meets the end at once instead of hanging
  // the test.
  const std::string command = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u " +
                              "SDL_VIDEODRIVER '" TW_BINARY_DIR "/tilewarden' " + args +
                              " </dev/null >'" + outFile + "' 2>'" + errFile + "'";
  // This is a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2. A shell that did not exit normally gives -1.
  const int status = std::system(command.c_str());
  return HostRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errFile),
                 readFile(outFile)};
}

class HostCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("host");
    ASSERT_FALSE(dir_.empty());
    // Each temporary stream closes at the end of its statement, so the script is fully on disk
    // before a host reads it.
    std::ofstream(dir_ + "/ok.tw") << "wait 0\nwait 1.5\n";
    // One second over the 86400 that the error message must name.
    std::ofstream(dir_ + "/long.tw") << "wait 86401\n";
    std::ofstream(dir_ + "/huge.tw") << "wait 1e300\n";
    std::ofstream(dir_ + "/inf.tw") << "wait inf\n";
    std::system(("mkdir -p '" + dir_ + "/data' '" + dir_ + "/emptyres'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

const std::string kResources = "--resources '" TW_BINARY_DIR "/Resources'";

}  // namespace

TEST_F(HostCommandLine, MistakesEndWithOneClearLineAndANonZeroExit) {
  struct Case {
    const char* what;
    std::string args;
    const char* says;
  };
  // Each text is a fragment that standard error must contain. The last case leaves out --headless
  // and relies on runHost removing the display variables.
  const Case cases[] = {
      {"headless without a script", "--headless --data-dir data " + kResources, "--script"},
      {"a folder as the script", "--headless --data-dir data " + kResources + " --script data",
       "not a file"},
      {"a missing script", "--headless --data-dir data " + kResources + " --script nope.tw",
       "cannot open script"},
      {"an empty data folder name", "--headless --data-dir '' " + kResources + " --script ok.tw",
       "--data-dir"},
      {"a missing resources folder",
       "--headless --data-dir data --resources nowhere --script ok.tw", "does not exist"},
      {"an empty resources folder",
       "--headless --data-dir data --resources emptyres --script ok.tw", "is empty"},
      {"more than a day to wait", "--headless --data-dir data " + kResources + " --script long.tw",
       "86400"},
      {"a wait no clock can hold", "--headless --data-dir data " + kResources + " --script huge.tw",
       "86400"},
      {"an endless wait", "--headless --data-dir data " + kResources + " --script inf.tw", "86400"},
      {"a window without a display", "--data-dir data " + kResources, "no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostRun run = runHost(c.args, dir_);
    EXPECT_NE(run.code, 0);
    // A crash also ends non-zero, so the message is what proves the mistake was recognised.
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("missing resource"), std::string::npos) << run.errors;
  }
}

// The counterpart of the mistakes above: the same options with a good script, so their failures
// come from the mistake itself.
TEST_F(HostCommandLine, ASoundRunStillEndsWithZero) {
  const HostRun run = runHost("--headless --data-dir data " + kResources + " --script ok.tw", dir_);
  EXPECT_EQ(run.code, 0) << run.errors;
}

// --help and --version answer on standard output and end with 0 before
// anything else is looked at (no display, no data folder is needed for them).
TEST_F(HostCommandLine, HelpAndVersionPrintAndEndWithZero) {
  const HostRun help = runHost("--help", dir_);
  EXPECT_EQ(help.code, 0) << help.errors;
  EXPECT_EQ(help.errors, "");
  for (const char* option :
       {"--headless", "--script", "--data-dir", "--resources", "--seed", "--frame", "--service",
        "--record", "--account", "--kill-at-write-step", "--help", "--version"}) {
    // The two leading spaces match an option's own indented entry, not a mention inside a
    // sentence.
    EXPECT_NE(help.output.find(std::string("  ") + option), std::string::npos)
        << option << " has no line in:\n"
        << help.output;
  }
  // A later mistake does not turn the help into an error.
  EXPECT_EQ(runHost("--help --no-such-option", dir_).code, 0);

  const HostRun version = runHost("--version", dir_);
  EXPECT_EQ(version.code, 0) << version.errors;
  EXPECT_EQ(version.output, "tilewarden " TW_PROJECT_VERSION "\n");
}

// A data folder the game cannot keep anything in stops the start, as a bad
// option does, instead of a whole session played in memory and exit 0.
TEST_F(HostCommandLine, AnUnusableDataFolderEndsWithOneLineAndExitTwo) {
  // /proc/self is a folder in which even root cannot create files, so the case holds for any user.
  // A name of 300 characters exceeds Linux's limit of 255 bytes.
  const struct {
    const char* what;
    std::string dataDir;
    const char* says;
  } cases[] = {
      {"a file", "ok.tw", "Not a directory"},
      {"under a file", "ok.tw/data", "Not a directory"},
      {"a folder no one may write to", "/proc/self", "cannot write to the data folder"},
      {"longer than a name can be", std::string(300, 'd'), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HostRun run = runHost(
        "--headless --data-dir '" + c.dataDir + "' " + kResources + " --script ok.tw", dir_);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    // Counts line ends, so a message without its final newline fails too.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
}

TEST_F(HostCommandLine, AnOptionErrorIsOneLineAndTheUsageIsForHelp) {
  for (const char* args : {"--no-such-option", "--seed", "--seed x --headless", "--frame 0x0"}) {
    SCOPED_TRACE(args);
    const HostRun run = runHost(args, dir_);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.errors.find("usage:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--help"), std::string::npos) << "it says where the usage is";
  }
}

TEST_F(HostCommandLine, ScriptsWithCrlfLineEndsOrAByteOrderMarkRun) {
  std::ofstream(dir_ + "/crlf.tw") << "# made elsewhere\r\nwait 0.5\r\ndump\r\n";
  // A hex escape swallows every hex digit after it; text starting with a to f would need a literal
  // of its own.
  std::ofstream(dir_ + "/bom.tw") << "\xEF\xBB\xBFwait 0.5\ndump\n";
  std::ofstream(dir_ + "/both.tw") << "\xEF\xBB\xBF"
                                      "set TWCoinNum 42\r\nwait 0.5\r\ndump\r\n";
  for (const char* script : {"crlf.tw", "bom.tw", "both.tw"}) {
    SCOPED_TRACE(script);
    const HostRun run = runHost(
        std::string("--headless --data-dir data ") + kResources + " --script " + script, dir_);
    EXPECT_EQ(run.code, 0) << run.errors;
    // The dump's time shows that the wait was obeyed, which in bom.tw is the very line behind the
    // mark.
    EXPECT_NE(run.output.find("\"t\":0.5"), std::string::npos) << run.output.substr(0, 200);
  }
  // In both.tw the mark precedes the set line, so its stored value is checked as well. The data2
  // folder is new, so the 42 cannot be left over from the loop's run.
  EXPECT_NE(
      runHost(std::string("--headless --data-dir data2 ") + kResources + " --script both.tw", dir_)
          .output.find("\"TWCoinNum\":\"42\""),
      std::string::npos);
}
