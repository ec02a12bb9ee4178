/*
 * Paints heroes with cairo in a fixed 140 x 160 design space whose y axis points down, one layer
 * over another from back to front. The public calls pick a scale and an offset; the helpers then
 * work mostly in design units and choose shapes and colours from the record that look() returns.
 * Figure, strip and portrait share drawHead, so the same face, hair and hat appear in all three.
 * Cairo holds one current path per context, and the gradient fills and strokeKeep leave it in
 * place, so the many cairo_new_path calls keep one shape's outline from joining the next.
 */
#include "tools/respack/HeroPainter.h"

#include <cmath>

#include "tools/respack/GameLook.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"

namespace respack {

namespace {

const Color kInk = palette::ink;
// Centre and radius of the head in design units. Hair, beard, hats, eyes and pose effects are
// placed from these, but drawHeroPortrait centres on the literal point (70, 46) and the body uses
// its own literals, so moving the head means changing those too.
constexpr double kHeadX = 70, kHeadY = 50, kHeadR = 27;

// Heroes are numbered from 1 to 8. Any other number falls back to hero 1, so look(0) and look(9)
// both return kHeroes[1] and the index stays in range.
const HeroLook& look(int hero) { return kHeroes[(hero >= 1 && hero <= 8) ? hero : 1]; }

// (x, y) is the point where blade and guard meet: the blade rises 60 units above it and the grip
// hangs to 16 below. The turn of -0.35 radians, about 20 degrees, leans the tip to the left, so
// for a sword at (110, 104) the tip lands near (89, 48).
void drawSword(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.35);
  cairo_new_path(cr);
  cairo_move_to(cr, -4, 0);
  cairo_line_to(cr, -4, -52);
  cairo_line_to(cr, 0, -60);
  cairo_line_to(cr, 4, -52);
  cairo_line_to(cr, 4, 0);
  cairo_close_path(cr);
  fillVertical(cr, -60, 0, Color::hex(0xffffff), Color::hex(0x9aa6b4));
  strokeKeep(cr, Color::hex(0x2a3038), 1.5);
  cairo_new_path(cr);
  roundedRectPath(cr, -12, -2, 24, 6, 2);
  setColor(cr, palette::gold);
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, 1.2);
  cairo_new_path(cr);
  roundedRectPath(cr, -3, 4, 6, 12, 2);
  setColor(cr, Color::hex(0x6a3a1a));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The shaft runs 40 units above and below (x, y), and the orb or heart is centred 48 above, where
// it covers the shaft's upper end. The orb colour also tints the heart, so one colour argument
// serves both kinds of staff.
void drawStaff(cairo_t* cr, double x, double y, const Color& orb, bool heart) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + 40);
  cairo_line_to(cr, x, y - 40);
  // Both strokes follow the same kept path. The 5-wide dark line under the 3-wide light one leaves
  // an edge of 1 unit on each side, which is how an open line gets an outline here.
  strokeKeep(cr, Color::hex(0x5a3418), 5);
  strokeKeep(cr, Color::hex(0xa0683a), 3);
  cairo_new_path(cr);
  if (heart) {
    drawHeartIcon(cr, x, y - 48, 24, orb);
  } else {
    cairo_arc(cr, x, y - 48, 10, 0, 2 * M_PI);
    fillRadial(cr, x - 3, y - 51, 12, orb.lighter(0.8), orb);
    strokeKeep(cr, orb.darker(0.5), 1.5);
    cairo_new_path(cr);
    sparkle(cr, x + 9, y - 58, 5, palette::white);
  }
}

// The neck of the bag is the 12-unit gap between the two curves' ends at y - 14, closed by a
// straight line. The coins are painted last so that they lie over that neck as if spilling out.
void drawCoinBag(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 6, y - 14);
  cairo_curve_to(cr, x - 24, y - 4, x - 22, y + 22, x, y + 22);
  cairo_curve_to(cr, x + 22, y + 22, x + 24, y - 4, x + 6, y - 14);
  cairo_close_path(cr);
  fillVertical(cr, y - 14, y + 22, Color::hex(0xe0c080), Color::hex(0x9a7030));
  strokeKeep(cr, kInk, 1.5);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 16;
  t.fill = palette::gold;
  t.fillBottom = Color::hex(0xd09000);
  t.outlineWidth = 1.5;
  t.shadow = false;
  drawText(cr, "$", x, y + 6, t);
  drawCoin(cr, x - 14, y - 18, 14);
  drawCoin(cr, x + 2, y - 22, 14);
}

