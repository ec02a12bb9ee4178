// "game_chess.plist": the five star kinds (normal and selected), the three
// attachments a star can carry, and the board picture.

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/StarPainter.h"

namespace respack {

static void drawBoard(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  roundedRectPath(cr, 2, 2, w - 4, h - 4, 18);
  fillVertical(cr, 0, h, Color::hex(0x1c2450, 0.82), Color::hex(0x0c1030, 0.88));
  strokeKeep(cr, palette::panelBorder.withAlpha(0.9), 3);
  cairo_new_path(cr);
  roundedRectPath(cr, 7, 7, w - 14, h - 14, 14);
  strokeKeep(cr, Color::hex(0x8aa0ff, 0.35), 1.5);
  cairo_new_path(cr);
  // One soft well per cell, on the cell centres the board lays its stars on.
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      const double cx = kBoardMargin + c * (kStarW + kCellGap);
      const double cy = h - (kBoardMargin + r * (kStarH + kCellGap));
      roundedRectPath(cr, cx - kStarW / 2.0 + 1, cy - kStarH / 2.0 + 1, kStarW - 2, kStarH - 2, 11);
      setColor(cr, ((c + r) % 2) ? Color::hex(0x3a4a90, 0.35) : Color::hex(0x2a3470, 0.35));
      cairo_fill(cr);
    }
  }
}

Sheet gameChessSheet() {
  Sheet s(PackSheets::kGameChess.stem);
  for (int kind = 1; kind <= 5; ++kind) {
    for (int state = 1; state <= 2; ++state) {
      s.add("game_star_" + std::to_string(kind) + "_" + std::to_string(state) + ".png", kStarW,
            kStarH, [kind, state](cairo_t* cr, double w, double h) {
              drawBoardStar(cr, w, h, kind, state == 2);
            });
    }
  }
  // Attachments sit on the star's centre; a dark ring keeps them readable on
  // every colour.
  auto ring = [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    setColor(cr, Color{0, 0, 0, 0.35});
    cairo_fill(cr);
  };
  s.add("game_star_6_1.png", 32, 32, [ring](cairo_t* cr, double w, double h) {
    ring(cr, w, h);
    drawHeartIcon(cr, w / 2, h / 2 + 1, w * 0.8);
  });
  s.add("game_star_7_1.png", 32, 32, [ring](cairo_t* cr, double w, double h) {
    ring(cr, w, h);
    drawHammerIcon(cr, w / 2, h / 2 + 2, w * 0.85);
  });
  s.add("game_star_8_1.png", 32, 32, [ring](cairo_t* cr, double w, double h) {
    ring(cr, w, h);
    drawCoin(cr, w / 2, h / 2, w * 0.78);
  });
  s.add("game_chessboard.png", kBoardW, kBoardH, drawBoard);
  return s;
}

}  // namespace respack
