// HeroPainter: the eight heroes. A hero is drawn as a full figure (body,
// tool, head in its resting face) and, for the animations, as a head strip of
// the figure's width whose top edge lies on the figure's top edge: the strip
// redraws the head with another face plus the pose's effects, so it can be
// laid over the figure without seams.
#pragma once

#include <cairo.h>

namespace respack {

// The figure's own box, in which every hero is designed.
constexpr double kHeroW = 140;
constexpr double kHeroH = 160;
constexpr double kHeroStripH = 84;

enum class HeroFace { Rest, Blink, Attack, Cry, Win };

// The whole hero in a (w, h) box: the 140 x 160 design scaled evenly to fit,
// centred across and standing on the box's bottom edge.
void drawHeroFigure(cairo_t* cr, int hero, double w, double h);
// The animation strip: the head with the face of the pose, frame 1..n
// varying the effects, at the given scale of the design (the figure's own),
// centred across a box w wide, from its top edge.
void drawHeroStrip(cairo_t* cr, int hero, HeroFace face, int frame, double w, double scale);
// The head alone, centred in a (w, h) box, for portraits.
void drawHeroPortrait(cairo_t* cr, int hero, double w, double h, bool withFrame);
// The hero's tool as an icon (skill pictures, hero-card icons).
void drawHeroToolIcon(cairo_t* cr, int hero, double cx, double cy, double s);

}  // namespace respack
