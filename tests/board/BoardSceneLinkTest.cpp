// What the board tells the rest of the scene, seen through a fake link: the
// selection's expected score, the attack and the items of a removal, the
// colour mission, the armed props, and the end of the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RoleTables.h"
#include "board/BoardGrid.h"
#include "board/BoardSceneLink.h"
#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "tests/support/GameTestFixture.h"

namespace {

using engine::Vec2;

// Records every call; answers with what a test sets.
class FakeLink : public BoardSceneLink {
 public:
  std::vector<std::string> calls;
  std::vector<size_t> tipped;  // selection sizes
  std::vector<int> attacks, missionKinds, scores;
  // Inputs a test sets before acting. disarmBomb() also clears bomb, so the arming lasts for one
  // use, as the board expects of its link.
  bool bomb = false, magicStar = false, goal = false;

  bool bombArmed() const override { return bomb; }
  void disarmBomb() override {
    bomb = false;
    calls.push_back("disarmBomb");
  }
  bool magicStarArmed() const override { return magicStar; }
  void setMenuEnabled(bool on) override { calls.push_back(on ? "menuOn" : "menuOff"); }
  void removePropClip() override { calls.push_back("removePropClip"); }
  bool hudTakesTouch(engine::Vec2) const override { return false; }
  void bombUsed(bool charged, int) override { calls.push_back(charged ? "bombCharged" : "bomb"); }
  void magicStarUsed(int) override { calls.push_back("magicStarUsed"); }
  void magicStarPutBack() override { calls.push_back("magicStarPutBack"); }
  engine::Node* propHost() override { return nullptr; }
  engine::Node* brushShowHost() override { return nullptr; }
  void teachGuide() override {}
  // Keeps only the group's size, not the star pointers, so the record stays valid after the stars
  // are removed.
  void tipScore(const std::vector<TWBaseChess*>& selection) override {
    tipped.push_back(selection.size());
  }
  void countColourMission(int kind) override { missionKinds.push_back(kind); }
  void propUsed() override { calls.push_back("propUsed"); }
  int heroInPlay() const override { return UserData::getInstance()->getSelRole(); }
  // The flight id is the list's new length: the first bonus gets 1 and the second 2, so flight n
  // belongs to coming[n - 1].
  int scoreComing(int value, float) override {
    coming.push_back(value);
    return static_cast<int>(coming.size());
  }
  void scoreComingEnded(int flight) override { comingEnded.push_back(flight); }
  std::vector<int> coming, comingEnded;
  // Looked up from heroInPlay(), so the attachment always matches the role selected in the user
  // data.
  BoardRules::HeroAttachment heroAttachment() const override {
    return RoleTables::heroPower(heroInPlay()).attachment;
  }
  void boardEnded() override { calls.push_back("boardEnded"); }
  bool goalReached() const override { return goal; }
  void scheduleGameOver() override { calls.push_back("scheduleGameOver"); }
  void launchAttack(int groupSize) override { attacks.push_back(groupSize); }
  // Always grants 7, a value that none of the star scores 5, 15 and 25 can be mistaken for.
  bool skillBonus(int& value, Vec2& from) const override {
    value = 7;
    from = Vec2();
    return true;
  }
  bool scorePropActive() const override { return false; }
  void flyScore(int value, Vec2) override { scores.push_back(value); }
  void showPraise(int) override { calls.push_back("praise"); }
  void showBurst(const std::string&, Vec2) override {}
  void showRewardLabel(int) override {}
  void setRewardLabelValue(int) override {}
  void showClearBoardEffect() override { calls.push_back("clearBoard"); }
  void sendItems(const TWBaseChess&, Vec2) override { calls.push_back("items"); }
  engine::Node* placeBombItem(Vec2) override { return nullptr; }
  void showBombBlast(Vec2) override {}
};

// Runs a real board in a scene of its own with the fake link attached. Tests drive it by touches
// and the virtual clock, then read what link_ recorded.
class BoardSceneLinkTest : public GameTestFixture {
 protected:
  BoardSceneLinkTest() : GameTestFixture(7) {}

  // Attaches the link before the board joins the scene, so calls from the first frame on reach
  // link_. Rows are given top row first, so the last string is row 0.
  TWChessLayer* makeBoard(std::initializer_list<const char*> rows) {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    TWChessLayer* board = TWChessLayer::create();
    EXPECT_NE(board, nullptr);
    // A gtest ASSERT cannot be used in a function that returns a value, so failure comes back as
    // null and each test asserts on it.
    if (!board) return nullptr;
    board->setSceneLink(&link_);
    scene->addChild(board, 1);
    advance(1.0 / 60);
    board->setTouchEnabled(true);
    board->fillForTest(BoardGrid::fromRows(rows).kind);
    return board;
  }

  static void tap(TWChessLayer* board, int column, int row) {
    const Vec2 at = board->cellCentreInWorld(column, row);
    director()->getTouchDispatcher()->touchBegan(at);
    director()->getTouchDispatcher()->touchEnded(at);
  }

