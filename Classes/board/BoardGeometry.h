// BoardGeometry: the board picture's layout in points. The resource-pack
// generator draws the star pictures and the board from it, the board's rules
// place the cells by it, and the tests check against it.
//
// Stars are 57 x 55 with a 1-point gap; the first cell's centre sits 45
// points in from the picture's corner on both sides, so ten cells make a
// 612 x 594 board.
#pragma once

namespace BoardGeometry {

constexpr int kStarWidth = 57;
constexpr int kStarHeight = 55;
constexpr int kMargin = 45;  // picture corner to the first cell's centre
constexpr int kGap = 1;      // between neighbouring stars
constexpr int kCells = 10;   // columns and rows

constexpr int kBoardWidth = 2 * kMargin + (kCells - 1) * (kStarWidth + kGap);    // 612
constexpr int kBoardHeight = 2 * kMargin + (kCells - 1) * (kStarHeight + kGap);  // 594

}  // namespace BoardGeometry
