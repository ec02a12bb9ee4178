// StarPainter: the board's star pieces (normal and selected), their inner
// marks, and the burst sparks of each colour.
#pragma once

#include <cairo.h>

#include "tools/respack/GameLook.h"

namespace respack {

// A board star of kind 1..5 filling the box; selected stars are brighter and
// ringed in white.
void drawBoardStar(cairo_t* cr, double w, double h, int kind, bool selected);
// The kind's inner mark centred on (cx, cy), s across.
void drawStarMark(cairo_t* cr, double cx, double cy, double s, StarMark mark, const Color& fill,
                  const Color& edge);
// The spark a removed star bursts into.
void drawStarSpark(cairo_t* cr, double w, double h, int kind);

}  // namespace respack
