// Icons: the small pictures shared by several sheets (coin, heart, bomb,
// hammer, brush, magic wand, beer, chicken, the menu symbols...). Each is
// drawn centred on (cx, cy) with s as its overall size.
#pragma once

#include <cairo.h>

#include "tools/respack/Color.h"

namespace respack {

// squeeze < 1 narrows the coin for the spin frames.
void drawCoin(cairo_t* cr, double cx, double cy, double s, double squeeze = 1.0);
void drawHeartIcon(cairo_t* cr, double cx, double cy, double s,
                   const Color& c = Color::hex(0xff3b5c));
// spark 0..2 moves the fuse's flame.
void drawBombIcon(cairo_t* cr, double cx, double cy, double s, int spark = 0);
void drawHammerIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg = -30);
void drawBrushIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg = -35);
void drawWandIcon(cairo_t* cr, double cx, double cy, double s, double angleDeg = -40);
void drawMagicStarIcon(cairo_t* cr, double cx, double cy, double s);
void drawBeerIcon(cairo_t* cr, double cx, double cy, double s, int foam = 0);
void drawChickenIcon(cairo_t* cr, double cx, double cy, double s, int steam = 0);
void drawGearIcon(cairo_t* cr, double cx, double cy, double s);
void drawQuestionIcon(cairo_t* cr, double cx, double cy, double s);
void drawSpeakerIcon(cairo_t* cr, double cx, double cy, double s, bool off);
void drawNoteIcon(cairo_t* cr, double cx, double cy, double s, bool off);
void drawTrophyIcon(cairo_t* cr, double cx, double cy, double s);
void drawShareIcon(cairo_t* cr, double cx, double cy, double s);
void drawPauseIcon(cairo_t* cr, double cx, double cy, double s);
void drawCrossIcon(cairo_t* cr, double cx, double cy, double s);
void drawCheckIcon(cairo_t* cr, double cx, double cy, double s,
                   const Color& c = Color::hex(0x3fd14a));
void drawLockIcon(cairo_t* cr, double cx, double cy, double s);
void drawDiamondIcon(cairo_t* cr, double cx, double cy, double s);
void drawFingerIcon(cairo_t* cr, double cx, double cy, double s);
void drawArrowIcon(cairo_t* cr, double cx, double cy, double w, double h, const Color& c);
// openness 0 (shut) .. 1 (lid thrown back).
void drawTreasureBox(cairo_t* cr, double cx, double cy, double s, double openness);
// A plain five-pointed star with a soft outline.
void drawStarIcon(cairo_t* cr, double cx, double cy, double s, const Color& c);
// A star with a lit face, used for praise and activity marks.
void drawShinyStar(cairo_t* cr, double cx, double cy, double s, const Color& c);

}  // namespace respack
