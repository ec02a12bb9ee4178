/*
 * Chooses a sheet width from the total padded area, then fills rows from left to right and opens a
 * new row when the next rectangle does not fit. Results go back into the caller's rectangles,
 * whose order stays unchanged.
 */
#include "tools/respack/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace respack {

void ShelfPacker::pack(std::vector<PackRect>& rects, int& sheetWidth, int& sheetHeight) const {
  long long area = 0;
  int widest = 0;
  for (const PackRect& r : rects) {
    area += static_cast<long long>(r.width + padding_) * (r.height + padding_);
    widest = std::max(widest, r.width);
  }
  // A roughly square sheet in steps of 256 pixels keeps textures small.
  int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15)));
  width = std::max(width, widest + 2 * padding_);
  // Rounds up to a multiple of 256: 300 becomes 512, while 256 stays.
  width = (width + 255) / 256 * 256;

  std::vector<size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, not rectangles; the stable sort keeps equal sizes in input order, so the layout
  // is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
    return rects[a].width > rects[b].width;
  });

  int x = padding_, y = padding_, shelfHeight = 0;
  for (size_t i : order) {
    PackRect& r = rects[i];
    if (x + r.width + padding_ > width) {
      y += shelfHeight + padding_;
      x = padding_;
      shelfHeight = 0;
    }
    r.x = x;
    r.y = y;
    x += r.width + padding_;
    shelfHeight = std::max(shelfHeight, r.height);
  }
  sheetWidth = width;
  // Adds the bottom padding and rounds the height up to a multiple of four.
  sheetHeight = (y + shelfHeight + padding_ + 3) / 4 * 4;
}

}  // namespace respack
