// "ui_gameover.plist": the game-over panel and titles, the peeking mascot,
// the statistics captions and bars, the revive countdown bombs with their
// digits 3..0, and the big statistics digits "ui_gameoverNum_".
//
// The panel (520 x 560) sits at the screen centre; the statistics stand at
// 0.3, 0.1, -0.1 and -0.3 of its height from the centre, so its captions and
// bars are sized to fit those four rows.

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/StarPainter.h"
#include "tools/respack/Widgets.h"

namespace respack {

Sheet uiGameoverSheet() {
  Sheet s(PackSheets::kUiGameOver.stem);
  s.add("ui_gameover_bg.png", 520, 560, [](cairo_t* cr, double w, double h) {
    drawPanel(cr, w, h, Color::hex(0x2e2266), palette::panelBorder, 30);
  });
  s.add("ui_gameoverTitle_1.png", 240, 90, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "GAME", Color::hex(0xffe0e0), Color::hex(0xff4a4a), h * 0.8);
  });
  s.add("ui_gameoverTitle_2.png", 240, 90, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "OVER", Color::hex(0xffe0e0), Color::hex(0xff4a4a), h * 0.8);
  });
  // A star creature peeking over the panel's top edge, paws on the rim.
  s.add("ui_gameover_people.png", 200, 140, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    starPath(cr, w / 2, h * 0.55, h * 0.5, h * 0.28, 5);
    fillRadial(cr, w / 2 - 10, h * 0.45, h * 0.6, Color::hex(0xfff4a0), Color::hex(0xffb010));
    strokeKeep(cr, Color::hex(0x8a4a00), 3);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2) {
      ellipsePath(cr, w / 2 + side * 14, h * 0.52, 6, 9);
      setColor(cr, palette::ink);
      cairo_fill(cr);
      ellipsePath(cr, w / 2 + side * 28, h * 0.64, 7, 4);
      setColor(cr, Color::hex(0xff7a8a, 0.6));
      cairo_fill(cr);
      ellipsePath(cr, w / 2 + side * 40, h * 0.9, 16, 10);
      setColor(cr, Color::hex(0xffc830));
      cairo_fill_preserve(cr);
      strokeKeep(cr, Color::hex(0x8a4a00), 2.5);
      cairo_new_path(cr);
    }
    cairo_move_to(cr, w / 2 - 10, h * 0.7);
    cairo_curve_to(cr, w / 2 - 4, h * 0.66, w / 2 + 4, h * 0.66, w / 2 + 10, h * 0.7);
    strokeKeep(cr, palette::ink, 2.5);
    cairo_new_path(cr);
    // A tear: the game is over.
    ellipsePath(cr, w / 2 - 16, h * 0.62, 3, 5);
    setColor(cr, Color::hex(0x6ac8ff));
    cairo_fill(cr);
  });
  s.add("ui_gameover_stage.png", 160, 44, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "STAGE", palette::white, Color::hex(0x8ad0ff), h * 0.7);
  });
  s.add("ui_gameover_score.png", 180, 44, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "SCORE", palette::white, Color::hex(0xffd84a), h * 0.7);
  });
  s.add("ui_gameover_statisticsBg.png", 440, 64, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    fillVertical(cr, 0, h, Color::hex(0x0a0620, 0.55), Color::hex(0x1a1040, 0.55));
    strokeKeep(cr, palette::panelBorder.withAlpha(0.7), 2);
    cairo_new_path(cr);
  });
  s.add("ui_gameover_coin.png", 44, 44,
        [](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, w - 2); });
  for (int f = 1; f <= 3; ++f)
    s.add("ui_gameoverBomb" + std::to_string(f) + ".png", 76, 80,
          [f](cairo_t* cr, double w, double h) {
            drawBombIcon(cr, w / 2 - 4, h / 2 + 4, w * 1.0, f - 1);
          });
  for (int d = 0; d <= 3; ++d)
    s.add("ui_gameover_" + std::to_string(d) + ".png", 40, 54,
          [d](cairo_t* cr, double w, double h) {
            drawGlyph(cr, w, h, std::to_string(d), Color::hex(0xffffff), Color::hex(0xff6a4a),
                      Color::hex(0x4a0a00), 3);
          });
  for (int d = 0; d <= 9; ++d)
    s.add("ui_gameoverNum_" + std::to_string(d) + ".png", 30, 42,
          [d](cairo_t* cr, double w, double h) {
            drawGlyph(cr, w, h, std::to_string(d), Color::hex(0xffffff), Color::hex(0xffc83a),
                      Color::hex(0x3a1a00), 2.6);
          });
  return s;
}

}  // namespace respack