void drawCutlass(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, -3, 0);
  cairo_curve_to(cr, -6, -25, 2, -45, 14, -56);
  cairo_curve_to(cr, 8, -40, 6, -20, 5, 0);
  cairo_close_path(cr);
  fillVertical(cr, -56, 0, Color::hex(0xffffff), Color::hex(0x98a4b0));
  strokeKeep(cr, Color::hex(0x2a3038), 1.5);
  cairo_new_path(cr);
  // With y pointing down, angles between 0 and pi are the lower half of the circle, so this bow
  // hangs below the blade around the hand.
  cairo_arc(cr, 1, 6, 8, 0.3, M_PI - 0.3);
  strokeKeep(cr, palette::gold, 3);
  // The path is not part of what cairo_save and cairo_restore handle, so the guard's arc would
  // outlive the restore and join whatever the caller draws next.
  cairo_new_path(cr);
  cairo_restore(cr);
}

// (x, y) is the root at the shoulder. dir multiplies each horizontal offset, so -1 gives the left
// wing and 1 its exact mirror image from the same numbers.
void drawWing(cairo_t* cr, double x, double y, double dir) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + dir * 30, y - 40, x + dir * 48, y - 20, x + dir * 46, y - 4);
  cairo_curve_to(cr, x + dir * 40, y + 6, x + dir * 38, y + 10, x + dir * 30, y + 14);
  cairo_curve_to(cr, x + dir * 24, y + 22, x + dir * 12, y + 20, x, y + 12);
  cairo_close_path(cr);
  fillVertical(cr, y - 30, y + 20, Color::hex(0xffffff), Color::hex(0xcfd8ff));
  strokeKeep(cr, Color::hex(0x8a96c0), 1.5);
  cairo_new_path(cr);
  // Two feather lines, starting at y + 6 and y + 10. Each move_to opens a new subpath, so the
  // single stroke after the loop draws both without a line between them.
  for (int i = 1; i <= 2; ++i) {
    cairo_move_to(cr, x + dir * 8, y + 2 + i * 4);
    cairo_curve_to(cr, x + dir * 20, y - 4 + i * 4, x + dir * 30, y - 6 + i * 5, x + dir * 40,
                   y - 4 + i * 4);
  }
  strokeKeep(cr, Color::hex(0xa8b4e0), 1);
  cairo_new_path(cr);
}

// (hx, hy) is the grip point near the right hand; each case shifts it to suit the origin of its
// own drawing. The hammer, for example, is centred at (hx + 4, hy - 16), so with size 46 and a
// tilt of 20 degrees the end of its handle falls near (hx - 3, hy + 4), back at the hand.
void drawTool(cairo_t* cr, int hero, double hx, double hy) {
  switch (look(hero).tool) {
    case HeroTool::Sword:
      drawSword(cr, hx, hy);
      break;
    case HeroTool::IceStaff:
      drawStaff(cr, hx, hy, Color::hex(0x8ae8ff), false);
      break;
    case HeroTool::Hammer:
      drawHammerIcon(cr, hx + 4, hy - 16, 46, 20);
      break;
    case HeroTool::HeartStaff:
      drawStaff(cr, hx, hy, Color::hex(0xff3b7c), true);
      break;
    case HeroTool::CoinBag:
      drawCoinBag(cr, hx + 2, hy + 4);
      break;
    case HeroTool::Cutlass:
      drawCutlass(cr, hx, hy);
      break;
    // Nothing is held here: drawHeroFigure paints the wings itself, before the body, because they
    // have to lie behind it.
    case HeroTool::Wings:
      break;
    case HeroTool::Wand:
      drawWandIcon(cr, hx + 2, hy - 14, 46, 25);
      break;
  }
}

// Has to run before the face circle is painted. The ellipse is 6 or 7 units wider than the head on
// each side, so what stays visible once the face covers its middle is a rim of hair, or of coat
// cloth for the hood. Other hats return early and leave nothing behind the head.
void drawHairBack(cairo_t* cr, const HeroLook& l) {
  cairo_new_path(cr);
  switch (l.hat) {
    case HeroHat::NurseCap:
    case HeroHat::Halo:
      // Long or curly hair frames the face.
      ellipsePath(cr, kHeadX, kHeadY + 4, kHeadR + 6, kHeadR + 8);
      break;
    case HeroHat::Hood:
      ellipsePath(cr, kHeadX, kHeadY + 2, kHeadR + 7, kHeadR + 7);
      break;
    default:
      return;
  }
  const Color c = (l.hat == HeroHat::Hood) ? l.coat.darker(0.15) : l.hair;
  fillVertical(cr, kHeadY - kHeadR, kHeadY + kHeadR + 12, c.lighter(0.2), c.darker(0.2));
  strokeKeep(cr, kInk, 1.5);
  cairo_new_path(cr);
}

