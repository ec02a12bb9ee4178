// "effect.plist": everything the effects layer, the brush show and the magic
// wand opening put on screen: star sparks, flying items (coin, hammer, bomb,
// heart, beer, chicken), the eight hero attacks, explosions, praise words,
// the brush with its dust, the wand and the floating-score digits.

#include <cmath>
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

std::string num(int n) { return std::to_string(n); }

// A burst: a hot core and flames around it; t 0..1 is the moment in the
// explosion (it swells, then breaks up and fades).
void drawExplosion(cairo_t* cr, double w, double h, double t, const Color& hot, const Color& cool) {
  const double cx = w / 2, cy = h / 2, s = std::min(w, h) / 2;
  // The swell is a quarter sine that completes at t = 1/1.4, about 0.71; the min holds it there,
  // because past a quarter turn the sine would fall and shrink the burst. Frames at t = 0, 0.2,
  // 0.4, 0.6 and 0.8 get 0.35, 0.63, 0.85, 0.98 and 1.
  const double grow = 0.35 + 0.65 * std::sin(std::min(1.0, t * 1.4) * M_PI / 2);
  // Opaque up to t = 0.6, then 0.56 at 0.8 and 0.11 at 1: dividing by 0.45 instead of 0.4 keeps
  // the last frame faintly visible and alpha above zero.
  const double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.45;
  cairo_new_path(cr);
  starPath(cr, cx, cy, s * 0.98 * grow, s * 0.62 * grow, 11, t * 40);
  fillRadial(cr, cx, cy, s * grow, hot.lighter(0.6).withAlpha(fade), cool.withAlpha(0.75 * fade));
  cairo_new_path(cr);
  starPath(cr, cx, cy, s * 0.7 * grow, s * 0.42 * grow, 8, 20 - t * 30);
  fillRadial(cr, cx, cy, s * 0.7 * grow, Color{1, 1, 0.85, fade}, hot.withAlpha(0.8 * fade));
  // cairo_arc adds a line from the current point if there is one, so the path has to be empty
  // before the first piece of debris.
  cairo_new_path(cr);
  // Debris flying out.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + 0.3;
    // Debris moves out from 0.3 s to 0.92 s while its radius shrinks from 0.072 s to 0.036 s, so
    // its outer edge ends at 0.956 s, inside the box.
    const double d = s * (0.3 + 0.62 * t);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, s * 0.06 * (1.2 - t * 0.6), 0,
              2 * M_PI);
    setColor(cr, cool.darker(0.3).withAlpha(fade));
    cairo_fill(cr);
  }
  // With six frames, smoke shows in the last three (t = 0.6, 0.8, 1); its puffs grow with t but
  // share the burst's fade.
  if (t > 0.45) {
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5 + 1;
      cairo_arc(cr, cx + std::cos(a) * s * 0.45, cy + std::sin(a) * s * 0.45, s * 0.18 * t, 0,
                2 * M_PI);
      setColor(cr, Color{0.45, 0.42, 0.42, 0.55 * fade});
      cairo_fill(cr);
    }
  }
}

// Hero attacks: a spinning star in the hero's colour with its own number of
// points and the hero's tool mark in the middle.
void drawAttackStar(cairo_t* cr, double w, double h, int hero) {
  // Indexed by hero number 1..8, as kHeroes is, so entry 0 is padding; hero 3 gets 8 points.
  const int points[9] = {5, 5, 6, 8, 4, 7, 9, 5, 6};
  const Color c = kHeroes[hero].coat;
  const double cx = w / 2, cy = h / 2, s = std::min(w, h) / 2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
  // The halo runs out to zero alpha at the disc's own radius, which hides the disc's edge.
  fillRadial(cr, cx, cy, s, c.lighter(0.7).withAlpha(0.7), c.withAlpha(0));
  cairo_new_path(cr);
  starPath(cr, cx, cy, s * 0.9, s * 0.42, points[hero], -90);
  fillRadial(cr, cx - s * 0.2, cy - s * 0.2, s, c.lighter(0.65), c.darker(0.15));
  strokeKeep(cr, c.darker(0.6), 2);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * M_PI);
  setColor(cr, Color{1, 1, 1, 0.85});
  cairo_fill(cr);
  TextStyle t;
  t.size = s * 0.48;
  t.fill = c.darker(0.3);
  t.fillBottom = c.darker(0.5);
  t.outlineWidth = 0;
  t.shadow = false;
  drawText(cr, num(hero), cx, cy, t);
}

