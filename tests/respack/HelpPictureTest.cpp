// The help pages' picture and panel as the pack draws them: the picture fits
// the inside of the panel, its last line ends above the picture's bottom edge
// instead of being cut off by it, and the panel's frame (the gold inner line
// and the corner studs) lies wholly outside the inside GamePanelLayout gives
// the game, and right up to it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/frame/GamePanelLayout.h"

namespace {

const std::string kPack = std::string(TW_BINARY_DIR) + "/Resources/Texture";

struct Picture {
  cairo_surface_t* surface = nullptr;
  explicit Picture(const std::string& name)
      : surface(cairo_image_surface_create_from_png((kPack + "/" + name).c_str())) {}
  ~Picture() { cairo_surface_destroy(surface); }
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  // The alpha of pixel (x, y), y from the top.
  int alpha(int x, int y) const { return pixel(x, y) >> 24; }
  // Pixel (x, y), y from the top, as ARGB32 (native byte order).
  unsigned pixel(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const unsigned*>(row)[x];
  }
  // The lowest row with a pixel drawn, from the top; -1 for an empty picture.
  int lowestDrawnRow() const {
    cairo_surface_flush(surface);
    for (int y = height() - 1; y >= 0; --y)
      for (int x = 0; x < width(); ++x)
        if (alpha(x, y) > 8) return y;
    return -1;
  }
};

TEST(HelpPicture, ItsLastLineEndsAboveTheBottomEdge) {
  Picture help("ui_game_help.png");
  ASSERT_TRUE(help.ok());
  ASSERT_EQ(cairo_image_surface_get_format(help.surface), CAIRO_FORMAT_ARGB32);
  const int lowest = help.lowestDrawnRow();
  ASSERT_GT(lowest, help.height() / 2) << "the page holds text all the way down";
  EXPECT_LE(lowest, help.height() - 1 - 12) << "the last line touches the bottom edge";
}

TEST(HelpPicture, ItFitsTheInsideOfThePanel) {
  Picture help("ui_game_help.png");
  Picture panel(GamePanelLayout::kPicture);
  ASSERT_TRUE(help.ok());
  ASSERT_TRUE(panel.ok());
  EXPECT_EQ(panel.width(), GamePanelLayout::kWidth);
  EXPECT_EQ(panel.height(), GamePanelLayout::kHeight);
  EXPECT_LE(help.width(), panel.width() - 2 * GamePanelLayout::kFrameSide);
  EXPECT_GE(help.width(), 0.8 * panel.width());
}

// The panel's fill runs from top to bottom in one colour a row; its frame is
// every pixel that differs from the middle of its row.
bool onTheFrame(const Picture& p, int x, int y) {
  const unsigned a = p.pixel(x, y), b = p.pixel(p.width() / 2, y);
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (std::abs(d) > 2) return true;
  }
  return false;
}

TEST(HelpPicture, ThePanelsFrameEndsWhereItsInsideBegins) {
  Picture panel(GamePanelLayout::kPicture);
  ASSERT_TRUE(panel.ok());
  cairo_surface_flush(panel.surface);
  const int w = panel.width(), h = panel.height();
  const int side = static_cast<int>(GamePanelLayout::kFrameSide);
  const int ends = static_cast<int>(GamePanelLayout::kFrameEnds);
  ASSERT_EQ(static_cast<float>(side), GamePanelLayout::kFrameSide) << "whole pixels";
  ASSERT_EQ(static_cast<float>(ends), GamePanelLayout::kFrameEnds) << "whole pixels";
  // Nothing of the frame inside.
  int drawn = 0;
  for (int y = ends; y < h - ends; ++y)
    for (int x = side; x < w - side; ++x) drawn += onTheFrame(panel, x, y);
  EXPECT_EQ(drawn, 0) << "frame pixels inside the inside";
  // Right up to it: the inner line in the column next to each side, a stud in
  // the row next to each end.
  bool left = false, right = false, top = false, bottom = false;
  for (int y = ends; y < h - ends; ++y) {
    left = left || onTheFrame(panel, side - 1, y);
    right = right || onTheFrame(panel, w - side, y);
  }
  for (int x = side; x < w - side; ++x) {
    top = top || onTheFrame(panel, x, ends - 1);
    bottom = bottom || onTheFrame(panel, x, h - ends);
  }
  EXPECT_TRUE(left && right) << "the inside could be wider";
  EXPECT_TRUE(top && bottom) << "the inside could be taller";
}

}  // namespace
