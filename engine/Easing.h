// Easing: the plain curves that reshape an action's time fraction t into t'.
// Penner's forms; the Ease* action classes and the tests both call these, so
// a curve is written down exactly once. Every curve maps 0 to 0 and 1 to 1;
// back and bounce leave [0, 1] on the way (back overshoots, so its values are
// not clamped by the callers).
#pragma once

namespace engine {

// 2^(10(t-1)), with the small remainder at t = 0 cut to 0.
float easeExponentialIn(float t);
// 1 - 2^(-10t), exactly 1 at t = 1.
float easeExponentialOut(float t);
float easeExponentialInOut(float t);

float easeSineIn(float t);     // 1 - cos(pi t / 2)
float easeSineOut(float t);    // sin(pi t / 2)
float easeSineInOut(float t);  // (1 - cos(pi t)) / 2

// Back swings the other way first by an amount set by s.
constexpr float kEaseBackAmount = 1.70158f;
// In-out swings by more, so each half overshoots as much as the plain forms.
constexpr float kEaseBackInOutAmount = kEaseBackAmount * 1.525f;
float easeBackIn(float t, float s = kEaseBackAmount);   // t^2 ((s+1) t - s)
float easeBackOut(float t, float s = kEaseBackAmount);  // 1 + (t-1)^2 ((s+1)(t-1) + s)
float easeBackInOut(float t);

// Out: four parabolas of 7.5625 t^2, meeting 1 at 1/2.75, 2/2.75, 2.5/2.75 and 1.
float easeBounceOut(float t);
float easeBounceIn(float t);  // 1 - out(1 - t)
float easeBounceInOut(float t);

// Rate forms: in t^r, out t^(1/r). In-out: the in form on the first half and
// its mirror image on the second, so the curve is smooth through the middle.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

}  // namespace engine
