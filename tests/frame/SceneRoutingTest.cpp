/*
 * Follows changeSceneByTag from the loading scene to the scene it leads to, about half a second
 * later. The fixture installs factories that count their calls and tag their scenes, so a test can
 * tell what was built and what is running. Time moves through advanceTo, which lets each test look
 * just before and just after a change is due.
 */
#include "FrameFixture.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"
#include "frame/GameHelpers.h"
#include "frame/TWChangeScenes.h"

namespace {

// Stand-ins for the game and main scenes, counted and recognisable by tag.
int gameBuilt = 0;
int mainBuilt = 0;
constexpr int kGameMark = 4242;
constexpr int kMainMark = 4343;

engine::Scene* fakeGame() {
  ++gameBuilt;
  engine::Scene* s = engine::Scene::create();
  s->setTag(kGameMark);
  return s;
}
engine::Scene* fakeMain() {
  ++mainBuilt;
  engine::Scene* s = engine::Scene::create();
  s->setTag(kMainMark);
  return s;
}
// Stands for a factory that is installed but fails to build its scene.
engine::Scene* brokenGame() { return nullptr; }

class SceneRouting : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // The counters are globals, so without this reset the counts of one test would carry over into
    // the next.
    gameBuilt = mainBuilt = 0;
    setGameSceneFactory(&fakeGame);
    setMainSceneFactory(&fakeMain);
    runEmptyScene();
  }
  static engine::Scene* running() { return director()->getRunningScene(); }
  // Gives null unless the running scene has exactly one child and that child is a TWChangeScenes.
  // The fake scenes have no children, so null also means that loading is over.
  static TWChangeScenes* loadingLayer() {
    engine::Scene* s = running();
    if (!s || s->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<TWChangeScenes*>(s->getChildren()[0]);
  }
  // Frames of 1/60 s: 0.5 s is frame 30.
  static void advanceTo(double seconds, double& now) {
    // The target is a time since the start of the test, so only the difference is advanced: from
    // 0.45 to 0.55 is 0.1 s. Targets must not go backwards.
    director()->advance(seconds - now);
    now = seconds;
  }
};

}  // namespace

TEST_F(SceneRouting, TagOneShowsTheLoadingSceneThenTheMainSceneDirectly) {
  double now = 0;
  changeSceneByTag(1);
  advanceTo(1.0 / 60, now);
  TWChangeScenes* loading = loadingLayer();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getSceneTag(), 1);
  advanceTo(0.45, now);
  EXPECT_EQ(mainBuilt, 0);
  EXPECT_NE(loadingLayer(), nullptr);
  advanceTo(0.55, now);
  EXPECT_EQ(mainBuilt, 1);
  EXPECT_EQ(running()->getTag(), kMainMark);
  EXPECT_FALSE(running()->isTransition());
}

TEST_F(SceneRouting, TagTwoStopsTheMusicThenFadesTheGameIn) {
  UserData::getInstance()->playMusic("music_1.mp3");
  double now = 0;
  changeSceneByTag(2);
  advanceTo(0.45, now);
  // The music plays on during loading and stops only when the game scene is due.
  EXPECT_EQ(audio()->currentMusic(), "music_1.mp3");
  EXPECT_EQ(gameBuilt, 0);
  advanceTo(0.55, now);
  EXPECT_EQ(audio()->currentMusic(), "");
  EXPECT_EQ(gameBuilt, 1);
  auto* fade = dynamic_cast<engine::TransitionFade*>(running());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
  ASSERT_NE(fade->getInScene(), nullptr);
  EXPECT_EQ(fade->getInScene()->getTag(), kGameMark);
  // The fade starts at about 0.5 s and lasts 0.5 s, so by 1.1 s the game scene runs without the
  // transition around it.
  advanceTo(1.1, now);
  EXPECT_EQ(running()->getTag(), kGameMark);
}

TEST_F(SceneRouting, OfTwoChangesWithinHalfASecondTheLaterWins) {
  double now = 0;
  changeSceneByTag(2);
  advanceTo(0.3, now);
  changeSceneByTag(1);
  advanceTo(0.6, now);  // the first one's change was due at 0.5
  EXPECT_EQ(gameBuilt, 0);
  ASSERT_NE(loadingLayer(), nullptr);
  EXPECT_EQ(loadingLayer()->getSceneTag(), 1);
  // The second change was asked for at 0.3 s, so it is due at about 0.8 s.
  advanceTo(0.9, now);
  EXPECT_EQ(running()->getTag(), kMainMark);
  // Runs far past both due times, so a change that was merely delayed would show up in the counts.
  advanceTo(3, now);
  EXPECT_EQ(gameBuilt, 0);
  EXPECT_EQ(mainBuilt, 1);
}

TEST_F(SceneRouting, TwoChangesInTheSameFrameKeepOnlyTheLater) {
  double now = 0;
  changeSceneByTag(1);
  changeSceneByTag(2);
  advanceTo(1.5, now);
  EXPECT_EQ(mainBuilt, 0);
  EXPECT_EQ(gameBuilt, 1);
  EXPECT_EQ(running()->getTag(), kGameMark);
}

TEST_F(SceneRouting, TheLoadingPictureSpinsThroughItsStrip) {
  double now = 0;
  changeSceneByTag(1);
  advanceTo(1.0 / 60, now);
  TWChangeScenes* loading = loadingLayer();
  ASSERT_NE(loading, nullptr);
  ASSERT_EQ(loading->getChildrenCount(), 1u);
  auto* spinner = dynamic_cast<engine::Sprite*>(loading->getChildren()[0]);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->getPosition(), engine::Vec2(320, 480));
  EXPECT_EQ(spinner->getTextureRect(), engine::Rect(0, 0, 128, 128));
  advanceTo(0.26, now);  // third frame of 0.12 s
  // 0.26 / 0.12 is about 2.2, so the strip is at index 2, and 2 x 128 gives x = 256.
  EXPECT_EQ(spinner->getTextureRect(), engine::Rect(256, 0, 128, 128));
}

TEST_F(SceneRouting, WithoutAnInstalledSceneAPlaceholderIsShownAndSaysSo) {
  // Two different failures, each with its own log line: no factory at all for the main scene, and
  // one that returns null for the game.
  setMainSceneFactory(nullptr);
  setGameSceneFactory(&brokenGame);
  double now = 0;
  changeSceneByTag(1);
  advanceTo(0.6, now);
  EXPECT_EQ(logLinesWith("scene factory: main scene not installed"), 1);
  EXPECT_EQ(loadingLayer(), nullptr);
  changeSceneByTag(2);
  // Asked for at 0.6 s, the change is due at about 1.1 s; a fade of 0.5 s would end at about 1.6
  // s, so no transition is left at 1.7 s.
  advanceTo(1.7, now);
  EXPECT_EQ(logLinesWith("scene factory: game scene could not be built"), 1);
  ASSERT_NE(running(), nullptr);
  EXPECT_FALSE(running()->isTransition());
}

TEST_F(SceneRouting, AnUnknownTagStaysOnTheLoadingScene) {
  double now = 0;
  changeSceneByTag(7);
  advanceTo(1.0, now);
  EXPECT_NE(loadingLayer(), nullptr);
  EXPECT_EQ(logLinesWith("no scene for tag 7"), 1);
  EXPECT_EQ(gameBuilt + mainBuilt, 0);
}
