#include "tools/respack/AppIcon.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "tools/respack/Canvas.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/GameLook.h"
#include "tools/respack/Lcg.h"
#include "tools/respack/Painter.h"
#include "tools/respack/StarPainter.h"

namespace respack {

namespace {

const char kIconName[] = "org.tilewarden.TileWarden.png";
const int kWindowIconSize = 64;

// How much of the board's look a size can hold.
enum class Detail {
  Flat,       // up to 32: flat tiles with a one-pixel bevel, no marks
  Simple,     // 48 and 64: shaded tiles with their marks, one-pixel edges
  BoardTiles  // 128 and up: the board's own tiles, a starry sky
};

Detail detailFor(int n) {
  if (n <= 32) return Detail::Flat;
  if (n < 128) return Detail::Simple;
  return Detail::BoardTiles;
}

// The kinds in the four tiles, left to right, top to bottom; the fifth,
// purple, rings the sky.
const int kTileKinds[4] = {4, 5, 1, 2};

// Whole-pixel layout of one size: the rounded square from `margin` to
// n - margin, its rim, and two rows of two tiles `tile` across with `middle`
// pixels between them.
struct Layout {
  int margin, rim, pad, tile, middle;
  int tileX(int column) const { return margin + rim + pad + column * (tile + middle); }
};

Layout layoutFor(int n) {
  Layout l{};
  l.margin = n <= 24 ? 0 : static_cast<int>(std::lround(n * 0.03));
  // The small sizes' rim is relatively thicker, so that it still reads.
  l.rim = std::max(1, static_cast<int>(std::lround(n <= 32 ? n / 14.0 : n / 32.0)));
  l.pad = std::max(1, static_cast<int>(std::lround(n / 20.0)));
  const int inner = n - 2 * (l.margin + l.rim + l.pad);
  l.tile = (inner - l.pad) / 2;
  l.middle = inner - 2 * l.tile;
  return l;
}

void drawSky(cairo_t* cr, int n, const Layout& l, Detail detail) {
  const double x = l.margin, side = n - 2 * l.margin;
  const double radius = side * 0.2;
  cairo_new_path(cr);
  roundedRectPath(cr, x, x, side, side, radius);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, x, 0, x + side);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.03, 0.04, 0.16);
  cairo_pattern_add_color_stop_rgb(p, 0.6, 0.12, 0.1, 0.36);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.16, 0.42);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (detail == Detail::BoardTiles) {
    // A few stars show between the tiles and along the rim.
    cairo_save(cr);
    roundedRectPath(cr, x, x, side, side, radius);
    cairo_clip(cr);
    Lcg rng(27);
    for (int i = 0; i < 60; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, x + rng.next() * side, x + rng.next() * side,
                side * (0.002 + 0.004 * rng.next()), 0, 2 * M_PI);
      setColor(cr, Color{1, 1, 0.92, 0.35 + 0.5 * rng.next()});
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // The purple rim, inside the square so the icon keeps its size.
  const Color purple = kStarKinds[3].base;
  const double half = l.rim / 2.0;
  cairo_new_path(cr);
  roundedRectPath(cr, x + half, x + half, side - l.rim, side - l.rim, radius - half);
  strokeKeep(cr, detail == Detail::Flat ? purple.lighter(0.15) : purple, l.rim);
  cairo_new_path(cr);
  if (detail != Detail::Flat) {
    // A dark hairline outside the rim keeps the edge on light desktops.
    roundedRectPath(cr, x + 0.5, x + 0.5, side - 1, side - 1, radius - 0.5);
    strokeKeep(cr, purple.darker(0.6).withAlpha(0.8), 1);
    cairo_new_path(cr);
  }
}

// A tile of the small sizes: the kind's colour with a lighter top row and a
// darker bottom row, all on whole pixels.
void flatTile(cairo_t* cr, int x, int y, int s, const Color& base) {
  cairo_new_path(cr);
  roundedRectPath(cr, x, y, s, s, s >= 8 ? 1.5 : 1);
  setColor(cr, base);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1, y, s - 2, 1);
  setColor(cr, base.lighter(0.5));
  cairo_fill(cr);
  cairo_rectangle(cr, x + 1, y + s - 1, s - 2, 1);
  setColor(cr, base.darker(0.4));
  cairo_fill(cr);
}

// A tile of the middle sizes: shaded, a one-pixel dark edge and the kind's
// mark in white.
void simpleTile(cairo_t* cr, int x, int y, int s, const StarKindLook& look) {
  const double r = s * 0.22;
  cairo_new_path(cr);
  roundedRectPath(cr, x + 0.5, y + 0.5, s - 1, s - 1, r);
  fillVertical(cr, y, y + s, look.base.lighter(0.35), look.base.darker(0.25));
  strokeKeep(cr, look.base.darker(0.55), 1);
  cairo_new_path(cr);
  glossHighlight(cr, x + 1, y + 1, s - 2, s - 2, r, 0.4);
  drawStarMark(cr, x + s / 2.0, y + s / 2.0, s * 0.5, look.mark, palette::white.withAlpha(0.95),
               look.base.withAlpha(0));
}

// The board's own tile, drawn in its 57 x 55 box scaled onto the square.
void boardTile(cairo_t* cr, int x, int y, int s, int kind) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s / 57.0, s / 55.0);
  drawBoardStar(cr, 57, 55, kind, false);
  cairo_restore(cr);
}

void drawIcon(cairo_t* cr, int n) {
  const Detail detail = detailFor(n);
  const Layout l = layoutFor(n);
  drawSky(cr, n, l, detail);
  for (int i = 0; i < 4; ++i) {
    const int kind = kTileKinds[i];
    const int x = l.tileX(i % 2), y = l.tileX(i / 2);
    switch (detail) {
      case Detail::Flat:
        flatTile(cr, x, y, l.tile, kStarKinds[kind].base);
        break;
      case Detail::Simple:
        simpleTile(cr, x, y, l.tile, kStarKinds[kind]);
        break;
      case Detail::BoardTiles:
        boardTile(cr, x, y, l.tile, kind);
        break;
    }
  }
  if (detail == Detail::BoardTiles) {
    // The twinkle of a fresh group, over the yellow tile's corner.
    const double at = l.tileX(1) + l.tile * 0.92;
    sparkle(cr, at, l.tileX(0) + l.tile * 0.08, l.tile * 0.16, palette::white);
  }
}

}  // namespace

const std::vector<int>& appIconSizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

std::string appIconPng(int size) {
  Canvas c(size, size);
  drawIcon(c.cr(), size);
  return c.pngBytes();
}

bool writeAppIcons(const std::string& dir) {
  bool ok = true;
  for (int n : appIconSizes()) {
    const std::string folder =
        dir + "/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
    if (!makeDirs(folder)) {
      std::fprintf(stderr, "respack: cannot create %s\n", folder.c_str());
      ok = false;
      continue;
    }
    ok = writeFileAtomic(folder + "/" + kIconName, appIconPng(n)) && ok;
  }
  return ok;
}

bool writeWindowIcon(const std::string& textureDir) {
  return writeFileAtomic(textureDir + "/app_icon.png", appIconPng(kWindowIconSize));
}

}  // namespace respack
