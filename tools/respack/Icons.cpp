/*
 * Draws small pictures with cairo, each from a centre point and a size, with nearly all offsets
 * written as fractions of that size so that one routine serves any resolution. Shapes are layered
 * from back to front, and later parts often hide the rough ends of earlier ones. Outline widths
 * usually have a lower limit, which keeps lines visible on tiny icons. Some routines also take a
 * phase number or a degree of opening, so a caller can make animation frames by repeating the call
 * with other values. Paths are cleared between shapes because strokes and gradient fills made
 * through the helpers keep them.
 */
#include "tools/respack/Icons.h"

#include <cmath>

#include "tools/respack/Painter.h"

namespace respack {

static const Color kInk = palette::ink;

// squeeze is the visible width of a turning coin: 1 is face on, values near 0 are edge on, and the
// sign does not change the width. With s = 42 the radius is 20, so a squeeze of 0.5 gives a half
// width of 10.
void drawCoin(cairo_t* cr, double cx, double cy, double s, double squeeze) {
  const double r = s / 2 - 1;
  // The floor of 12 percent keeps an edge-on coin visible as a thin sliver instead of letting it
  // vanish at squeeze 0.
  const double rx = std::max(r * std::fabs(squeeze), r * 0.12);
  cairo_new_path(cr);
  // A dark copy, moved right by 6 percent of the radius, peeks out from behind the face as the
  // coin's thickness. From 0.95 upwards it stays centred and the face covers it.
  ellipsePath(cr, cx + (squeeze < 0.95 ? r * 0.06 : 0), cy, rx, r);
  setColor(cr, Color::hex(0xb07808));
  cairo_fill(cr);
  ellipsePath(cr, cx, cy, rx, r);
  fillRadial(cr, cx - rx * 0.3, cy - r * 0.3, r * 1.3, Color::hex(0xfff2a0), Color::hex(0xf0a800));
  strokeKeep(cr, Color::hex(0x8a5a00), std::max(1.0, s * 0.05));
  cairo_new_path(cr);
  // Ring and star are left out when the coin is nearly edge on. The condition also keeps the scale
  // below away from 0, which cairo rejects as a matrix that can't be inverted.
  if (std::fabs(squeeze) > 0.45) {
    ellipsePath(cr, cx, cy, rx * 0.68, r * 0.68);
    strokeKeep(cr, Color::hex(0xc88a00), std::max(1.0, s * 0.04));
    cairo_new_path(cr);
    starPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    cairo_save(cr);
    // Moving the centre to the origin, scaling and moving back narrows the star around its own
    // middle. Scaling alone would also drag it sideways towards x = 0.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::fabs(squeeze), 1);
    cairo_translate(cr, -cx, -cy);
    cairo_new_path(cr);
    starPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    setColor(cr, Color::hex(0xfff6c0));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Shading and outline are derived from c, so one colour recolours the whole heart; only the white
// highlight is fixed. The outline's lower limit of 1.2 takes effect below a size of 24, where s *
// 0.05 would be thinner.
void drawHeartIcon(cairo_t* cr, double cx, double cy, double s, const Color& c) {
  cairo_new_path(cr);
  heartPath(cr, cx, cy, s * 0.95);
  fillRadial(cr, cx - s * 0.18, cy - s * 0.2, s * 0.8, c.lighter(0.5), c.darker(0.15));
  strokeKeep(cr, c.darker(0.6), std::max(1.2, s * 0.05));
  cairo_new_path(cr);
  ellipsePath(cr, cx - s * 0.2, cy - s * 0.18, s * 0.1, s * 0.07);
  setColor(cr, Color{1, 1, 1, 0.7});
  cairo_fill(cr);
}

void drawBombIcon(cairo_t* cr, double cx, double cy, double s, int spark) {
  const double r = s * 0.36;
  // The body sits 8 percent below the centre to make room for the fuse above it.
  const double by = cy + s * 0.08;
  cairo_new_path(cr);
  cairo_arc(cr, cx, by, r, 0, 2 * M_PI);
  fillRadial(cr, cx - r * 0.4, by - r * 0.4, r * 1.5, Color::hex(0x6a6a80), Color::hex(0x111118));
  strokeKeep(cr, Color::hex(0x000000), std::max(1.0, s * 0.03));
  cairo_new_path(cr);
  roundedRectPath(cr, cx + r * 0.25, by - r * 1.15, r * 0.5, r * 0.35, 2);
  setColor(cr, Color::hex(0x444450));
  cairo_fill(cr);
  cairo_move_to(cr, cx + r * 0.5, by - r * 1.1);
  cairo_curve_to(cr, cx + r * 0.6, by - r * 1.6, cx + r * 1.1, by - r * 1.3, cx + r * 1.1,
                 by - r * 1.7);
  setColor(cr, Color::hex(0xa07840));
  cairo_set_line_width(cr, std::max(1.5, s * 0.05));
  cairo_stroke(cr);
  const double fx = cx + r * 1.1, fy = by - r * 1.75;
  // The flame flickers in three steps: 0.12, 0.15 and 0.18 of s for spark 0, 1 and 2, after which
  // it repeats. The larger orange-yellow sparkle goes first so that the smaller, redder one
  // remains visible as its core.
  const double fr = s * (0.12 + 0.03 * (spark % 3));
  sparkle(cr, fx, fy, fr * 1.3, Color::hex(0xffe14a));
  sparkle(cr, fx, fy, fr * 0.7, Color::hex(0xff7a1a));
  ellipsePath(cr, cx - r * 0.4, by - r * 0.4, r * 0.22, r * 0.14);
  setColor(cr, Color{1, 1, 1, 0.55});
  cairo_fill(cr);
}

// Drawn around the origin and turned as a whole, with positive angles clockwise. The handle starts
// at -0.1 s and the head ends at -0.08 s, so the head, painted second, hides the joint.
void drawHammerIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * M_PI / 180);
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.06, -s * 0.1, s * 0.12, s * 0.56, s * 0.04);
  fillVertical(cr, -s * 0.1, s * 0.46, Color::hex(0xc58a4a), Color::hex(0x7a4a1e));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.3, -s * 0.38, s * 0.6, s * 0.3, s * 0.06);
  fillVertical(cr, -s * 0.38, -s * 0.08, Color::hex(0xe8eef4), Color::hex(0x7d8a96));
  strokeKeep(cr, Color::hex(0x2a3038), std::max(1.0, s * 0.035));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void drawBrushIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * M_PI / 180);
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.07, -s * 0.05, s * 0.14, s * 0.52, s * 0.06);
  fillVertical(cr, 0, s * 0.5, Color::hex(0xff77aa), Color::hex(0xc0306a));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.12, -s * 0.16, s * 0.24, s * 0.13, s * 0.03);
  fillVertical(cr, -s * 0.16, -s * 0.03, Color::hex(0xf0f0f0), Color::hex(0x9aa0a8));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
  cairo_new_path(cr);
  // Rainbow bristles: the brush paints every colour.
  const Color cols[5] = {Color::hex(0x3a8ee6), Color::hex(0x3fbf3f), Color::hex(0xa45be0),
                         Color::hex(0xe84848), Color::hex(0xffd21f)};
  for (int i = 0; i < 5; ++i) {
    // Five strips, each 0.048 s wide at the base, together span the 0.24 s of the metal band.
    // Their tips converge to between -0.02 s and 0.02 s, which makes the point of the brush. At s
    // = 100 the first strip starts at -12 and ends at -2.
    cairo_new_path(cr);
    const double x0 = -s * 0.12 + i * s * 0.048;
    cairo_move_to(cr, x0, -s * 0.16);
    cairo_curve_to(cr, x0, -s * 0.3, x0 + s * 0.02, -s * 0.38, s * 0.0 + (i - 2) * s * 0.01,
                   -s * 0.46);
    cairo_line_to(cr, x0 + s * 0.048, -s * 0.16);
    cairo_close_path(cr);
    setColor(cr, cols[i]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The pivot is the given centre and positive angles lean the star to the right. The star is
// painted after the stick, whose upper end at -0.15 s disappears beneath it.
void drawWandIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * M_PI / 180);
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.04, -s * 0.15, s * 0.08, s * 0.62, s * 0.03);
  fillVertical(cr, 0, s * 0.5, Color::hex(0x5a3a9a), Color::hex(0x2a1850));
  strokeKeep(cr, palette::black, std::max(1.0, s * 0.02));
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.045, s * 0.38, s * 0.09, s * 0.08, 1);
  setColor(cr, palette::gold);
  cairo_fill(cr);
  cairo_new_path(cr);
  starPath(cr, 0, -s * 0.28, s * 0.2, s * 0.085, 5);
  fillRadial(cr, 0, -s * 0.3, s * 0.22, Color::hex(0xfffbe0), Color::hex(0xffc21f));
  strokeKeep(cr, Color::hex(0xa86a00), std::max(1.0, s * 0.025));
  cairo_new_path(cr);
  cairo_restore(cr);
}

