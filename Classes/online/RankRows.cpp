/*
 * Turns each stored entry into a display row at the same index and replaces values out of range.
 * Zero as hero or level marks an empty slot and becomes 1 silently; the other replacements are
 * logged.
 */
#include "online/RankRows.h"

#include "engine/Log.h"

namespace RankRows {

Rows compute(const BestScores::Table& table, const std::string& name) {
  Rows rows;
  for (int i = 0; i < BestScores::kSlots; ++i) {
    const BestScores::Entry& e = table[static_cast<size_t>(i)];
    const int slot = i + 1;
    S_GAMERANK& row = rows[static_cast<size_t>(i)];
    row.name = name;
    int score = e.score;
    if (score < 0) {
      engine::log("RankRows: slot %d holds the score %d; shown as 0", slot, score);
      score = 0;
    }
    row.score = std::to_string(score);
    row.roleId = e.roleId;
    // Each field is judged alone: hero 9 at level 4 with score 250 shows as hero 1, level 4,
    // "250".
    if (row.roleId < 0 || row.roleId > kHeroes) {
      engine::log("RankRows: slot %d holds hero %d; shown as hero 1", slot, row.roleId);
      row.roleId = 1;
    } else if (row.roleId == 0) {
      row.roleId = 1;
    }
    row.roleLv = e.roleLv;
    if (row.roleLv < 0) {
      engine::log("RankRows: slot %d holds level %d; shown as level 1", slot, row.roleLv);
      row.roleLv = 1;
    } else if (row.roleLv == 0) {
      row.roleLv = 1;
    }
  }
  return rows;
}

}  // namespace RankRows
