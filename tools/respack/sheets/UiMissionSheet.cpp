// "ui_mission.plist": the mission board with the six daily missions written
// in, the activity track marks and stars, the progress bar, the take button
// and the state words.
//
// The board (580 x 600) stands at the panel's centre; the game puts its
// pieces on it in board coordinates (from the bottom-left corner): rows at
// y = 354 - 60 (k - 1), the small stars at x = 461, the state words at
// x = 520, the bars from x = 34.5, the activity marks at y = 493 and the
// take button at (480, 426). The numbers of the mission texts are printed by
// the game into the gaps left for them here.

#include <string>

#include "Classes/frame/PackSheets.h"
#include "Classes/meta/MissionBoardLayout.h"
#include "tools/respack/Icons.h"
#include "tools/respack/Painter.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Widgets.h"

namespace respack {

namespace {

void missionBoard(cairo_t* cr, double w, double h) {
  auto Y = [h](double boardY) { return h - boardY; };
  cairo_new_path(cr);
  roundedRectPath(cr, 4, 4, w - 8, h - 8, 24);
  setColor(cr, Color::hex(0x10082a, 0.45));
  cairo_fill(cr);

  TextStyle cap;
  cap.size = 22;
  cap.fill = Color::hex(0xfff6b0);
  cap.fillBottom = palette::gold;
  cap.outlineWidth = 2.2;
  drawText(cr, "ACTIVITY", 230, Y(562), cap);

  // The activity track: the lit marks and stars go on top of it.
  cairo_new_path(cr);
  roundedRectPath(cr, 14, Y(493) - 9, 506, 18, 9);
  fillVertical(cr, Y(493) - 9, Y(493) + 9, Color::hex(0x0a0620), Color::hex(0x2a1a4a));
  strokeKeep(cr, Color::hex(0x8a80b0), 2);
  cairo_new_path(cr);
  TextStyle small;
  small.size = 15;
  small.outlineWidth = 1.8;
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    starPath(cr, 111 + 100 * i, Y(496), 20, 9, 5);
    setColor(cr, Color::hex(0x4a4070));
    cairo_fill_preserve(cr);
    strokeKeep(cr, Color::hex(0x8a80b0), 1.5);
    drawText(cr, std::to_string(20 * (i + 1)), 111 + 100 * i, Y(528), small);
  }
  TextStyle reward = cap;
  reward.size = 17;
  drawText(cr, "NEXT", 60, Y(436), reward);
  drawText(cr, "REWARD", 60, Y(414), reward);

  // Six mission rows; each text leaves room for the number the game
  // prints at the x given beside it.
  TextStyle t;
  t.size = MissionBoardLayout::kTextSize;
  t.outlineWidth = 1.6;
  struct Row {
    const char* before;
    double beforeX;
    const char* after;
    double afterX;
  };
  const Row rows[6] = {
      {"Score", 40, "in a game", 212}, {"", 0, "games finished", 52},
      {"Buy", 18, "lottery box", 82},  {"Use a board prop", 18, "time", 222},
      {"Share", 30, "time", 124},      {"Clear", 26, "", 0},
  };
  for (int k = 1; k <= 6; ++k) {
    const double y = 354 - 60 * (k - 1);
    cairo_new_path(cr);
    const double above = MissionBoardLayout::kRowAbove, below = MissionBoardLayout::kRowBelow;
    roundedRectPath(cr, 14, Y(y + above), w - 28, above + below, 12);
    fillVertical(cr, Y(y + above), Y(y - below), Color::hex(0x3a2a7a, 0.85),
                 Color::hex(0x22164a, 0.85));
    strokeKeep(cr, Color::hex(0x8a80d0, 0.8), 1.5);
    cairo_new_path(cr);
    const Row& r = rows[k - 1];
    if (*r.before) drawTextLeft(cr, r.before, r.beforeX, Y(y + 1), t);
    if (*r.after) {
      // Never into the progress the game prints under the text's end.
      TextStyle after = t;
      while (after.size > 9 &&
             r.afterX + textWidth(cr, r.after, after) > MissionBoardLayout::kTextRight)
        after.size -= 0.5;
      drawTextLeft(cr, r.after, r.afterX, Y(y + 1), after);
    }
  }
}

}  // namespace

Sheet uiMissionSheet() {
  Sheet s(PackSheets::kUiMission.stem);
  s.add("ui_mission_bg.png", 580, 600, missionBoard);
  s.add("ui_mission_arrow1.png", 90, 18, [](cairo_t* cr, double w, double h) {
    drawBar(cr, w, h, Color::hex(0xfff08a), Color::hex(0xff8a10), Color::hex(0x8a4a00));
  });
  const uint32_t bigColours[5] = {0x5ab0ff, 0x5aff6a, 0xffd21f, 0xff8a3a, 0xff4ad0};
  for (int i = 1; i <= 5; ++i) {
    const Color c = Color::hex(bigColours[i - 1]);
    s.add("ui_mission_big_star" + std::to_string(i) + ".png", 46, 46,
          [c](cairo_t* cr, double w, double h) { drawShinyStar(cr, w / 2, h / 2, w, c); });
  }
  // The activity each kind of mission is worth.
  const char* worth[4] = {"10", "15", "25", "30"};
  for (int i = 1; i <= 4; ++i) {
    const std::string label = worth[i - 1];
    s.add("ui_mission_small_star" + std::to_string(i) + ".png", 44, 44,
          [label](cairo_t* cr, double w, double h) {
            drawStarIcon(cr, w / 2, h / 2, w, palette::gold);
            TextStyle t;
            t.size = 13;
            t.outlineWidth = 1.6;
            drawText(cr, label, w / 2, h / 2 + 3, t);
          });
  }
  s.add("ui_mission_bar1.png", 420, 40, [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundedRectPath(cr, 0, 2, w, h - 4, 10);
    fillVertical(cr, 0, h, Color::hex(0x5aff6a, 0.35), Color::hex(0x1ea81e, 0.35));
  });
  s.add("ui_mission_button_get.png", 140, 64, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonOrange, "GET");
  });
  s.add("ui_mission_word1.png", 140, 64, [](cairo_t* cr, double w, double h) {
    drawButton(cr, w, h, palette::buttonGrey, "LOCKED", 24);
  });
  s.add("ui_mission_word2.png", 180, 64, [](cairo_t* cr, double w, double h) {
    drawWordArt(cr, w, h, "ALL DONE!", Color::hex(0xd8ffd0), Color::hex(0x3fd14a), h * 0.5);
  });
  s.add("ui_mission_word3.png", 84, 30, [](cairo_t* cr, double w, double h) {
    drawPlate(cr, w, h, Color::hex(0x5a5a7a), "TO DO", 15);
  });
  s.add("ui_mission_word4.png", 84, 30, [](cairo_t* cr, double w, double h) {
    drawPlate(cr, w, h, Color::hex(0x2a9a3a), "DONE", 15);
    drawCheckIcon(cr, w - 10, h / 2, 16);
  });
  return s;
}

}  // namespace respack
