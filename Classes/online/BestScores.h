// BestScores: the local board of the ten best runs played on this device.
// Ten slots, slot 1 the best, each three guarded integers in the user-data
// store: "score%d", "roleId%d" and "roleLv%d". An empty slot has score 0 and
// stays below every played run. The game-over screen records every finished
// run here; the ranking screen only reads.
//
// The table is plain data: insert() is the whole rule and touches no store,
// read() and write() move the table in and out of the store, record() does
// the three for one run. Main thread only.
#pragma once

#include <array>

namespace BestScores {

constexpr int kSlots = 10;

struct Entry {
  int score = 0;
  int roleId = 0;  // hero the run was played with, 1..8 (0 in an empty slot)
  int roleLv = 0;  // that hero's level during the run (0 in an empty slot)
};

inline bool operator==(const Entry& a, const Entry& b) {
  return a.score == b.score && a.roleId == b.roleId && a.roleLv == b.roleLv;
}
inline bool operator!=(const Entry& a, const Entry& b) { return !(a == b); }

// Index 0 is slot 1.
using Table = std::array<Entry, kSlots>;

// Puts the run into the first slot whose score is strictly below the run's.
// The entry it displaces moves down one slot with its own hero and level, the
// one it displaces in turn likewise, until the entry to move is empty (it is
// simply overwritten) or slot 10 has been written (what falls out of slot 10
// is dropped). An equal score keeps its place above the new run. Returns the
// slot written (1..10), or 0 when no slot is below the run and the table is
// unchanged. Also returns through `lastWritten` the last slot that changed.
int insert(Table& table, const Entry& run, int* lastWritten = nullptr);

// The ten slots as stored; missing keys read as 0 (a digest that no longer
// matches resets that value to 0, as every guarded read does).
Table read();

// Stores slots first..last (1-based, clamped to 1..10) of the table.
void write(const Table& table, int first = 1, int last = kSlots);

// A run that is already on the board as `previous` in slot `previousSlot`
// (a revived run ending a second time): one run keeps one entry. When that
// slot still holds exactly `previous`, its entry gives way and the run goes in
// anew if it scored more, or stays as it is otherwise; when it does not (no
// earlier entry, slot 0, or the table has changed), the run is inserted as
// any other. Returns the slot the run holds (0: not on the board) and through
// first/last the range of slots to store (both 0 when nothing changed).
int update(Table& table, int previousSlot, const Entry& previous, const Entry& run, int* first,
           int* last);

// read(), insert(), and write() of the slots that changed, in one store
// transaction. Returns the slot the run took, or 0 when it did not make the
// board.
int record(int score, int roleId, int roleLv);
// The same through update() for a run already recorded as `previous` in
// `previousSlot` (0: not yet).
int record(const Entry& run, int previousSlot, const Entry& previous);

}  // namespace BestScores
