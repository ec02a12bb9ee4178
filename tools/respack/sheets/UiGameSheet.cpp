// "ui_game.plist": the game scene's HUD (best, goal, score and level plates,
// pause button, the five prop icons and their count badge), the magic star's
// colour chooser, the prop hints, the level banners (ready, go, passed,
// failed), the pause menu's title and buttons, the dialog and revive/restart
// buttons, and the tutorial's pointing finger.
//
// Sizes follow the HUD layout on the 640 x 960 design: plates 120 x 36 stand
// at 0.2 W and step 1.5 widths to the right, the prop buttons (60 high) stack
// above the board's right edge below the level plate, and the chooser panel
// holds five star buttons at x = 65 + 64 (i - 1), y = 62 and its close button
// at (360, 130).

#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/StarPainter.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

void propButton(cairo_t* cr, double w, double h, const Color& base) {
  drawRoundButton(cr, w, h, base);
}

void hint(cairo_t* cr, double w, double h, const std::string& text, const Color& base) {
  cairo_new_path(cr);
  roundedRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
  fillVertical(cr, 0, h, base.lighter(0.2).withAlpha(0.92), base.darker(0.3).withAlpha(0.92));
  strokeKeep(cr, palette::white, 2.5);
  cairo_new_path(cr);
  TextStyle t;
  t.size = h * 0.42;
  t.outlineWidth = 2.2;
  drawText(cr, text, w / 2, h / 2, t, w - 24);
}

}  // namespace

