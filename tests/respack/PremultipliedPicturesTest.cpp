// The window's fast form of the pack's pictures: every PNG has its ".pma"
// beside it, and its pixels are the PNG's, premultiplied as the renderer
// premultiplies a PNG it decodes itself.
#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Decodes each PNG of the pack with libpng, premultiplies the pixels with its own integer formula
// and compares the result byte by byte with the ".pma" file of the same name. The reference values
// come from the PNG alone, so the two forms cannot drift apart unnoticed.
const std::string kPack = std::string(TW_BINARY_DIR) + "/Resources/Texture";

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Goes from the last byte to the first, so the byte at the lowest address ends up lowest: 2C 01 00
// 00 gives 0x12C, 300. The caller must have checked that four bytes are there.
std::uint32_t le32(const std::string& b, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(PremultipliedPictures, EveryPngHasItsFastFormWithTheSamePixels) {
  std::vector<std::string> pngs;
  if (DIR* d = opendir(kPack.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) pngs.push_back(n);
    }
    closedir(d);
  }
  ASSERT_GT(pngs.size(), 10u);
  for (const std::string& name : pngs) {
    SCOPED_TRACE(name);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (kPack + "/" + name).c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));

    const std::string fast = readAll(kPack + "/" + name + ".pma");
    ASSERT_GE(fast.size(), 12u) << "no fast form";
    EXPECT_EQ(fast.compare(0, 4, "TWPM"), 0);
    ASSERT_EQ(le32(fast, 4), image.width);
    ASSERT_EQ(le32(fast, 8), image.height);
    // Twelve bytes of header, the tag and two 32-bit sizes, then four bytes a pixel with nothing
    // after them. The pixel loop relies on this length.
    ASSERT_EQ(fast.size(), 12 + rgba.size());
    size_t wrong = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
      const unsigned a = rgba[i + 3];
      for (size_t c = 0; c < 4; ++c) {
        // Adding 127 before dividing rounds to the nearest value: colour 200 at alpha 128 gives
        // 25727 / 255, which is 100.
        const unsigned want = c == 3 ? a : (rgba[i + c] * a + 127) / 255;
        if (static_cast<unsigned char>(fast[12 + i + c]) != want) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