// Draws one eye centred on (x, y). side points away from the nose: -1 for the eye on the viewer's
// left, 1 for the other. The frame number matters only for Blink, and since drawHead passes the
// same frame for both eyes they move together.
void drawEye(cairo_t* cr, double x, double y, HeroFace face, int frame, bool left) {
  cairo_new_path(cr);
  const double side = left ? -1 : 1;
  switch (face) {
    case HeroFace::Rest:
      ellipsePath(cr, x, y, 4.5, 5.5);
      setColor(cr, palette::white);
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.2);
      // The white's outline is still the current path after strokeKeep. Without this reset the
      // pupil's arc would be joined to it and the ink fill would cover the white.
      cairo_new_path(cr);
      cairo_arc(cr, x + 0.8, y + 0.8, 2.6, 0, 2 * M_PI);
      setColor(cr, kInk);
      cairo_fill(cr);
      cairo_arc(cr, x + 1.6, y - 0.6, 0.9, 0, 2 * M_PI);
      setColor(cr, palette::white);
      cairo_fill(cr);
      break;
    case HeroFace::Blink:
      // The frames run in a cycle of three: frame 1 closes the eye, frame 2 shifts the pupil 1.8
      // units left and frame 3 shifts it 1.8 right. Inside the else block the name look is that
      // shift and hides the look() function.
      if (frame % 3 == 1) {
        cairo_move_to(cr, x - 4.5, y + 1);
        cairo_curve_to(cr, x - 2, y + 3.5, x + 2, y + 3.5, x + 4.5, y + 1);
        strokeKeep(cr, kInk, 1.8);
      } else {
        // Looking to one side, then the other.
        const double look = (frame % 3 == 2) ? -1.8 : 1.8;
        ellipsePath(cr, x, y, 4.5, 5.5);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        strokeKeep(cr, kInk, 1.2);
        cairo_new_path(cr);
        cairo_arc(cr, x + look, y + 0.8, 2.6, 0, 2 * M_PI);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
      break;
    case HeroFace::Attack:
      ellipsePath(cr, x, y + 1, 4.2, 3.6);
      setColor(cr, palette::white);
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.2);
      cairo_new_path(cr);
      // The pupil moves half a unit towards the nose, to the right in the left eye and to the left
      // in the right one, which narrows the stare.
      cairo_arc(cr, x - side * 0.5, y + 1.5, 2.2, 0, 2 * M_PI);
      setColor(cr, kInk);
      cairo_fill(cr);
      // Angry brows slope down towards the nose.
      cairo_move_to(cr, x - side * 6, y - 7);
      cairo_line_to(cr, x + side * 4.5, y - 3.5);
      strokeKeep(cr, kInk, 2.6);
      break;
    case HeroFace::Cry:
      cairo_move_to(cr, x - 4.5, y + 2);
      cairo_line_to(cr, x, y - 1);
      cairo_line_to(cr, x + 4.5, y + 2);
      strokeKeep(cr, kInk, 2);
      cairo_new_path(cr);
      cairo_move_to(cr, x - side * 5, y - 8);
      cairo_line_to(cr, x + side * 4, y - 5.5 - 2);
      strokeKeep(cr, kInk, 2);
      break;
    case HeroFace::Win:
      cairo_move_to(cr, x - 5, y + 2);
      cairo_curve_to(cr, x - 3, y - 4, x + 3, y - 4, x + 5, y + 2);
      strokeKeep(cr, kInk, 2.2);
      break;
  }
  cairo_new_path(cr);
}

// The mouth is centred 14 units below the middle of the head. Attack and Cry alternate between two
// shapes by the parity of the frame; the other faces ignore it, so a blinking hero keeps the
// resting smile.
void drawMouth(cairo_t* cr, HeroFace face, int frame) {
  const double x = kHeadX, y = kHeadY + 14;
  cairo_new_path(cr);
  switch (face) {
    case HeroFace::Rest:
    case HeroFace::Blink:
      cairo_move_to(cr, x - 6, y - 1);
      cairo_curve_to(cr, x - 2, y + 3, x + 2, y + 3, x + 6, y - 1);
      strokeKeep(cr, kInk, 1.8);
      break;
    case HeroFace::Attack: {
      // The vertical radius is 6 on odd frames and 4 on even ones, so the shout opens and closes
      // as the frames advance.
      const double open = 4 + (frame % 2) * 2;
      ellipsePath(cr, x, y + 1, 6, open);
      setColor(cr, Color::hex(0x7a1a1a));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.5);
      break;
    }
    case HeroFace::Cry:
      cairo_move_to(cr, x - 7, y + 4);
      // Odd frames pull both control points up by one more unit, which makes the lip arch slightly
      // higher and gives a small tremble. The corners stay fixed.
      cairo_curve_to(cr, x - 3, y - 3 - (frame % 2), x + 3, y - 3 - (frame % 2), x + 7, y + 4);
      cairo_close_path(cr);
      setColor(cr, Color::hex(0x7a1a1a));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.5);
      break;
    case HeroFace::Win:
      cairo_move_to(cr, x - 8, y - 2);
      cairo_curve_to(cr, x - 6, y + 9, x + 6, y + 9, x + 8, y - 2);
      cairo_close_path(cr);
      setColor(cr, Color::hex(0x8a1a1a));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.5);
      cairo_new_path(cr);
      // The teeth are a white strip painted over the dark mouth, so they have to follow its fill.
      // They are inset by 2 units at the top corners to stay clear of the outline.
      cairo_move_to(cr, x - 6, y - 1);
      cairo_line_to(cr, x + 6, y - 1);
      cairo_line_to(cr, x + 5, y + 2);
      cairo_line_to(cr, x - 5, y + 2);
      cairo_close_path(cr);
      setColor(cr, palette::white);
      cairo_fill(cr);
      break;
  }
  cairo_new_path(cr);
}