// A slightly reduced wand leaning right, with three sparkles at fixed spots around it. These are
// placed after drawWandIcon has restored the matrix, so they do not turn with the wand.
void drawMagicStarIcon(cairo_t* cr, double cx, double cy, double s) {
  drawWandIcon(cr, cx - s * 0.05, cy + s * 0.05, s * 0.95, 35);
  sparkle(cr, cx - s * 0.3, cy - s * 0.3, s * 0.1, palette::white);
  sparkle(cr, cx + s * 0.32, cy - s * 0.1, s * 0.08, Color::hex(0xfff2a0));
  sparkle(cr, cx - s * 0.32, cy + s * 0.2, s * 0.07, Color::hex(0xc0e8ff));
}

void drawBeerIcon(cairo_t* cr, double cx, double cy, double s, int foam) {
  const double w = s * 0.5, h = s * 0.62;
  // The mug is moved 0.06 s to the left because the handle sticks out on the right; this keeps the
  // whole picture roughly centred.
  const double x = cx - w / 2 - s * 0.06, y = cy - h / 2 + s * 0.08;
  cairo_new_path(cr);
  // Only the right half of a circle is drawn, and the mug painted next covers its two ends so that
  // the handle looks attached.
  cairo_arc(cr, x + w + s * 0.02, y + h * 0.45, s * 0.13, -M_PI / 2, M_PI / 2);
  strokeKeep(cr, Color::hex(0xd8a040), s * 0.06);
  cairo_new_path(cr);
  roundedRectPath(cr, x, y, w, h, s * 0.06);
  fillVertical(cr, y, y + h, Color::hex(0xffd24a), Color::hex(0xe08a10));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.035));
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    // The remainder scatters the bubbles between 0.25 and 0.70 of the width without random
    // numbers, so a frame always looks the same. Bubble 1 is at 0.60 for foam 0 and jumps to 0.25
    // for foam 1, since (37 + 13) % 10 is 0. The heights do not change.
    const double bx = x + w * (0.25 + 0.5 * ((i * 37 + foam * 13) % 10) / 10.0);
    cairo_arc(cr, bx, y + h * (0.35 + 0.15 * i), s * 0.025, 0, 2 * M_PI);
    setColor(cr, Color{1, 1, 1, 0.6});
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    // Neighbouring blobs differ in height by 0.02 s, and raising foam by one swaps the high and
    // the low ones, so the froth bobs between two states.
    cairo_arc(cr, x + w * (0.12 + 0.26 * i), y - s * (0.02 + 0.02 * ((i + foam) % 2)), s * 0.1, 0,
              2 * M_PI);
    setColor(cr, Color::hex(0xfffaf0));
    cairo_fill_preserve(cr);
    strokeKeep(cr, Color::hex(0xc8b8a0), 1);
    cairo_new_path(cr);
  }
}

