#include "board/SaveStarInfo.h"

#include "board/BoardGrid.h"
#include "board/BoardRules.h"
#include "engine/Random.h"

void readSaveStarInfo(std::vector<Table_Star>& out) {
  // No snapshot is read back yet: a continued game gets the board of a missing
  // snapshot, a full random one.
  for (int column = 0; column < BoardGrid::kColumns; ++column) {
    for (int row = 0; row < BoardGrid::kRows; ++row) {
      Table_Star record;
      record.starType = BoardRules::uniformKind(engine::random());
      record.rowIndex = row;
      record.colIndex = column;
      out.push_back(record);
    }
  }
}