// Frames count from 1 to 6. The stroke's right end moves from 0.44 w to 0.89 w and its wave
// flattens, while the brush stays in place and only its angle swings, from about -41 in frame 1 to
// -59.5 in frame 4. The brush is drawn last so that it lies over the paint.
void drawBrushFrame(cairo_t* cr, double w, double h, int frame) {
  // The paint stroke grows under the brush while the brush wags.
  const Color cols[5] = {Color::hex(0x3a8ee6), Color::hex(0x3fbf3f), Color::hex(0xa45be0),
                         Color::hex(0xe84848), Color::hex(0xffd21f)};
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    const double y = h * 0.62 + i * 5;
    cairo_move_to(cr, w * 0.12, y);
    cairo_curve_to(cr, w * 0.3, y - 10 + frame * 2, w * 0.5, y + 8 - frame,
                   w * (0.35 + 0.09 * frame), y);
    strokeKeep(cr, cols[i].withAlpha(0.85), 5);
  }
  drawBrushIcon(cr, w * 0.55, h * 0.42, std::min(w, h) * 0.9, -50 + 10 * std::sin(frame * 1.1));
}

// Five overlapping puffs whose ring and radius grow together while they thin out: frames 1, 2, 3
// give grow 0.7, 0.95, 1.2 and alpha 0.6, 0.45, 0.3. At frame 3 they reach 0.43 w from the centre;
// a fourth frame would reach 0.52 w and be cut by the box. Kind picks the tint and also turns the
// ring, by that many radians.
void drawDust(cairo_t* cr, double w, double h, int kind, int frame) {
  const Color tints[4] = {palette::white, Color::hex(0xffd6f0), Color::hex(0xd6ecff),
                          Color::hex(0xfff2c0)};
  const double grow = 0.45 + 0.25 * frame;
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 + kind;
    cairo_new_path(cr);
    cairo_arc(cr, w / 2 + std::cos(a) * w * 0.18 * grow, h / 2 + std::sin(a) * h * 0.18 * grow,
              w * 0.18 * grow, 0, 2 * M_PI);
    setColor(cr, tints[kind].withAlpha(0.75 - 0.15 * frame));
    cairo_fill(cr);
  }
  sparkle(cr, w * 0.7, h * 0.3, 5 + frame, palette::white);
}

}  // namespace

