/*
 * Blends a node's colour channel by channel: the end colour is fixed at creation, the start colour
 * is taken from the target when the action starts, and each update writes a mix of both.
 */
#include "engine/TintTo.h"

#include "engine/ActionSupport.h"
#include "engine/FadeTo.h"
#include "engine/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, unsigned char r, unsigned char g, unsigned char b) {
  if (!validDuration(duration)) return rejectAction("TintTo", "bad duration");
  auto* a = new TintTo();
  return autoreleasedIf(a, a->init(duration, Color3B(r, g, b)));
}

bool TintTo::init(float duration, Color3B color) {
  end_ = color;
  return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start, so a clone, which copies just the end colour, blends from its own target's
  // colour.
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  // A channel going from 100 to 200 at t = 0.25 hands 125 to toByte.
  auto mix = [t](unsigned char a, unsigned char b) {
    return FadeTo::toByte(lerp(float(a), float(b), t));
  };
  target_->setColor(Color3B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)));
}

}  // namespace engine
