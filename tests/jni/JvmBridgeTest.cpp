// The game's shared library inside a real Java virtual machine: small Java
// classes at the host's class paths (tests/jni/java) load it, call its native
// entry points and record every call the game makes into them. Each case runs
// one scenario in a JVM of its own with -Xcheck:jni, which stops the VM on a JNI
// call made with an exception pending and warns about leaked local references.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PackageSkip.h"
#include "frame/Md5.h"

namespace {

// What one JVM process left behind. The defaults describe a run that never started, so each early
// return of runScenario hands back a value that expectCleanRun fails.
struct JvmRun {
  int status = -1;
  std::vector<std::string> calls;              // "call: " lines, in order
  std::map<std::string, std::string> results;  // "result: name=value"
  bool done = false;
  std::string out;
  std::string err;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string tempDir() {
  std::string pattern = ::testing::TempDir() + "tw-jvm-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
  // pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? std::string(made) : std::string();
}

// java -Xcheck:jni ... tilewarden.jvmtest.Scenario scenario dataDir, with the
// host classes of `host` first on the class path.
JvmRun runScenario(const std::string& host, const std::string& scenario) {
  JvmRun run;
#ifdef TW_JAVA_EXECUTABLE
  const std::string dir = tempDir();
  if (dir.empty()) return run;
  const std::string classes = TW_JVM_CLASSES;
  const std::string classPath = classes + "/" + host + ":" + classes + "/shared";
  const std::string libraryPath = std::string("-Djava.library.path=") + TW_JNI_LIBRARY_DIR;
  const std::string outPath = dir + "/out.txt";
  const std::string errPath = dir + "/err.txt";
  // timeout is the program that gets started; it ends a hanging JVM after 120 seconds and exits
  // with 124, so a hang becomes a failed status check instead of a blocked waitpid.
  std::vector<std::string> args = {"timeout",
                                   "120",
                                   TW_JAVA_EXECUTABLE,
                                   "-Xcheck:jni",
                                   "-Xshare:auto",
                                   "-XX:+UseSerialGC",
                                   "-XX:TieredStopAtLevel=1",
                                   libraryPath,
                                   "-cp",
                                   classPath,
                                   "tilewarden.jvmtest.Scenario",
                                   scenario,
                                   dir};
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves through _exit, which runs none of the test program's exit handlers and does
    // not flush its copied stdio buffers a second time. 126 means the output files could not be
    // opened, 127 below that exec failed.
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
#ifdef TW_JNI_PRELOAD
    // The library carries the sanitizers; their runtime has to come first.
    setenv("LD_PRELOAD", TW_JNI_PRELOAD, 1);
    // The JVM uses SIGSEGV for its own purposes, so the sanitizer leaves that signal alone and
    // lets the JVM install its handler. The leak check at exit is off.
    setenv("ASAN_OPTIONS", "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1", 1);
#endif
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit code exists only after a normal exit; death by a signal becomes -1, which no exit code
  // can equal.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    // rfind with start 0 tests for a prefix only, so a marker further along the line does not
    // count; 6 is the length of the marker.
    if (line.rfind("call: ", 0) == 0) {
      run.calls.push_back(line.substr(6));
    } else if (line.rfind("result: ", 0) == 0) {
      // The first '=' splits name from value, so a value may contain more of them. In "result:
      // udid=41" it stands at 12: the name is 4 characters from 8, the value starts at 13. A
      // repeated name keeps its last value.
      const size_t eq = line.find('=');
      run.results[line.substr(8, eq - 8)] = line.substr(eq + 1);
    } else if (line == "done") {
      // expectCleanRun requires this besides status 0, so a scenario that stops halfway with a
      // zero exit code still fails.
      run.done = true;
    }
  }
#else
  (void)host;
  (void)scenario;
#endif
  return run;
}

std::string hexOf(const std::string& bytes) {
  std::string text;
  char two[3];
  // As a signed char, byte 0xc3 would widen to a negative int and format as ffffffc3, of which the
  // three-byte buffer keeps only ff.
  for (unsigned char c : bytes) {
    std::snprintf(two, sizeof two, "%02x", c);
    text += two;
  }
  return text;
}

// Builds without the JDK (TW_JNI off) have no library to load.
#ifdef TW_JAVA_EXECUTABLE
#define SKIP_WITHOUT_JVM()
#else
// Belongs before runScenario in a test: without the JDK that returns an untouched JvmRun, which
// would count as a failed run.
#define SKIP_WITHOUT_JVM() TW_SKIP_FOR_PACKAGE("built without the JDK (TW_JNI=OFF)")
#endif

// The run ended normally, and the VM's own checks found nothing.
void expectCleanRun(const JvmRun& run) {
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.done) << run.out << run.err;
  EXPECT_EQ(run.err.find("WARNING in native method"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("FATAL ERROR"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("JNI local refs"), std::string::npos) << run.err;
}

bool logged(const JvmRun& run, const std::string& text) {
  return run.err.find(text) != std::string::npos;
}

const std::string kApp = "com.tarsel.app.tileWarden.";
const std::string kGame = "com.tarsel.game.tileWarden.";
// on= names the receiver in a recorded call: the class for the static getActivity, the activity
// object for callExternal and analytics. The text before it includes the JNI signature, so a
// changed parameter type shows up too.
const std::string kGetActivity = "getActivity()Ljava/lang/Object; on=class";
const std::string kCallExternal =
    "callExternal(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "
    "on=activity ";
const std::string kAnalytics = "analytics(Ljava/lang/String;Ljava/lang/String;)V on=activity ";

}  // namespace

TEST(JvmBridge, TheHostsDeliveriesReachTheStoreAsUtf8) {
  SKIP_WITHOUT_JVM();
  const JvmRun run = runScenario("host", "deliveries");
  expectCleanRun(run);
  EXPECT_TRUE(run.calls.empty()) << "delivering calls nothing back";
  const std::map<std::string, std::string> want = {
      {"udidBefore", ""},
      // u-umlaut in two bytes, the emoji in four (not the VM's six-byte form).
      {"udid", "413162322dc3bc2df09f9880"},
      {"stored", "413162322dc3bc2df09f9880"},
      {"udidEmpty", ""},
      {"udidNull", ""},
      {"shareFalse", ""},
      {"shareTrue", hexOf("1")},
      {"shareDigest", hexOf(Md5::hex("1"))},
      {"shareAgain", hexOf("1")},
      // Another thread of the host: applied on the engine thread's next frame.
      {"udidOffThread", ""},
      {"udidAfterFrame", hexOf("late")},
  };
  for (const auto& [name, value] : want) {
    ASSERT_EQ(run.results.count(name), 1u) << name << "\n" << run.out << run.err;
    EXPECT_EQ(run.results.at(name), value) << name;
  }
  EXPECT_TRUE(logged(run, "getUDID: no identifier text")) << run.err;
}

TEST(JvmBridge, EveryCallAsksForTheActivityThenCallsItsMethodInOrder) {
  SKIP_WITHOUT_JVM();
  const JvmRun run = runScenario("host", "calls");
  expectCleanRun(run);
  // Each call is a pair: getActivity is asked again every time, so the activity is not kept
  // between calls. Absent arguments arrive as null, but an event without a label sends an empty
  // string.
  const std::vector<std::string> want = {
      kApp + kGetActivity,
      kApp + kCallExternal + "\"1\" null null null",
      kApp + kGetActivity,
      kApp + kCallExternal + "\"10\" null null null",
      kApp + kGetActivity,
      kApp + kCallExternal + "\"9\" \"a\" \"b\\u00e9\" \"c\"",
      kGame + kGetActivity,
      kGame + kAnalytics + "\"start\" \"\"",
      kGame + kGetActivity,
      kGame + kAnalytics + "\"level\" \"5\"",
      // From a native thread the VM had never seen: attached for the call.
      kApp + kGetActivity,
      kApp + kCallExternal + "\"6\" null null null",
  };
  EXPECT_EQ(run.calls, want) << run.out << run.err;
  // A result that was not printed reads as empty and fails the comparison instead of throwing.
  for (const char* name :
       {"code1", "code10", "allFour", "eventNoLabel", "eventLabel", "nativeThread"})
    EXPECT_EQ(run.results.count(name) ? run.results.at(name) : "", "true") << name;
  EXPECT_TRUE(logged(run, "callExternal(10)")) << "every code is logged";
}

TEST(JvmBridge, AFailingActivityIsLoggedClearedAndLeavesTheNextCallWorking) {
  SKIP_WITHOUT_JVM();
  const JvmRun run = runScenario("host", "failures");
  expectCleanRun(run);
  // Null, a foreign object and an exception from getActivity end the attempt there; only the last
  // two rows get as far as callExternal.
  const std::vector<std::string> want = {
      kApp + kGetActivity,                                                  // null
      kGame + kGetActivity,                                                 // null
      kApp + kGetActivity,                                                  // an Object
      kApp + kGetActivity,                                                  // throws
      kApp + kGetActivity,  kApp + kCallExternal + "\"7\" null null null",  // throws
      kApp + kGetActivity,  kApp + kCallExternal + "\"7\" null null null",  // works again
  };
  EXPECT_EQ(run.calls, want) << run.out << run.err;
  // afterwards repeats the call of throwInCall with a host that no longer throws; its true shows
  // that no exception was left pending.
  const std::map<std::string, std::string> results = {
      {"nullActivity", "false"},       {"nullActivityEvent", "false"}, {"foreignActivity", "false"},
      {"throwInGetActivity", "false"}, {"throwInCall", "false"},       {"afterwards", "true"},
  };
  for (const auto& [name, value] : results)
    EXPECT_EQ(run.results.count(name) ? run.results.at(name) : "", value) << name;
  for (const char* line :
       {"com/tarsel/app/tileWarden.getActivity returned null",
        "the activity is not a com/tarsel/app/tileWarden",
        "java.lang.IllegalStateException: no activity yet during getActivity; cleared",
        "java.lang.RuntimeException: host failed during callExternal; cleared"})
    EXPECT_TRUE(logged(run, line)) << line << "\n" << run.err;
}

struct MissingCase {
  // Directory below TW_JVM_CLASSES that goes first on the class path; with its dashes removed it
  // also names the test.
  const char* host;
  std::vector<std::string> calls;  // what still reaches Java
  std::vector<std::string> lines;  // in the log
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissingCase; without it a parameter would print as raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.host; }

class JvmBridgeMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(JvmBridgeMissing, AHostWithoutAMethodOrClassIsLoggedAndTheGameGoesOn) {
  const MissingCase& c = GetParam();
  SKIP_WITHOUT_JVM();
  const JvmRun run = runScenario(c.host, "missing");
  expectCleanRun(run);
  EXPECT_EQ(run.calls, c.calls) << run.out << run.err;
  // Both outgoing calls fail, yet the delivery below still has to arrive: the way from the host
  // into the game does not depend on these lookups.
  EXPECT_EQ(run.results.count("code") ? run.results.at("code") : "", "false");
  EXPECT_EQ(run.results.count("event") ? run.results.at("event") : "", "false");
  EXPECT_EQ(run.results.count("udid") ? run.results.at("udid") : "", hexOf("still-delivered"));
  for (const std::string& line : c.lines) EXPECT_TRUE(logged(run, line)) << line << "\n" << run.err;
}

// The calls differ because the activity is fetched before the method is looked up: without
// getActivity nothing reaches Java, without callExternal one getActivity is still recorded. The
// second host also lacks the whole com/tarsel/game/tileWarden class, which is why its analytics
// call records nothing.
INSTANTIATE_TEST_SUITE_P(
    Hosts, JvmBridgeMissing,
    ::testing::Values(
        MissingCase{"host-without-getActivity",
                    {},
                    {"java.lang.NoSuchMethodError: getActivity during looking up getActivity",
                     "com/tarsel/app/tileWarden.getActivity()Ljava/lang/Object; not found",
                     "com/tarsel/game/tileWarden.getActivity()Ljava/lang/Object; not found"}},
        MissingCase{"host-without-callExternal",
                    {kApp + kGetActivity},
                    {"NoSuchMethodError: Lcom/tarsel/app/tileWarden;.callExternal(Ljava/lang/"
                     "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V during "
                     "looking up the method; cleared",
                     "com/tarsel/app/tileWarden.callExternal(Ljava/lang/String;Ljava/lang/"
                     "String;Ljava/lang/String;Ljava/lang/String;)V not found",
                     "java.lang.NoClassDefFoundError: com/tarsel/game/tileWarden during finding "
                     "the class",
                     "class com/tarsel/game/tileWarden not found"}}),
    [](const auto& info) {
      // Names of parameterised tests may hold only letters, digits and underscores, so
      // host-without-getActivity becomes hostwithoutgetActivity.
      std::string name = info.param.host;
      std::string out;
      for (char ch : name)
        if (ch != '-') out += ch;
      return out;
    });