// Pairs each frame name and pixel size with the painter that fills it. Painters capture loop
// values by copy, so one that runs after the loop or this function has ended still draws its own
// frame. Names must stay unique across all sheets, or the generator reports failure.
Sheet effectSheet() {
  Sheet s(PackSheets::kEffect.stem);
  for (int k = 1; k <= 5; ++k)
    s.add("effect_star" + num(k) + ".png", 40, 40,
          [k](cairo_t* cr, double w, double h) { drawStarSpark(cr, w, h, k); });

  // The coin's half turn in steps of 30 degrees: squeeze is 1, 0.87, 0.5, about 0, -0.5, -0.87, so
  // drawCoin is also handed negative widths. The next step, -1, would complete the half turn.
  for (int f = 1; f <= 6; ++f) {
    const double squeeze = std::cos((f - 1) * M_PI / 6);
    s.add("effect_coin_" + num(f) + ".png", 40, 40, [squeeze](cairo_t* cr, double w, double h) {
      drawCoin(cr, w / 2, h / 2, w - 2, squeeze);
    });
  }
  for (int f = 1; f <= 2; ++f)
    s.add("effect_hammer" + num(f) + ".png", 56, 56, [f](cairo_t* cr, double w, double h) {
      drawHammerIcon(cr, w / 2, h / 2 + 6, w * 0.9, f == 1 ? -35 : 25);
    });
  // The bomb's variant counts from 0, hence f - 1; the beer and chicken painters below take the
  // frame number itself.
  for (int f = 1; f <= 3; ++f)
    s.add("effect_bomb" + num(f) + ".png", 56, 60, [f](cairo_t* cr, double w, double h) {
      drawBombIcon(cr, w / 2 - 3, h / 2 + 2, w * 0.95, f - 1);
    });
  s.add("effect_heart1.png", 44, 40,
        [](cairo_t* cr, double w, double h) { drawHeartIcon(cr, w / 2, h / 2, w * 0.95); });
  for (int f = 1; f <= 3; ++f)
    s.add("effect_beer_" + num(f) + ".png", 60, 64,
          [f](cairo_t* cr, double w, double h) { drawBeerIcon(cr, w / 2, h / 2, h * 0.95, f); });
  // The game names these frames with a space after "effect_".
  for (int f = 1; f <= 3; ++f)
    s.add("effect_ chicken_" + num(f) + ".png", 64, 60, [f](cairo_t* cr, double w, double h) {
      drawChickenIcon(cr, w / 2, h / 2 + 6, w * 0.95, f);
    });
  for (int hero = 1; hero <= 8; ++hero)
    s.add("effect_attack_star" + num(hero) + ".png", 64, 64,
          [hero](cairo_t* cr, double w, double h) { drawAttackStar(cr, w, h, hero); });
  // The divisor is 5.0 because integer division would give t = 0 for every frame but the last.
  for (int f = 1; f <= 6; ++f)
    s.add("effect_attack_boom" + num(f) + ".png", 100, 100, [f](cairo_t* cr, double w, double h) {
      drawExplosion(cr, w, h, (f - 1) / 5.0, Color::hex(0xffe04a), Color::hex(0xff5a1a));
    });
  // These "effect_bomb_N" frames are the blast; "effect_bombN" without the second underscore is
  // the flying bomb.
  for (int f = 1; f <= 6; ++f)
    s.add("effect_bomb_" + num(f) + ".png", 170, 170, [f](cairo_t* cr, double w, double h) {
      drawExplosion(cr, w, h, (f - 1) / 5.0, Color::hex(0xfff08a), Color::hex(0xe8301a));
    });

  // Praise grows with the group: 2, 3, 4, 5, 6, 7, 8+ stars.
  const char* praise[7] = {"Good",   "Nice!",    "Great!",       "Cool!",
                           "Super!", "Amazing!", "Unbelievable!"};
  const uint32_t praiseTop[7] = {0xd0f4ff, 0xd8ffd0, 0xfff6b0, 0xffe0a0,
                                 0xffc8e8, 0xf0d0ff, 0xffffff};
  const uint32_t praiseBottom[7] = {0x3a9aff, 0x3fc040, 0xffb000, 0xff7a1a,
                                    0xff3a8a, 0xa040ff, 0xff3030};
  for (int i = 0; i < 7; ++i) {
    const std::string word = praise[i];
    const Color top = Color::hex(praiseTop[i]), bottom = Color::hex(praiseBottom[i]);
    s.add("effect_evaluate" + num(i + 1) + ".png", 320, 100,
          [word, top, bottom, i](cairo_t* cr, double w, double h) {
            // One sparkle per step of praise: none for the first word, six for the last. The
            // modulo scatters them without randomness, so the picture repeats exactly; k = 2 lands
            // at (126, 19) with size 10. The word is drawn afterwards and covers any it meets.
            for (int k = 0; k < i; ++k)
              sparkle(cr, 20 + (k * 53) % 280, 15 + (k * 37) % 70, 6 + k % 3 * 2, palette::white);
            drawWordArt(cr, w, h, word, top, bottom, h * 0.62, bottom.darker(0.65));
          });
  }
  s.add("effect_magicWand.png", 180, 70, [](cairo_t* cr, double w, double h) {
    drawWandIcon(cr, w / 2, h / 2, w * 0.95, 90);
    sparkle(cr, w * 0.86, h * 0.2, 8, palette::white);
    sparkle(cr, w * 0.95, h * 0.75, 6, Color::hex(0xfff2a0));
  });
  for (int f = 1; f <= 6; ++f)
    s.add("effect_brush_" + num(f) + ".png", 110, 110,
          [f](cairo_t* cr, double w, double h) { drawBrushFrame(cr, w, h, f); });
  for (int k = 1; k <= 3; ++k)
    for (int f = 1; f <= 3; ++f)
      s.add("effect_dust" + num(k) + "_" + num(f) + ".png", 56, 56,
            [k, f](cairo_t* cr, double w, double h) { drawDust(cr, w, h, k, f); });
  for (int d = 0; d <= 9; ++d)
    s.add("effectnum_" + num(d) + ".png", 26, 36, [d](cairo_t* cr, double w, double h) {
      drawGlyph(cr, w, h, num(d), Color::hex(0xfffbd0), Color::hex(0xffb000), Color::hex(0x8a2a00),
                2.5);
    });
  return s;
}

}  // namespace respack