Sheet uiGameSheet() {
  Sheet s(PackSheets::kUiGame.stem);
  const Color plate = Color::hex(0x2a1a5a);
  s.add("ui_game_best.png", 120, 36,
        [plate](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, plate, "BEST"); });
  s.add("ui_game_goal.png", 120, 36,
        [plate](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, plate, "GOAL"); });
  s.add("ui_game_score.png", 120, 36,
        [plate](cairo_t* cr, double w, double h) { drawPlate(cr, w, h, plate, "SCORE"); });
  // The level digits stand from 25 points right of the plate's centre, so
  // the caption keeps to the left half.
  s.add("ui_game_lv_bg.png", 130, 36, [plate](cairo_t* cr, double w, double h) {
    drawPlate(cr, w, h, plate, "");
    TextStyle t;
    t.size = h * 0.55;
    t.fill = palette::gold.lighter(0.5);
    t.fillBottom = palette::gold;
    t.outlineWidth = 1.8;
    drawText(cr, "LV", w * 0.3, h / 2, t);
  });
  s.add("ui_game_button_pause.png", 60, 60, [](cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, palette::buttonBlue);
    drawPauseIcon(cr, w / 2, h / 2, w * 0.75);
  });
  s.add("ui_game_prop_1.png", 60, 60, [](cairo_t* cr, double w, double h) {
    propButton(cr, w, h, Color::hex(0x7a4ae0));
    drawMagicStarIcon(cr, w / 2, h / 2, w * 0.78);
  });
  s.add("ui_game_prop_2.png", 60, 60, [](cairo_t* cr, double w, double h) {
    propButton(cr, w, h, Color::hex(0xe05a3a));
    drawBombIcon(cr, w / 2 - 2, h / 2, w * 0.74);
  });
  s.add("ui_game_prop_3.png", 60, 60, [](cairo_t* cr, double w, double h) {
    propButton(cr, w, h, Color::hex(0x3aa0e0));
    drawBrushIcon(cr, w / 2, h / 2 + 4, w * 0.76);
  });
  s.add("ui_game_prop_4.png", 60, 60, [](cairo_t* cr, double w, double h) {
    propButton(cr, w, h, Color::hex(0xe0a020));
    drawBeerIcon(cr, w / 2, h / 2, w * 0.72);
  });
  s.add("ui_game_prop_5.png", 60, 60, [](cairo_t* cr, double w, double h) {
    propButton(cr, w, h, Color::hex(0x3fb04a));
    drawChickenIcon(cr, w / 2, h / 2 + 4, w * 0.74);
  });
  s.add("ui_game_prop_num_bg.png", 22, 22,
        [](cairo_t* cr, double w, double h) { drawBadge(cr, w, h, Color::hex(0xe02a2a)); });
  s.add("ui_game_prop_board.png", 390, 150, [](cairo_t* cr, double w, double h) {
    drawPanel(cr, w, h, Color::hex(0x3a2470), palette::panelBorder, 22);
    TextStyle t;
    t.size = 18;
    t.outlineWidth = 2;
    drawText(cr, "Choose a colour", w / 2 - 20, 26, t);
    // Wells under the five colour buttons (which stand at y = 62 from the bottom).
    for (int i = 1; i <= 5; ++i) {
      cairo_new_path(cr);
      roundedRectPath(cr, 65 + 64 * (i - 1) - 31, h - 62 - 30, 62, 60, 13);
      setColor(cr, Color{0, 0, 0, 0.3});
      cairo_fill(cr);
    }
  });
  s.add("ui_game_button_close.png", 44, 44, [](cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, palette::buttonRed);
    drawCrossIcon(cr, w / 2, h / 2, w * 0.5);
  });
  s.add("ui_game_helpFinger.png", 60, 70,
        [](cairo_t* cr, double w, double h) { drawFingerIcon(cr, w * 0.55, h * 0.55, h * 0.9); });
  s.add("ui_game_bombHelp.png", 360, 56, [](cairo_t* cr, double w, double h) {
    hint(cr, w, h, "Tap the star to bomb", Color::hex(0xd04a2a));
  });
  s.add("ui_game_magicStarHelp.png", 360, 56, [](cairo_t* cr, double w, double h) {
    hint(cr, w, h, "Tap the star to repaint", Color::hex(0x6a3ad0));
  });
  s.add("ui_game_ready.png", 360, 120, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "READY", Color::hex(0xfff6b0), Color::hex(0xffa010), h * 0.7);
  });
  s.add("ui_game_go.png", 260, 140, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "GO!", Color::hex(0xd8ffb0), Color::hex(0x2fc040), h * 0.8);
  });
  s.add("ui_game_pass.png", 440, 130, [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 6; ++i) sparkle(cr, 30 + i * 76, 18 + (i % 2) * 92, 9, palette::gold);
    drawWordArt(cr, w, h, "LEVEL PASSED!", Color::hex(0xfffbd0), Color::hex(0xffb000), h * 0.46);
  });
  s.add("ui_game_unpass.png", 440, 130, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "LEVEL FAILED", Color::hex(0xe0e8ff), Color::hex(0x7a8ab0), h * 0.46);
  });
  s.add("ui_game_pauseTitle.png", 300, 70, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "PAUSED", Color::hex(0xe0f4ff), Color::hex(0x5ab0ff), h * 0.75);
  });
  s.add("ui_game_button_main.png", 200, 80, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonOrange, "MENU");
  });
  s.add("ui_game_button_continue.png", 200, 80, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGreen, "CONTINUE");
  });
  s.add("ui_game_button_yes.png", 160, 70,
        [](cairo_t* cr, double w, double h) { drawButton(cr, w, h, palette::buttonGreen, "YES"); });
  s.add("ui_game_button_no.png", 160, 70,
        [](cairo_t* cr, double w, double h) { drawButton(cr, w, h, palette::buttonRed, "NO"); });
  s.add("ui_game_button_restart.png", 240, 84, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonOrange, "RESTART");
  });
  // The revive price (a coin at (56, 80) and "1000") goes on the upper part.
  s.add("ui_game_button_revive.png", 240, 110, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGreen, "");
    TextStyle t;
    t.size = 34;
    t.fillBottom = palette::cream;
    t.outline = palette::buttonGreen.darker(0.65);
    t.outlineWidth = 3;
    drawText(cr, "REVIVE", w / 2, h * 0.68, t);
  });
  return s;
}

}  // namespace respack
