// "ui_main.plist": the main menu (logo, best score, coin bar, the big
// buttons and the bottom row of round buttons), the shared 600 x 620 panel of
// the hero shop, prop shop, missions and series login, the hero card's parts
// (page dots, arrows, bars, level pips, marks, the buy/upgrade button), the
// prop shop (title, item backgrounds, names, icons, buy button), the name
// entry and the best-score board.

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

// Builds the menu sheet by adding one named frame after another, each with its size and a painter
// that gets a cairo context and that size. Plain frames hand a colour and a word to a shared
// widget; the rest trace paths, fill and outline them, and then set text on top. The local helpers
// serve the repeated cases: one wraps an icon function in a round button, four small adapters give
// the two-state icons the signature it needs, and one turns a prop number into a picture. Painters
// share only constants and captured copies, so none relies on another having run.
void roundIconButton(Sheet& s, const std::string& name, const Color& base,
                     void (*icon)(cairo_t*, double, double, double)) {
  // Both captures are copies, so the painter does not depend on the caller's colour object. The
  // icon gets 0.6 of the button's width, 54 of 90, which leaves a rim of the base colour around
  // it.
  s.add(name, 90, 90, [base, icon](cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, base);
    icon(cr, w / 2, h / 2, w * 0.6);
  });
}

// roundIconButton takes a plain function pointer with four parameters, while the speaker and note
// icons need a fifth, the off flag. These adapters fix that flag, true meaning off; a lambda with
// captures could not be passed instead.
void speakerOn(cairo_t* cr, double x, double y, double s) { drawSpeakerIcon(cr, x, y, s, false); }
void speakerOff(cairo_t* cr, double x, double y, double s) { drawSpeakerIcon(cr, x, y, s, true); }
void noteOn(cairo_t* cr, double x, double y, double s) { drawNoteIcon(cr, x, y, s, false); }
void noteOff(cairo_t* cr, double x, double y, double s) { drawNoteIcon(cr, x, y, s, true); }

// Maps prop numbers 1 to 5 to icons, in the order of propNames in uiMainSheet; 6, like any other
// number, falls to the default and gets the treasure box with its opening at 0. The small shifts
// and scales even out the icons' differing shapes and are fractions of s, so they hold at any
// size: with s = 75.6 the brush moves down by about 4.5.
void propIcon(cairo_t* cr, int prop, double cx, double cy, double s) {
  switch (prop) {
    case 1:
      drawMagicStarIcon(cr, cx, cy, s);
      break;
    case 2:
      drawBombIcon(cr, cx - s * 0.04, cy, s * 0.95);
      break;
    case 3:
      drawBrushIcon(cr, cx, cy + s * 0.06, s);
      break;
    case 4:
      drawBeerIcon(cr, cx, cy, s * 0.95);
      break;
    case 5:
      drawChickenIcon(cr, cx, cy + s * 0.06, s);
      break;
    default:
      drawTreasureBox(cr, cx, cy + s * 0.08, s, 0.0);
      break;
  }
}

}  // namespace

