// "num.plist": the four digit sets of the menus and the game ("num1_" badge
// counts, "num2_" levels, "num3_" scores and coins, "num4_" the hero card).

#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

Sheet numSheet() {
  struct DigitSet {
    const char* prefix;
    int w, h;
    Color top, bottom, outline;
    double outlineWidth;
  };
  const DigitSet sets[4] = {
      {"num1_", 14, 20, palette::white, Color::hex(0xe8eef8), Color::hex(0x6a1010), 1.6},
      {"num2_", 20, 28, Color::hex(0xfff4a0), Color::hex(0xff9a10), Color::hex(0x5a2400), 2.0},
      {"num3_", 22, 30, palette::white, Color::hex(0xffd84a), Color::hex(0x4a2008), 2.2},
      {"num4_", 16, 22, Color::hex(0xe8fcff), Color::hex(0x6ad4ff), Color::hex(0x0a2a50), 1.6},
  };
  Sheet s(PackSheets::kNum.stem);
  for (const DigitSet& set : sets) {
    for (int d = 0; d <= 9; ++d) {
      const DigitSet ds = set;
      s.add(std::string(set.prefix) + std::to_string(d) + ".png", set.w, set.h,
            [ds, d](cairo_t* cr, double w, double h) {
              drawGlyph(cr, w, h, std::to_string(d), ds.top, ds.bottom, ds.outline,
                        ds.outlineWidth);
            });
    }
  }
  return s;
}

}  // namespace respack
