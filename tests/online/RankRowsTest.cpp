// The board's ten rows from the stored table: best first, the name on every
// row, an empty slot as hero 1 at level 1 with score 0, and values no run can
// have shown as an empty slot would show them, with a log line.
#include <gtest/gtest.h>

#include <string>

#include "online/RankRows.h"
#include "tests/support/GameTestFixture.h"

namespace {

class RankRowsTest : public GameTestFixture {};

}  // namespace

TEST_F(RankRowsTest, AFreshTableGivesTenEmptyRowsWithTheName) {
  const RankRows::Rows rows = RankRows::compute(BestScores::Table{}, "Warden");
  for (const S_GAMERANK& row : rows) {
    EXPECT_EQ(row.name, "Warden");
    EXPECT_EQ(row.score, "0");
    EXPECT_EQ(row.roleId, 1);
    EXPECT_EQ(row.roleLv, 1);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(RankRowsTest, EachSlotGivesItsRowAndImpossibleValuesShowAsEmpty) {
  BestScores::Table table{};
  const struct {
    BestScores::Entry stored;
    std::string score;
    int roleId;
    int roleLv;
    bool logged;
  } cases[] = {
      {{1234, 3, 2}, "1234", 3, 2, false},
      {{900, 8, 100}, "900", 8, 100, false},  // a high level is shown as it is
      {{800, 9, 5}, "800", 1, 5, true},
      {{700, -2, 5}, "700", 1, 5, true},
      {{600, 4, -1}, "600", 4, 1, true},
      {{-5, 2, 3}, "0", 2, 3, true},
      {{2147483647, 1, 30}, "2147483647", 1, 30, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) table[i] = cases[i].stored;
  const RankRows::Rows rows = RankRows::compute(table, "");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].score, cases[i].score);
    EXPECT_EQ(rows[i].roleId, cases[i].roleId);
    EXPECT_EQ(rows[i].roleLv, cases[i].roleLv);
    EXPECT_EQ(rows[i].name, "");
    EXPECT_EQ(logLinesWith("slot " + std::to_string(i + 1) + " "), cases[i].logged ? 1 : 0);
  }
  for (size_t i = std::size(cases); i < rows.size(); ++i) EXPECT_EQ(rows[i].score, "0");
}
