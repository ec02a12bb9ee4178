// The hero's life a continued game takes back from its save. A game saved
// while its life bonus was active, or a damaged save, can hold more life than
// the maximum the continued game starts with (its own bonus comes with the
// hero, after play starts); the life bar must never run past its frame.
#include "SessionFixture.h"

namespace {

class ContinuedLife : public SessionFixture {
 protected:
  TWGame* continueWithSavedLife(int life) {
    storePlayer(1, 1, 2, 500);
    saveUserData("TWContinueSelRole", 1, true);
    saveUserData("TWIsSave_Rolelife", life, true);
    UserData* user = UserData::getInstance();
    user->lendHero(1);
    user->setNewTeach(1);
    user->setStartMode(2);
    return startGameScene();
  }
};

}  // namespace

TEST_F(ContinuedLife, ASavedLifeAboveTheMaximumIsCutToTheMaximum) {
  struct Case {
    int saved;
    bool atMaximum;  // else the saved life itself
  };
  for (const Case& c : {Case{1, false}, Case{100000, true}}) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    TWGame* game = continueWithSavedLife(c.saved);
    ASSERT_NE(game, nullptr);
    ASSERT_GT(game->getRoleMaxLife(), 1.0f);
    EXPECT_LE(game->getRoleLife(), game->getRoleMaxLife());
    EXPECT_FLOAT_EQ(game->getRoleLife(),
                    c.atMaximum ? game->getRoleMaxLife() : static_cast<float>(c.saved));
  }
}