// Two curves form the outside down to the chin and the third returns along the upper edge. That
// edge sags to kHeadY + 18.5 at the middle, (8 + 3 * 22 + 3 * 22 + 8) / 8, just under the mouth's
// line at kHeadY + 14. drawHead paints the mouth afterwards, so an open mouth stays visible over
// the beard.
void drawBeard(cairo_t* cr, const HeroLook& l) {
  cairo_new_path(cr);
  cairo_move_to(cr, kHeadX - 22, kHeadY + 8);
  cairo_curve_to(cr, kHeadX - 22, kHeadY + 34, kHeadX - 8, kHeadY + 42, kHeadX, kHeadY + 44);
  cairo_curve_to(cr, kHeadX + 8, kHeadY + 42, kHeadX + 22, kHeadY + 34, kHeadX + 22, kHeadY + 8);
  cairo_curve_to(cr, kHeadX + 14, kHeadY + 22, kHeadX - 14, kHeadY + 22, kHeadX - 22, kHeadY + 8);
  cairo_close_path(cr);
  fillVertical(cr, kHeadY, kHeadY + 44, l.hair.lighter(0.15), l.hair.darker(0.15));
  strokeKeep(cr, kInk, 1.4);
  cairo_new_path(cr);
}

// Paints the front part of the headgear over a finished face, so whatever it overlaps is hidden.
// top is the crown of the head, y = 23; negative offsets from it rise above the skull. Hood, top
// hat band and wizard hat take their colour from the hero's coat, while the others use fixed
// colours.
void drawHat(cairo_t* cr, const HeroLook& l) {
  cairo_new_path(cr);
  const double x = kHeadX, top = kHeadY - kHeadR;
  switch (l.hat) {
    case HeroHat::Helmet:
      // The plume goes first so that the dome hides its root. The dome, an upper half circle 3
      // units larger than the head, is then closed off below by the brim band.
      cairo_move_to(cr, x + 2, top - 2);
      cairo_curve_to(cr, x + 14, top - 22, x + 30, top - 18, x + 34, top - 6);
      cairo_curve_to(cr, x + 24, top - 10, x + 14, top - 6, x + 6, top + 4);
      cairo_close_path(cr);
      fillVertical(cr, top - 22, top + 4, Color::hex(0xff5a5a), Color::hex(0xb01818));
      strokeKeep(cr, kInk, 1.4);
      cairo_new_path(cr);
      cairo_arc(cr, x, kHeadY - 2, kHeadR + 3, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fillVertical(cr, top - 4, kHeadY, Color::hex(0xf4f8ff), Color::hex(0x8a98aa));
      strokeKeep(cr, Color::hex(0x2a3038), 1.6);
      cairo_new_path(cr);
      roundedRectPath(cr, x - kHeadR - 4, kHeadY - 8, 2 * kHeadR + 8, 8, 3);
      fillVertical(cr, kHeadY - 8, kHeadY, Color::hex(0xd8e0ea), Color::hex(0x6a7686));
      strokeKeep(cr, Color::hex(0x2a3038), 1.4);
      break;
    case HeroHat::Hood:
      cairo_move_to(cr, x - kHeadR - 6, kHeadY + 6);
      cairo_curve_to(cr, x - kHeadR - 8, top - 6, x - 6, top - 10, x + 4, top - 22);
      cairo_curve_to(cr, x + 14, top - 6, x + kHeadR + 8, top - 2, x + kHeadR + 6, kHeadY + 6);
      // This last curve is the edge of the opening. It arches up to kHeadY - 7.5 in the middle, so
      // the hood covers the forehead but leaves eyes and mouth free. The cloth behind the head
      // comes from drawHairBack.
      cairo_curve_to(cr, x + kHeadR - 2, kHeadY - 12, x - kHeadR + 2, kHeadY - 12, x - kHeadR - 6,
                     kHeadY + 6);
      cairo_close_path(cr);
      fillVertical(cr, top - 22, kHeadY + 6, l.coat.lighter(0.3), l.coat.darker(0.2));
      strokeKeep(cr, kInk, 1.5);
      cairo_new_path(cr);
      sparkle(cr, x + 4, top - 22, 5, Color::hex(0xe0faff));
      break;
    case HeroHat::Bandana:
      cairo_arc(cr, x, kHeadY - 4, kHeadR + 1, M_PI * 1.02, M_PI * 1.98);
      cairo_close_path(cr);
      fillVertical(cr, top, kHeadY - 4, Color::hex(0xff6a3a), Color::hex(0xb8301a));
      strokeKeep(cr, kInk, 1.4);
      cairo_new_path(cr);
      // Three dots at x = 56, 70 and 84, the middle one 4 units lower so that the row follows the
      // cloth. cairo_fill empties the path each time, so no reset is needed between dots.
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, x - 14 + i * 14, kHeadY - 16 + (i % 2) * 4, 2, 0, 2 * M_PI);
        setColor(cr, palette::white);
        cairo_fill(cr);
      }
      cairo_move_to(cr, x + kHeadR - 2, kHeadY - 8);
      cairo_line_to(cr, x + kHeadR + 12, kHeadY - 2);
      cairo_line_to(cr, x + kHeadR + 8, kHeadY + 6);
      cairo_close_path(cr);
      setColor(cr, Color::hex(0xc8401e));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.2);
      break;
    case HeroHat::NurseCap:
      roundedRectPath(cr, x - 20, top - 10, 40, 18, 6);
      fillVertical(cr, top - 10, top + 8, palette::white, Color::hex(0xdde4ea));
      strokeKeep(cr, kInk, 1.4);
      cairo_new_path(cr);
      // The two bars are both centred on (x, top - 1) and filled in one go, so they merge into a
      // single cross with no seam.
      cairo_rectangle(cr, x - 2.5, top - 7, 5, 12);
      cairo_rectangle(cr, x - 6, top - 3.5, 12, 5);
      setColor(cr, Color::hex(0xff3b7c));
      cairo_fill(cr);
      break;
    case HeroHat::TopHat:
      ellipsePath(cr, x, top + 6, kHeadR + 8, 6);
      setColor(cr, Color::hex(0x1e1e24));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.2);
      cairo_new_path(cr);
      // The crown reaches down to top + 6, the middle line of the brim ellipse, and hides the
      // brim's rear half. Painting the brim afterwards would put it across the front of the crown.
      roundedRectPath(cr, x - 18, top - 26, 36, 32, 3);
      fillVertical(cr, top - 26, top + 6, Color::hex(0x44444e), Color::hex(0x141418));
      strokeKeep(cr, kInk, 1.2);
      cairo_new_path(cr);
      cairo_rectangle(cr, x - 18, top - 2, 36, 6);
      setColor(cr, l.coat.lighter(0.2));
      cairo_fill(cr);
      break;
    case HeroHat::Tricorn:
      cairo_move_to(cr, x - kHeadR - 10, top + 8);
      cairo_curve_to(cr, x - 20, top - 18, x + 20, top - 18, x + kHeadR + 10, top + 8);
      cairo_curve_to(cr, x + 10, top, x - 10, top, x - kHeadR - 10, top + 8);
      cairo_close_path(cr);
      fillVertical(cr, top - 18, top + 8, Color::hex(0x3a3a44), Color::hex(0x101014));
      strokeKeep(cr, palette::gold, 1.6);
      cairo_new_path(cr);
      cairo_arc(cr, x, top - 4, 5, 0, 2 * M_PI);
      setColor(cr, palette::white);
      cairo_fill(cr);
      // Both eye sockets belong to one path, so cairo links the first circle to the second. The
      // arcs start and end at the same height, which makes that link a flat line that adds no area
      // to the fill.
      cairo_arc(cr, x - 2, top - 5, 1.2, 0, 2 * M_PI);
      cairo_arc(cr, x + 2, top - 5, 1.2, 0, 2 * M_PI);
      setColor(cr, palette::black);
      cairo_fill(cr);
      break;
    case HeroHat::Halo:
      ellipsePath(cr, x, top - 10, 20, 6);
      // A bright narrow stroke on top of a wider yellow one gives the ring its glow. It is not
      // filled, so what is behind it shows through the middle.
      strokeKeep(cr, Color::hex(0xffe45a), 4);
      strokeKeep(cr, Color::hex(0xfff8c0), 1.5);
      break;
    case HeroHat::WizardHat:
      cairo_move_to(cr, x - kHeadR - 8, top + 8);
      cairo_line_to(cr, x + 10, top - 30);
      cairo_line_to(cr, x + 22, top - 24);
      cairo_line_to(cr, x + kHeadR + 8, top + 8);
      cairo_close_path(cr);
      fillVertical(cr, top - 30, top + 8, l.coat.lighter(0.3), l.coat.darker(0.2));
      strokeKeep(cr, kInk, 1.4);
      cairo_new_path(cr);
      // The brim covers the straight lower edge of the cone, so it comes second, and the two stars
      // come last to lie on the cloth.
      ellipsePath(cr, x, top + 7, kHeadR + 10, 5);
      setColor(cr, l.coat.darker(0.3));
      cairo_fill_preserve(cr);
      strokeKeep(cr, kInk, 1.2);
      cairo_new_path(cr);
      drawStarIcon(cr, x - 4, top - 6, 10, palette::gold);
      drawStarIcon(cr, x + 8, top - 18, 7, palette::gold);
      break;
  }
  cairo_new_path(cr);
}

