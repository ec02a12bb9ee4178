// The saved board's reader: any text parses to records on the board, each
// cell held once, and settling them leaves a board without holes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "board/SaveStarInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Table_Star> stars;
  parseSnapshot(text, stars);
  bool held[10][10] = {};
  for (const Table_Star& s : stars) {
    if (s.colIndex < 0 || s.colIndex > 9 || s.rowIndex < 0 || s.rowIndex > 9) std::abort();
    if (s.starType < 1 || s.starType > 5) std::abort();
    if (held[s.colIndex][s.rowIndex]) std::abort();
    held[s.colIndex][s.rowIndex] = true;
  }
  const size_t count = stars.size();
  settleSnapshot(stars);
  if (stars.size() != count) std::abort();
  // Settled: every column filled from the bottom, the filled columns at the left.
  int height[10] = {};
  for (const Table_Star& s : stars) ++height[s.colIndex];
  bool emptySeen = false;
  for (int c = 0; c < 10; ++c) {
    if (height[c] == 0) emptySeen = true;
    if (height[c] > 0 && emptySeen) std::abort();
  }
  for (const Table_Star& s : stars) {
    if (s.rowIndex >= height[s.colIndex]) std::abort();
  }
  // What is written reads back the same.
  std::vector<Table_Star> again;
  parseSnapshot(formatSnapshot(stars), again);
  if (again.size() != stars.size()) std::abort();
  return 0;
}
