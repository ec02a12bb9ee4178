// "map.plist": the night sky's moving parts: the moon, the houses on the
// horizon, three bands of drifting clouds, three single clouds and the
// twinkling stars (three colours, five frames each).

#include <cmath>
#include <string>

#include "Classes/frame/PackSheets.h"
#include "tools/respack/Lcg.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"

namespace respack {

namespace {

// The seed alone decides the shape, so the same seed and size give the same cloud. Puffs and base
// go into one path with a single fill, so a translucent colour does not build up where they
// overlap.
void cloud(cairo_t* cr, double w, double h, uint32_t seed, const Color& c) {
  Lcg rng(seed);
  cairo_new_path(cr);
  const int puffs = 7;
  for (int i = 0; i < puffs; ++i) {
    const double x = w * (0.15 + 0.7 * i / (puffs - 1));
    // Bigger puffs rise more than they sink: a draw of 0.5 gives r = 0.3 h, reaching from 0.2 h
    // down to 0.8 h, within the base's 0.5 h to 0.86 h span.
    const double r = h * (0.22 + 0.16 * rng.next());
    // Without a new sub-path cairo would join each circle to the previous one with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, h * 0.62 - r * 0.4, r, 0, 2 * M_PI);
  }
  roundedRectPath(cr, w * 0.1, h * 0.5, w * 0.8, h * 0.36, h * 0.18);
  fillVertical(cr, 0, h, c.lighter(0.3), c);
  cairo_new_path(cr);
}

// A band of cloud as wide as the screen whose two ends match, so two copies
// side by side drift without a seam.
void cloudBand(cairo_t* cr, double w, double h, uint32_t seed, const Color& c) {
  Lcg rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, h * 0.55);
  const int humps = 8;
  for (int i = 0; i < humps; ++i) {
    const double x0 = w * i / humps, x1 = w * (i + 1) / humps;
    const double top = h * (0.05 + 0.35 * rng.next());
    // Both control points stand straight above the hump's ends, so each hump starts and ends
    // vertically at 0.55 h whatever its random height. The join between two copies therefore looks
    // like any other notch in the band.
    cairo_curve_to(cr, x0, top, x1, top, x1, h * 0.55);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  fillVertical(cr, 0, h, c.lighter(0.25), c.darker(0.1).withAlpha(c.a * 0.6));
  cairo_new_path(cr);
}

// Fixed seed, so the skyline is the same on each run. Every house takes eight draws, width, height
// and six windows, since a dark window is skipped only after its draw; an extra draw would reshape
// all houses after it. The last house may run past the right edge.
void houses(cairo_t* cr, double w, double h) {
  Lcg rng(11);
  double x = 0;
  while (x < w) {
    const double bw = 40 + rng.next() * 50, bh = h * (0.35 + rng.next() * 0.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, h - bh, bw, bh);
    cairo_move_to(cr, x - 4, h - bh);
    // The roof rises by 0.4 of the width and overhangs 4 on each side; with houses 2 apart,
    // neighbouring roofs overlap in the same colour.
    cairo_line_to(cr, x + bw / 2, h - bh - bw * 0.4);
    cairo_line_to(cr, x + bw + 4, h - bh);
    cairo_close_path(cr);
    setColor(cr, Color::hex(0x120a2a));
    cairo_fill(cr);
    for (int wy = 0; wy < 3; ++wy)
      for (int wx = 0; wx < 2; ++wx) {
        if (rng.next() < 0.45) continue;
        cairo_rectangle(cr, x + 8 + wx * (bw - 24) / 1.5, h - bh + 10 + wy * 22, 8, 10);
        setColor(cr, Color::hex(0xffd86a, 0.9));
        cairo_fill(cr);
      }
    x += bw + 2;
  }
}

}  // namespace

Sheet mapSheet() {
  Sheet s(PackSheets::kMap.stem);
  s.add("map_moon.png", 130, 130, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
    fillRadial(cr, w / 2, h / 2, w / 2, Color::hex(0xfff8d0, 0.6), Color::hex(0xfff8d0, 0));
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w * 0.34, 0, 2 * M_PI);
    fillRadial(cr, w * 0.42, h * 0.42, w * 0.4, Color::hex(0xfffbe8), Color::hex(0xe8d890));
    cairo_new_path(cr);
    // Craters, off centre, so the turning shows.
    const double craters[4][3] = {
        {0.42, 0.4, 0.07}, {0.6, 0.55, 0.05}, {0.47, 0.64, 0.04}, {0.62, 0.36, 0.03}};
    // Centres and radii are fractions of the box: the first crater sits at (54.6, 52) with radius
    // 9.1.
    for (auto& c : craters) {
      cairo_arc(cr, w * c[0], h * c[1], w * c[2], 0, 2 * M_PI);
      setColor(cr, Color::hex(0xc8b870, 0.6));
      cairo_fill(cr);
    }
  });
  s.add("map_hourse.png", 640, 180, houses);
  const Color bands[3] = {Color::hex(0x6a5ab0, 0.55), Color::hex(0x8a78c8, 0.6),
                          Color::hex(0xa898e0, 0.7)};
  const int bandH[3] = {110, 120, 130};
  for (int b = 1; b <= 3; ++b) {
    const Color c = bands[b - 1];
    s.add("map_DYcloud" + std::to_string(b) + ".png", 640, bandH[b - 1],
          [b, c](cairo_t* cr, double w, double h) { cloudBand(cr, w, h, 100 + b, c); });
  }
  for (int k = 1; k <= 3; ++k)
    s.add("map_cloud" + std::to_string(k) + ".png", 160 + 30 * k, 70 + 8 * k,
          [k](cairo_t* cr, double w, double h) {
            cloud(cr, w, h, 200 + k, Color::hex(0xb8b0e8, 0.8));
          });
  // Entry 0 is padding, so that the colour number 1..3 in the frame name indexes directly.
  const Color stars[4] = {Color::hex(0), Color::hex(0xfff4a0), Color::hex(0xa0e0ff),
                          Color::hex(0xffb0e0)};
  for (int c = 1; c <= 3; ++c)
    for (int f = 1; f <= 5; ++f) {
      const Color col = stars[c];
      s.add("map_star" + std::to_string(c) + "_" + std::to_string(f) + ".png", 28, 28,
            [col, f](cairo_t* cr, double w, double h) {
              // The twinkle swells to frame 3 and fades again.
              const double k = 1.0 - std::fabs(f - 3) / 3.0;
              cairo_new_path(cr);
              // For frames 1 to 5 k is 1/3, 2/3, 1, 2/3, 1/3, so the glow's radius goes 4.7, 9.3,
              // 14 and back. The sparkle shrinks less, from 13 to about 7.4, and stays visible at
              // the ends.
              cairo_arc(cr, w / 2, h / 2, w / 2 * k, 0, 2 * M_PI);
              fillRadial(cr, w / 2, h / 2, w / 2 * k + 0.5, col.withAlpha(0.6), col.withAlpha(0));
              cairo_new_path(cr);
              sparkle(cr, w / 2, h / 2, (w / 2 - 1) * (0.35 + 0.65 * k), col.lighter(0.5));
            });
    }
  return s;
}

}  // namespace respack
