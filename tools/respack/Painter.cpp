/*
 * Builds shapes on cairo's current path, paints them, and sets lines of text. The gradient and
 * stroke helpers leave the path in place, so one shape can be filled and then outlined; the caller
 * must clear it with cairo_new_path before the next shape. Text is measured and painted through
 * the same font setup, so wrapping and shrinking agree with what is drawn. Wrapped blocks go line
 * by line through the left-aligned routine, and both it and the centred one end in the same
 * painting step.
 */
#include "tools/respack/Painter.h"

#include <cmath>
#include <sstream>

namespace respack {

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius so opposite corners can't overlap: a 100 x 20 box asked for r = 30 gets 10.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  // Cairo joins each arc to the end of the last with a straight line, so four corner arcs,
  // clockwise from the top right, also make the sides.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
  cairo_new_sub_path(cr);
  const double start = rotationDeg * M_PI / 180.0;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate, half a point apart: 5 points give ten corners 36 degrees apart.
    // As y grows downwards, a rotation of -90 puts the first tip at the top.
    const double a = start + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotationDeg) {
  cairo_new_sub_path(cr);
  const double start = rotationDeg * M_PI / 180.0;
  for (int i = 0; i < sides; ++i) {
    const double a = start + i * 2 * M_PI / sides;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  // s is the heart's width; the point sits at cy + 0.45 s.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.45 * s);
  // From the bottom point up the left side, over the left lobe to the notch at cy - 0.22 s, then
  // the mirror image back down the right.
  cairo_curve_to(cr, cx - 0.15 * s, cy + 0.30 * s, cx - 0.5 * s, cy + 0.10 * s, cx - 0.5 * s,
                 cy - 0.12 * s);
  cairo_curve_to(cr, cx - 0.5 * s, cy - 0.40 * s, cx - 0.12 * s, cy - 0.48 * s, cx, cy - 0.22 * s);
  cairo_curve_to(cr, cx + 0.12 * s, cy - 0.48 * s, cx + 0.5 * s, cy - 0.40 * s, cx + 0.5 * s,
                 cy - 0.12 * s);
  cairo_curve_to(cr, cx + 0.5 * s, cy + 0.10 * s, cx + 0.15 * s, cy + 0.30 * s, cx, cy + 0.45 * s);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Only the path is built under the scale; restoring before any stroke keeps the line equally
  // thick all round. Neither radius may be zero, since cairo rejects a matrix it can't invert.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  // Beyond y0 and y1 the end colours simply continue, cairo's default for gradients.
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// The line width, join and cap stay set on the context afterwards.
void strokeKeep(cairo_t* cr, const Color& c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void glossHighlight(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  cairo_save(cr);
  // cairo_save doesn't cover the path, so the caller's current path is lost here.
  cairo_new_path(cr);
  roundedRectPath(cr, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.42, r * 0.8);
  fillVertical(cr, y, y + h * 0.5, Color{1, 1, 1, alpha}, Color{1, 1, 1, 0.02});
  cairo_new_path(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
  cairo_save(cr);
  cairo_new_path(cr);
  starPath(cr, cx, cy, r, r * 0.22, 4, -90);
  setColor(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Changes the context's font, so callers wrap it in save and restore. With hinting off, glyph
// widths scale smoothly with the size.
static void applyFont(cairo_t* cr, const TextStyle& style) {
  cairo_set_font_face(cr, FontLibrary::instance().face(style.font));
  cairo_set_font_size(cr, style.size);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  cairo_save(cr);
  applyFont(cr, style);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance + style.outlineWidth;
}

// Draws the text with its baseline start at (x, baseline).
static void paintRun(cairo_t* cr, const std::string& utf8, double x, double baseline,
                     const TextStyle& style) {
  cairo_save(cr);
  applyFont(cr, style);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  if (style.shadow) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + style.size * 0.06, baseline + style.size * 0.08);
    cairo_text_path(cr, utf8.c_str());
    setColor(cr, Color{0, 0, 0, 0.35});
    if (style.outlineWidth > 0) {
      cairo_set_line_width(cr, style.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, utf8.c_str());
  if (style.outlineWidth > 0) {
    setColor(cr, style.outline);
    // The stroke is centred on the glyph's edge, so it is made twice as wide; the fill painted
    // afterwards covers the inner half and leaves outlineWidth showing outside.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // Descenders lie below the gradient's end and take the plain bottom colour.
  fillVertical(cr, baseline - fe.ascent * 0.8, baseline, style.fill, style.fillBottom);
  cairo_new_path(cr);
  cairo_restore(cr);
}

static double baselineFor(cairo_t* cr, const TextStyle& style, double cy) {
  cairo_save(cr);
  applyFont(cr, style);
  cairo_text_extents_t ext;
  // Cap height from a capital letter keeps words and digits centred alike.
  cairo_text_extents(cr, "H", &ext);
  cairo_restore(cr);
  // A capital 14 high centred on cy needs its baseline 7 below it.
  return cy + ext.height / 2;
}

void drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle style,
              double maxWidth) {
  if (maxWidth > 0) {
    // Works on its own copy of the style. Each pass takes 6% off, so 20 becomes 18.8, then 17.67;
    // at size 6 or below it stops, even if the text is still too wide.
    while (style.size > 6 && textWidth(cr, utf8, style) > maxWidth) {
      style.size *= 0.94;
      style.outlineWidth *= 0.94;
    }
  }
  cairo_save(cr);
  applyFont(cr, style);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  const double x = cx - ext.x_advance / 2;
  paintRun(cr, utf8, x, baselineFor(cr, style, cy), style);
}

void drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy,
                  const TextStyle& style) {
  // Moves the glyphs right so that their outline starts at about x, not left of it.
  paintRun(cr, utf8, x + style.outlineWidth, baselineFor(cr, style, cy), style);
}

double drawTextBlock(cairo_t* cr, const std::string& utf8, double x, double y, double width,
                     const TextStyle& style, double lineGap) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(utf8);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      // A word wider than the box still gets a line of its own and sticks out; words are never
      // split.
      if (!line.empty() && textWidth(cr, candidate, style) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // A blank paragraph adds an empty line, which draws nothing but keeps its height.
    lines.push_back(line);
  }
  const double step = style.size * lineGap;
  double cy = y + style.size * 0.6;
  for (const std::string& l : lines) {
    if (!l.empty()) drawTextLeft(cr, l, x, cy, style);
    cy += step;
  }
  // At size 19 with a gap of 1.25, three lines use 3 x 23.75 = 71.25; empty text uses 0.
  return lines.size() * step;
}

}  // namespace respack
