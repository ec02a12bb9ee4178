// The pause menu's help picture as the pack draws it: it fits the inside of
// the menu's panel, and its last line ends above the picture's bottom edge
// instead of being cut off by it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
  int alpha(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return row[4 * x + 3];  // ARGB32, native byte order: alpha is the high byte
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

TEST(HelpPicture, ItFitsTheInsideOfThePauseMenusPanel) {
  Picture help("ui_game_help.png");
  Picture panel("ui_game_alert.png");
  ASSERT_TRUE(help.ok());
  ASSERT_TRUE(panel.ok());
  // The panel's frame takes up to 7 % of its shorter side on each edge.
  const double frame = 0.07 * std::min(panel.width(), panel.height());
  EXPECT_LE(help.width(), panel.width() - 2 * frame);
  EXPECT_GE(help.width(), 0.8 * panel.width());
}

}  // namespace
