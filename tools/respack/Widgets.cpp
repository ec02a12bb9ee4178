/*
 * Builds each interface piece from a few layers: a gradient body, a stroked edge, then highlights
 * or a word on top. Sizes derive mostly from the box's width and height, with minimum widths so
 * that thin lines survive in small boxes. Strokes are centred on their path, which is why bodies
 * are inset from the box. Pieces with a word fill in a TextStyle and leave the lettering to
 * drawText, and an empty word on a button or plate draws no text.
 */
#include "tools/respack/Widgets.h"

#include <algorithm>
#include <cmath>

namespace respack {

void drawPanel(cairo_t* cr, double w, double h, const Color& base, const Color& border,
               double radius) {
  // The border is 2.5% of the shorter side but at least 3: a 400x200 panel gets 5.
  const double bw = std::max(3.0, std::min(w, h) * 0.025);
  cairo_new_path(cr);
  // Half the border plus 1 keeps the stroke inside the box: with bw 5 the path runs at 3.5 and the
  // stroke covers 1 to 6.
  roundedRectPath(cr, bw / 2 + 1, bw / 2 + 1, w - bw - 2, h - bw - 2, radius);
  fillVertical(cr, 0, h, base.lighter(0.18), base.darker(0.25));
  strokeKeep(cr, border, bw);
  cairo_new_path(cr);
  // The inner rim sits further in, so its corners need a smaller radius to follow the outer ones:
  // 24 becomes 16.5 with bw 5, and never less than 4.
  roundedRectPath(cr, bw * 2.2, bw * 2.2, w - bw * 4.4, h - bw * 4.4,
                  std::max(4.0, radius - bw * 1.5));
  strokeKeep(cr, border.lighter(0.4).withAlpha(0.55), std::max(1.0, bw * 0.35));
  cairo_new_path(cr);
  const double stud = std::max(3.0, bw * 1.1);
  const double inset = bw * 2.2 + stud * 0.4;
  const double xs[2] = {inset, w - inset};
  const double ys[2] = {inset, h - inset};
  for (double x : xs)
    for (double y : ys) {
      cairo_arc(cr, x, y, stud, 0, 2 * M_PI);
      // The gradient's centre is moved up and left of the stud, so it looks like a raised dome lit
      // from that side.
      fillRadial(cr, x - stud * 0.3, y - stud * 0.3, stud * 1.2, border.lighter(0.6),
                 border.darker(0.3));
      cairo_new_path(cr);
    }
}

void drawButton(cairo_t* cr, double w, double h, const Color& base, const std::string& word,
                double textSize) {
  const double r = h * 0.42;
  const double ow = std::max(2.0, h * 0.05);
  cairo_new_path(cr);
  // This dark slab ends lower than the face drawn over it and shows as a lip. At h 50 it ends at
  // 47.5 and the face at 44.5.
  roundedRectPath(cr, ow, ow + h * 0.04, w - 2 * ow, h - 2 * ow - h * 0.04, r);
  setColor(cr, base.darker(0.55));
  cairo_fill(cr);
  roundedRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow - h * 0.06, r);
  fillVertical(cr, 0, h, base.lighter(0.25), base.darker(0.2));
  strokeKeep(cr, base.darker(0.6), ow);
  cairo_new_path(cr);
  glossHighlight(cr, ow, ow, w - 2 * ow, h - 2 * ow, r, 0.45);
  if (!word.empty()) {
    TextStyle s;
    s.size = textSize > 0 ? textSize : h * 0.46;
    s.fill = palette::white;
    s.fillBottom = palette::cream;
    s.outline = base.darker(0.65);
    s.outlineWidth = std::max(1.5, s.size * 0.09);
    // The word is centred a little above the middle, since the face is raised above the slab.
    drawText(cr, word, w / 2, h * 0.47, s, w * 0.86);
  }
}

