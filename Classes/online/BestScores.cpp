#include "online/BestScores.h"

#include <algorithm>
#include <cstdio>

#include "frame/UserDataStore.h"

namespace BestScores {

namespace {

struct SlotKeys {
  char score[16];
  char roleId[16];
  char roleLv[16];
};

SlotKeys keysOf(int slot) {
  SlotKeys k;
  std::snprintf(k.score, sizeof k.score, "score%d", slot);
  std::snprintf(k.roleId, sizeof k.roleId, "roleId%d", slot);
  std::snprintf(k.roleLv, sizeof k.roleLv, "roleLv%d", slot);
  return k;
}

}  // namespace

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

Table read() {
  Table table;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const SlotKeys k = keysOf(slot);
    Entry& e = table[slot - 1];
    e.score = readUserData(k.score, true);
    e.roleId = readUserData(k.roleId, true);
    e.roleLv = readUserData(k.roleLv, true);
  }
  return table;
}

void write(const Table& table, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, kSlots);
  for (int slot = first; slot <= last; ++slot) {
    const SlotKeys k = keysOf(slot);
    const Entry& e = table[slot - 1];
    saveUserData(k.score, e.score, true);
    saveUserData(k.roleId, e.roleId, true);
    saveUserData(k.roleLv, e.roleLv, true);
  }
}

int record(int score, int roleId, int roleLv) {
  Table table = read();
  int last = 0;
  const int slot = insert(table, Entry{score, roleId, roleLv}, &last);
  if (slot > 0) write(table, slot, last);
  return slot;
}

}  // namespace BestScores
