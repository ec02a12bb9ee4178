// The missions raised outside the missions screen: a treasure box bought in
// the prop shop (the main scene) marks the lottery mission at once, a box of
// the game's lucky-box event does not.
#include "engine/Scene.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "session/TWPropLotteryLayer.h"
#include "tests/support/GameTestFixture.h"

namespace {

class MissionRaisers : public GameTestFixture {};

TEST_F(MissionRaisers, OnlyABoxOpenedOutsideTheGameMarksTheLotteryMission) {
  struct Case {
    int sceneFlag;
    int marked;
  };
  for (const Case c : {Case{1, 1}, Case{2, 0}}) {
    saveUserData("TWMissionAch_3", 0, true);
    UserData::getInstance()->setSceneFlag(c.sceneFlag);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    advance(1.0 / 60);
    TWPropLotteryLayer* lottery = TWPropLotteryLayer::create();
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(readUserData("TWMissionAch_3", true), c.marked)
        << "scene " << c.sceneFlag << ": marked before the prize shows";
    scene->addChild(lottery, TWPropLotteryLayer::kZOrder);
    advance(0.5);
  }
}

}  // namespace
