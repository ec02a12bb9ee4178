// ShelfPacker: places rectangles on a sheet row by row ("shelves"), tallest
// first, with a fixed padding between them, so frames never overlap and the
// layout depends only on the input order and sizes.
#pragma once

#include <vector>

namespace respack {

struct PackRect {
  int width = 0;
  int height = 0;
  int x = 0;  // filled by pack()
  int y = 0;
};

class ShelfPacker {
 public:
  explicit ShelfPacker(int padding = 2) : padding_(padding) {}

  // Places every rectangle; returns the sheet size needed (width is chosen
  // from the total area, at least the widest rectangle plus padding).
  void pack(std::vector<PackRect>& rects, int& sheetWidth, int& sheetHeight) const;

 private:
  int padding_;
};

}  // namespace respack
