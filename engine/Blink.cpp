/*
 * Switches the node's visibility from the fraction of the current blink, and puts back the value
 * saved in startWithTarget at the end or on stop.
 */
#include "engine/Blink.h"

#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) {
  if (!validDuration(duration)) return rejectAction("Blink", "bad duration");
  if (times < 1) return rejectAction("Blink", "times must be at least 1");
  auto* a = new Blink();
  return autoreleasedIf(a, a->init(duration, times));
}

bool Blink::init(float duration, int times) {
  times_ = times;
  return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(duration_, times_); }
Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  wasVisible_ = target->isVisible();
}

void Blink::stop() {
  if (target_) target_->setVisible(wasVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_) return;
  // At t = 1 the fraction is 0, which would leave the node hidden, so the end is handled apart.
  if (t >= 1) {
    target_->setVisible(wasVisible_);
    return;
  }
  // With 2 blinks, t = 0.3 gives 0.6, shown; t = 0.6 gives 1.2, fraction 0.2, hidden.
  const float n = static_cast<float>(times_) * t;
  target_->setVisible(n - std::floor(n) >= 0.5f);
}

}  // namespace engine
