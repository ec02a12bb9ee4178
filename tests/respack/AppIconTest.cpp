// The application's icons the generator draws for the desktop: one PNG for
// every hicolor size with exactly that many pixels, a rounded square (clear
// corners, a solid middle), the same bytes on every run, and the window's
// 64-pixel copy in the pack the same picture as the desktop's.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#ifdef TW_RESPACK_PATH

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string iconPath(const std::string& dir, int n) {
  const std::string side = std::to_string(n);
  return dir + "/hicolor/" + side + "x" + side + "/apps/org.tilewarden.TileWarden.png";
}

class AppIcons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (std::string* dir : {&first_, &second_}) {
      char name[] = "/tmp/respack_icons_XXXXXX";
      ASSERT_NE(mkdtemp(name), nullptr);
      *dir = name;
      ASSERT_EQ(std::system((std::string(TW_RESPACK_PATH) + " --icons " + *dir).c_str()), 0);
    }
  }
  static void TearDownTestSuite() {
    const int rc = std::system(("rm -rf " + first_ + " " + second_).c_str());
    EXPECT_EQ(rc, 0);
  }
  static std::string first_, second_;
};

std::string AppIcons::first_;
std::string AppIcons::second_;

TEST_F(AppIcons, EverySizeIsARoundedSquareOfItsOwnSize) {
  for (int n : kSizes) {
    SCOPED_TRACE(n);
    cairo_surface_t* s = cairo_image_surface_create_from_png(iconPath(first_, n).c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), n);
    EXPECT_EQ(cairo_image_surface_get_height(s), n);
    ASSERT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    auto alpha = [&](int x, int y) {
      return reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >>
             24;
    };
    int opaque = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) opaque += alpha(x, y) == 255;
    EXPECT_GT(opaque, w * h * 3 / 4);
    EXPECT_EQ(alpha(w / 2, h / 2), 255u);
    // The corners are cut round; at 16 pixels only a trace of the curve is left.
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_LE(alpha(corner % 2 ? w - 1 : 0, corner / 2 ? h - 1 : 0), 16u) << "corner " << corner;
    cairo_surface_destroy(s);
  }
}

TEST_F(AppIcons, AreTheSameBytesEveryRunAndTheWindowsCopyIsTheDesktops) {
  for (int n : kSizes) {
    const std::string icon = readAll(iconPath(first_, n));
    EXPECT_FALSE(icon.empty()) << n;
    EXPECT_TRUE(icon == readAll(iconPath(second_, n))) << n;
  }
  EXPECT_TRUE(readAll(iconPath(first_, 64)) ==
              readAll(std::string(TW_BINARY_DIR) + "/Resources/Texture/app_icon.png"));
}

#endif

}  // namespace
