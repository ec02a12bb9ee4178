/*
 * Shifts a node's colour by a signed amount per channel. startWithTarget records the colour, and
 * each update computes from that record rather than from the current colour, so steps do not add
 * up.
 */
#include "engine/TintBy.h"

#include "engine/ActionSupport.h"
#include "engine/FadeTo.h"
#include "engine/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, short dr, short dg, short db) {
  if (!validDuration(duration)) return rejectAction("TintBy", "bad duration");
  auto* a = new TintBy();
  return autoreleasedIf(a, a->init(duration, dr, dg, db));
}

bool TintBy::init(float duration, short dr, short dg, short db) {
  dr_ = dr;
  dg_ = dg;
  db_ = db;
  return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

// If a channel stopped at a limit, reversing does not restore it: 200 + 100 stops at 255, then
// returns to 155.
TintBy* TintBy::reverse() const {
  return create(duration_, static_cast<short>(-dr_), static_cast<short>(-dg_),
                static_cast<short>(-db_));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  auto add = [t](unsigned char a, short d) { return FadeTo::toByte(float(a) + float(d) * t); };
  target_->setColor(Color3B(add(start_.r, dr_), add(start_.g, dg_), add(start_.b, db_)));
}

}  // namespace engine