void drawChickenIcon(cairo_t* cr, double cx, double cy, double s, int steam) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Half a radian counterclockwise lifts the bone, which is laid out along the positive x axis, to
  // the upper right.
  cairo_rotate(cr, -0.5);
  cairo_new_path(cr);
  ellipsePath(cr, -s * 0.08, 0, s * 0.3, s * 0.22);
  fillRadial(cr, -s * 0.16, -s * 0.08, s * 0.4, Color::hex(0xf0a850), Color::hex(0xa8561a));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.035));
  cairo_new_path(cr);
  roundedRectPath(cr, s * 0.16, -s * 0.045, s * 0.22, s * 0.09, s * 0.04);
  setColor(cr, Color::hex(0xfff4e0));
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, 1);
  cairo_new_path(cr);
  cairo_arc(cr, s * 0.4, -s * 0.06, s * 0.06, 0, 2 * M_PI);
  cairo_arc(cr, s * 0.4, s * 0.06, s * 0.06, 0, 2 * M_PI);
  setColor(cr, Color::hex(0xfff4e0));
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, 1);
  cairo_new_path(cr);
  cairo_restore(cr);
  // The steam comes after the restore, so it rises straight up and is not tilted with the meat.
  // Each wisp's lift cycles through 0, 0.03 s and 0.06 s; steam 1 gives 0.03, 0.06 and 0 from left
  // to right, so the wisps take turns being highest.
  for (int i = 0; i < 3; ++i) {
    const double x = cx - s * 0.2 + i * s * 0.14;
    const double off = ((i + steam) % 3) * s * 0.03;
    cairo_move_to(cr, x, cy - s * 0.26 - off);
    cairo_curve_to(cr, x - s * 0.05, cy - s * 0.32 - off, x + s * 0.05, cy - s * 0.36 - off, x,
                   cy - s * 0.44 - off);
    setColor(cr, Color{1, 1, 1, 0.75});
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_stroke(cr);
  }
}

void drawGearIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  starPath(cr, cx, cy, s * 0.42, s * 0.33, 8, -90);
  setColor(cr, Color::hex(0xf4f4f4));
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, std::max(1.0, s * 0.05));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * M_PI);
  setColor(cr, Color::hex(0x5a6470));
  cairo_fill(cr);
}

// The sign is text, so only its size and outline are tied to s; colour and shadow stay at the
// TextStyle defaults.
void drawQuestionIcon(cairo_t* cr, double cx, double cy, double s) {
  TextStyle t;
  t.size = s * 0.8;
  t.outlineWidth = s * 0.06;
  drawText(cr, "?", cx, cy, t);
}

void drawSpeakerIcon(cairo_t* cr, double cx, double cy, double s, bool off) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.35, cy - s * 0.12);
  cairo_line_to(cr, cx - s * 0.18, cy - s * 0.12);
  cairo_line_to(cr, cx + s * 0.05, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.05, cy + s * 0.32);
  cairo_line_to(cr, cx - s * 0.18, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.35, cy + s * 0.12);
  cairo_close_path(cr);
  setColor(cr, palette::white);
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, std::max(1.0, s * 0.04));
  cairo_new_path(cr);
  if (!off) {
    for (int i = 1; i <= 2; ++i) {
      // The waves are arcs of 0.8 radians above and below the horizontal with radii of 0.16 s and
      // 0.30 s, centred on the mouth of the cone. Clearing the path after each one keeps cairo
      // from linking the two.
      cairo_arc(cr, cx + s * 0.05, cy, s * 0.14 * i + s * 0.02, -0.8, 0.8);
      strokeKeep(cr, palette::white, std::max(1.5, s * 0.06));
      cairo_new_path(cr);
    }
  } else {
    // The cross stands where the waves would be, so the silent state differs by more than their
    // absence.
    drawCrossIcon(cr, cx + s * 0.25, cy, s * 0.32);
  }
}

void drawNoteIcon(cairo_t* cr, double cx, double cy, double s, bool off) {
  cairo_new_path(cr);
  ellipsePath(cr, cx - s * 0.2, cy + s * 0.22, s * 0.12, s * 0.09);
  ellipsePath(cr, cx + s * 0.18, cy + s * 0.16, s * 0.12, s * 0.09);
  setColor(cr, palette::white);
  cairo_fill(cr);
  // One line draws both stems and the beam. The stems stand 0.11 s to the right of their heads'
  // centres, just inside the 0.12 s radius, so they meet the heads without a gap.
  cairo_move_to(cr, cx - s * 0.09, cy + s * 0.22);
  cairo_line_to(cr, cx - s * 0.09, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.29, cy - s * 0.38);
  cairo_line_to(cr, cx + s * 0.29, cy + s * 0.16);
  strokeKeep(cr, palette::white, std::max(1.5, s * 0.07));
  cairo_new_path(cr);
  if (off) drawCrossIcon(cr, cx + s * 0.22, cy - s * 0.2, s * 0.32);
}

