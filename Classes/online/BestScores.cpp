#include "online/BestScores.h"

#include <algorithm>

#include "frame/UserDataStore.h"

namespace BestScores {

int insert(Table& table, const Entry& run, int* lastWritten) {
  if (lastWritten) *lastWritten = 0;
  int at = -1;
  for (int i = 0; i < kSlots; ++i) {
    if (table[i].score < run.score) {
      at = i;
      break;
    }
  }
  if (at < 0) return 0;

  // Carry the displaced entry down; an empty slot absorbs it, so a gap in a
  // damaged table is filled rather than pushed further down.
  Entry carried = run;
  int i = at;
  for (; i < kSlots; ++i) {
    const Entry displaced = table[i];
    table[i] = carried;
    if (displaced.score == 0) break;
    carried = displaced;
  }
  if (lastWritten) *lastWritten = std::min(i, kSlots - 1) + 1;
  return at + 1;
}

int update(Table& table, int previousSlot, const Entry& previous, const Entry& run, int* first,
           int* last) {
  *first = 0;
  *last = 0;
  const bool onBoard = previousSlot >= 1 && previousSlot <= kSlots && previous.score > 0 &&
                       table[previousSlot - 1] == previous;
  if (!onBoard) {
    const int slot = insert(table, run, last);
    *first = slot;
    return slot;
  }
  if (run.score <= previous.score) return previousSlot;
  // Take the old entry out (the ones below move up), then put the run in: it
  // scores more, so it lands at or above its old slot and pushes nothing off.
  // A gap in a damaged table may stop the shift short: everything from the
  // run's slot down is written.
  for (int i = previousSlot - 1; i + 1 < kSlots; ++i) table[i] = table[i + 1];
  table[kSlots - 1] = Entry{};
  const int slot = insert(table, run);
  *first = slot;
  *last = kSlots;
  return slot;
}

Table read() {
  Table table;
  for (int slot = 1; slot <= kSlots; ++slot) {
    Entry& e = table[slot - 1];
    e.score = readUserDataRaw({UserKey::BestScore, slot});
    e.roleId = readUserData({UserKey::BestRoleId, slot});
    e.roleLv = readUserDataRaw({UserKey::BestRoleLv, slot});
  }
  return table;
}

void write(const Table& table, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, kSlots);
  for (int slot = first; slot <= last; ++slot) {
    const Entry& e = table[slot - 1];
    saveUserData({UserKey::BestScore, slot}, e.score);
    saveUserData({UserKey::BestRoleId, slot}, e.roleId);
    saveUserData({UserKey::BestRoleLv, slot}, e.roleLv);
  }
}

int record(int score, int roleId, int roleLv) {
  return record(Entry{score, roleId, roleLv}, 0, {});
}

int record(const Entry& run, int previousSlot, const Entry& previous) {
  Table table = read();
  int first = 0;
  int last = 0;
  const int slot = update(table, previousSlot, previous, run, &first, &last);
  if (first > 0) {
    // The slots of one table move together.
    UserDataTransaction transaction;
    write(table, first, last);
    transaction.commit();
  }
  return slot;
}

}  // namespace BestScores