void drawRoundButton(cairo_t* cr, double w, double h, const Color& base) {
  const double r = std::min(w, h) / 2 - 2;
  cairo_new_path(cr);
  // The shadow disc is 1.5 lower than the face; with r 2 short of half the box, it still ends 0.5
  // inside the edge.
  cairo_arc(cr, w / 2, h / 2 + 1.5, r, 0, 2 * M_PI);
  setColor(cr, base.darker(0.6));
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, r - 1, 0, 2 * M_PI);
  fillVertical(cr, h / 2 - r, h / 2 + r, base.lighter(0.3), base.darker(0.2));
  strokeKeep(cr, base.darker(0.6), std::max(2.0, r * 0.07));
  cairo_new_path(cr);
  // The gloss spans from 0.83r to 0.07r above the centre, so it stays in the upper half.
  ellipsePath(cr, w / 2, h / 2 - r * 0.45, r * 0.7, r * 0.38);
  fillVertical(cr, h / 2 - r, h / 2, Color{1, 1, 1, 0.45}, Color{1, 1, 1, 0.05});
  cairo_new_path(cr);
}

void drawPlate(cairo_t* cr, double w, double h, const Color& base, const std::string& word,
               double textSize) {
  cairo_new_path(cr);
  roundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, h * 0.35);
  fillVertical(cr, 0, h, base.lighter(0.1).withAlpha(0.92), base.darker(0.3).withAlpha(0.92));
  strokeKeep(cr, palette::panelBorder, 2);
  cairo_new_path(cr);
  if (!word.empty()) {
    TextStyle s;
    s.size = textSize > 0 ? textSize : h * 0.55;
    s.fill = palette::gold.lighter(0.5);
    s.fillBottom = palette::gold;
    s.outlineWidth = std::max(1.2, s.size * 0.08);
    drawText(cr, word, w / 2, h / 2, s, w * 0.9);
  }
}

void drawWordArt(cairo_t* cr, double w, double h, const std::string& word, const Color& top,
                 const Color& bottom, double size, const Color& outline) {
  TextStyle s;
  s.size = size > 0 ? size : h * 0.62;
  s.fill = top;
  s.fillBottom = bottom;
  s.outline = outline;
  s.outlineWidth = std::max(2.0, s.size * 0.08);
  // The width passed on leaves room for the outline on both sides plus 6: a 320x100 box at the
  // default size has outline 4.96 and leaves about 304.
  drawText(cr, word, w / 2, h / 2, s, w - 2 * s.outlineWidth - 6);
}

void drawBadge(cairo_t* cr, double w, double h, const Color& base) {
  const double r = std::min(w, h) / 2 - 1.5;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fillRadial(cr, w / 2 - r * 0.3, h / 2 - r * 0.3, r * 1.4, base.lighter(0.35), base.darker(0.2));
  strokeKeep(cr, palette::white, std::max(1.5, r * 0.14));
  cairo_new_path(cr);
}

void drawGlyph(cairo_t* cr, double w, double h, const std::string& glyph, const Color& top,
               const Color& bottom, const Color& outline, double outlineWidth) {
  TextStyle s;
  s.size = h * 0.98;
  s.fill = top;
  s.fillBottom = bottom;
  s.outline = outline;
  s.outlineWidth = outlineWidth;
  // Letters at 0.98 of the height leave hardly any room below them, so the shadow is switched off.
  s.shadow = false;
  drawText(cr, glyph, w / 2, h / 2, s, w - 2);
}

void drawBar(cairo_t* cr, double w, double h, const Color& top, const Color& bottom,
             const Color& border) {
  cairo_new_path(cr);
  // The radius is half the height of this inset shape, so the ends are full half circles: h 20
  // gives a body 18 high with radius 9.
  roundedRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
  fillVertical(cr, 0, h, top, bottom);
  strokeKeep(cr, border, std::max(1.0, h * 0.1));
  cairo_new_path(cr);
}

}  // namespace respack
