/*
 * Works out button centres from the panel's edges; both share one height rule.
 */
#include "meta/MainMenuLayout.h"

namespace MainMenuLayout {

using engine::Size;
using engine::Vec2;

namespace {
// Centre y 400, panel height 600, button height 50: 400 - 300 - 35 = 65.
float belowEdge(Vec2 p, Size s, Size button) {
  return p.y - 0.5f * s.height - 0.7f * button.height;
}
}  // namespace

Vec2 backButtonUnderPanel(Vec2 p, Size s, Size button) {
  return Vec2(p.x - 0.5f * s.width + 0.5f * button.width, belowEdge(p, s, button));
}

Vec2 startButtonUnderPanel(Vec2 p, Size s, Size button) {
  return Vec2(p.x + 0.5f * s.width - 0.5f * button.width, belowEdge(p, s, button));
}

}  // namespace MainMenuLayout