// The order of the layers is what makes the head work: back hair, face, fringe, beard, blush,
// eyes, mouth, then the hat over them all. It paints in design units at a fixed place, so callers
// set the transform first. Effects around the head are left to drawPoseEffects.
void drawHead(cairo_t* cr, int hero, HeroFace face, int frame) {
  const HeroLook& l = look(hero);
  drawHairBack(cr, l);
  cairo_new_path(cr);
  cairo_arc(cr, kHeadX, kHeadY, kHeadR, 0, 2 * M_PI);
  fillRadial(cr, kHeadX - 8, kHeadY - 8, kHeadR * 1.5, l.skin.lighter(0.25), l.skin.darker(0.12));
  strokeKeep(cr, kInk, 1.6);
  cairo_new_path(cr);
  // Short hair on top for the heroes whose hat leaves it showing.
  if (l.hat == HeroHat::Halo || l.hat == HeroHat::NurseCap || l.hat == HeroHat::TopHat ||
      l.hat == HeroHat::Bandana) {
    // The arc follows the skull from about (43, 44) over to the right, and the curve comes back
    // across the forehead to (44, 44). close_path bridges the small remaining gap, leaving a cap
    // of hair above the eyes.
    cairo_arc(cr, kHeadX, kHeadY - 2, kHeadR, M_PI * 1.05, M_PI * 1.95);
    cairo_curve_to(cr, kHeadX + 12, kHeadY - 18, kHeadX - 12, kHeadY - 20, kHeadX - kHeadR + 1,
                   kHeadY - 6);
    cairo_close_path(cr);
    setColor(cr, l.hair);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.2);
    cairo_new_path(cr);
  }
  if (l.beard) drawBeard(cr, l);
  // Blush.
  for (int s = -1; s <= 1; s += 2) {
    ellipsePath(cr, kHeadX + s * 15, kHeadY + 9, 4.5, 2.8);
    setColor(cr, Color::hex(0xff7a8a, face == HeroFace::Win ? 0.7 : 0.4));
    cairo_fill(cr);
  }
  drawEye(cr, kHeadX - 10, kHeadY + 1, face, frame, true);
  // This hat replaces the second drawEye call with a patch and its strap, so face and frame change
  // only the eye on the viewer's left for this hero.
  if (l.hat == HeroHat::Tricorn) {
    // The pirate's patch over his right eye.
    cairo_new_path(cr);
    ellipsePath(cr, kHeadX + 10, kHeadY + 1, 6, 5.5);
    setColor(cr, palette::black);
    cairo_fill(cr);
    cairo_move_to(cr, kHeadX - kHeadR + 2, kHeadY - 12);
    cairo_line_to(cr, kHeadX + kHeadR - 1, kHeadY + 4);
    strokeKeep(cr, palette::black, 1.5);
    cairo_new_path(cr);
  } else {
    drawEye(cr, kHeadX + 10, kHeadY + 1, face, frame, false);
  }
  drawMouth(cr, face, frame);
  drawHat(cr, l);
}

