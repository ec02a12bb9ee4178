/*
 * Draws the star pieces by stacking translucent and opaque shapes on a cairo context, from back to
 * front. The kind number picks a look from kStarKinds, and that look supplies both the base colour
 * and the mark. drawBoardStar and drawStarSpark lay down their own body first and then hand the
 * middle to drawStarMark, so one mark shape serves the piece and its burst. Paths are cleared
 * between layers because cairo adds new shapes to whatever path is still open.
 */
#include "tools/respack/StarPainter.h"

#include <cmath>

#include "tools/respack/Painter.h"

namespace respack {

void drawStarMark(cairo_t* cr, double cx, double cy, double s, StarMark mark, const Color& fill,
                  const Color& edge) {
  cairo_new_path(cr);
  switch (mark) {
    case StarMark::Circle:
      cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
      break;
    case StarMark::Triangle:
      // Three corners at radius 0.55s reach further up than down, so the centre moves down: the
      // tip lies 0.47s above cy and the base about 0.36s below.
      polygonPath(cr, cx, cy + s * 0.08, s * 0.55, 3, -90);
      break;
    case StarMark::Square:
      roundedRectPath(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.08);
      break;
    case StarMark::Diamond:
      polygonPath(cr, cx, cy, s * 0.52, 4, -90);
      break;
    case StarMark::Star:
      starPath(cr, cx, cy + s * 0.04, s * 0.56, s * 0.24, 5);
      break;
  }
  setColor(cr, fill);
  // The path must survive the fill, because the edge is stroked along the same outline.
  cairo_fill_preserve(cr);
  strokeKeep(cr, edge, std::max(1.5, s * 0.09));
  cairo_new_path(cr);
}

void drawBoardStar(cairo_t* cr, double w, double h, int kind, bool selected) {
  // A kind outside 1..5 falls back to kind 1, so the table is never read out of range.
  const StarKindLook& look = kStarKinds[(kind >= 1 && kind <= 5) ? kind : 1];
  const Color base = selected ? look.base.lighter(0.28) : look.base;
  // The 2-wide edge reaches 1 beyond this inset, so it stays inside the box: 0.5 from the border
  // when selected, 1.5 otherwise.
  const double inset = selected ? 1.5 : 2.5;
  const double r = 13;
  cairo_new_path(cr);
  if (selected) {
    roundedRectPath(cr, 0.5, 0.5, w - 1, h - 1, r + 1);
    setColor(cr, Color{1, 1, 1, 0.95});
    cairo_fill(cr);
  }
  roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
  fillVertical(cr, inset, h - inset, base.lighter(0.35), base.darker(0.3));
  strokeKeep(cr, base.darker(0.55), 2);
  cairo_new_path(cr);
  // Bevel: a lighter inner rim.
  roundedRectPath(cr, inset + 4, inset + 4, w - 2 * inset - 8, h - 2 * inset - 8, r - 4);
  strokeKeep(cr, base.lighter(0.55).withAlpha(0.6), 1.5);
  cairo_new_path(cr);
  glossHighlight(cr, inset, inset, w - 2 * inset, h - 2 * inset, r, selected ? 0.6 : 0.42);
  const Color markFill = selected ? palette::white : palette::white.withAlpha(0.92);
  drawStarMark(cr, w / 2, h / 2 + 1, std::min(w, h) * 0.5, look.mark, markFill, base.darker(0.5));
  if (selected) {
    sparkle(cr, w * 0.22, h * 0.24, 5, palette::white);
    sparkle(cr, w * 0.8, h * 0.76, 4, palette::white);
  }
}

void drawStarSpark(cairo_t* cr, double w, double h, int kind) {
  const StarKindLook& look = kStarKinds[(kind >= 1 && kind <= 5) ? kind : 1];
  const double s = std::min(w, h);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, s * 0.5, 0, 2 * M_PI);
  // The glow reaches alpha 0 exactly at the radius of the arc, so the disc shows no hard rim.
  fillRadial(cr, w / 2, h / 2, s * 0.5, look.base.lighter(0.6).withAlpha(0.8),
             look.base.withAlpha(0));
  cairo_new_path(cr);
  starPath(cr, w / 2, h / 2 + s * 0.03, s * 0.42, s * 0.19, 5);
  fillRadial(cr, w / 2, h / 2, s * 0.45, look.base.lighter(0.7), look.base);
  strokeKeep(cr, look.base.darker(0.4), 1.5);
  cairo_new_path(cr);
  drawStarMark(cr, w / 2, h / 2 + 1, s * 0.26, look.mark, palette::white, look.base.darker(0.4));
}

}  // namespace respack
