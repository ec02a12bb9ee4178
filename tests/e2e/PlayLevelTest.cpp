// Whole games played through the headless driver, as a player would: launch,
// wait for the go signal, remove the largest group until the board ends, and
// watch the level be judged by the score.
#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "board/BoardGrid.h"
#include "board/BoardRules.h"

namespace {

int intAt(const cJSON* obj, std::initializer_list<const char*> path) {
  const cJSON* v = obj;
  for (const char* k : path) v = cJSON_GetObjectItemCaseSensitive(v, k);
  return cJSON_IsNumber(v) ? v->valueint : -99999;
}

bool boolAt(const cJSON* obj, std::initializer_list<const char*> path) {
  const cJSON* v = obj;
  for (const char* k : path) v = cJSON_GetObjectItemCaseSensitive(v, k);
  return cJSON_IsTrue(v);
}

BoardGrid boardOf(const cJSON* dump) {
  BoardGrid g;
  const cJSON* cols = cJSON_GetObjectItemCaseSensitive(dump, "board");
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r)
      g.kind[c][r] = cJSON_GetArrayItem(cJSON_GetArrayItem(cols, c), r)->valueint;
  return g;
}

// The first cell of the largest removable group, or column -1 when none is left.
BoardCell largestGroup(const BoardGrid& g, size_t* size) {
  BoardCell best{-1, -1};
  *size = 0;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      if (!g.kind[c][r]) continue;
      const auto group = BoardRules::floodGroup(g, BoardCell{c, r});
      if (group.size() >= 2 && group.size() > *size) {
        *size = group.size();
        best = BoardCell{c, r};
      }
    }
  return best;
}

class DriverGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("e2e");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // Starts a game at the given level and waits for the go signal.
  void startAt(DriverProcess& d, int level) {
    d.send("set TWSelRole 1");
    d.send("set TWRole1_LV 1");
    d.send("set TWNewTeach 1");
    d.send("set TWMissionLv " + std::to_string(level));
    d.send("set TWScore 0");
    d.send("launch");
    d.send("wait 8");
    for (int i = 0; i < 20; ++i) {
      cJSON* s = d.dump();
      ASSERT_NE(s, nullptr) << d.errors();
      const bool ready = boolAt(s, {"touch"});
      cJSON_Delete(s);
      if (ready) return;
      d.send("wait 0.5");
    }
    FAIL() << "the board never took touches";
  }

  // Removes the largest group until none is left; returns the last dump's score.
  int playBoardOut(DriverProcess& d) {
    int score = 0;
    for (int move = 0; move < 100; ++move) {
      cJSON* s = d.dump();
      if (!s) {
        ADD_FAILURE() << "driver died: " << d.errors();
        return score;
      }
      score = intAt(s, {"game", "score"});
      size_t size = 0;
      const BoardCell cell = largestGroup(boardOf(s), &size);
      const bool touch = boolAt(s, {"touch"});
      cJSON_Delete(s);
      if (cell.column < 0) return score;
      if (!touch) {
        d.send("wait 0.5");
        continue;
      }
      const std::string tap = "tapcell " + std::to_string(cell.column) + " " + std::to_string(cell.row);
      d.send(tap);  // highlight
      d.send(tap);  // remove
      d.send("wait 1.5");
    }
    ADD_FAILURE() << "the board did not end within 100 moves";
    return score;
  }

  std::string dir_;
};

}  // namespace

TEST_F(DriverGame, ASeededGamePassesLevelOneAndCarriesTheScoreIntoLevelTwo) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  startAt(d, 1);
  cJSON* s = d.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s, {"game", "level"}), 1);
  EXPECT_EQ(intAt(s, {"game", "goal"}), 1000);
  EXPECT_TRUE(boolAt(s, {"game", "isRunning"}));
  cJSON_Delete(s);

  playBoardOut(d);
  // The end-of-board bonus flies in, then the level is judged 5 s after the end.
  d.send("wait 4");
  s = d.dump();
  const int score = intAt(s, {"game", "score"});
  cJSON_Delete(s);
  ASSERT_GE(score, 1000) << "this seed's greedy play should reach the first goal";

  d.send("wait 12");
  s = d.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s, {"game", "level"}), 2);
  EXPECT_EQ(intAt(s, {"game", "goal"}), 3000) << "a goal is a running total";
  EXPECT_EQ(intAt(s, {"game", "score"}), score) << "the score carries over";
  const cJSON* stored = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(s, "store"),
                                                         "TWMissionLv");
  ASSERT_TRUE(cJSON_IsString(stored));
  EXPECT_STREQ(stored->valuestring, "2");
  cJSON_Delete(s);
  EXPECT_EQ(d.finish(), 0);
  // The pack and the code agree: not one frame or file was looked up in vain.
  EXPECT_EQ(d.errors().find("missing resource:"), std::string::npos) << d.errors();
}

TEST_F(DriverGame, AGameShortOfItsGoalFailsTheLevel) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  startAt(d, 50);  // a goal of 253000 cannot be reached on one board
  playBoardOut(d);
  d.send("wait 16");
  cJSON* s = d.dump();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(intAt(s, {"game", "level"}), 50);
  EXPECT_FALSE(boolAt(s, {"game", "isPass"}));
  EXPECT_FALSE(boolAt(s, {"touch"})) << "a failed level waits for the game-over screen";
  const cJSON* stored = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(s, "store"),
                                                         "TWMissionLv");
  ASSERT_TRUE(cJSON_IsString(stored));
  EXPECT_STREQ(stored->valuestring, "50");
  cJSON_Delete(s);
  EXPECT_EQ(d.finish(), 0);
}
