// The host's random seed: without --seed every launch deals other boards, and
// the one line it logs names the seed that deals the same board again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverHostSeed : public DriverTest {
 protected:
  // The first board of a new game, and what the host logged.
  BoardGrid firstBoard(const std::vector<std::string>& options, std::string* errors) {
    const std::string dir = makeTempDir("seed");
    DriverProcess d(dir, options);
    EXPECT_TRUE(d.started());
    DriverBot bot(d);
    bot.startAt(1);
    Dump s = bot.dump();
    BoardGrid board = s ? boardOf(s.get()) : BoardGrid();
    EXPECT_EQ(d.finish(), 0) << d.errors();
    *errors = d.errors();
    std::system(("rm -rf '" + dir + "'").c_str());
    return board;
  }

  static std::string loggedSeed(const std::string& errors) {
    std::smatch m;
    const std::regex line("random seed ([0-9]+) \\(replay with --seed \\1\\)");
    return std::regex_search(errors, m, line) ? m[1].str() : "";
  }
};

TEST_F(DriverHostSeed, LaunchesWithoutASeedDealOtherBoardsAndTheLoggedSeedReplaysOne) {
  std::string firstLog, secondLog, replayLog;
  const BoardGrid first = firstBoard({}, &firstLog);
  const BoardGrid second = firstBoard({}, &secondLog);
  const std::string seed = loggedSeed(firstLog);
  ASSERT_FALSE(seed.empty()) << firstLog;
  ASSERT_FALSE(loggedSeed(secondLog).empty()) << secondLog;
  EXPECT_NE(seed, loggedSeed(secondLog));
  EXPECT_EQ(first.starCount(), 100);
  EXPECT_NE(first, second) << "two launches dealt the same board";

  const BoardGrid replay = firstBoard({"--seed", seed}, &replayLog);
  EXPECT_EQ(replay, first) << "--seed " << seed << " deals the logged game's board";
  EXPECT_EQ(loggedSeed(replayLog), seed);
}

}  // namespace
