// The local top-ten board: where a run goes, what moves down with it (each
// entry with its own hero and level), what falls out, and the round trip
// through the guarded store.
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/KeyValueStore.h"
#include "online/BestScores.h"

namespace {

using BestScores::Entry;
using BestScores::Table;

// Slots from the front; the rest stay empty.
Table tableOf(const std::vector<Entry>& front) {
  // Value-initialised, so the slots that front does not reach hold the empty entry and print as
  // 0/0/0.
  Table t{};
  // Stops at the shorter of the two, so a list longer than the board is cut instead of written
  // past its end.
  for (size_t i = 0; i < front.size() && i < t.size(); ++i) t[i] = front[i];
  return t;
}

// Flattens a board to text such as "700/3/12 " per slot, so a failed comparison prints both boards
// whole. Empty slots are included, which makes an entry that moved too far visible.
std::string show(const Table& t) {
  std::string s;
  for (const Entry& e : t) {
    s += std::to_string(e.score) + "/" + std::to_string(e.roleId) + "/" + std::to_string(e.roleLv) +
         " ";
  }
  return s;
}

// A full board, 1000 down to 100, hero i+1 at level 10·(i+1) in slot i+1.
Table fullTable() {
  Table t{};
  // Heroes wrap after 8: slot 9 is {200, 1, 90} and slot 10 is {100, 2, 100}, the entry a better
  // run pushes out.
  for (int i = 0; i < BestScores::kSlots; ++i)
    t[i] = Entry{1000 - 100 * i, i % 8 + 1, 10 * (i + 1)};
  return t;
}

}  // namespace

// The new 700 ties with slot 2 and lands below it in slot 3, so the 500 moves from slot 3 to 4.
// The slot returned and the one stored through the pointer both count from 1; the latter is the
// lowest slot the insertion changed.
TEST(BestScores, EqualScoreGoesBelowAndEveryMovedEntryKeepsItsHeroAndLevel) {
  Table t = tableOf({{900, 1, 5}, {700, 2, 7}, {500, 4, 2}});
  int last = -1;
  EXPECT_EQ(BestScores::insert(t, Entry{700, 3, 12}, &last), 3);
  EXPECT_EQ(last, 4) << "the 500 moved into the first empty slot and no further";
  const Table want = tableOf({{900, 1, 5}, {700, 2, 7}, {700, 3, 12}, {500, 4, 2}});
  EXPECT_EQ(show(t), show(want));
}

TEST(BestScores, WhereARunGoesAndWhatFallsOut) {
  struct Case {
    const char* what;
    Table before;
    Entry run;
    // Counted from 1; 0 means the run did not make the board.
    int slot;
    Table after;
  };
  Table fullTop = fullTable();
  // Shifts from the bottom up so each entry is copied before its slot is overwritten; the tenth
  // entry, 100, is lost.
  for (int i = BestScores::kSlots - 1; i > 0; --i) fullTop[i] = fullTop[i - 1];
  fullTop[0] = Entry{5000, 8, 99};
  Table fullMid = fullTable();  // 1000..100; 650 goes after 700 (slot 4)
  // Only indices 5 to 9 are shifted: the 600 leaves index 4 free for the 650, and the 200 becomes
  // the new tenth.
  for (int i = BestScores::kSlots - 1; i > 4; --i) fullMid[i] = fullMid[i - 1];
  fullMid[4] = Entry{650, 6, 3};
  Table fullLast = fullTable();
  // 150 lies between the 200 of slot 9 and the 100 of slot 10, so only the last entry is replaced.
  fullLast[9] = Entry{150, 2, 1};

  // In the gap case the 950 takes slot 1 and the 900 moves into the empty slot 2, which ends the
  // shift: the 500 stays in slot 3.
  const Case cases[] = {
      {"empty board", Table{}, {1234, 3, 2}, 1, tableOf({{1234, 3, 2}})},
      {"a board not full takes the run at its end",
       tableOf({{900, 1, 1}, {800, 2, 2}}),
       {10, 5, 4},
       3,
       tableOf({{900, 1, 1}, {800, 2, 2}, {10, 5, 4}})},
      {"a best run pushes the tenth out", fullTable(), {5000, 8, 99}, 1, fullTop},
      {"a run in the middle of a full board", fullTable(), {650, 6, 3}, 5, fullMid},
      {"just above the tenth replaces it", fullTable(), {150, 2, 1}, 10, fullLast},
      {"equal to the tenth does not make it", fullTable(), {100, 2, 1}, 0, fullTable()},
      {"below the tenth does not make it", fullTable(), {99, 2, 1}, 0, fullTable()},
      {"a score of 0 never makes it", Table{}, {0, 1, 1}, 0, Table{}},
      {"a gap in a damaged board takes the entry moved into it",
       tableOf({{900, 1, 1}, {0, 0, 0}, {500, 3, 3}}),
       {950, 2, 2},
       1,
       tableOf({{950, 2, 2}, {900, 1, 1}, {500, 3, 3}})},
  };
  for (const Case& c : cases) {
    // insert changes the board in place, so each case works on a copy.
    Table t = c.before;
    EXPECT_EQ(BestScores::insert(t, c.run), c.slot) << c.what;
    EXPECT_EQ(show(t), show(c.after)) << c.what;
  }
}

