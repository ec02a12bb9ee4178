/*
 * Builds and runs every easing from one constant table that maps a kind to its log name, its
 * mirrored kind and its curve function. Creation checks the rate where the kind uses one, then
 * hands the inner action to init; after that, ease looks up the row on each call and applies its
 * function. Cloning and reversing go back through create, so the copies pass the same checks.
 */
#include "engine/EaseCurve.h"

#include <cmath>
#include <cstddef>

#include "engine/ActionSupport.h"
#include "engine/Easing.h"

namespace engine {

namespace {

// In each row exactly one of the two function pointers is set; a non-null rated marks a rate kind.
struct Curve {
  EaseKind kind;
  const char* name;  // in log lines
  EaseKind reversed;
  float (*plain)(float);         // the kinds without a rate
  float (*rated)(float, float);  // the rate kinds
};

// Wrapped to fit the plain pointer, whose type allows no second parameter, not even a defaulted
// one.
float backIn(float t) { return easeBackIn(t); }
float backOut(float t) { return easeBackOut(t); }

// In the order of EaseKind.
constexpr Curve kCurves[] = {
    {EaseKind::ExponentialIn, "EaseExponentialIn", EaseKind::ExponentialOut, easeExponentialIn,
     nullptr},
    {EaseKind::ExponentialOut, "EaseExponentialOut", EaseKind::ExponentialIn, easeExponentialOut,
     nullptr},
    {EaseKind::ExponentialInOut, "EaseExponentialInOut", EaseKind::ExponentialInOut,
     easeExponentialInOut, nullptr},
    {EaseKind::SineIn, "EaseSineIn", EaseKind::SineOut, easeSineIn, nullptr},
    {EaseKind::SineOut, "EaseSineOut", EaseKind::SineIn, easeSineOut, nullptr},
    {EaseKind::SineInOut, "EaseSineInOut", EaseKind::SineInOut, easeSineInOut, nullptr},
    {EaseKind::BackIn, "EaseBackIn", EaseKind::BackOut, backIn, nullptr},
    {EaseKind::BackOut, "EaseBackOut", EaseKind::BackIn, backOut, nullptr},
    {EaseKind::BackInOut, "EaseBackInOut", EaseKind::BackInOut, easeBackInOut, nullptr},
    {EaseKind::BounceIn, "EaseBounceIn", EaseKind::BounceOut, easeBounceIn, nullptr},
    {EaseKind::BounceOut, "EaseBounceOut", EaseKind::BounceIn, easeBounceOut, nullptr},
    {EaseKind::BounceInOut, "EaseBounceInOut", EaseKind::BounceInOut, easeBounceInOut, nullptr},
    {EaseKind::In, "EaseIn", EaseKind::Out, nullptr, easeIn},
    {EaseKind::Out, "EaseOut", EaseKind::In, nullptr, easeOut},
    {EaseKind::InOut, "EaseInOut", EaseKind::InOut, nullptr, easeInOut},
};

// Compares each row's kind with its index at compile time, because curveOf indexes by kind without
// searching: BackIn is 6, so its row must be kCurves[6].
constexpr bool inKindOrder() {
  for (size_t i = 0; i < sizeof kCurves / sizeof kCurves[0]; ++i)
    if (static_cast<size_t>(kCurves[i].kind) != i) return false;
  return true;
}
static_assert(inKindOrder(), "kCurves lists the kinds in the order of EaseKind");

const Curve& curveOf(EaseKind kind) { return kCurves[static_cast<int>(kind)]; }

}  // namespace

EaseCurve* EaseCurve::create(EaseKind kind, ActionInterval* action, float rate) {
  auto* a = new EaseCurve();
  a->kind_ = kind;
  const Curve& curve = curveOf(kind);
  bool ok = true;
  if (curve.rated) {
    // Written as !(rate > 0) so that NaN fails too; isfinite rejects infinity.
    if (!(rate > 0) || !std::isfinite(rate)) {
      rejectAction(curve.name, "bad rate");
      ok = false;
    } else {
      a->rate_ = rate;
    }
  }
  // After a bad rate init is skipped, leaving the action unwrapped.
  ok = ok && a->init(action, curve.name);
  return autoreleasedIf(a, ok);
}

// For kinds without a rate, rate_ is still 1 and create ignores it.
EaseCurve* EaseCurve::clone() const { return create(kind_, inner_->clone(), rate_); }

ActionEase* EaseCurve::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? create(curveOf(kind_).reversed, r, rate_) : nullptr;
}

float EaseCurve::ease(float t) const {
  const Curve& curve = curveOf(kind_);
  return curve.rated ? curve.rated(t, rate_) : curve.plain(t);
}

}  // namespace engine
