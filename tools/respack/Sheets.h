// Sheets: one builder per sprite sheet of the game. Each returns the sheet's
// frame table: every frame name the game looks up, its size, and how it is
// drawn. The sheet files live in sheets/, one per sheet.
#pragma once

#include <vector>

#include "Classes/board/BoardGeometry.h"
#include "tools/respack/Sheet.h"

namespace respack {

// Board geometry the layout depends on (the game's own, BoardGeometry): the
// star picture fixes the board's cell pitch (star size + 1 point) and the
// board picture holds ten cells a side with a 45-point margin from its corner
// to the first cell's centre.
constexpr int kStarW = BoardGeometry::kStarWidth;
constexpr int kStarH = BoardGeometry::kStarHeight;
constexpr int kCellGap = BoardGeometry::kGap;
constexpr int kBoardMargin = BoardGeometry::kMargin;
constexpr int kBoardW = BoardGeometry::kBoardWidth;   // 612
constexpr int kBoardH = BoardGeometry::kBoardHeight;  // 594

// Panel shared by the hero shop, prop shop, missions and the series login.
constexpr int kPeoplePanelW = 600;
constexpr int kPeoplePanelH = 620;

Sheet gameChessSheet();
Sheet effectSheet();
Sheet peopleAnimateSheet();
Sheet numSheet();
Sheet uiGameSheet();
Sheet uiGameoverSheet();
Sheet mapSheet();
Sheet uiMainSheet();
Sheet uiMissionSheet();
Sheet uiRoleBoardSheet();
Sheet uiLotterySheet();

// Every sheet, in the order they are written.
std::vector<Sheet> allSheets();

}  // namespace respack
