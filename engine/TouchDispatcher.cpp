/*
 * Keeps a list of handlers and walks it to deliver one finger's events. touchBegan sorts the list,
 * creates the touch and marks the handlers that claim it; the other three events go through
 * finish, which calls just the marked ones. Delegate code may add or remove handlers in mid-walk,
 * so removal only sets a flag while dispatching_ is above zero, and tidy erases and sorts once the
 * walk is over.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Touch.h"

namespace engine {

namespace {
// Keeps a handler's owner alive while one of its calls runs.
struct Hold {
  // The callback may drop the owner's last other reference; this one delays its destruction to the
  // end of the loop pass.
  explicit Hold(Ref* r) : r_(r) { safeRetain(r_); }
  ~Hold() { safeRelease(r_); }
  Ref* r_;
};
}  // namespace

TouchDispatcher::~TouchDispatcher() { safeRelease(current_); }

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
  if (!d) return;
  for (auto& h : handlers_)
    if (h.delegate == d && !h.removed) return;
  // Added during a dispatch: joins, but is not asked about the current touch.
  handlers_.push_back({d, priority, swallows, nextOrder_++, false, false});
  dirty_ = true;
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
  for (auto& h : handlers_)
    if (h.delegate == d && !h.removed) {
      // Flagged rather than erased: a running loop holds an index into handlers_, and erasing
      // would shift the entries behind it.
      h.removed = true;
      h.claimed = false;
      dirty_ = true;
    }
  if (!dispatching_) tidy();
}

void TouchDispatcher::removeAllDelegates() {
  for (auto& h : handlers_) h.removed = true;
  dirty_ = true;
  if (!dispatching_) tidy();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* d) {
  for (auto& h : handlers_)
    if (h.delegate == d && !h.removed) h.priority = priority;
  // Takes effect at the next tidy, so the order stays fixed while a dispatch runs.
  dirty_ = true;
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const {
  for (auto& h : handlers_)
    if (h.delegate == d && !h.removed) return true;
  return false;
}

void TouchDispatcher::tidy() {
  if (dispatching_ || !dirty_) return;
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Handler& h) { return h.removed; }),
                  handlers_.end());
  // As priority/order pairs, 0/0, 0/1 and -5/2 are sorted to -5/2, 0/1, 0/0.
  std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
  });
  dirty_ = false;
}

void TouchDispatcher::touchBegan(Vec2 location) {
  // enabled_ is tested here alone, so a touch already down still gets its moves and its end after
  // dispatch is switched off.
  if (!enabled_ || current_) return;
  tidy();
  current_ = Touch::create(0, location);
  current_->retain();
  for (auto& h : handlers_) h.claimed = false;
  ++dispatching_;
  // Only the handlers present now are asked; late arrivals sit at the end.
  const std::size_t n = handlers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (handlers_[i].removed) continue;
    TouchDelegate* d = handlers_[i].delegate;
    Hold hold(d->touchOwner());
    const bool claimed = d->touchBegan(current_);
    // The entry is read again by index, since the callback may have made the vector reallocate or
    // removed this very handler.
    if (claimed && !handlers_[i].removed) {
      handlers_[i].claimed = true;
      if (handlers_[i].swallows) break;
    }
  }
  --dispatching_;
  tidy();
}

void TouchDispatcher::finish(Phase phase, Vec2 location) {
  if (!current_) return;
  current_->moveTo(location);
  ++dispatching_;
  const std::size_t n = handlers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (handlers_[i].removed || !handlers_[i].claimed) continue;
    TouchDelegate* d = handlers_[i].delegate;
    Hold hold(d->touchOwner());
    switch (phase) {
      case Phase::Moved:
        d->touchMoved(current_);
        break;
      case Phase::Ended:
        d->touchEnded(current_);
        break;
      case Phase::Cancelled:
        d->touchCancelled(current_);
        break;
    }
  }
  --dispatching_;
  if (phase != Phase::Moved) {
    // Ended and cancelled give back the reference taken in touchBegan; a null current_ lets the
    // next touch begin.
    for (auto& h : handlers_) h.claimed = false;
    current_->release();
    current_ = nullptr;
  }
  tidy();
}

void TouchDispatcher::touchMoved(Vec2 location) { finish(Phase::Moved, location); }
void TouchDispatcher::touchEnded(Vec2 location) { finish(Phase::Ended, location); }
void TouchDispatcher::touchCancelled(Vec2 location) { finish(Phase::Cancelled, location); }

}  // namespace engine
