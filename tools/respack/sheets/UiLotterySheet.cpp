// "ui_lottery.plist": the treasure box opening in three frames, the light
// behind it, the prize card and the eleven prizes (five props and the heroes
// 3 to 8).

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/HeroPainter.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

// Builds the lottery sheet by pairing each frame name and size with a painter that receives a
// cairo context and that same size. Painters differ within a series only by the values they
// capture, such as the frame, prop or hero number. Prop and hero painters draw their picture first
// and then call prizeCaption, which centres the word 14 above the bottom edge, so a picture has to
// leave that strip free.
void prizeCaption(cairo_t* cr, double w, double h, const std::string& word) {
  TextStyle t;
  t.size = 18;
  t.fill = Color::hex(0xfff6b0);
  t.fillBottom = palette::gold;
  t.outlineWidth = 2;
  drawText(cr, word, w / 2, h - 14, t, w - 8);
}

}  // namespace

Sheet uiLotterySheet() {
  Sheet s(PackSheets::kUiLottery.stem);
  for (int f = 1; f <= 3; ++f)
    s.add("ui_lottery_box_" + std::to_string(f) + ".png", 200, 180,
          [f](cairo_t* cr, double w, double h) {
            // The last argument runs 0, 0.5, 1 over the three frames. Dividing by 2.0 matters:
            // with an integer 2, frame 2 would get 0 and look like frame 1.
            drawTreasureBox(cr, w / 2, h * 0.6, w, (f - 1) / 2.0);
          });
  s.add("ui_lottery_box_light.png", 420, 420, [](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    for (int i = 0; i < 16; ++i) {
      // Sixteen steps of pi/8 make a full turn. A ray spans 0.18 of the 0.39 radians in a step, so
      // gaps stay between the rays.
      const double a = i * M_PI / 8;
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a - 0.09) * w / 2, cy + std::sin(a - 0.09) * h / 2);
      cairo_line_to(cr, cx + std::cos(a + 0.09) * w / 2, cy + std::sin(a + 0.09) * h / 2);
      cairo_close_path(cr);
      fillRadial(cr, cx, cy, w / 2, Color::hex(0xfff6b0, 0.85), Color::hex(0xffc000, 0));
    }
    // Painted after the rays, so the disc of radius 92.4 lies over the point where they meet.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, w * 0.22, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, w * 0.22, Color::hex(0xffffff, 0.9), Color::hex(0xfff0a0, 0));
  });
  s.add("ui_lottery_box_bg.png", 220, 220, [](cairo_t* cr, double w, double h) {
    drawPanel(cr, w, h, Color::hex(0x6a3ab8), palette::panelBorder, 26);
  });
  const char* props[5] = {"MAGIC STAR", "BOMB", "BRUSH", "SCORE +10%", "LIFE +10%"};
  for (int p = 1; p <= 5; ++p) {
    const std::string word = props[p - 1];
    s.add("ui_lottery_prop_" + std::to_string(p) + ".png", 150, 150,
          [p, word](cairo_t* cr, double w, double h) {
            // Raising the centre by 10 to y = 65 makes room for the caption at y = 136.
            const double cx = w / 2, cy = h / 2 - 10, sz = w * 0.7;
            switch (p) {
              case 1:
                drawMagicStarIcon(cr, cx, cy, sz);
                break;
              case 2:
                drawBombIcon(cr, cx, cy, sz);
                break;
              case 3:
                drawBrushIcon(cr, cx, cy + 6, sz);
                break;
              case 4:
                drawBeerIcon(cr, cx, cy, sz);
                break;
              default:
                drawChickenIcon(cr, cx, cy + 6, sz);
                break;
            }
            prizeCaption(cr, w, h, word);
          });
  }
  for (int hero = 3; hero <= 8; ++hero)
    s.add("ui_lottery_people" + std::to_string(hero) + ".png", 150, 170,
          [hero](cairo_t* cr, double w, double h) {
            cairo_save(cr);
            // Centres the 119 wide figure, 15.5 from each side. The shift is undone before the
            // caption, which is placed in frame coordinates.
            cairo_translate(cr, (w - 119) / 2, 4);
            drawHeroFigure(cr, hero, 119, 136);
            cairo_restore(cr);
            prizeCaption(cr, w, h, kHeroes[hero].name);
          });
  return s;
}

}  // namespace respack
