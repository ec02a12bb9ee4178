// EaseCurve: the easings, one class on one table. An ease wraps an interval
// action, lasts as long, and hands it curve(t) instead of t, with the curve of
// Easing.h that its kind names; the rate kinds (In, Out, InOut) are shaped by
// a rate, a positive number. Reversed, an ease runs the inner action reversed
// under the mirrored kind (in and out swap, in-out stays), with the same rate.
//
// The game writes an ease by its curve's name:
//   EaseBounceOut::create(action)   EaseIn::create(action, 2.5f)
#pragma once

#include "engine/ActionEase.h"

namespace engine {

enum class EaseKind {
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  In,  // t^rate
  Out,
  InOut,
};

class EaseCurve : public ActionEase {
 public:
  // Null (with a log line naming the ease) for a null or endless action, or,
  // for a rate kind, a rate that is not a positive number.
  static EaseCurve* create(EaseKind kind, ActionInterval* action, float rate = 1);

  EaseKind getKind() const { return kind_; }
  // 1 for the kinds without a rate.
  float getRate() const { return rate_; }

  EaseCurve* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseCurve() = default;

 private:
  EaseKind kind_ = EaseKind::In;
  float rate_ = 1;
};

// The eases by name: one kind each.
template <EaseKind Kind>
struct EaseNamed {
  static EaseCurve* create(ActionInterval* action) { return EaseCurve::create(Kind, action); }
};
template <EaseKind Kind>
struct EaseRated {
  static EaseCurve* create(ActionInterval* action, float rate) {
    return EaseCurve::create(Kind, action, rate);
  }
};

using EaseExponentialIn = EaseNamed<EaseKind::ExponentialIn>;
using EaseExponentialOut = EaseNamed<EaseKind::ExponentialOut>;
using EaseExponentialInOut = EaseNamed<EaseKind::ExponentialInOut>;
using EaseSineIn = EaseNamed<EaseKind::SineIn>;
using EaseSineOut = EaseNamed<EaseKind::SineOut>;
using EaseSineInOut = EaseNamed<EaseKind::SineInOut>;
using EaseBackIn = EaseNamed<EaseKind::BackIn>;
using EaseBackOut = EaseNamed<EaseKind::BackOut>;
using EaseBackInOut = EaseNamed<EaseKind::BackInOut>;
using EaseBounceIn = EaseNamed<EaseKind::BounceIn>;
using EaseBounceOut = EaseNamed<EaseKind::BounceOut>;
using EaseBounceInOut = EaseNamed<EaseKind::BounceInOut>;
using EaseIn = EaseRated<EaseKind::In>;
using EaseOut = EaseRated<EaseKind::Out>;
using EaseInOut = EaseRated<EaseKind::InOut>;

}  // namespace engine
