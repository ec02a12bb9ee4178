// Color: an RGBA colour in 0..1 and the few operations the painters need
// (lighter, darker, with another alpha). Header only; no dependencies.
#pragma once

#include <cstdint>

namespace respack {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  // 0xRRGGBB
  static Color hex(uint32_t rgb, double alpha = 1.0) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                 alpha};
  }
  // Mixes towards white by t (0..1).
  Color lighter(double t) const {
    return Color{r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
  }
  // Mixes towards black by t (0..1).
  Color darker(double t) const { return Color{r * (1 - t), g * (1 - t), b * (1 - t), a}; }
  Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }
};

namespace palette {
inline const Color white = Color::hex(0xffffff);
inline const Color black = Color::hex(0x000000);
inline const Color ink = Color::hex(0x3a1a10);  // the dark brown outline of every word
inline const Color cream = Color::hex(0xfff1c9);
inline const Color gold = Color::hex(0xffc928);
inline const Color panelPurple = Color::hex(0x4b2a7a);
inline const Color panelBorder = Color::hex(0xf2c14e);
inline const Color buttonGreen = Color::hex(0x3fbf3f);
inline const Color buttonOrange = Color::hex(0xf59a23);
inline const Color buttonRed = Color::hex(0xe04848);
inline const Color buttonBlue = Color::hex(0x3a8ee6);
inline const Color buttonGrey = Color::hex(0x8a8a8a);
}  // namespace palette

}  // namespace respack
