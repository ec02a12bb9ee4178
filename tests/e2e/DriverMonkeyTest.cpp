// An impatient player: a seeded stream of random taps on cells and anywhere
// on the screen, the HUD's props, pauses that continue or leave (and come
// back to the saved game), trips to the background and short waits. After
// every look at the game the things no play may break are checked: the
// driver answers, the board holds only known kinds and is settled whenever
// it takes touches, the score never falls within a level, the hero's life
// stays within its bounds and no count goes negative.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "board/BoardRules.h"

namespace {

using namespace e2e;

struct MonkeyCase {
  unsigned seed;
  int hero;
  int level;
  int actions;
};

std::ostream& operator<<(std::ostream& os, const MonkeyCase& c) {
  return os << "seed " << c.seed << " hero " << c.hero << " level " << c.level;
}

bool heard(const cJSON* dump, const char* name) {
  const cJSON* sound = nullptr;
  cJSON_ArrayForEach(sound, cJSON_GetObjectItemCaseSensitive(dump, "sounds")) {
    if (cJSON_IsString(sound) && std::string(sound->valuestring) == name) return true;
  }
  return false;
}

// A board that takes touches has finished falling and closing: no hole under
// a star, and the columns still holding stars side by side from the left.
std::string unsettledReason(const BoardGrid& g) {
  bool emptySeen = false;
  for (int c = 0; c < 10; ++c) {
    bool hole = false;
    for (int r = 0; r < 10; ++r) {
      if (!g.kind[c][r]) {
        hole = true;
      } else if (hole) {
        return "a hole under the star at " + cellArgs(c, r);
      }
    }
    const bool empty = g.kind[c][0] == 0;
    if (!empty && emptySeen) return "column " + std::to_string(c) + " stands right of an empty one";
    emptySeen = emptySeen || empty;
  }
  return "";
}

class Monkey {
 public:
  Monkey(DriverProcess& d, const MonkeyCase& c) : d_(d), bot_(d), case_(c), rng_(c.seed) {}

  void start() {
    bot_.send("set TWFirstGame 1");
    for (int p = 1; p <= 5; ++p)
      bot_.send("set TWProp" + std::to_string(p) + "Num " + std::to_string(pick(1, 4)));
    bot_.send("set TWCoinNum 2000");
    bot_.startAt(case_.level, case_.hero, {}, true);
    fresh_ = false;
  }

