// ScreenSlide: how the screens of the main scene replace one another. The
// leaving screen moves off sideways over 1 s (back-in easing) and removes
// itself; the coming one starts one window width off on the other side, is
// added to the main scene at z-order 1, waits 0.5 s and moves in over 1 s
// (back-in-out easing). Also where a screen's back and start buttons go under
// its panel.
#pragma once

namespace engine {
class Layer;
class MenuItem;
class Node;
}  // namespace engine

namespace ScreenSlide {

constexpr float kLeaveTime = 1.0f;
constexpr float kComeWait = 0.5f;
constexpr float kComeTime = 1.0f;
// From the start of a slide until the coming screen has settled.
constexpr float kSlideTime = kComeWait + kComeTime;
constexpr int kScreenZOrder = 1;

// Towards the left (-1: the next screen, coming from the right) or the
// right (+1: going back, the previous screen coming from the left).
enum class Side { Left = -1, Right = 1 };

// `leaving` moves one window width towards `side` and removes itself.
void leave(engine::Layer* leaving, Side side);
// `coming` starts one window width off on the side opposite to `side`
// and slides into place. It goes onto the live main scene, else (a screen
// shown without one) onto `fallbackParent`; false when it has neither.
bool come(engine::Layer* coming, Side side, engine::Node* fallbackParent);

// Back button left-aligned, start button right-aligned under the panel's
// lower edge, 0.7 of their height below it. The panel's position and size are
// in the items' parent's space. Either item may be null.
void placeUnderPanel(const engine::Node* panel, engine::MenuItem* back, engine::MenuItem* start);

}  // namespace ScreenSlide
