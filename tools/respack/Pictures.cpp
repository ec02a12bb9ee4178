#include "tools/respack/Pictures.h"

#include <cmath>
#include <string>

#include "Classes/frame/GamePanelLayout.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/HeroPainter.h"
#include "tools/respack/Icons.h"
#include "tools/respack/JpegWriter.h"
#include "tools/respack/Lcg.h"
#include "tools/respack/Painter.h"
#include "tools/respack/StarPainter.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

// Paints from back to front: sky gradient, glowing band, stars, twinkles, then hills over the
// lower edge.
void nightSky(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.03, 0.04, 0.16);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.12, 0.1, 0.36);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.16, 0.42);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A faint band of the milky way across the sky.
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.35);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, w * 0.9, h * 0.09);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // The tilted ellipse outlives the restore, as the path isn't part of the saved state, so the
  // glow is measured in plain picture coordinates. At w = 640 it fades to nothing 384 from its
  // centre.
  fillRadial(cr, w * 0.5, h * 0.35, w * 0.6, Color{0.6, 0.55, 0.9, 0.22}, Color{0.6, 0.55, 0.9, 0});
  cairo_new_path(cr);
  // Every star takes its numbers from this one sequence, so adding or removing a call to next()
  // changes all the stars drawn after it.
  Lcg rng(7);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.next() * w, y = rng.next() * h * 0.85;
    // Multiplying two random numbers favours small stars: radii run from 0.4 to 2.2 but average
    // about 0.85.
    const double r = 0.4 + rng.next() * rng.next() * 1.8;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, Color{1, 1, 0.92, 0.35 + 0.6 * rng.next()});
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i)
    sparkle(cr, rng.next() * w, rng.next() * h * 0.7, 3 + rng.next() * 4, Color{1, 1, 1, 0.8});
  // Rolling hills at the bottom.
  const Color hills[2] = {Color::hex(0x2a1a58), Color::hex(0x160e34)};
  // The second layer starts lower and is darker, so it reads as the nearer hill; at h = 960 the
  // bases are 825.6 and 873.6.
  for (int layer = 0; layer < 2; ++layer) {
    cairo_new_path(cr);
    const double base = h * (0.86 + 0.05 * layer);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    // Each curve runs from x to x + w / 8. The ninth ends at 1.125 w, beyond the right edge, so
    // the line back down to (w, h) stays out of sight.
    for (int i = 0; i <= 8; ++i) {
      const double x = w * i / 8.0;
      cairo_curve_to(cr, x - w / 24, base - 30 - 20 * ((i + layer) % 3), x + w / 24,
                     base - 30 - 20 * ((i + layer) % 2), x + w / 8, base - 10 * layer);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, hills[layer]);
    cairo_fill(cr);
  }
}

bool writePng(const std::string& dir, const std::string& name, const Canvas& c) {
  return writeFileAtomic(dir + "/" + name, c.pngBytes());
}

