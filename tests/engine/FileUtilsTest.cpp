/*
 * Checks engine::FileUtils against real folders: how a name becomes a path, how files are read and
 * replaced, and which folders the environment selects. The fixture destroys the singleton around
 * each test, so paths set in one test do not reach the next. Tests lay out files in temporary
 * folders, then compare resolved paths, log counts and file modes with what is on disk. Tests of
 * default folders set the environment first and destroy the instance afterwards, so that the next
 * getInstance() starts under the new values.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using platform_test::LogCapture;
using platform_test::ScopedEnv;
using platform_test::TempDir;

namespace {

// A resource root with the "Texture" search path, as the game sets it up.
class FileUtils : public ::testing::Test {
 protected:
  // The old instance goes first, taking its paths and cached resolutions with it. The
  // missing-resource count is not reached through the instance and needs a reset of its own.
  void SetUp() override {
    engine::FileUtils::destroyInstance();
    fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(root.path());
    fu->setSearchPaths({"Texture"});
    engine::resetMissingResourceCount();
  }
  void TearDown() override { engine::FileUtils::destroyInstance(); }

  TempDir root;
  // Borrowed from the singleton, so it is stale once a test calls destroyInstance(); tests that do
  // so fetch the instance again instead of using this.
  engine::FileUtils* fu = nullptr;
};

}  // namespace

TEST_F(FileUtils, ResolvesThroughSearchPathsThenRootWithFormatFallbacks) {
  root.write("Texture/hero.png", "t");
  root.write("hero.png", "root copy, shadowed by the search path");
  root.write("ui_loading.png", "r");
  root.write("Texture/music_game.wav", "w");
  root.write("Texture/pop.ogg", "o");
  root.write("Texture/both.mp3", "m");
  root.write("Texture/both.wav", "w");
  root.write("late.mp3", "the real name wins over a fallback in an earlier folder");
  root.write("Texture/late.wav", "w");
  root.write("Texture/stars.png", "p");
  root.write("Texture/sub/deep.png", "d");
  root.write("Texture/folder.png/inner", "a folder is not a file");

  struct Case {
    const char* name;
    const char* expected;  // relative to the root, "" = not found
  } cases[] = {
      {"hero.png", "Texture/hero.png"},
      {"ui_loading.png", "ui_loading.png"},
      {"music_game.mp3", "Texture/music_game.wav"},
      {"pop.mp3", "Texture/pop.ogg"},
      {"both.mp3", "Texture/both.mp3"},
      {"late.mp3", "late.mp3"},
      {"stars.pvr.ccz", "Texture/stars.png"},
      {"sub/deep.png", "Texture/sub/deep.png"},
      {"folder.png", ""},
      {"music_game.ogg", ""},  // only .mp3 falls back
      {"nothing.mp3", ""},
  };
  for (const auto& c : cases) {
    // Not found is reported as "", not as a path under the root, so an empty expectation is not
    // joined to the root.
    std::string expected = c.expected[0] ? root / c.expected : "";
    EXPECT_EQ(fu->fullPathForFilename(c.name), expected) << c.name;
  }
  // The three are folder.png, music_game.ogg and nothing.mp3. A name found through a fallback,
  // such as pop.mp3 as pop.ogg, must not be counted, although no file has the name asked for.
  EXPECT_EQ(engine::missingResourceCount(), 3);
}

// The same name is looked up twice so that a remembered failure cannot go silent: the second miss
// must log and count as the first did.
TEST_F(FileUtils, EveryMissingLookupIsLoggedAndCounted) {
  LogCapture capture;
  EXPECT_EQ(fu->fullPathForFilename("gone.png"), "");
  EXPECT_EQ(fu->fullPathForFilename("gone.png"), "");
  EXPECT_EQ(engine::missingResourceCount(), 2);
  EXPECT_EQ(capture.count("missing resource: file gone.png"), 2);
}

// A path outside the resource root comes back unchanged if the file exists. It is still checked
// against the disk, so the absent y.dat gives "".
TEST_F(FileUtils, AbsolutePathsAreTakenAsTheyAre) {
  TempDir elsewhere;
  elsewhere.write("x.dat", "1");
  EXPECT_EQ(fu->fullPathForFilename(elsewhere / "x.dat"), elsewhere / "x.dat");
  EXPECT_EQ(fu->fullPathForFilename(elsewhere / "y.dat"), "");
}

// Each lookup of a.png could leave a cached path for the next step. A resolution kept across
// setSearchPaths() or setResourceRoot() would show up here as the path of the step before.
TEST_F(FileUtils, ChangingSearchPathsOrRootDropsCachedResolutions) {
  root.write("Texture/a.png", "t");
  root.write("a.png", "r");
  EXPECT_EQ(fu->fullPathForFilename("a.png"), root / "Texture/a.png");
  fu->setSearchPaths({});
  EXPECT_EQ(fu->fullPathForFilename("a.png"), root / "a.png");
  TempDir other;
  other.write("a.png", "o");
  // Given with a trailing slash on purpose: the result must equal the plain join, without a
  // doubled slash.
  fu->setResourceRoot(other.path() + "/");
  EXPECT_EQ(fu->fullPathForFilename("a.png"), other / "a.png");
}

TEST_F(FileUtils, ReadsBinaryDataAndReportsUnreadableFiles) {
  // The explicit length of 5 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "a".
  std::string bytes("a\0b\xff\n", 5);
  root.write("Texture/bin.dat", bytes);
  // Starts filled so that a read which appends, or leaves the old content, is noticed. The failed
  // read further down must empty it as well.
  std::string out = "stale";
  EXPECT_TRUE(fu->getFileData(fu->fullPathForFilename("bin.dat"), out));
  EXPECT_EQ(out, bytes);
  LogCapture capture;
  EXPECT_FALSE(fu->getFileData(root / "missing.dat", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fu->getFileData("", out));
  EXPECT_FALSE(fu->getFileData(root / "Texture", out));  // a folder
  // Three reads fail above but two lines are expected, so not every failed read is logged.
  EXPECT_EQ(capture.count("cannot read"), 2);
  EXPECT_FALSE(fu->isFileExist(root / "Texture"));
  EXPECT_TRUE(fu->isFileExist(root / "Texture/bin.dat"));
  EXPECT_FALSE(fu->isFileExist(""));
}

// Three things are checked: the old file's content is left untouched, nothing extra stays in the
// folder, and a folder that does not exist is a logged failure, not something created on the way.
TEST_F(FileUtils, AtomicWriteReplacesTheFileInsteadOfRewritingIt) {
  TempDir data;
  std::string file = data / "saveData.dat";
  ASSERT_TRUE(fu->writeFileAtomically(file, "old board"));
  // A second name for the old file: an in-place rewrite would change it too.
  ASSERT_EQ(::link(file.c_str(), (data / "old-link").c_str()), 0);
  ASSERT_TRUE(fu->writeFileAtomically(file, "new board"));
  EXPECT_EQ(TempDir::read(file), "new board");
  EXPECT_EQ(TempDir::read(data / "old-link"), "old board");
  // No temporary file is left behind.
  auto names = data.list();
  // Sorted so that the comparison does not depend on the order in which list() gives the names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old-link", "saveData.dat"}));

  LogCapture capture;
  EXPECT_FALSE(fu->writeFileAtomically(data / "no/such/folder/f", "x"));
  EXPECT_EQ(capture.count("cannot create a temporary file"), 1);
}

// The order is TW_DATA_DIR, XDG_DATA_HOME, HOME. The first row sets all three and TW_DATA_DIR
// wins, used as it is; the other two get a tilewarden folder added below them.
TEST_F(FileUtils, WritablePathDefaultsFollowTheEnvironmentAndAreCreated) {
  TempDir base;
  struct Case {
    const char* twDataDir;
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"D/data", "X", "H", base / "D/data/"},
      {nullptr, "X", "H", base / "X/tilewarden/"},
      {nullptr, nullptr, "H", base / "H/.local/share/tilewarden/"},
      // A relative XDG_DATA_HOME is ignored, as the XDG rules have it.
      {nullptr, "relative/data", "H", base / "H/.local/share/tilewarden/"},
  };
  for (const auto& c : cases) {
    std::string d = c.twDataDir ? base / c.twDataDir : "";
    // Only the relative row starts with 'r' and is passed on unchanged. The others are joined to
    // the base, so "X" becomes an absolute path.
    std::string x = c.xdg ? (c.xdg[0] == 'r' ? std::string(c.xdg) : base / c.xdg) : "";
    std::string h = base / c.home;
    ScopedEnv e1("TW_DATA_DIR", c.twDataDir ? d.c_str() : nullptr);
    ScopedEnv e2("XDG_DATA_HOME", c.xdg ? x.c_str() : nullptr);
    ScopedEnv e3("HOME", h.c_str());
    // Made anew under this round's variables, so the path compared is the instance's own default
    // and not one kept from the round before.
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), c.expected);
    struct stat st;
    EXPECT_TRUE(::stat(c.expected.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << c.expected;
  }
  // Set without a trailing slash and read back with one. The folder did not exist before, so the
  // stat() below shows that setting the path created it.
  engine::FileUtils::getInstance()->setWritablePath(base / "set");
  EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), base / "set/");
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(base / "set") == false);
  struct stat st;
  EXPECT_EQ(::stat((base / "set").c_str(), &st), 0);
  engine::FileUtils::destroyInstance();
}

// Without a home the data folder is never one every local user shares (it
// was /tmp/.local/share/tilewarden): the account's own home, else a private
// folder that must be this user's alone.
TEST_F(FileUtils, WithoutAHomeTheDataAndSettingsFoldersAreNeverShared) {
  // A missing, an empty and a relative HOME must all be treated as no home at all.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    ScopedEnv e1("HOME", home);
    ScopedEnv e2("XDG_CONFIG_HOME", nullptr);
    const std::string found = engine::FileUtils::homeFolder();
    // Which branch runs depends on the account the test runs under. Either the folder found
    // belongs to the effective user, or there is no settings folder.
    if (!found.empty()) {
      struct stat st;
      ASSERT_EQ(::stat(found.c_str(), &st), 0) << found;
      EXPECT_EQ(st.st_uid, ::geteuid()) << found << ": the account's own home";
      EXPECT_EQ(found[0], '/');
      EXPECT_EQ(engine::FileUtils::userConfigFolder(), found + "/.config/tilewarden/");
    } else {
      EXPECT_EQ(engine::FileUtils::userConfigFolder(), "") << "no settings from a shared place";
    }
  }
}

// privateFolderProblem() gives "" for a folder it made or accepts, else a reason.
TEST_F(FileUtils, APrivateFolderIsMadeForTheUserAloneAndAnyOtherIsRefused) {
  TempDir base;
  const std::string fresh = base / "fresh";
  EXPECT_EQ(engine::FileUtils::privateFolderProblem(fresh), "");
  struct stat st;
  ASSERT_EQ(::lstat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(engine::FileUtils::privateFolderProblem(fresh), "") << "and again, as it is";

  const std::string open = base / "open";
  ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
  // mkdir() passes its mode through the umask, which could strip it to 0700; chmod() makes sure
  // the folder really is open to others.
  ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
  const std::string planted = base / "planted";
  ASSERT_EQ(::mkdir(planted.c_str(), 0700), 0);
  // Where chown() fails, planted stays this user's own 0700 folder and there is nothing to refuse,
  // so its check is skipped.
  const bool canGive = ::chown(planted.c_str(), 65534, 65534) == 0;  // only as root
  const std::string link = base / "link";
  // The link leads to a folder that is accepted under its own name, so a refusal can only be due
  // to the link.
  ASSERT_EQ(::symlink(fresh.c_str(), link.c_str()), 0);
  const std::string file = base / "file";
  base.write("file", "x");
  for (const std::string& bad : {open, link, file, base / "file/under"}) {
    EXPECT_NE(engine::FileUtils::privateFolderProblem(bad), "") << bad;
  }
  if (canGive) {
    EXPECT_NE(engine::FileUtils::privateFolderProblem(planted).find("not a folder of this user"),
              std::string::npos);
  }
}

TEST_F(FileUtils, AFolderTheGameCannotKeepAnythingInIsNamedWithItsReason) {
  TempDir base;
  base.write("file", "x");
  // The first path lacks its parent too, so both levels have to be created. /proc/self already
  // exists but takes no new files, even from root, which leads to the write check and not to a
  // failed creation.
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {base / "new/data", ""},
      {base / "file", "Not a directory"},
      {base / "file/data", "Not a directory"},
      {"/proc/self", "cannot write to the data folder"},
      {base / std::string(300, 'd'), "File name too long"},
  };
  for (const auto& c : cases) {
    const std::string problem = engine::FileUtils::folderProblem(c.path);
    // Searching for an empty text succeeds in any string, so "no problem" needs a comparison of
    // its own.
    if (!*c.says) {
      EXPECT_EQ(problem, "") << c.path;
    } else {
      EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
  }
}

TEST_F(FileUtils, ResourceRootDefaultsToEnvironmentElseBesideTheExecutable) {
  {
    ScopedEnv env("TW_RESOURCE_DIR", "/opt/tw/res");
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getResourceRoot(), "/opt/tw/res");
  }
  ScopedEnv env("TW_RESOURCE_DIR", nullptr);
  engine::FileUtils::destroyInstance();
  char exe[4096];
  // readlink() adds no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string path(exe, static_cast<size_t>(n));
  // The program's name is cut off at the last slash: /build/tests/run would give
  // /build/tests/Resources.
  EXPECT_EQ(engine::FileUtils::getInstance()->getResourceRoot(),
            path.substr(0, path.rfind('/')) + "/Resources");
  engine::FileUtils::destroyInstance();
}