// Draws what surrounds the head in a pose, over the head drawn before it. Rest and Blink add
// nothing. Positions come from the frame number alone, so a given frame gives the same picture
// each time.
void drawPoseEffects(cairo_t* cr, int hero, HeroFace face, int frame) {
  const HeroLook& l = look(hero);
  switch (face) {
    case HeroFace::Attack:
      // Swipe arcs on the tool's side, moving with the frame.
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Each frame turns the arcs 0.35 radians clockwise, which carries the swipe downwards. In
        // frame 1 they start at -0.85, -0.67 and -0.49, with radii 36, 42 and 48; the outer ones
        // are thinner and fainter, so they read as a fading trail.
        const double a0 = -1.2 + 0.35 * frame + i * 0.18;
        cairo_arc(cr, kHeadX + 22, kHeadY + 20, 36 + i * 6, a0, a0 + 0.9);
        strokeKeep(cr, l.coat.lighter(0.6).withAlpha(0.85 - i * 0.2), 3.5 - i);
      }
      sparkle(cr, 118 - 4 * frame, 16 + 8 * frame, 7, palette::white);
      break;
    case HeroFace::Cry:
      for (int s = -1; s <= 1; s += 2) {
        const double x = kHeadX + s * 10;
        // The length cycles through 6 to 17, and the offset of 3 keeps the two sides out of step:
        // frame 1 gives 13 on the left and 16 on the right. At 17 the loose drop below has its
        // lower edge at 50 + 17 + 14 + 3 = 84, exactly kHeroStripH, so larger values would leave
        // the strip.
        const double drop = 6 + ((frame * 7 + (s > 0 ? 3 : 0)) % 12);
        cairo_new_path(cr);
        cairo_move_to(cr, x, kHeadY + 4);
        cairo_curve_to(cr, x - 2, kHeadY + 8, x - 2, kHeadY + drop, x, kHeadY + drop + 6);
        cairo_curve_to(cr, x + 2, kHeadY + drop, x + 2, kHeadY + 8, x, kHeadY + 4);
        setColor(cr, Color::hex(0x6ac8ff, 0.9));
        cairo_fill(cr);
        cairo_arc(cr, x + s * 4, kHeadY + drop + 14, 3, 0, 2 * M_PI);
        setColor(cr, Color::hex(0x6ac8ff, 0.85));
        cairo_fill(cr);
      }
      // A sweat drop by the temple.
      cairo_new_path(cr);
      ellipsePath(cr, kHeadX + kHeadR + 4, kHeadY - 12 + frame * 2, 3, 5);
      setColor(cr, Color::hex(0xbfe8ff, 0.9));
      cairo_fill(cr);
      break;
    case HeroFace::Win:
      for (int i = 0; i < 4; ++i) {
        // Four sparkles sit a quarter turn apart on a flat ellipse around the head, and each frame
        // moves them on by 25 degrees. In frame 1 the first one is at about (114, 56).
        const double a = (i * 90 + frame * 25) * M_PI / 180;
        sparkle(cr, kHeadX + std::cos(a) * 48, kHeadY - 6 + std::sin(a) * 28, 6 + (i % 2) * 2,
                (i % 2) ? palette::gold : palette::white);
      }
      break;
    case HeroFace::Rest:
    case HeroFace::Blink:
      break;
  }
}

}  // namespace