// Ten frames of 128 x 128 side by side, each with a ring of ten dots around a turning star.
bool loadingStrip(const std::string& dir) {
  Canvas c(1280, 128);
  cairo_t* cr = c.cr();
  for (int f = 0; f < 10; ++f) {
    const double cx = f * 128 + 64, cy = 64;
    for (int i = 0; i < 10; ++i) {
      // Dots stand 36 degrees apart, with dot 0 at the top.
      const double a = (i * 36 - 90) * M_PI / 180;
      // The bright dot runs round the ring, one step per frame.
      const int age = (f - i + 10) % 10;
      // Age counts the frames since a dot was the bright one; the + 10 above keeps it from going
      // negative. In frame 2, dot 2 has age 0 and alpha 1, dot 1 has 0.75, dot 0 has 0.6, and dot
      // 3, with age 9, rests at the floor of 0.15.
      const double alpha = age == 0 ? 1.0 : std::max(0.15, 0.9 - age * 0.15);
      drawStarIcon(cr, cx + std::cos(a) * 42, cy + std::sin(a) * 42, age == 0 ? 24 : 16,
                   kStarKinds[1 + i % 5].base.withAlpha(alpha));
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // 7.2 degrees a frame makes 72 over the ten frames, a fifth of a turn, which brings a regular
    // five-pointed star back onto itself when the strip repeats.
    cairo_rotate(cr, f * M_PI / 25);
    drawShinyStar(cr, 0, 0, 38, palette::gold);
    cairo_restore(cr);
  }
  return writePng(dir, "ui_loading.png", c);
}

bool logo(const std::string& dir) {
  Canvas c(480, 260);
  cairo_t* cr = c.cr();
  for (int k = 1; k <= 5; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 60 + (k - 1) * 90, 44 + (k % 2) * 14);
    cairo_rotate(cr, (k - 3) * 0.15);
    // Moves back by half of the 57 x 55 star, so that it tilts about its middle and not its
    // corner.
    cairo_translate(cr, -28.5, -27.5);
    drawBoardStar(cr, 57, 55, k, false);
    cairo_restore(cr);
  }
  TextStyle t;
  t.size = 70;
  t.fill = Color::hex(0xfff6b0);
  t.fillBottom = Color::hex(0xff9a10);
  t.outline = Color::hex(0x3a1060);
  t.outlineWidth = 6;
  drawText(cr, "TILE", 240, 130, t);
  t.fill = Color::hex(0xd8f0ff);
  t.fillBottom = Color::hex(0x3a8ee6);
  // The limit of 460 shrinks the word if needed, leaving 10 at each side of the picture.
  drawText(cr, "WARDEN", 240, 200, t, 460);
  TextStyle sub;
  sub.size = 18;
  sub.outlineWidth = 2;
  sub.outline = Color::hex(0x3a1060);
  drawText(cr, "a starry puzzle battle", 240, 246, sub);
  return writePng(dir, "Logo.png", c);
}

// The message box's picture: parchment, since its words are dark brown.
bool alertPanel(const std::string& dir) {
  Canvas c(480, 260);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  roundedRectPath(cr, 4, 4, 472, 252, 26);
  fillVertical(cr, 0, 260, Color::hex(0xfff4d8), Color::hex(0xf0d8a0));
  strokeKeep(cr, Color::hex(0x8a4a1a), 5);
  // strokeKeep keeps the outer frame's path; without clearing it, the thin inner stroke would go
  // over that frame too.
  cairo_new_path(cr);
  roundedRectPath(cr, 14, 14, 452, 232, 18);
  strokeKeep(cr, Color::hex(0xd8a860), 2);
  cairo_new_path(cr);
  for (double x : {30.0, 450.0})
    for (double y : {30.0, 230.0}) drawStarIcon(cr, x, y, 18, palette::gold);
  return writePng(dir, "ui_alert.png", c);
}

// The help pages' panel: its size and the inside its frame leaves are the
// game's too (GamePanelLayout).
bool gameAlertPanel(const std::string& dir) {
  constexpr int w = GamePanelLayout::kWidth, h = GamePanelLayout::kHeight;
  Canvas c(w, h);
  drawPanel(c.cr(), w, h, Color::hex(0x3a2470), palette::panelBorder, 30);
  return writePng(dir, GamePanelLayout::kPicture, c);
}

bool teachPanel(const std::string& dir) {
  // Low, so that in the first step it leaves the top rows of the board's lit
  // band in sight: two lines of the tutorial's text and a short tail.
  Canvas c(520, 92);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  roundedRectPath(cr, 4, 4, 512, 80, 22);
  fillVertical(cr, 0, 84, Color::hex(0x2a5ab0, 0.94), Color::hex(0x14306a, 0.94));
  strokeKeep(cr, palette::panelBorder, 4);
  cairo_new_path(cr);
  // A little tail pointing down at the board.
  cairo_move_to(cr, 244, 83);
  // The tail starts at y = 83, just inside the panel's bottom edge at 84, so no gap shows. Its tip
  // at 90 plus half the stroke's width still fits the 92 high canvas.
  cairo_line_to(cr, 260, 90);
  cairo_line_to(cr, 276, 83);
  cairo_close_path(cr);
  setColor(cr, Color::hex(0x14306a, 0.94));
  cairo_fill_preserve(cr);
  strokeKeep(cr, palette::panelBorder, 3);
  cairo_new_path(cr);
  drawStarIcon(cr, 22, 22, 18, palette::gold);
  return writePng(dir, "ui_teach_alert.png", c);
}

