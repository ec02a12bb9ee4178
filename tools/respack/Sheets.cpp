/*
 * Calls the sheet builders one after another and returns their results in that fixed order; a new
 * builder must be added here to be part of the list.
 */
#include "tools/respack/Sheets.h"

namespace respack {

std::vector<Sheet> allSheets() {
  std::vector<Sheet> sheets;
  sheets.push_back(gameChessSheet());
  sheets.push_back(effectSheet());
  sheets.push_back(peopleAnimateSheet());
  sheets.push_back(numSheet());
  sheets.push_back(uiGameSheet());
  sheets.push_back(uiGameoverSheet());
  sheets.push_back(mapSheet());
  sheets.push_back(uiMainSheet());
  sheets.push_back(uiMissionSheet());
  sheets.push_back(uiRoleBoardSheet());
  sheets.push_back(uiLotterySheet());
  return sheets;
}

}  // namespace respack