// Sets the transform once and then paints from back to front: shadow, wings, legs, arms, torso,
// hands, tool, head. The torso thus hides the tops of legs and arms, and the head overlaps collar
// and tool.
void drawHeroFigure(cairo_t* cr, int hero, double w, double h) {
  const HeroLook& l = look(hero);
  cairo_save(cr);
  // The smaller ratio wins, so the design fits both ways without distortion. A 140 x 200 box gives
  // k = 1 with the figure moved down by 40; a 280 x 200 box gives k = 1.25 with 52.5 free on
  // either side.
  const double k = std::min(w / kHeroW, h / kHeroH);
  cairo_translate(cr, (w - kHeroW * k) / 2, h - kHeroH * k);
  cairo_scale(cr, k, k);
  cairo_new_path(cr);
  ellipsePath(cr, 70, 154, 40, 5);
  setColor(cr, Color{0, 0, 0, 0.3});
  cairo_fill(cr);
  if (l.tool == HeroTool::Wings) {
    drawWing(cr, 56, 92, -1);
    drawWing(cr, 84, 92, 1);
  }
  // Legs and boots.
  for (double x : {52.0, 74.0}) {
    cairo_new_path(cr);
    roundedRectPath(cr, x, 124, 14, 28, 5);
    setColor(cr, l.coat.darker(0.5));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.4);
    cairo_new_path(cr);
    roundedRectPath(cr, x - 2, 144, 18, 11, 4);
    setColor(cr, Color::hex(0x4a2a14));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.4);
  }
  // Left arm hangs, the right one holds the tool.
  cairo_new_path(cr);
  cairo_move_to(cr, 46, 84);
  cairo_line_to(cr, 34, 114);
  // Each arm is a single line, so its outline is made from two strokes: 13 wide in ink, then 10
  // wide in the coat's colour, leaving 1.5 on each side.
  strokeKeep(cr, kInk, 13);
  strokeKeep(cr, l.coat.darker(0.1), 10);
  cairo_new_path(cr);
  cairo_move_to(cr, 94, 84);
  cairo_line_to(cr, 108, 106);
  strokeKeep(cr, kInk, 13);
  strokeKeep(cr, l.coat.darker(0.1), 10);
  cairo_new_path(cr);
  // Torso.
  cairo_move_to(cr, 44, 76);
  cairo_line_to(cr, 96, 76);
  cairo_curve_to(cr, 102, 100, 104, 118, 100, 132);
  cairo_line_to(cr, 40, 132);
  cairo_curve_to(cr, 36, 118, 38, 100, 44, 76);
  cairo_close_path(cr);
  fillVertical(cr, 76, 132, l.coat.lighter(0.25), l.coat.darker(0.25));
  strokeKeep(cr, kInk, 1.8);
  cairo_new_path(cr);
  cairo_rectangle(cr, 40, 114, 60, 7);
  setColor(cr, l.coat.darker(0.5));
  cairo_fill(cr);
  roundedRectPath(cr, 64, 112, 12, 11, 2);
  setColor(cr, palette::gold);
  cairo_fill_preserve(cr);
  strokeKeep(cr, kInk, 1);
  cairo_new_path(cr);
  drawStarIcon(cr, 70, 96, 16, l.coat.lighter(0.6));
  // Hands.
  for (auto p : {std::pair<double, double>{34, 116}, std::pair<double, double>{108, 106}}) {
    cairo_new_path(cr);
    cairo_arc(cr, p.first, p.second, 6.5, 0, 2 * M_PI);
    setColor(cr, l.skin);
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.4);
  }
  cairo_new_path(cr);
  // The tool follows the hands, so its grip lies over the right hand's circle at (108, 106).
  drawTool(cr, hero, 110, 104);
  drawHead(cr, hero, HeroFace::Rest, 0);
  cairo_restore(cr);
}