// The cup, stem and foot are one closed outline, traced down the right side and back up the left
// with mirrored offsets. A change to a point on one side needs the same change on the other.
void drawTrophyIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.28, cy - s * 0.34);
  cairo_line_to(cr, cx + s * 0.28, cy - s * 0.34);
  cairo_curve_to(cr, cx + s * 0.28, cy + s * 0.05, cx + s * 0.1, cy + s * 0.1, cx + s * 0.05,
                 cy + s * 0.12);
  cairo_line_to(cr, cx + s * 0.05, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.2, cy + s * 0.34);
  cairo_line_to(cr, cx - s * 0.2, cy + s * 0.34);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.24);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.12);
  cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.28, cy + s * 0.05, cx - s * 0.28,
                 cy - s * 0.34);
  cairo_close_path(cr);
  fillVertical(cr, cy - s * 0.34, cy + s * 0.34, Color::hex(0xfff0a0), Color::hex(0xe09a00));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.04));
  cairo_new_path(cr);
  for (int side = -1; side <= 1; side += 2) {
    // The handles are full rings centred at 0.3 s, just beyond the rim's corners at 0.28 s, and
    // painted over the cup, so their inner halves lie on its sides.
    cairo_arc(cr, cx + side * s * 0.3, cy - s * 0.18, s * 0.1, 0, 2 * M_PI);
    strokeKeep(cr, Color::hex(0xe0a000), std::max(1.5, s * 0.05));
    cairo_new_path(cr);
  }
}

// The middle entry of pts is the shared node, which is why one continuous line through the three
// points makes both links. The dots follow the line and cover its ends and its corner.
void drawShareIcon(cairo_t* cr, double cx, double cy, double s) {
  const double pts[3][2] = {
      {cx + s * 0.22, cy - s * 0.25}, {cx - s * 0.22, cy}, {cx + s * 0.22, cy + s * 0.25}};
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  strokeKeep(cr, palette::white, std::max(1.5, s * 0.06));
  cairo_new_path(cr);
  for (auto& p : pts) {
    cairo_arc(cr, p[0], p[1], s * 0.11, 0, 2 * M_PI);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
    cairo_new_path(cr);
  }
}

void drawPauseIcon(cairo_t* cr, double cx, double cy, double s) {
  for (int i = -1; i <= 1; i += 2) {
    cairo_new_path(cr);
    // Each bar is 0.16 s wide and centred 0.13 s from the middle, which leaves a gap of 0.10 s
    // between them.
    roundedRectPath(cr, cx + i * s * 0.13 - s * 0.08, cy - s * 0.25, s * 0.16, s * 0.5, s * 0.04);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
    cairo_new_path(cr);
  }
}

void drawCrossIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
  cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
  cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
  // The same two diagonals are stroked twice; the ink beneath the red shows as an edge of 0.055 s
  // on either side. Both widths are pure fractions of s, so the proportions hold at small sizes
  // too.
  strokeKeep(cr, kInk, s * 0.26);
  strokeKeep(cr, Color::hex(0xff4a4a), s * 0.15);
  cairo_new_path(cr);
}

// Works like the cross: an ink stroke under a narrower one in c, leaving an edge of 0.045 s. The
// caller's colour affects the inner stroke alone.
void drawCheckIcon(cairo_t* cr, double cx, double cy, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.32, cy);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.25);
  cairo_line_to(cr, cx + s * 0.35, cy - s * 0.28);
  strokeKeep(cr, kInk, s * 0.22);
  strokeKeep(cr, c, s * 0.13);
  cairo_new_path(cr);
}

void drawLockIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // The shackle's ends stop at cy - 0.08 s, a little below the top of the body at cy - 0.1 s, so
  // the body drawn next hides them.
  cairo_arc(cr, cx, cy - s * 0.08, s * 0.2, M_PI, 2 * M_PI);
  strokeKeep(cr, Color::hex(0xb8c0c8), s * 0.08);
  cairo_new_path(cr);
  roundedRectPath(cr, cx - s * 0.3, cy - s * 0.1, s * 0.6, s * 0.45, s * 0.06);
  fillVertical(cr, cy - s * 0.1, cy + s * 0.35, Color::hex(0xffe070), Color::hex(0xd09000));
  strokeKeep(cr, kInk, std::max(1.0, s * 0.04));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + s * 0.08, s * 0.06, 0, 2 * M_PI);
  setColor(cr, kInk);
  cairo_fill(cr);
}

void drawDiamondIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.1);
  cairo_line_to(cr, cx - s * 0.2, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.2, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.4, cy - s * 0.1);
  cairo_line_to(cr, cx, cy + s * 0.38);
  cairo_close_path(cr);
  fillVertical(cr, cy - s * 0.32, cy + s * 0.38, Color::hex(0xc8f4ff), Color::hex(0x2a9ae0));
  strokeKeep(cr, Color::hex(0x10407a), std::max(1.0, s * 0.04));
  cairo_new_path(cr);
  // The facets are one path in two parts: the line across the widest point, then a V from that
  // line down to the tip. They are translucent so that the gradient shows through.
  cairo_move_to(cr, cx - s * 0.4, cy - s * 0.1);
  cairo_line_to(cr, cx + s * 0.4, cy - s * 0.1);
  cairo_move_to(cr, cx - s * 0.12, cy - s * 0.1);
  cairo_line_to(cr, cx, cy + s * 0.38);
  cairo_line_to(cr, cx + s * 0.12, cy - s * 0.1);
  strokeKeep(cr, Color{1, 1, 1, 0.6}, std::max(1.0, s * 0.025));
  cairo_new_path(cr);
}

void drawFingerIcon(cairo_t* cr, double cx, double cy, double s) {
  // A hand pointing up and to the left: the tip is near the top-left corner,
  // where the sprite's anchor sits when it points at a star.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Turning by -0.6 radians, about 34 degrees to the left, carries the fingertip from (0, -0.5 s)
  // to roughly (-0.28 s, -0.41 s) from the centre. At s = 100 that is 28 left and 41 up; a change
  // of angle or finger length moves this point and with it what the hand points at.
  cairo_rotate(cr, -0.6);
  cairo_new_path(cr);
  roundedRectPath(cr, -s * 0.09, -s * 0.5, s * 0.18, s * 0.5, s * 0.09);
  roundedRectPath(cr, -s * 0.22, -s * 0.08, s * 0.46, s * 0.44, s * 0.14);
  setColor(cr, Color::hex(0xffe0c0));
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, std::max(1.5, s * 0.035));
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -s * 0.08 + i * s * 0.1, s * 0.0);
    cairo_line_to(cr, -s * 0.08 + i * s * 0.1, s * 0.12);
  }
  strokeKeep(cr, kInk.withAlpha(0.6), std::max(1.0, s * 0.02));
  cairo_new_path(cr);
  // The cuff starts at 0.3 s while the palm reaches 0.36 s, so it is painted last to hide the
  // wrist end.
  roundedRectPath(cr, -s * 0.24, s * 0.3, s * 0.5, s * 0.16, s * 0.04);
  setColor(cr, Color::hex(0x3a8ee6));
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, std::max(1.0, s * 0.03));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void drawArrowIcon(cairo_t* cr, double cx, double cy, double w, double h, const Color& c) {
  // Points to the left.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.45, cy);
  cairo_line_to(cr, cx + w * 0.4, cy - h * 0.45);
  // This point lies 0.2 w further in than the two barbs, which cuts the notch into the back. Width
  // and height are separate arguments, so the arrow can be stretched without changing its form.
  cairo_line_to(cr, cx + w * 0.2, cy);
  cairo_line_to(cr, cx + w * 0.4, cy + h * 0.45);
  cairo_close_path(cr);
  fillVertical(cr, cy - h / 2, cy + h / 2, c.lighter(0.4), c.darker(0.2));
  strokeKeep(cr, kInk, std::max(2.0, w * 0.06));
  cairo_new_path(cr);
}