  void play() {
    for (step_ = 0; step_ < case_.actions && alive_; ++step_) {
      if (::testing::Test::HasFailure()) return;
      act();
      if (step_ % 8 == 7) look();
    }
    if (alive_) look();
    if (std::getenv("TW_MONKEY_TRACE")) {
      std::fprintf(stderr, "monkey %s: %d pauses, %d returns, %d game-over screens, level %d\n",
                   where().c_str(), pauses_, returns_, gameOvers_, highestLevel_);
    }
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double pickTime(double lo, double hi) {
    // Mostly short waits, now and then a long one.
    const double u = std::uniform_real_distribution<double>(0, 1)(rng_);
    return lo + (hi - lo) * u * u;
  }
  void send(const std::string& line) {
    bot_.send(line);
    fresh_ = false;
  }
  void wait(double s) { send("wait " + std::to_string(s)); }
  std::string where() const {
    std::ostringstream os;
    os << case_ << ", action " << step_;
    return os.str();
  }

  // A dump with the invariants checked; the run stops when the driver died.
  Dump look() {
    Dump s = bot_.dump();
    fresh_ = true;
    if (!s) {
      ADD_FAILURE() << where() << ": the driver died: " << d_.errors();
      alive_ = false;
      return s;
    }
    check(s.get());
    last_.reset(cJSON_Duplicate(s.get(), true));
    return s;
  }

  // The latest state with nothing done since it was read.
  const cJSON* current() {
    if (!fresh_) look();
    return last_.get();
  }

  void check(const cJSON* s) {
    const std::string at = where();
    const cJSON* board = cJSON_GetObjectItemCaseSensitive(s, "board");
    if (cJSON_IsArray(board)) {
      const BoardGrid g = boardOf(s);
      for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) {
          EXPECT_GE(g.kind[c][r], 0) << at << " cell " << cellArgs(c, r);
          EXPECT_LE(g.kind[c][r], 5) << at << " cell " << cellArgs(c, r);
        }
      if (boolAt(s, {"touch"})) {
        EXPECT_EQ(unsettledReason(g), "") << at << "\n" << g.toText();
      }
    }

    if (!nullAt(s, {"gameOver"})) {
      gameOvers_ += sawGameOver_ ? 0 : 1;
      sawGameOver_ = true;
    }
    if (cJSON_IsObject(at_(s, "game"))) {
      // A game-over screen may end in a new game: the score starts again.
      if (sawGameOver_ && nullAt(s, {"gameOver"})) {
        sawGameOver_ = false;
        resetScore();
      }
      const int level = intAt(s, {"game", "level"});
      const int score = intAt(s, {"game", "score"});
      EXPECT_GE(score, 0) << at;
      if (level == level_) {
        EXPECT_GE(score, score_) << at << ": the score fell in level " << level;
      }
      level_ = level;
      highestLevel_ = std::max(highestLevel_, level);
      score_ = score;
      const int life = intAt(s, {"game", "heroLife"});
      const int maxLife = intAt(s, {"game", "heroMaxLife"});
      EXPECT_GE(life, 0) << at;
      EXPECT_LE(life, maxLife) << at;
    }
    if (cJSON_IsObject(at_(s, "hud"))) {
      for (const char* count : {"magicStar", "bomb", "brush"}) {
        EXPECT_GE(intAt(s, {"hud", count}), 0) << at << " hud " << count;
        EXPECT_LE(intAt(s, {"hud", count}), 5) << at << " hud " << count;
      }
    }
    for (const char* key :
         {"TWProp1Num", "TWProp2Num", "TWProp3Num", "TWProp4Num", "TWProp5Num", "TWCoinNum"}) {
      const std::string text = storedText(s, key);
      if (!text.empty()) {
        EXPECT_GE(std::atoi(text.c_str()), 0) << at << " " << key;
      }
    }
  }
  static const cJSON* at_(const cJSON* s, const char* member) {
    return cJSON_GetObjectItemCaseSensitive(s, member);
  }
  void resetScore() {
    level_ = -1;
    score_ = -1;
  }

  bool inGame(const cJSON* s) const {
    return s && intAt(s, {"scene"}) == 2 && cJSON_IsArray(at_(s, "board"));
  }
  // The HUD's buttons are up and nothing lies over them that a dump shows.
  bool hudReady(const cJSON* s) const {
    return inGame(s) && cJSON_IsObject(at_(s, "hud")) && nullAt(s, {"gameOver"}) &&
           boolAt(s, {"touch"});
  }

  void act() {
    const int roll = pick(0, 99);
    if (roll < 30) {
      tapCell();
    } else if (roll < 45) {
      send("tap " + std::to_string(pick(0, 640)) + " " + std::to_string(pick(0, 960)));
    } else if (roll < 55) {
      if (nullAt(current(), {"gameOver"})) {
        useProp();
      } else {
        gameOverButton();
      }
    } else if (roll < 60) {
      pauseGame();
    } else if (roll < 63) {
      send("background");
      wait(pickTime(0.05, 2));
      send("foreground");
    } else if (roll < 95) {
      wait(pickTime(0.05, 3));
    } else {
      look();
    }
    if (alive_ && !inGame(current())) comeBack(false);
  }

  // A random cell, or now and then the best group, so that levels end too.
  void tapCell() {
    const cJSON* s = current();
    if (!inGame(s)) return;
    size_t size = 0;
    BoardCell cell = largestGroup(boardOf(s), &size);
    const bool best = cell.column >= 0 && pick(0, 2) > 0;
    if (!best) cell = BoardCell{pick(0, 9), pick(0, 9)};
    const std::string tap = "tapcell " + cellArgs(cell.column, cell.row);
    send(tap);
    if (!best && pick(0, 2) == 0) return;
    // The first tap may have pressed a button of a menu the monkey opened
    // by chance (the pause menu's, the leave dialog's) and left the game.
    if (!inGame(current())) return;
    send(tap);
    if (best) wait(pickTime(0.3, 1.5));
  }

