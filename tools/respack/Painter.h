// Painter: the drawing primitives every frame is made of: paths (rounded
// rectangles, stars, polygons, hearts), gradient fills, glossy highlights,
// sparkles and outlined words. Free functions over a cairo context whose
// origin is the frame's top-left corner (y grows downwards, as in the sheet).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/respack/Color.h"
#include "tools/respack/FontLibrary.h"

namespace respack {

void setColor(cairo_t* cr, const Color& c);

// Paths (they only build the path; fill or stroke afterwards).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = -90);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotationDeg = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a top-to-bottom gradient, keeping the path.
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
// Fills the current path with a radial gradient, keeping the path.
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer);
// Strokes the current path, keeping it.
void strokeKeep(cairo_t* cr, const Color& c, double width);

// A soft white shine over the top half of a rounded box.
void glossHighlight(cairo_t* cr, double x, double y, double w, double h, double r,
                    double alpha = 0.35);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);

struct TextStyle {
  double size = 24;
  Color fill = palette::white;
  Color fillBottom = palette::white;  // a gradient when it differs from fill
  Color outline = palette::ink;
  double outlineWidth = 3;  // 0: no outline
  FontStyle font = FontStyle::Bold;
  bool shadow = true;
};

// Width of the text in the style.
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);
// Draws one line centred on (cx, cy); the size shrinks until it fits maxWidth
// (when maxWidth > 0).
void drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle style,
              double maxWidth = 0);
// Draws one line with its left end at x, vertically centred on cy.
void drawTextLeft(cairo_t* cr, const std::string& utf8, double x, double cy,
                  const TextStyle& style);
// Word-wraps the text into a box, left aligned, from the top; returns the
// height used.
double drawTextBlock(cairo_t* cr, const std::string& utf8, double x, double y, double width,
                     const TextStyle& style, double lineGap = 1.25);

}  // namespace respack