// The help pages' picture (the main menu's and the pause menu's), narrower than
// the inside of their panel ("ui_game_alert.png", GamePanelLayout: 560 points,
// its frame 34 on each side), with a few points to spare on either hand.
// The text is laid out once to find its height, and the picture is made that
// tall with a margin below, so that no line is cut off at the bottom.
constexpr double kHelpWidth = 480;
constexpr double kHelpBottomMargin = 24;

// Draws the page on cr, w wide; returns where the last line ends.
double drawHelpPage(cairo_t* cr, double w) {
  // The five stars spread evenly across the page.
  auto starX = [w](int k) { return w * (0.1 + 0.2 * (k - 1)); };
  TextStyle title;
  title.size = 40;
  title.fill = Color::hex(0xfff6b0);
  title.fillBottom = Color::hex(0xffb020);
  title.outlineWidth = 4;
  drawText(cr, "How to play", w / 2, 44, title);
  TextStyle head;
  head.size = 24;
  head.fill = Color::hex(0xfff0a0);
  head.fillBottom = palette::gold;
  head.outlineWidth = 2.5;
  TextStyle body;
  body.size = 19;
  body.outlineWidth = 1.1;
  body.outline = Color::hex(0x1a0a30);
  body.shadow = false;
  double y = 90;
  auto section = [&](const std::string& heading, const std::string& text) {
    drawTextLeft(cr, heading, 24, y + 12, head);
    y += 34;
    y += drawTextBlock(cr, text, 28, y, w - 56, body) + 14;
  };
  section("Clear the stars",
          "Tap a group of two or more touching stars of the same colour: it lights up and shows "
          "the points it is "
          "worth. Tap it again to clear it. Stars above fall down and empty columns close up to "
          "the left.");
  // The five kinds, each with its own mark.
  for (int k = 1; k <= 5; ++k) {
    cairo_save(cr);
    cairo_translate(cr, starX(k) - 28.5, y);
    drawBoardStar(cr, 57, 55, k, false);
    cairo_restore(cr);
    TextStyle small = body;
    small.size = 15;
    drawText(cr, kStarKinds[k].colourName, starX(k), y + 70, small);
  }
  y += 96;
  section("Big groups score big",
          "A group of n stars scores 5 x n x n points: 2 stars give 20, 10 stars give 500. Plan "
          "ahead and let "
          "colours meet before you clear them.");
  section("Clear the board",
          "The board ends when no group of two is left. With ten stars or fewer left you win a "
          "bonus of up to "
          "2000 points; an empty board pays the full 2000.");
  section("Reach the goal",
          "Every level has a score goal. The score carries on from level to level; reach the goal "
          "by the end of "
          "the board to play the next level.");
  section("Fight the monsters",
          "Every group you clear sends your hero's attack at the enemy: bigger groups hit much "
          "harder. The enemy "
          "strikes back on a timer, so keep clearing. Coins, hearts and hammers on stars fly off "
          "when you clear "
          "them.");
  const double iconY = y + 20;
  drawMagicStarIcon(cr, w * 0.2, iconY, 56);
  drawBombIcon(cr, w * 0.5, iconY, 56);
  drawBrushIcon(cr, w * 0.8, iconY, 56);
  y += 60;
  section("Props",
          "Magic Star: turn one star into the colour you choose. Bomb: blow up a star and the "
          "eight around it. "
          "Brush: repaint the whole board. Buy props and bonuses with coins before a game.");
  section("Heroes",
          "Win coins in every game and spend them on new heroes and upgrades. Each hero has a "
          "skill of its own.");
  return y;
}

