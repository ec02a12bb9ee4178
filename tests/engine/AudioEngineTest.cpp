/*
 * Plays music and effects through the engine's audio interface and checks what reaches the backend
 * behind it. The fixture writes a small resource folder, starts a new engine and borrows the
 * recorder that engine uses by default; the tests then call the engine and read back the
 * recorder's events, current track or waiting effects. The last test puts a spy in the recorder's
 * place. The engine and the file lookup are singletons, so the fixture destroys both after a test
 * to keep state from leaking into the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/Log.h"

using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

// Has the same name as the class under test, which is why that one is written engine::AudioEngine.
class AudioEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops an instance left over from earlier code in the process, so the recorder starts without
    // events.
    engine::AudioEngine::destroyInstance();
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(root.path());
    fu->setSearchPaths({"Texture"});
    // Two of the files have other extensions than the tests ask for: music_game.mp3 has to resolve
    // to this .wav and pop_star.mp3 to the .ogg.
    root.write("Texture/music_game.wav", "w");
    root.write("Texture/pop_star.ogg", "o");
    root.write("Texture/music_main.mp3", "m");
    audio = engine::AudioEngine::getInstance();
    rec = audio->headless();
    // A fatal failure in SetUp makes the framework skip the test body, so no test dereferences a
    // null recorder.
    ASSERT_NE(rec, nullptr);
  }
  void TearDown() override {
    engine::AudioEngine::destroyInstance();
    engine::FileUtils::destroyInstance();
  }

  TempDir root;
  engine::AudioEngine* audio = nullptr;
  // Borrowed from the engine; fetched anew in SetUp because the engine is recreated for each test.
  engine::HeadlessAudio* rec = nullptr;
};

// Forwards what it is told to a shared log, to see exactly what reaches a backend.
class SpyBackend : public engine::AudioBackend {
 public:
  // The vector is borrowed and has to outlive the backend's last call.
  explicit SpyBackend(std::vector<std::string>* calls) : calls_(calls) {}
  void playBackgroundMusic(const std::string& n, const std::string& p, bool loop) override {
    calls_->push_back("music " + n + " " + p + (loop ? " loop" : ""));
  }
  void stopBackgroundMusic() override { calls_->push_back("stopMusic"); }
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return false; }
  unsigned playEffect(const std::string& n, const std::string& p, bool) override {
    calls_->push_back("effect " + n + " " + p);
    // A fixed id, so a test can tell that the engine hands back the backend's own number.
    return 77;
  }
  void stopEffect(unsigned id) override { calls_->push_back("stopEffect " + std::to_string(id)); }
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  void preloadEffect(const std::string&, const std::string&) override {}

 private:
  std::vector<std::string>* calls_;
};

}  // namespace

TEST_F(AudioEngine, RecordsWhatWasPlayedInOrderUnderTheGamesNames) {
  audio->playBackgroundMusic("music_game.mp3", true);
  unsigned a = audio->playEffect("pop_star.mp3");
  unsigned b = audio->playEffect("pop_star.mp3");
  audio->stopEffect(a);
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  audio->stopBackgroundMusic();

  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  std::vector<std::string> got;
  // Flattens an event to "kind:name". Pausing, resuming and stopping music carry no name, hence
  // "pauseMusic:" with nothing after the colon.
  for (const auto& e : rec->events()) got.push_back(e.kind + ":" + e.name);
  EXPECT_EQ(got, (std::vector<std::string>{"music:music_game.mp3", "effect:pop_star.mp3",
                                           "effect:pop_star.mp3", "stopEffect:pop_star.mp3",
                                           "pauseMusic:", "resumeMusic:", "stopMusic:"}));
  // The resolved files are passed along too.
  EXPECT_EQ(rec->events()[0].path, root / "Texture/music_game.wav");
  EXPECT_TRUE(rec->events()[0].loop);
  EXPECT_EQ(rec->events()[1].path, root / "Texture/pop_star.ogg");
  // Event 3 is the stopEffect. Both effects have the same name, so only the id shows that the
  // first one was stopped.
  EXPECT_EQ(rec->events()[3].id, a);
}

TEST_F(AudioEngine, CurrentMusicFollowsPlayPauseAndStop) {
  EXPECT_EQ(rec->currentMusic(), "");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("music_main.mp3", true);
  EXPECT_EQ(rec->currentMusic(), "music_main.mp3");
  EXPECT_TRUE(rec->isMusicLooping());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // Pausing keeps the track's name; stopping is what clears it.
  EXPECT_EQ(rec->currentMusic(), "music_main.mp3");
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("music_game.mp3", false);  // replaces the track
  EXPECT_EQ(rec->currentMusic(), "music_game.mp3");
  EXPECT_FALSE(rec->isMusicLooping());
  audio->stopBackgroundMusic();
  EXPECT_EQ(rec->currentMusic(), "");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngine, AMissingFileIsReportedAndTheCallStillHarmless) {
  LogCapture capture;
  // The counter lives outside the engine instance, so misses from earlier tests would otherwise be
  // added to the 2 expected below.
  engine::resetMissingResourceCount();
  unsigned id = audio->playEffect("no_such_sound.mp3");
  audio->playBackgroundMusic("no_such_music.mp3", true);
  EXPECT_EQ(engine::missingResourceCount(), 2);
  EXPECT_EQ(capture.count("missing resource: file no_such_sound.mp3"), 1);
  ASSERT_EQ(rec->events().size(), 2u);
  EXPECT_EQ(rec->events()[0].path, "");
  // A missing file still yields a usable id and an event with an empty path. The id 0 is what a
  // null name gets.
  EXPECT_NE(id, 0u);
  EXPECT_EQ(rec->currentMusic(), "no_such_music.mp3");
  EXPECT_EQ(audio->playEffect(nullptr), 0u);
  audio->playBackgroundMusic(nullptr);
  // Still the two events from before: the null calls recorded nothing.
  EXPECT_EQ(rec->events().size(), 2u);
}

TEST_F(AudioEngine, HelpersPickOutEffects) {
  audio->playEffect("a.mp3");
  // The mark is 1 here, just past a.mp3. effectsSince(1) looks at the music, b.mp3 and c.mp3, and
  // leaves the music out.
  size_t mark = rec->events().size();
  audio->playBackgroundMusic("music_game.mp3");
  audio->playEffect("b.mp3");
  audio->playEffect("c.mp3");
  EXPECT_EQ(rec->effectsSince(mark), (std::vector<std::string>{"b.mp3", "c.mp3"}));
  EXPECT_EQ(rec->eventsOfKind("effect").size(), 3u);
  rec->clear();
  EXPECT_TRUE(rec->events().empty());
}

// The driver's long sessions: with the history off each effect is given once,
// by the next take, and nothing is kept for ever; music is still followed.
TEST_F(AudioEngine, WithoutHistoryOnlyTheEffectsNotYetTakenAreKept) {
  audio->playEffect("a.mp3");
  rec->keepHistory(false);
  // Switching the history off empties the event list at once, but a.mp3 has not been taken yet and
  // stays available.
  EXPECT_TRUE(rec->events().empty());
  EXPECT_EQ(rec->takeEffects(), (std::vector<std::string>{"a.mp3"})) << "kept across the switch";
  for (int hour = 0; hour < 3; ++hour) {
    // Even i plays c.mp3 and odd i plays b.mp3, so the run starts with c.mp3 (i = 0) and ends with
    // b.mp3 (i = 19999).
    for (int i = 0; i < 20000; ++i) audio->playEffect(i % 2 ? "b.mp3" : "c.mp3");
    audio->playBackgroundMusic("music_game.mp3", true);
    const std::vector<std::string> taken = rec->takeEffects();
    ASSERT_EQ(taken.size(), 20000u);
    EXPECT_EQ(taken.front(), "c.mp3");
    EXPECT_EQ(taken.back(), "b.mp3");
    EXPECT_TRUE(rec->events().empty()) << "no event is kept";
    EXPECT_TRUE(rec->takeEffects().empty()) << "each effect is taken once";
  }
  EXPECT_EQ(rec->currentMusic(), "music_game.mp3");
  EXPECT_TRUE(rec->isMusicLooping());
  // With the history on, takes go on from where the last one ended.
  rec->keepHistory(true);
  audio->playEffect("d.mp3");
  EXPECT_EQ(rec->takeEffects(), (std::vector<std::string>{"d.mp3"}));
  audio->playEffect("e.mp3");
  EXPECT_EQ(rec->takeEffects(), (std::vector<std::string>{"e.mp3"}));
  // Only d.mp3 and e.mp3: taking an effect does not remove its event, and effects played while the
  // history was off do not come back.
  EXPECT_EQ(rec->eventsOfKind("effect").size(), 2u);
}

TEST_F(AudioEngine, AnInstalledBackendGetsNameAndResolvedPath) {
  std::vector<std::string> calls;
  audio->setBackend(std::make_unique<SpyBackend>(&calls));
  EXPECT_EQ(audio->headless(), nullptr);
  audio->playBackgroundMusic("music_game.mp3", true);
  EXPECT_EQ(audio->playEffect("pop_star.mp3"), 77u);
  audio->stopEffect(77);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "music music_game.mp3 " + root / "Texture/music_game.wav" + " loop",
                       "effect pop_star.mp3 " + root / "Texture/pop_star.ogg", "stopEffect 77"}));
  // Done while calls still exists; that local is gone by the time TearDown destroys the engine.
  audio->setBackend(nullptr);  // back to the recorder
  EXPECT_NE(audio->headless(), nullptr);
}
