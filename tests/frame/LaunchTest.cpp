/*
 * Runs the application delegate through launch, background and foreground, and checks the
 * director, the files, the stored values and the music after each step. prepare() does the set-up
 * that precedes the first scene: design size, database copy and removal of leftover save files.
 * applicationDidFinishLaunching() goes on to the logo scene, which writes the first-run defaults.
 * The last tests hold a lock on the store's file and follow a refused write from memory to disk,
 * reading the file through a connection of their own.
 */
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "FrameFixture.h"
#include "frame/GameHelpers.h"
#include "frame/Md5.h"
#include "frame/PackFiles.h"
#include "frame/UserDataStore.h"
#include "tests/support/HeldStoreLock.h"

using engine::Size;

namespace {

// The snapshot writer and the game factory are given as plain functions with no object behind
// them, so their counters live at file scope and SetUp must zero them for each test.
int snapshots = 0;
void countSnapshot() { ++snapshots; }

int gameBuilt = 0;
// Counting the calls lets a test show that launch registers nothing more than the means to build a
// game.
engine::Scene* fakeGame() {
  ++gameBuilt;
  return engine::Scene::create();
}

class Launch : public FrameFixture {
 protected:
  // The base set-up runs first because it prepares the folder and resources; the search paths it
  // leaves are then cleared, so those found later were set by launch.
  void SetUp() override {
    FrameFixture::SetUp();
    snapshots = 0;
    gameBuilt = 0;
    files()->setSearchPaths({});  // launch sets them itself
  }
  // The name of the running scene's first child (the screen it holds).
  static std::string runningScreen() {
    // An empty name covers both no running scene and a scene without children.
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->getName();
  }
  std::string readWritable(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

// The frame is scaled by the larger of 640 / width and 960 / height, so one side meets its minimum
// and the other is at or above it. For 1536 x 2048 these are about 0.417 and 0.469; the second
// gives 720 x 960.
TEST_F(Launch, DesignResolutionKeepsTheAspectAndIsNeverBelow640By960) {
  const struct {
    Size frame;
    Size design;
  } cases[] = {
      {{640, 960}, {640, 960}},
      {{480, 720}, {640, 960}},  // 4:3 scale both ways, exactly
      {{320, 480}, {640, 960}},
      {{720, 1280}, {640, static_cast<float>(1280 * (640.0 / 720))}},
      {{1080, 1920}, {640, static_cast<float>(1920 * (640.0 / 1080))}},
      {{1536, 2048}, {720, 960}},
      {{768, 1024}, {720, 960}},
  };
  for (const auto& c : cases) {
    // A new director for each case keeps the previous design size from passing the check, and its
    // frame size must be set before prepare() reads it.
    engine::Director::destroyInstance();
    director()->setFrameSize(c.frame);
    AppDelegate app;
    app.prepare();
    EXPECT_EQ(director()->getDesignResolutionSize(), c.design)
        << c.frame.width << " x " << c.frame.height;
    EXPECT_EQ(AppDelegate::designSizeForFrame(c.frame), c.design);
  }
  EXPECT_NEAR(AppDelegate::designSizeForFrame(Size(720, 1280)).height, 1137.778f, 1e-3);
}

TEST_F(Launch, LaunchSetsUpTheDirectorAndRunsTheLogoScene) {
  setGameSceneFactory(&fakeGame);
  // Depth test and frame interval start at values launch has to change; otherwise the checks below
  // could pass without it doing anything.
  director()->setDepthTest(true);
  director()->setAnimationInterval(1.0 / 30);
  AppDelegate app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"Texture"});
  EXPECT_FALSE(director()->isDepthTest());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  // The game factory is registered but not yet called, since the logo comes first.
  EXPECT_EQ(gameBuilt, 0);
  EXPECT_EQ(runningScreen(), "logo");
}

TEST_F(Launch, PrepareLeavesTheFirstRunDefaultsToTheLogoAndTheTutorialUndone) {
  AppDelegate app;
  app.prepare();
  // These reads must come before the full launch, where the logo sets TWFirstGame to 1 and gives
  // the starting props.
  EXPECT_EQ(readUserData("TWFirstGame", false), 0);
  EXPECT_EQ(UserData::getInstance()->getNewTeach(), 0) << "a new player's first game teaches";
  app.applicationDidFinishLaunching();
  EXPECT_EQ(readUserData("TWFirstGame", false), 1);
  EXPECT_EQ(readUserData("TWProp3Num", true), 2);
}

TEST_F(Launch, TheFirstLaunchCopiesTheDatabaseAndALaterOneLeavesItAlone) {
  std::string packaged;
  {
    // The inner scope destroys the first delegate before the second one starts, as when the
    // application is closed and opened again.
    AppDelegate first;
    first.prepare();
    ASSERT_TRUE(
        files()->getFileData(files()->fullPathForFilename(PackFiles::kTeachDatabase), packaged));
  }
  EXPECT_EQ(readWritable(PackFiles::kTeachDatabase), packaged);
  // Different bytes under the same name reveal a second copy, which would put the packaged
  // database back over them.
  std::ofstream(dir_ + "/tileWarden.db", std::ios::binary) << "the player's copy";
  AppDelegate second;
  second.prepare();
  EXPECT_EQ(readWritable(PackFiles::kTeachDatabase), "the player's copy");
}

// The folder holds a finished save, a partly written file and a complete next board. Nothing in
// the store refers to that next board, so launch removes it with the partial file and keeps the
// older save.
TEST_F(Launch, LaunchClearsTheTemporaryFilesOfASaveCutShortAndKeepsTheSave) {
  std::ofstream(dir_ + "/saveData.dat", std::ios::binary) << "1 0 0 45 45 0 0 0";
  std::ofstream(dir_ + "/saveData.dat.x1Y2z3", std::ios::binary) << "1 0 0 4";
  std::ofstream(dir_ + "/saveData.dat.next", std::ios::binary) << "2 0 0 45 45 0 0 0";
  AppDelegate app;
  app.prepare();
  EXPECT_EQ(readWritable("saveData.dat"), "1 0 0 45 45 0 0 0") << "no keys name the new board";
  EXPECT_FALSE(isExistFile("saveData.dat.x1Y2z3"));
  EXPECT_FALSE(isExistFile("saveData.dat.next"));
}

TEST_F(Launch, ADatabaseMissingFromThePackageIsLoggedAndLaunchGoesOn) {
  // The resource root points to a folder that does not exist, so the packaged database can't be
  // found.
  files()->setResourceRoot(dir_ + "/no-resources");
  setGameSceneFactory(&fakeGame);
  AppDelegate app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_FALSE(isExistFile(PackFiles::kTeachDatabase));
  EXPECT_EQ(logLinesWith("tileWarden.db not copied"), 1);
  EXPECT_EQ(runningScreen(), "logo");
}

// The scene flag decides: 1 writes nothing and 2 writes at each move to the background. Two such
// moves with one return between them give exactly 2, so the return itself writes nothing.
TEST_F(Launch, BackgroundWritesTheSnapshotOnlyDuringAGameAndEachTime) {
  setSnapshotWriter(&countSnapshot);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  UserData::getInstance()->setSceneFlag(1);  // the main menu
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(snapshots, 0);
  UserData::getInstance()->setSceneFlag(2);  // a game
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  app.applicationDidEnterBackground();
  EXPECT_EQ(snapshots, 2);
}

TEST_F(Launch, BackgroundStopsTheClockAndMusicAndForegroundResumesThem) {
  AppDelegate app;
  app.applicationDidFinishLaunching();
  // Music has to be playing before the pause. The same track name afterwards shows that it was
  // resumed, not replaced.
  UserData::getInstance()->playMusic("music_1.mp3");
  app.applicationDidEnterBackground();
  EXPECT_TRUE(director()->isPaused());
  EXPECT_FALSE(director()->isAnimating());
  EXPECT_TRUE(audio()->isMusicPaused());
  app.applicationWillEnterForeground();
  EXPECT_FALSE(director()->isPaused());
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_FALSE(audio()->isMusicPaused());
  EXPECT_EQ(audio()->currentMusic(), "music_1.mp3");
}

namespace {

// The value a separate connection reads from the store's file, "" when none.
std::string storedInFile(const std::string& file, const std::string& key) {
  // Both pointers start null because a failed open skips the prepare step, and finalizing a null
  // statement does nothing. Read-only mode also keeps this check from creating a missing file.
  sqlite3* db = nullptr;
  std::string value;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &st, nullptr) ==
          SQLITE_OK) {
    // Parameters are numbered from 1 but result columns from 0. The transient flag makes SQLite
    // take its own copy of the key.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  // The statement goes before its connection, since sqlite3_close refuses to close while a
  // statement is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

}  // namespace

TEST_F(Launch, AWriteALockedFileRefusesIsKeptAndLandsOnTheClockOnceTheLockGoes) {
  AppDelegate app;
  app.prepare();
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  saveUserData(UserKey::CoinNum, 100);
  const std::string file = dir_ + "/UserDefault.sqlite";
  // This confirms that an ordinary save reaches the file at once, so the delay seen later comes
  // from the lock.
  ASSERT_EQ(storedInFile(file, "TWCoinNum"), "100");

  HeldStoreLock other;
  // The file refuses this write, so the store holds 250 in memory and answers reads from there
  // while the file still has 100.
  saveUserData(UserKey::CoinNum, 250);
  EXPECT_EQ(readUserDataRaw(UserKey::CoinNum), 250) << "the game reads what it wrote";
  EXPECT_GT(store->unwrittenCount(), 0u);
  EXPECT_FALSE(store->writable());
  EXPECT_EQ(logLinesWith("cannot write"), 1) << "reported once";
  // Three more seconds on the clock change nothing while the lock is held, and the failure is not
  // logged again.
  advance(3.0);
  EXPECT_GT(store->unwrittenCount(), 0u) << "still held";
  EXPECT_EQ(logLinesWith("cannot write"), 1);

  other.release();
  // No new save is needed: the running clock alone gets the kept entries written within 1.1
  // seconds of the release.
  advance(1.1);
  EXPECT_EQ(store->unwrittenCount(), 0u);
  EXPECT_EQ(storedInFile(file, "TWCoinNum"), "250");
  // The digest was kept along with the value and lands with it, so a later guarded read finds a
  // matching pair.
  EXPECT_EQ(storedInFile(file, "TWCoinNum_MD5"), Md5::hex(std::string("250")));
}

TEST_F(Launch, GoingToTheBackgroundWritesWhatTheStoreKept) {
  AppDelegate app;
  app.applicationDidFinishLaunching();
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  saveUserData(UserKey::CoinNum, 100);
  const std::string file = dir_ + "/UserDefault.sqlite";
  HeldStoreLock other;
  saveUserData(UserKey::CoinNum, 250);
  // The clock is not advanced after the release, so the write found below comes from going to the
  // background and not from a timed retry.
  other.release();
  app.applicationDidEnterBackground();
  EXPECT_EQ(store->unwrittenCount(), 0u);
  EXPECT_EQ(storedInFile(file, "TWCoinNum"), "250");
}