// A fresh store in a folder of its own for one test.
struct ScratchStore {
  ScratchStore() {
    // mkdtemp writes the folder's name over the Xs, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tw-bestscores-XXXXXX";
    if (mkdtemp(pattern)) dir = pattern;
    // The store instance goes before the path changes, so one opened by an earlier test is not
    // carried into this folder.
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dir);
  }
  ~ScratchStore() {
    // The store is destroyed before its folder is deleted, and FileUtils goes too, so the next
    // test does not inherit a path that no longer exists.
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
    const std::string command = "rm -rf '" + dir + "'";
    (void)system(command.c_str());
  }
  // Stays empty if the folder could not be made; a test must check that before it uses the store.
  std::string dir;
};

TEST(BestScores, RecordWritesTheBoardThroughTheGuardedStore) {
  ScratchStore store;
  ASSERT_FALSE(store.dir.empty());
  // Fresh install: every slot reads empty.
  EXPECT_EQ(show(BestScores::read()), show(Table{}));

  BestScores::write(tableOf({{900, 1, 5}, {700, 2, 7}, {500, 4, 2}}));
  EXPECT_EQ(BestScores::record(700, 3, 12), 3);
  EXPECT_EQ(BestScores::record(50, 5, 1), 5);
  EXPECT_EQ(show(BestScores::read()),
            show(tableOf({{900, 1, 5}, {700, 2, 7}, {700, 3, 12}, {500, 4, 2}, {50, 5, 1}})));
  // Each field has its own key ending in the slot number, counted from 1. The level 2 under
  // roleLv4 shows that the 500 took its level along when it moved down.
  EXPECT_EQ(readUserData("score3", true), 700);
  EXPECT_EQ(readUserData("roleId3", true), 3);
  EXPECT_EQ(readUserData("roleLv3", true), 12);
  EXPECT_EQ(readUserData("roleLv4", true), 2);

  // A slot whose digest no longer matches reads empty, and the next run fills it.
  engine::KeyValueStore::getInstance()->setStringForKey("score2", "99999");
  // The raw write above left the old digest in place. Index 1 is slot 2; the 800 fits there
  // between 900 and 700, so the entries below need not move.
  EXPECT_EQ(BestScores::read()[1].score, 0);
  EXPECT_EQ(BestScores::record(800, 6, 6), 2);
  EXPECT_EQ(show(BestScores::read()),
            show(tableOf({{900, 1, 5}, {800, 6, 6}, {700, 3, 12}, {500, 4, 2}, {50, 5, 1}})));
}

// update gets the slot and entry the run had before. If that slot still holds that entry it is
// replaced and moved up; otherwise the run is inserted like a new one. Either way the board must
// end with one entry for the run.
TEST(BestScores, ARunAlreadyOnTheBoardKeepsOneEntry) {
  struct Case {
    const char* what;
    Table before;
    // Counted from 1; 0 when the run has no entry yet.
    int previousSlot;
    Entry previous;
    Entry run;
    int slot;
    Table after;
  };
  const Entry mine{600, 3, 12};
  const Case cases[] = {
      {"moves up past the entries it now beats",
       tableOf({{900, 1, 5}, {700, 2, 7}, mine, {500, 4, 2}}),
       3,
       mine,
       {800, 3, 12},
       2,
       tableOf({{900, 1, 5}, {800, 3, 12}, {700, 2, 7}, {500, 4, 2}})},
      {"scores more without passing anyone",
       tableOf({{900, 1, 5}, mine, {500, 4, 2}}),
       2,
       mine,
       {650, 3, 12},
       2,
       tableOf({{900, 1, 5}, {650, 3, 12}, {500, 4, 2}})},
      {"the same score changes nothing",
       tableOf({{900, 1, 5}, mine, {500, 4, 2}}),
       2,
       mine,
       {600, 3, 12},
       2,
       tableOf({{900, 1, 5}, mine, {500, 4, 2}})},
      {"from the last slot of a full board to the top",
       [] {
         Table t = fullTable();
         // The run itself takes the tenth slot, so moving it to the top pushes nobody else out.
         t[9] = Entry{100, 3, 12};
         return t;
       }(),
       10,
       {100, 3, 12},
       {1500, 3, 12},
       1,
       [] {
         Table t{};
         t[0] = Entry{1500, 3, 12};
         const Table full = fullTable();
         // The nine other entries, 1000 to 200, each move down one slot.
         for (int i = 1; i < BestScores::kSlots; ++i) t[i] = full[i - 1];
         return t;
       }()},
      {"a slot that no longer holds the run: inserted as any run",
       tableOf({{900, 1, 5}, {600, 5, 1}}),
       2,
       mine,
       {800, 3, 12},
       2,
       tableOf({{900, 1, 5}, {800, 3, 12}, {600, 5, 1}})},
      {"not yet on the board",
       tableOf({{900, 1, 5}}),
       0,
       {},
       {800, 3, 12},
       2,
       tableOf({{900, 1, 5}, {800, 3, 12}})},
  };
  for (const Case& c : cases) {
    Table t = c.before;
    int first = -1, last = -1;
    EXPECT_EQ(BestScores::update(t, c.previousSlot, c.previous, c.run, &first, &last), c.slot)
        << c.what;
    EXPECT_EQ(show(t), show(c.after)) << c.what;
    // Every slot that changed lies in the range to store.
    for (int i = 0; i < BestScores::kSlots; ++i) {
      // i counts from 0, the reported slots from 1. In the first case slots 2 and 3 change, so
      // first may be at most 2 and last at least 3. An unchanged board checks nothing here, so -1
      // may remain.
      if (t[i] != c.before[i]) {
        EXPECT_GE(i + 1, first) << c.what;
        EXPECT_LE(i + 1, last) << c.what;
      }
    }
  }
}