// For the overlay to match, scale has to equal the k of drawHeroFigure, w has to be the same
// width, and the strip has to be placed at h - kHeroH * k in the figure's box. With a 140 x 200
// figure that is scale 1 at y = 40. The body is not drawn, so the rest of the strip leaves the
// figure untouched.
void drawHeroStrip(cairo_t* cr, int hero, HeroFace face, int frame, double w, double scale) {
  cairo_save(cr);
  cairo_translate(cr, (w - kHeroW * scale) / 2, 0);
  cairo_scale(cr, scale, scale);
  drawHead(cr, hero, face, frame);
  drawPoseEffects(cr, hero, face, frame);
  cairo_restore(cr);
}

// Without the frame just the head is drawn, unclipped, so tall hats or wide brims may pass the
// box's edge. With it, a disc in the hero's coat colours and a border are painted first and the
// head is cut to a circle.
void drawHeroPortrait(cairo_t* cr, int hero, double w, double h, bool withFrame) {
  const double s = std::min(w, h);
  if (withFrame) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, s / 2 - 2, 0, 2 * M_PI);
    fillRadial(cr, w / 2, h / 2 - s * 0.1, s * 0.6, look(hero).coat.lighter(0.5),
               look(hero).coat.darker(0.2));
    strokeKeep(cr, palette::panelBorder, std::max(2.0, s * 0.05));
    cairo_new_path(cr);
  }
  // A cairo clip can only shrink, so restoring the saved state is what lifts it again for the
  // caller. Its radius is 1 less than the disc's, which keeps the head off the outer part of the
  // border.
  cairo_save(cr);
  if (withFrame) {
    cairo_arc(cr, w / 2, h / 2, s / 2 - 3, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
  }
  // The head's box in the figure is about 84 x 84 around (70, 44).
  const double k = s / 84.0;
  // Puts design point (70, 46) on the middle of the box. The head's own centre is at y = 50 and so
  // ends up 4 * k lower, which leaves more space above it for the hat.
  cairo_translate(cr, w / 2 - 70 * k, h / 2 - 46 * k);
  cairo_scale(cr, k, k);
  drawHead(cr, hero, HeroFace::Rest, 0);
  cairo_restore(cr);
}

// Icons are centred on (cx, cy) and sized by s, unlike drawTool, which works from a hand position.
// Several heroes get a different picture from the tool in the figure: a star for the ice staff, an
// open chest for the cutlass, a halo with a heart for the wings.
void drawHeroToolIcon(cairo_t* cr, int hero, double cx, double cy, double s) {
  switch (look(hero).tool) {
    case HeroTool::Sword:
      cairo_save(cr);
      cairo_translate(cr, cx, cy + s * 0.4);
      // drawSword has no size argument, so the matrix does the scaling: 70 design units become s,
      // and the outlines thin or thicken along with the blade.
      cairo_scale(cr, s / 70, s / 70);
      drawSword(cr, 0, 0);
      cairo_restore(cr);
      break;
    case HeroTool::IceStaff:
      drawStarIcon(cr, cx, cy, s * 0.9, Color::hex(0x8ae8ff));
      break;
    case HeroTool::Hammer:
      drawHammerIcon(cr, cx, cy + s * 0.1, s);
      break;
    case HeroTool::HeartStaff:
      drawHeartIcon(cr, cx, cy, s * 0.85);
      break;
    case HeroTool::CoinBag:
      drawCoin(cr, cx, cy, s * 0.8);
      break;
    case HeroTool::Cutlass:
      drawTreasureBox(cr, cx, cy + s * 0.1, s, 0.7);
      break;
    case HeroTool::Wings:
      cairo_new_path(cr);
      ellipsePath(cr, cx, cy - s * 0.25, s * 0.32, s * 0.1);
      strokeKeep(cr, Color::hex(0xffe45a), s * 0.08);
      cairo_new_path(cr);
      drawHeartIcon(cr, cx, cy + s * 0.1, s * 0.5, Color::hex(0xff8ab0));
      break;
    case HeroTool::Wand:
      drawWandIcon(cr, cx, cy, s, -35);
      break;
  }
}

}  // namespace respack