bool helpPage(const std::string& dir) {
  double height = 0;
  {
    // The first pass only measures. Positions depend on the width alone, not the canvas height, so
    // the second pass repeats the same layout; the inner braces release this tall canvas first.
    Canvas scratch(static_cast<int>(kHelpWidth), 4000);
    height = drawHelpPage(scratch.cr(), kHelpWidth) + kHelpBottomMargin;
  }
  // Rounds up, because a plain cast would cut off a fraction of the last pixel row.
  Canvas c(static_cast<int>(kHelpWidth), static_cast<int>(std::ceil(height)));
  drawHelpPage(c.cr(), kHelpWidth);
  return writePng(dir, "ui_game_help.png", c);
}

// The seven days of the login series; the game places its coins, numbers and
// marks on these slot points (measured from the board's bottom-left corner).
bool seriesBoard(const std::string& dir) {
  const double w = 587, h = 300;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = c.cr();
  const double slots[7][2] = {{98.5, 229.5}, {228.5, 229.5}, {358.5, 229.5}, {488.5, 229.5},
                              {133, 68},     {292, 68},      {451, 68}};
  for (int d = 0; d < 7; ++d) {
    // Slots are measured upwards but cairo draws downwards, so 229.5 becomes 70.5 and 68 becomes
    // 232.
    const double sx = slots[d][0], sy = h - slots[d][1];
    const bool last = d == 6;
    // Slots in the top row are 130 apart, so boxes 118 wide leave 12 between them; the last day
    // has room for a wider one.
    const double bw = last ? 140 : 118, bh = 118;
    cairo_new_path(cr);
    roundedRectPath(cr, sx - bw / 2, sy - bh / 2 - 4, bw, bh, 14);
    const Color base = last ? Color::hex(0xb04ad8) : Color::hex(0x3a5ab8);
    fillVertical(cr, sy - bh / 2, sy + bh / 2, base.lighter(0.25), base.darker(0.3));
    strokeKeep(cr, palette::panelBorder, 3);
    cairo_new_path(cr);
    TextStyle t;
    t.size = 16;
    t.outlineWidth = 2;
    drawText(cr, "DAY " + std::to_string(d + 1), sx, sy - bh / 2 + 10, t);
  }
  return writePng(dir, "ui_series_bg2.png", c);
}

bool seriesButton(const std::string& dir) {
  Canvas c(200, 76);
  drawButton(c.cr(), 200, 76, palette::buttonOrange, "GET");
  return writePng(dir, "ui_series_button_get.png", c);
}

bool background(const std::string& dir) {
  // JPEG has no transparency, so the canvas is made without an alpha channel.
  Canvas c(640, 960, CAIRO_FORMAT_RGB24);
  nightSky(c.cr(), 640, 960);
  const std::string jpg = jpegBytes(c.surface(), 88);
  // When encoding gives no bytes, nothing is written, so an empty file never replaces an existing
  // picture.
  return !jpg.empty() && writeFileAtomic(dir + "/game_bg.jpg", jpg);
}

}  // namespace

bool writePictures(const std::string& dir) {
  bool ok = background(dir);
  // The call stands before && ok on purpose: with the order swapped, one failure would skip all
  // the later pictures. This way each is tried, and the result is true only if all succeed.
  ok = loadingStrip(dir) && ok;
  ok = logo(dir) && ok;
  ok = alertPanel(dir) && ok;
  ok = gameAlertPanel(dir) && ok;
  ok = teachPanel(dir) && ok;
  ok = helpPage(dir) && ok;
  ok = seriesBoard(dir) && ok;
  ok = seriesButton(dir) && ok;
  return ok;
}

}  // namespace respack