  // A random star of the board; column -1 when none is left.
  BoardCell anyStar(const BoardGrid& g) {
    std::vector<BoardCell> stars;
    for (int c = 0; c < 10; ++c)
      for (int r = 0; r < 10; ++r)
        if (g.kind[c][r]) stars.push_back(BoardCell{c, r});
    if (stars.empty()) return BoardCell{-1, -1};
    return stars[static_cast<size_t>(pick(0, static_cast<int>(stars.size()) - 1))];
  }

  // The brush at once; the bomb and the magic star on a random star, the
  // magic star with a random colour from its chooser. Once armed, a prop
  // dims everything but the board, so it is always placed: a chooser left
  // open would keep every later tap away.
  void useProp() {
    if (!hudReady(current())) return;
    const int which = pick(0, 2);
    if (which == 2) {
      send("tapnode 103");
      return;
    }
    const bool magic = which == 0;
    // The board takes touches while the stars of the last removal still
    // slide home; a tap on a sliding star misses it, and a magic star whose
    // tap missed would leave the chooser to a later tap.
    if (magic) wait(0.5);
    const cJSON* before = current();
    if (!hudReady(before)) return;
    // A random tap may have armed a prop already: a second press puts it back.
    if (!nullAt(before, {"hud", "armed"})) return;
    const bool stocked = intAt(before, {"hud", magic ? "magicStar" : "bomb"}) >= 1 &&
                         storedInt(before, magic ? "TWProp1Num" : "TWProp2Num") >= 1;
    BoardGrid board = boardOf(before);
    const BoardCell cell = anyStar(board);
    if (cell.column < 0) return;
    send(magic ? "tapnode 100" : "tapnode 102");
    Dump s = look();
    if (!s || !heard(s.get(), "menu_sound_1.mp3") || !stocked || !inGame(s.get())) return;
    send("tapcell " + cellArgs(cell.column, cell.row));
    if (!magic) return;
    send("wait 0.3");  // the chooser opens
    s = look();
    if (!s || !inGame(s.get()) || !nullAt(s.get(), {"gameOver"})) return;
    const int colour = pick(1, 5);
    send("tapnode 1003 " + std::to_string(colour));
    send("wait 1");
    s = look();
    if (!s || !inGame(s.get())) return;
    board.kind[cell.column][cell.row] = colour;
    // A new colour that leaves no group ends the board: its stars burst.
    if (!BoardRules::hasRemovableGroup(board)) return;
    EXPECT_EQ(boardOf(s.get()), board)
        << where() << ": the magic star at " << cellArgs(cell.column, cell.row) << " to colour "
        << colour << "\n"
        << boardOf(s.get()).toText();
  }

  // The revive button while it is offered, the restart button once the count is done.
  void gameOverButton() {
    const cJSON* s = current();
    if (!inGame(s)) return;
    const std::string phase = stringAt(s, {"gameOver", "phase"});
    if (phase == "revive") send("tapnode 1016 1009");
    if (phase == "done") send("tapnode 1016 1010");
  }

