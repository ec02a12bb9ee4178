/*
 * Keeps raw delegate pointers in order of registration and does not own them, so a delegate has to
 * be removed before it is destroyed. Both keys go through one dispatch, which walks a copy of the
 * list so that handlers may add or remove delegates; one added meanwhile first hears the next key.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
  if (d && !hasDelegate(d)) delegates_.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
  auto it = std::find(delegates_.begin(), delegates_.end(), d);
  if (it != delegates_.end()) delegates_.erase(it);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* d) const {
  return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end();
}

void KeypadDispatcher::dispatch(bool back) {
  // Every delegate present when the key came is told, newest first, unless it
  // is removed on the way.
  std::vector<KeypadDelegate*> list(delegates_.rbegin(), delegates_.rend());
  for (KeypadDelegate* d : list) {
    if (!hasDelegate(d)) continue;
    Ref* owner = d->keypadOwner();
    // Holds the owner over the call, so a handler that gives up the last other reference does not
    // destroy the object it is running in.
    safeRetain(owner);
    if (back)
      d->keyBackClicked();
    else
      d->keyMenuClicked();
    safeRelease(owner);
  }
}

void KeypadDispatcher::dispatchBack() { dispatch(true); }
void KeypadDispatcher::dispatchMenu() { dispatch(false); }

}  // namespace engine
