// Widgets: the recurring interface pieces: panels, buttons with their word,
// plates, word art, badges, bars and digits. Each draws into a box whose
// top-left corner is the origin.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/respack/Color.h"
#include "tools/respack/Painter.h"

namespace respack {

// A framed panel: gradient body, gold border, inner rim and corner studs.
void drawPanel(cairo_t* cr, double w, double h, const Color& base,
               const Color& border = palette::panelBorder, double radius = 24);
// A glossy pill button with its word; textSize 0 picks one from the height.
void drawButton(cairo_t* cr, double w, double h, const Color& base, const std::string& word,
                double textSize = 0);
// A round button of the box's size with an icon drawn by the caller over it.
void drawRoundButton(cairo_t* cr, double w, double h, const Color& base);
// A caption plate: dark translucent body with a light border and a word.
void drawPlate(cairo_t* cr, double w, double h, const Color& base, const std::string& word,
               double textSize = 0);
// Big outlined letters filling the box (titles, banners, praise).
void drawWordArt(cairo_t* cr, double w, double h, const std::string& word, const Color& top,
                 const Color& bottom, double size = 0, const Color& outline = palette::ink);
// A round badge (count backgrounds).
void drawBadge(cairo_t* cr, double w, double h, const Color& base);
// One digit (or any short glyph) centred in the box.
void drawGlyph(cairo_t* cr, double w, double h, const std::string& glyph, const Color& top,
               const Color& bottom, const Color& outline, double outlineWidth);
// A rounded bar body (empty bar, progress track).
void drawBar(cairo_t* cr, double w, double h, const Color& top, const Color& bottom,
             const Color& border);

}  // namespace respack
