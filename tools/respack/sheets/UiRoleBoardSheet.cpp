// "ui_roleBoard.plist": the hero card's boards (description, figures, skill,
// attack), the four corner glints of the shared panel, and the series
// login's "got" stamp and unopened-day cover (the series layer loads this
// sheet).
//
// The boards stand in the 600 x 620 panel at (401, 505), (401, 366),
// (401, 264) and (292, 111); the figures board holds the hero's three bars
// at 17, 51 and 82 points from its top, their numbers 155 points from its
// left edge.

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "Classes/meta/HeroCardLayout.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

void board(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  roundedRectPath(cr, 2, 2, w - 4, h - 4, 16);
  fillVertical(cr, 0, h, Color::hex(0x0a0620, 0.5), Color::hex(0x1a1040, 0.5));
  strokeKeep(cr, palette::panelBorder.withAlpha(0.7), 2);
  cairo_new_path(cr);
}

// A glint in one corner of its box: 1 top-left, 2 top-right, 3 bottom-left,
// 4 bottom-right (each is anchored at its own matching corner).
void glint(cairo_t* cr, double w, double h, int corner) {
  const double cx = (corner == 1 || corner == 3) ? 16 : w - 16;
  const double cy = (corner == 1 || corner == 2) ? 16 : h - 16;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, w * 0.45, 0, 2 * M_PI);
  fillRadial(cr, cx, cy, w * 0.45, Color{1, 1, 0.85, 0.7}, Color{1, 1, 0.85, 0});
  cairo_new_path(cr);
  sparkle(cr, cx, cy, w * 0.36, palette::white);
  sparkle(cr, cx, cy, w * 0.16, palette::gold.lighter(0.5));
}

}  // namespace

Sheet uiRoleBoardSheet() {
  Sheet s(PackSheets::kUiRoleBoard.stem);
  s.add("ui_roleBoard_descbg.png", static_cast<int>(HeroCardLayout::kDescBoardW),
        static_cast<int>(HeroCardLayout::kDescBoardH), board);
  s.add("ui_roleBoard_lifebg.png", 380, 110, [](cairo_t* cr, double w, double h) {
    board(cr, w, h);
    const char* caps[3] = {"LIFE", "ATTACK", "SKILL"};
    const double ys[3] = {17, 51, 82};
    TextStyle t;
    t.size = 14;
    t.fill = Color::hex(0xfff6b0);
    t.fillBottom = palette::gold;
    t.outlineWidth = 1.6;
    for (int i = 0; i < 3; ++i) {
      const double y = ys[i] + 4;
      if (i == 0)
        drawHeartIcon(cr, 22, y, 22);
      else if (i == 1)
        drawHammerIcon(cr, 22, y + 3, 24);
      else
        drawStarIcon(cr, 22, y, 22, palette::gold);
      drawTextLeft(cr, caps[i], 38, y, t);
    }
  });
  s.add("ui_roleBoard_skillbg.png", 380, 80, board);
  // Tall enough that its captions stand under the two item slots, not on their frames.
  s.add("ui_roleBoard_attackbg.png", 560, static_cast<int>(HeroCardLayout::kAttackStripH),
        [](cairo_t* cr, double w, double h) {
          board(cr, w, h);
          // The pips between the two attack pictures fill up towards the look of
          // the next five levels.
          cairo_new_path(cr);
          cairo_move_to(cr, 130, h / 2 + 22);
          cairo_line_to(cr, 222, h / 2 + 22);
          cairo_line_to(cr, 214, h / 2 + 16);
          cairo_move_to(cr, 222, h / 2 + 22);
          cairo_line_to(cr, 214, h / 2 + 28);
          strokeKeep(cr, palette::panelBorder.withAlpha(0.8), 2.5);
          cairo_new_path(cr);
          TextStyle t;
          t.size = HeroCardLayout::kAttackCaptionSize;
          t.outlineWidth = 1.3;
          drawText(cr, "NOW", 73, h - HeroCardLayout::kAttackCaptionUp, t);
          drawText(cr, "+5 LV", 273, h - HeroCardLayout::kAttackCaptionUp, t);
        });
  for (int c = 1; c <= 4; ++c)
    s.add("ui_roleBoard_" + std::to_string(c) + ".png", 70, 70,
          [c](cairo_t* cr, double w, double h) { glint(cr, w, h, c); });
  s.add("ui_series_got.png", 96, 60, [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.2);
    cairo_new_path(cr);
    roundedRectPath(cr, -w / 2 + 6, -h / 2 + 10, w - 12, h - 20, 8);
    setColor(cr, Color::hex(0x1e9a2e, 0.85));
    cairo_fill_preserve(cr);
    strokeKeep(cr, palette::white, 3);
    TextStyle t;
    t.size = 22;
    t.outlineWidth = 2;
    t.outline = Color::hex(0x0a4a10);
    drawText(cr, "GOT", 6, 0, t);
    cairo_restore(cr);
    drawCheckIcon(cr, 18, h / 2, 22);
  });
  s.add("ui_series_unOpen.png", 118, 126, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 1, 1, w - 2, h - 2, 14);
    setColor(cr, Color::hex(0x0a0620, 0.7));
    cairo_fill(cr);
    drawLockIcon(cr, w / 2, h / 2, 50);
  });
  return s;
}

}  // namespace respack