// The painters mix positions derived from w and h with fixed offsets such as 26 or 40. After
// changing a frame's size in its s.add call, check the fixed ones too, since they do not move with
// it.
Sheet uiMainSheet() {
  Sheet s(PackSheets::kUiMain.stem);
  const Color plate = Color::hex(0x2a1a5a);
  s.add("ui_main_best.png", 180, 50, [plate](cairo_t* cr, double w, double h) {
    drawPlate(cr, w, h, plate, "");
    // The trophy, 34 wide around x = 26, takes the left end up to about x = 43, so the word below
    // is centred 14 right of the middle, at x = 104.
    drawTrophyIcon(cr, 26, h / 2, 34);
    TextStyle t;
    t.size = 26;
    t.fill = palette::gold.lighter(0.5);
    t.fillBottom = palette::gold;
    t.outlineWidth = 2;
    drawText(cr, "BEST", w / 2 + 14, h / 2, t);
  });
  s.add("ui_main_bar_bg.png", 230, 50, [](cairo_t* cr, double w, double h) {
    drawBar(cr, w, h, Color::hex(0x1a1040, 0.85), Color::hex(0x2a1a5a, 0.85), palette::panelBorder);
  });
  for (int f = 1; f <= 7; ++f) {
    // Seven frames cover half a turn of the coin: 1, 0.90, 0.62, 0.22, -0.22, -0.62, -0.90. An
    // eighth step would give -1, the full width again, so the loop can restart at frame 1 without
    // showing that width twice. No frame hits 0, where the coin would have no width; from frame 5
    // on drawCoin receives negative values.
    const double squeeze = std::cos((f - 1) * M_PI / 7);
    s.add(
        "ui_main_coin" + std::to_string(f) + ".png", 44, 44,
        [squeeze](cairo_t* cr, double w, double h) { drawCoin(cr, w / 2, h / 2, w - 2, squeeze); });
  }
  s.add("ui_main_button_moreGames.png", 48, 48, [](cairo_t* cr, double w, double h) {
    drawRoundButton(cr, w, h, palette::buttonGreen);
    TextStyle t;
    t.size = 34;
    t.outlineWidth = 2.5;
    drawText(cr, "+", w / 2, h / 2, t);
  });
  s.add("ui_main_logo.png", 520, 200, [](cairo_t* cr, double w, double h) {
    // Seven stars run from x = 40 to x = 478, alternating between y = 28 and y = 40. The colour
    // index is 1 + (k % 5), so entries 1 to 5 of kStarKinds are used and the last two stars repeat
    // entries 1 and 2; entry 0 is skipped.
    for (int k = 0; k < 7; ++k)
      drawStarIcon(cr, 40 + k * 73, 28 + (k % 2) * 12, 26, kStarKinds[1 + k % 5].base);
    TextStyle t;
    t.size = 74;
    t.fill = Color::hex(0xfff6b0);
    t.fillBottom = Color::hex(0xff9a10);
    t.outline = Color::hex(0x3a1060);
    t.outlineWidth = 6;
    drawText(cr, "TILE WARDEN", w / 2, h * 0.56, t, w - 20);
    TextStyle sub;
    sub.size = 20;
    sub.outline = Color::hex(0x3a1060);
    sub.outlineWidth = 2.5;
    drawText(cr, "clear the stars, beat the monsters", w / 2, h * 0.88, sub);
  });
  s.add("ui_main_button_bg.png", 320, 90, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    // The gradient's radius is 160 but the ellipse is only 43 high from its centre, so the glow
    // fades out fully just at the left and right ends.
    fillRadial(cr, w / 2, h / 2, w / 2, Color::hex(0xfff6b0, 0.7), Color::hex(0xffb000, 0.0));
    // The fill helpers leave the path in place, which is why outlines elsewhere can be stroked
    // straight after them. Clearing it keeps the ellipse out of whatever the sparkles draw.
    cairo_new_path(cr);
    sparkle(cr, 26, h / 2, 10, palette::white);
    sparkle(cr, w - 26, h / 2, 10, palette::white);
  });
  s.add("ui_main_start.png", 260, 90, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGreen, "START");
  });
  s.add("ui_main_continue.png", 260, 90, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonBlue, "CONTINUE");
  });
  s.add("ui_main_button_mission1.png", 260, 90, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonOrange, "MISSIONS");
  });
  // The icon functions passed here must match the pointer type in roundIconButton exactly. The
  // sound and music buttons come in pairs that differ in base colour, green or grey, as well as in
  // the icon's flag.
  roundIconButton(s, "ui_main_button_exchange.png", Color::hex(0x6a6ad0), drawGearIcon);
  roundIconButton(s, "ui_main_button_help.png", Color::hex(0x3aa0e0), drawQuestionIcon);
  roundIconButton(s, "ui_main_button_sound.png", Color::hex(0x3fb04a), speakerOn);
  roundIconButton(s, "ui_main_button_sound_off.png", palette::buttonGrey, speakerOff);
  roundIconButton(s, "ui_main_button_music.png", Color::hex(0x3fb04a), noteOn);
  roundIconButton(s, "ui_main_button_music_off.png", palette::buttonGrey, noteOff);
  roundIconButton(s, "ui_main_button_rank1.png", Color::hex(0xe0a020), drawTrophyIcon);
  roundIconButton(s, "ui_main_button_social.png", Color::hex(0xe05a9a), drawShareIcon);
  s.add("ui_main_button_change.png", 120, 90, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, Color::hex(0xb04ad8), "HERO", 28);
  });
  s.add("ui_main_prop_num_bg.png", 36, 36,
        [](cairo_t* cr, double w, double h) { drawBadge(cr, w, h, Color::hex(0xe02a2a)); });
  // Back points left; the help and ranking screens turn it a quarter so it
  // points down, the way those screens leave.
  s.add("ui_main_button_back.png", 170, 76, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // The outline starts at the tip, (4, 38), and reaches the full height at x = 41.8. The inset
    // of 4 leaves room for the half of the 3 wide stroke that falls outside the path.
    cairo_move_to(cr, 4, h / 2);
    cairo_line_to(cr, h * 0.55, 4);
    cairo_line_to(cr, w - 6, 4);
    cairo_line_to(cr, w - 6, h - 4);
    cairo_line_to(cr, h * 0.55, h - 4);
    cairo_close_path(cr);
    fillVertical(cr, 0, h, palette::buttonRed.lighter(0.25), palette::buttonRed.darker(0.2));
    strokeKeep(cr, palette::buttonRed.darker(0.6), 3);
    cairo_new_path(cr);
    // Starts at x = 30.4, right of the tip, so that the highlight stays on the body of the arrow.
    glossHighlight(cr, h * 0.4, 4, w - h * 0.4 - 8, h - 8, 6, 0.4);
    TextStyle t;
    t.size = 32;
    t.fillBottom = palette::cream;
    t.outline = palette::buttonRed.darker(0.65);
    t.outlineWidth = 3;
    // The tip narrows the left side, so the word is centred at x = 99 rather than 85.
    drawText(cr, "BACK", w / 2 + 14, h / 2, t);
  });
  s.add("ui_main_button_enter.png", 170, 76, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGreen, "ENTER");
  });
  s.add("ui_main_button_yes.png", 170, 76,
        [](cairo_t* cr, double w, double h) { drawButton(cr, w, h, palette::buttonGreen, "YES"); });
  s.add("ui_main_button_no.png", 170, 76,
        [](cairo_t* cr, double w, double h) { drawButton(cr, w, h, palette::buttonRed, "NO"); });

  // The shared panel.
  s.add("ui_main_people_bg.png", kPeoplePanelW, kPeoplePanelH, [](cairo_t* cr, double w, double h) {
    drawPanel(cr, w, h, Color::hex(0x3a2478), palette::panelBorder, 34);
  });

  // Hero card.
  s.add("ui_main_point_1.png", 18, 18, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
    setColor(cr, Color::hex(0x8a80b0));
    // Preserving the path lets the next call outline the same circle; a plain cairo_fill would
    // clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    strokeKeep(cr, Color::hex(0x2a2050), 1.5);
  });
  s.add("ui_main_point_2.png", 18, 18, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // One larger in radius than the dot of ui_main_point_1.png. With half the 1.5 stroke it
    // reaches 8.75, still inside the 9 available.
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    // The highlight sits 2 up and 2 left of the middle. The radius grows by 2 to 11 to make up for
    // it: the farthest edge of the disc is about 10.8 from the shifted centre.
    fillRadial(cr, w / 2 - 2, h / 2 - 2, w / 2 + 2, Color::hex(0xfff6b0), palette::gold);
    strokeKeep(cr, Color::hex(0x8a4a00), 1.5);
  });
  s.add("ui_main_button_arrow.png", 60, 100, [](cairo_t* cr, double w, double h) {
    drawArrowIcon(cr, w / 2, h / 2, w - 4, h - 6, palette::gold);
  });
  s.add("ui_main_effect_bg.png", 90, 90, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 16);
    fillVertical(cr, 0, h, Color::hex(0x0a0620, 0.6), Color::hex(0x2a1a5a, 0.6));
    strokeKeep(cr, palette::panelBorder, 3);
  });
  s.add("ui_main_update_2.png", 22, 22, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1.5, 0, 2 * M_PI);
    setColor(cr, Color::hex(0x1a1040));
    cairo_fill_preserve(cr);
    strokeKeep(cr, Color::hex(0x8a80b0), 2);
  });
  // Same 22 x 22 size as ui_main_update_2.png, so the star and the empty pip fit the same place.
  s.add("ui_main_update_1.png", 22, 22, [](cairo_t* cr, double w, double h) {
    drawStarIcon(cr, w / 2, h / 2, w - 2, palette::gold);
  });
  s.add("ui_main_lv.png", 50, 30, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "LV", palette::white, Color::hex(0x8ad0ff), h * 0.8);
  });
  s.add("ui_main_xie.png", 14, 30, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "/", palette::white, Color::hex(0x8ad0ff), h * 0.8);
  });
  s.add("ui_main_bar_2.png", 180, 18, [](cairo_t* cr, double w, double h) {
    drawBar(cr, w, h, Color::hex(0x0a0620), Color::hex(0x2a1a4a), Color::hex(0x8a80b0));
  });
  // Smaller than ui_main_bar_2.png by 6 each way, so when centred on it a margin of 3 shows on
  // every side. The border colour has alpha 0, which keeps an edge from showing around the fill.
  s.add("ui_main_bar_1.png", 174, 12, [](cairo_t* cr, double w, double h) {
    drawBar(cr, w, h, Color::hex(0xfff08a), Color::hex(0xff9a10), Color::hex(0xa05a00, 0.0));
  });
  s.add("ui_main_button_people_Bg.png", 200, 100,
        [](cairo_t* cr, double w, double h) { drawButton(cr, w, h, palette::buttonOrange, ""); });
  s.add("ui_main_lvUpdate.png", 64, 30, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // Since y runs downwards, -90 degrees turns one corner of the triangle straight up.
    polygonPath(cr, 12, h / 2 + 1, 10, 3, -90);
    setColor(cr, Color::hex(0x5aff6a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, palette::ink, 1.5);
    TextStyle t;
    t.size = 18;
    t.fill = Color::hex(0xd8ffd0);
    t.fillBottom = Color::hex(0x3fd14a);
    t.outlineWidth = 2;
    drawText(cr, "UP", w * 0.65, h / 2, t);
  });
  s.add("ui_main_lvOpen.png", 150, 36, [](cairo_t* cr, double w, double h) {
    drawPlate(cr, w, h, Color::hex(0x4a4a5a), "");
    // The lock covers about x = 9 to 35, and the word moves 14 right of the middle to keep clear
    // of it.
    drawLockIcon(cr, 22, h / 2, 26);
    TextStyle t;
    t.size = 18;
    t.outlineWidth = 2;
    drawText(cr, "LOCKED", w / 2 + 14, h / 2, t);
  });
  s.add("ui_main_lvMax.png", 180, 40, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "MAX LEVEL", Color::hex(0xfff6b0), Color::hex(0xff6a10), h * 0.65);
  });
  s.add("ui_main_updateMax.png", 80, 80, [](cairo_t* cr, double w, double h) {
    drawShinyStar(cr, w / 2, h / 2, w, palette::gold);
    TextStyle t;
    t.size = 20;
    t.outlineWidth = 2.5;
    drawText(cr, "MAX", w / 2, h / 2 + 2, t);
  });
  s.add("ui_main_diamond1.png", 40, 40,
        [](cairo_t* cr, double w, double h) { drawDiamondIcon(cr, w / 2, h / 2, w - 2); });

  // Prop shop: six items in two rows of three under the title.
  s.add("ui_main_prop_title.png", 320, 60, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "PROP SHOP", Color::hex(0xfff6b0), Color::hex(0xffa010), h * 0.72);
  });
  s.add("ui_main_prop_descbg.png", 540, 100, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, w - 4, h - 4, 16);
    fillVertical(cr, 0, h, Color::hex(0x0a0620, 0.55), Color::hex(0x1a1040, 0.55));
    strokeKeep(cr, palette::panelBorder.withAlpha(0.8), 2.5);
  });
  s.add("ui_main_prop_itembg.png", 140, 140, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 18);
    fillVertical(cr, 0, h, Color::hex(0x5a3aa0), Color::hex(0x2a1a5a));
    strokeKeep(cr, palette::panelBorder, 3);
  });
  // The order has to agree with the cases in propIcon, because name and icon are both added under
  // the same p. Another prop needs a larger array, a higher loop limit and its own case; without
  // the case it would silently show the treasure box.
  const char* propNames[6] = {"MAGIC STAR", "BOMB", "BRUSH", "SCORE +10%", "LIFE +10%", "LOTTERY"};
  for (int p = 1; p <= 6; ++p) {
    // A copy per pass, captured by value, so the painter does not refer to a variable that ends
    // with the loop body.
    const std::string word = propNames[p - 1];
    s.add("ui_main_prop_name" + std::to_string(p) + ".png", 130, 28,
          [word](cairo_t* cr, double w, double h) {
            TextStyle t;
            t.size = 18;
            t.fill = Color::hex(0xfff6b0);
            t.fillBottom = palette::gold;
            t.outlineWidth = 2;
            drawText(cr, word, w / 2, h / 2, t, w - 4);
          });
    s.add("ui_main_prop_" + std::to_string(p) + ".png", 84, 84,
          [p](cairo_t* cr, double w, double h) { propIcon(cr, p, w / 2, h / 2, w * 0.9); });
  }
  // The price sits on the upper part (at 45 points from the bottom-left).
  s.add("ui_main_prop_buttonBuy.png", 130, 64, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGreen, "");
    // h - 45 turns a height measured from the bottom into cairo's y from the top: 64 - 45 = 19.
    // The coin then spans y = 7 to 31, and the word at y = 50 stays below it.
    drawCoin(cr, 28, h - 45, 24);
    TextStyle t;
    t.size = 13;
    t.fillBottom = palette::cream;
    t.outline = palette::buttonGreen.darker(0.65);
    t.outlineWidth = 1.5;
    drawText(cr, "BUY", w / 2, h - 14, t);
  });

  // Name entry.
  s.add("ui_main_prop_desc.png", 500, 300, [](cairo_t* cr, double w, double h) {
    drawPanel(cr, w, h, Color::hex(0x3a2478), palette::panelBorder, 28);
    TextStyle t;
    t.size = 28;
    t.fill = Color::hex(0xfff6b0);
    t.fillBottom = palette::gold;
    t.outlineWidth = 3;
    drawText(cr, "Enter your name", w / 2, 50, t);
  });
  s.add("ui_main_login.png", 360, 64, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, w - 4, h - 4, 14);
    fillVertical(cr, 0, h, Color::hex(0xe8e4f0), palette::white);
    strokeKeep(cr, Color::hex(0x6a5aa0), 3);
  });

  // Best-score board: one bar per place.
  s.add("ui_main_rank_title.png", 360, 64, [](cairo_t* cr, double w, double h) {
    // Centres at 40 and 320 mirror each other, and with a width of 48 the trophies leave x = 64 to
    // 296 for the title.
    drawTrophyIcon(cr, 40, h / 2, 48);
    drawTrophyIcon(cr, w - 40, h / 2, 48);
    drawWordArt(cr, w, h, "TOP 10", Color::hex(0xfff6b0), Color::hex(0xffa010), h * 0.62);
  });
  s.add("ui_main_rank_bar.png", 600, 120, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // The inset of 8 above and below makes the visible bar 104 high in a frame of 120, so bars
    // stacked edge to edge still show a gap.
    roundedRectPath(cr, 4, 8, w - 8, h - 16, 28);
    fillVertical(cr, 0, h, Color::hex(0xfff0c8), Color::hex(0xf0c880));
    strokeKeep(cr, Color::hex(0x8a4a1a), 4);
    cairo_new_path(cr);
    drawShinyStar(cr, 70, h / 2, 80, palette::gold);
    TextStyle t;
    t.size = 18;
    // Giving both ends of the text gradient one colour makes it flat. With no outline or shadow,
    // the brown word matches the bar's border.
    t.fill = t.fillBottom = Color::hex(0x8a4a1a);
    t.outlineWidth = 0;
    t.shadow = false;
    // Measured from the bottom like the coin on the buy button: 120 - 80 puts the word at y = 40,
    // in the upper half of the bar.
    drawText(cr, "No.", 175, h - 80, t);
  });
  // The caption of the bar's level column, in the bar's own brown.
  s.add("ui_main_rank_lv.png", 28, 22, [](cairo_t* cr, double w, double h) {
    // These settings repeat those of the "No." text on the bar; change both together or the
    // captions will no longer match.
    TextStyle t;
    t.size = 18;
    t.fill = t.fillBottom = Color::hex(0x8a4a1a);
    t.outlineWidth = 0;
    t.shadow = false;
    drawText(cr, "LV", w / 2, h / 2, t);
  });
  return s;
}

}  // namespace respack