  // Pauses through the HUD, then continues or leaves through the pause menu.
  // The menu's buttons are tapped by tag only once the sound of the button
  // before them said that the menu or the dialog is up.
  void pauseGame() {
    const cJSON* before = current();
    if (!hudReady(before)) return;
    const BoardGrid board = boardOf(before);
    send("tapnode 101");
    Dump s = look();
    if (!s || !heard(s.get(), "menu_sound_1.mp3")) return;  // something lay over the button
    ++pauses_;
    if (pick(0, 2) == 0) {
      wait(pickTime(0.05, 1));
      send("background");
      send("foreground");
    }
    if (pick(0, 2) > 0) {
      send("tapnode 1000 2");
      s = look();
      if (s) {
        EXPECT_TRUE(heard(s.get(), "menu_sound_1.mp3")) << where() << ": continue did nothing";
      }
      return;
    }
    send("tapnode 1000 1");
    s = look();
    if (!s) return;
    EXPECT_TRUE(heard(s.get(), "menu_sound_3.mp3")) << where() << ": no leave dialog";
    if (!heard(s.get(), "menu_sound_3.mp3")) return;
    if (pick(0, 1)) {
      send("tapnode 1015 2");
      send("tapnode 1000 2");
      return;
    }
    send("tapnode 1015 1");
    const int level = intAt(s.get(), {"game", "level"});
    const int score = intAt(s.get(), {"game", "score"});
    s = comeBack(true);
    if (!s) return;
    // Scores still flying when the game paused land during the pause (the
    // effects' own pictures run on), so the saved score may be higher than
    // the last one seen, never lower.
    EXPECT_GE(savedScore_, score) << where();
    EXPECT_EQ(intAt(s.get(), {"game", "score"}), savedScore_) << where();
    EXPECT_EQ(boardOf(s.get()), board) << where() << "\n" << boardOf(s.get()).toText();
    EXPECT_EQ(intAt(s.get(), {"game", "level"}), level) << where();
  }

  // The game scene has gone (to the main menu, or an empty scene while there
  // is none): once it has, back into a game, the saved one or a new one, at
  // most twice a run. The first dump of that game, or null when the run ends.
  Dump comeBack(bool saved) {
    Dump s = bot_.waitFor([](const cJSON* j) { return intAt(j, {"scene"}) != 2; }, 0.5, 20,
                          "the game scene going");
    fresh_ = false;
    if (s) savedScore_ = storedInt(s.get(), "TWScore");
    if (!s || returns_ >= 2) {
      alive_ = false;
      return nullptr;
    }
    ++returns_;
    send("wait 1");  // the scene change finishes
    send(saved ? "mode continue" : "mode new");
    send("scene 2");
    s = bot_.waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 40,
                     saved ? "the continued game" : "the new game");
    fresh_ = false;
    if (!s) {
      alive_ = false;
      return nullptr;
    }
    resetScore();
    sawGameOver_ = false;
    send("wait 1.2");  // the HUD's touch blocker
    return s;
  }

  DriverProcess& d_;
  DriverBot bot_;
  MonkeyCase case_;
  std::mt19937 rng_;
  Dump last_;
  bool fresh_ = false;
  bool alive_ = true;
  bool sawGameOver_ = false;
  int step_ = 0;
  int level_ = -1;
  int score_ = -1;
  int returns_ = 0;
  int savedScore_ = -1;
  int pauses_ = 0;
  int gameOvers_ = 0;
  int highestLevel_ = 0;
};

class DriverMonkey : public DriverTest, public ::testing::WithParamInterface<MonkeyCase> {};

}  // namespace

TEST_P(DriverMonkey, AnImpatientPlayerBreaksNothing) {
  const MonkeyCase& c = GetParam();
  DriverProcess d(dir_, c.seed);
  ASSERT_TRUE(d.started());
  Monkey monkey(d, c);
  monkey.start();
  ASSERT_FALSE(HasFatalFailure()) << c;
  monkey.play();
  EXPECT_EQ(d.finish(), 0) << c << "\n" << d.errors();
  const std::string& errors = d.errors();
  EXPECT_EQ(errors.find("missing resource:"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
}

// One hero and one first level per seed; the later levels end in game-over
// screens often enough (the goal outgrows what the monkey plays).
INSTANTIATE_TEST_SUITE_P(, DriverMonkey,
                         ::testing::Values(MonkeyCase{11, 1, 1, 250}, MonkeyCase{23, 4, 2, 250},
                                           MonkeyCase{37, 6, 3, 250}, MonkeyCase{41, 7, 4, 250},
                                           MonkeyCase{59, 8, 5, 250},
                                           // A prop armed by a random tap before the bot's
                                           // press; a magic star's colour that ends the board.
                                           MonkeyCase{1224, 1, 1, 1500}, MonkeyCase{1088, 1, 5, 1500},
                                           MonkeyCase{1155, 4, 2, 1500}, MonkeyCase{1221, 6, 5, 1500}));