  // Matches whole names, so counting "bomb" leaves out "bombCharged".
  static int count(const std::vector<std::string>& calls, const std::string& name) {
    int n = 0;
    for (const std::string& c : calls) n += c == name;
    return n;
  }

  FakeLink link_;
};

TEST_F(BoardSceneLinkTest, ARemovalAttacksCountsTheMissionAndEndsTheBoard) {
  // Three of colour 2 on the bottom row and a lone 1: removing the group
  // leaves one star, so the board is over.
  TWChessLayer* board = makeBoard({"2221"});
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  // The first tap only selects the group and reports its size; the second tap on the same star
  // removes it.
  ASSERT_EQ(link_.tipped, std::vector<size_t>{3});
  tap(board, 0, 0);
  advance(1.0);
  EXPECT_EQ(link_.attacks, std::vector<int>{3});
  // Reported once per star, not once per group: three stars of kind 2 give three entries.
  EXPECT_EQ(link_.missionKinds, (std::vector<int>{2, 2, 2}));
  // The skill bonus first, then the stars' 5, 15, 25.
  ASSERT_GE(link_.scores.size(), 4u);
  // Only the first four are compared, since the end bonus may add more later. The stars' part is 5
  // + 15 + 25 = 45, which is 5 * 3 * 3 for a group of three.
  EXPECT_EQ(std::vector<int>(link_.scores.begin(), link_.scores.begin() + 4),
            (std::vector<int>{7, 5, 15, 25}));
  EXPECT_EQ(count(link_.calls, "praise"), 1);
  EXPECT_EQ(count(link_.calls, "items"), 3);
  EXPECT_EQ(count(link_.calls, "boardEnded"), 1);
  EXPECT_EQ(count(link_.calls, "menuOff"), 1);
  EXPECT_EQ(count(link_.calls, "scheduleGameOver"), 1);
  EXPECT_TRUE(board->isBoardOver());
}

TEST_F(BoardSceneLinkTest, TheEndBonusIsUnderWayFromTheEndTestUntilItsNumberFlies) {
  TWChessLayer* board = makeBoard({"2221"});
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  tap(board, 0, 0);
  advance(1.0);
  ASSERT_TRUE(board->isBoardOver());
  ASSERT_EQ(link_.coming.size(), 1u) << "the bonus of a board left with one star";
  // The test fixes no amount, only that the number announced here is the one that flies at the
  // end.
  const int bonus = link_.coming[0];
  EXPECT_GT(bonus, 0);
  EXPECT_TRUE(link_.comingEnded.empty()) << "not flying yet";
  advance(10.0);
  // 1 is the id the fake gave the first and only bonus.
  EXPECT_EQ(link_.comingEnded, std::vector<int>{1}) << "its flight ends as its number flies";
  ASSERT_FALSE(link_.scores.empty());
  EXPECT_EQ(link_.scores.back(), bonus);
}

TEST_F(BoardSceneLinkTest, AnArmedBombTakesTheTappedStarOnlyOnAStar) {
  TWChessLayer* board = makeBoard({"12", "21"});
  ASSERT_NE(board, nullptr);
  link_.bomb = true;
  // Over the board picture's corner, outside every star: the bomb stays armed.
  board->checkChessClick(board->cellCentreInWorld(0, 0) - Vec2(40, 40));
  EXPECT_TRUE(link_.bomb);
  // Confirms that the point really misses every star, so the bomb stayed armed for that reason.
  EXPECT_EQ(board->starAt(board->cellCentreInWorld(0, 0) - Vec2(40, 40)), nullptr);
  // No two neighbours match on this board, so a selection of four can come only from the bomb's
  // block, cut down from 3 x 3 to the 2 x 2 stars present.
  tap(board, 1, 1);
  EXPECT_FALSE(link_.bomb);
  EXPECT_EQ(count(link_.calls, "disarmBomb"), 1);
  // The 3 x 3 block around (1, 1) holds all four stars.
  EXPECT_EQ(board->getSameColorArray().size(), 4u);
  // A bomb's block is not tipped as a group: either no tip came or the last one was for an empty
  // selection.
  EXPECT_TRUE(link_.tipped.empty() || link_.tipped.back() == 0u);
}

TEST_F(BoardSceneLinkTest, StarAtFindsTheStarUnderAPointAndNothingInTheGap) {
  TWChessLayer* board = makeBoard({"12", "34"});
  ASSERT_NE(board, nullptr);
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(board->starAt(board->cellCentreInWorld(c, r)), board->getBoardCell(c, r))
          << c << "," << r;
    }
  }
  const engine::Size star = board->starSize();
  // Half a star's width reaches its right edge and 0.5 more lands between the stars; this needs a
  // gap wider than 0.5.
  const Vec2 gap = board->cellCentreInWorld(0, 0) + Vec2(star.width / 2 + 0.5f, 0);
  EXPECT_EQ(board->starAt(gap), nullptr);
  EXPECT_EQ(board->starAt(board->cellCentreInWorld(5, 5)), nullptr);  // an empty cell
}

}  // namespace