// openness runs from 0, closed, to 1, fully open. It drives the glow, the lid and the sparkles
// together, while the chest itself stays put, so frames with different values line up.
void drawTreasureBox(cairo_t* cr, double cx, double cy, double s, double openness) {
  const double w = s * 0.8, h = s * 0.42;
  const double x = cx - w / 2, y = cy - h * 0.1;
  if (openness > 0) {
    cairo_new_path(cr);
    // The glow is centred on the box's upper edge and painted first, so the box hides its lower
    // half and light seems to come out of the opening. Its outer colour has zero alpha and fades
    // into the background.
    ellipsePath(cr, cx, y, w * 0.42, h * 0.35 * openness + 2);
    fillRadial(cr, cx, y, w * 0.45, Color::hex(0xfffbd0), Color::hex(0xffc000, 0.0));
    cairo_new_path(cr);
  }
  cairo_new_path(cr);
  roundedRectPath(cr, x, y, w, h, s * 0.04);
  fillVertical(cr, y, y + h, Color::hex(0xb86a2a), Color::hex(0x6a3410));
  strokeKeep(cr, kInk, std::max(1.5, s * 0.02));
  cairo_new_path(cr);
  // The second strap subtracts its own width of 0.06 s, so both are equally far from their side of
  // the box.
  for (double bx : {x + w * 0.15, x + w * 0.85 - s * 0.06}) {
    cairo_rectangle(cr, bx, y, s * 0.06, h);
    setColor(cr, palette::gold);
    cairo_fill(cr);
  }
  // The lid turns up around its back edge as the box opens.
  const double lidH = h * 0.55 * (1 - 0.75 * openness);
  // The lid gets flatter and rises at once. At s = 100, h is 42: closed, it is 23.1 high and rests
  // on the box; at 0.7 it is about 11 high with its lower edge 10.3 above the box, and the glow
  // fills that gap.
  const double lidY = y - lidH - openness * h * 0.35;
  cairo_new_path(cr);
  roundedRectPath(cr, x - s * 0.02, lidY, w + s * 0.04, lidH, s * 0.08);
  fillVertical(cr, lidY, lidY + lidH, Color::hex(0xd88440), Color::hex(0x8a4818));
  strokeKeep(cr, kInk, std::max(1.5, s * 0.02));
  cairo_new_path(cr);
  roundedRectPath(cr, cx - s * 0.06, y - s * 0.03, s * 0.12, s * 0.12, s * 0.02);
  setColor(cr, palette::gold);
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, 1);
  cairo_new_path(cr);
  if (openness > 0.5) {
    sparkle(cr, cx - w * 0.25, y - h * 0.5, s * 0.07, palette::white);
    sparkle(cr, cx + w * 0.3, y - h * 0.7, s * 0.06, Color::hex(0xfff2a0));
  }
}

// Fill and outline are both derived from c, so callers pick one colour. The outline is the path's
// own colour darkened, not the shared ink, and never gets thinner than 1.
void drawStarIcon(cairo_t* cr, double cx, double cy, double s, const Color& c) {
  cairo_new_path(cr);
  starPath(cr, cx, cy + s * 0.04, s * 0.48, s * 0.22, 5);
  fillRadial(cr, cx - s * 0.1, cy - s * 0.1, s * 0.6, c.lighter(0.55), c.darker(0.1));
  strokeKeep(cr, c.darker(0.55), std::max(1.0, s * 0.05));
  cairo_new_path(cr);
}

void drawShinyStar(cairo_t* cr, double cx, double cy, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * M_PI);
  // The halo fades from alpha 0.55 to 0 at its rim, so no edge is visible. The star is drawn at
  // 0.85 of the size, which puts its points at about 0.41 s, inside the halo's radius of 0.5 s.
  fillRadial(cr, cx, cy, s * 0.5, c.lighter(0.7).withAlpha(0.55), c.withAlpha(0));
  cairo_new_path(cr);
  drawStarIcon(cr, cx, cy, s * 0.85, c);
  sparkle(cr, cx - s * 0.12, cy - s * 0.1, s * 0.1, Color{1, 1, 1, 0.9});
}

}  // namespace respack
