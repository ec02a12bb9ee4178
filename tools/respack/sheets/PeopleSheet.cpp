// "people_animate.plist": the eight heroes (who are also the enemies): the
// full figure, the head strips of the four animations with the frame counts
// the role classes play, name plates, life bar, skill pictures and icons,
// and the round heads of the best-score board.

#include <string>

#include "Classes/frame/PackSheets.h"
#include "Classes/meta/HeroCardLayout.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/HeroPainter.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

// The figure is drawn at 7/8 of its 140 x 160 design: at the battle line
// (0.58 of the board's height above its centre, scaled 0.9) its feet then
// just meet the board's rim instead of sinking behind the top row of stars.
constexpr double kFigureScale = 0.875;
constexpr int kFigureW = 140;
constexpr int kFigureH = static_cast<int>(kHeroH * kFigureScale);              // 140
constexpr int kStripH = static_cast<int>(kHeroStripH * kFigureScale + 0.999);  // 74

Sheet peopleAnimateSheet() {
  Sheet s(PackSheets::kPeople.stem);
  const char* poses[4] = {"normal", "attack", "cry", "win"};
  const HeroFace faces[4] = {HeroFace::Blink, HeroFace::Attack, HeroFace::Cry, HeroFace::Win};
  for (int hero = 1; hero <= 8; ++hero) {
    const std::string id = std::to_string(hero);
    s.add("ui_people" + id + ".png", kFigureW, kFigureH,
          [hero](cairo_t* cr, double w, double h) { drawHeroFigure(cr, hero, w, h); });
    for (int p = 0; p < 4; ++p) {
      for (int f = 1; f <= kHeroes[hero].frames[p]; ++f) {
        const HeroFace face = faces[p];
        s.add("ui_people" + id + "_" + poses[p] + std::to_string(f) + ".png", kFigureW, kStripH,
              [hero, face, f](cairo_t* cr, double w, double) {
                drawHeroStrip(cr, hero, face, f, w, kFigureScale);
              });
      }
    }
    const std::string name = kHeroes[hero].name;
    const Color coat = kHeroes[hero].coat;
    s.add("people_name" + id + ".png", 150, 34, [name, coat](cairo_t* cr, double w, double h) {
      drawPlate(cr, w, h, coat.darker(0.35), name, h * 0.52);
    });
    // The best-score board shows it at this size, its top standing out of the bar.
    s.add("ui_people" + id + "_head.png", 80, 80,
          [hero](cairo_t* cr, double w, double h) { drawHeroPortrait(cr, hero, w, h, true); });
    s.add("people_spIcon_" + id + ".png", 48, 48, [hero](cairo_t* cr, double w, double h) {
      drawBadge(cr, w, h, Color::hex(0x2a2060));
      drawHeroToolIcon(cr, hero, w / 2, h / 2, w * 0.62);
    });
    const std::string skill = kHeroes[hero].skill;
    s.add("ui_people_sp" + id + ".png", 300, 56, [skill](cairo_t* cr, double w, double h) {
      cairo_new_path(cr);
      roundedRectPath(cr, 2, 6, w - 4, h - 12, 12);
      setColor(cr, Color::hex(0x000000, 0.3));
      cairo_fill(cr);
      TextStyle cap;
      cap.size = 15;
      cap.fill = palette::gold.lighter(0.4);
      cap.fillBottom = palette::gold;
      cap.outlineWidth = 1.5;
      // Past the skill's icon, which the card centres on the plate's left edge.
      const double capLeft = HeroCardLayout::kSkillCaptionLeft;
      drawTextLeft(cr, "SKILL", capLeft, h / 2, cap);
      const double textLeft = capLeft + textWidth(cr, "SKILL", cap) + 10;
      TextStyle t;
      t.size = 17;
      t.outlineWidth = 1.8;
      drawText(cr, skill, (textLeft + w - 10) / 2, h / 2, t, w - 10 - textLeft);
    });
  }
  s.add("people_life_1.png", 100, 14, [](cairo_t* cr, double w, double h) {
    drawBar(cr, w, h, Color::hex(0x2a0a0a, 0.9), Color::hex(0x4a1a1a, 0.9), palette::black);
  });
  s.add("people_life_2.png", 100, 14, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    fillVertical(cr, 2, h - 2, Color::hex(0x9cff6a), Color::hex(0x1ea81e));
    cairo_new_path(cr);
    roundedRectPath(cr, 4, 3, w - 8, (h - 6) / 2, 2);
    setColor(cr, Color{1, 1, 1, 0.35});
    cairo_fill(cr);
  });
  return s;
}

}  // namespace respack
