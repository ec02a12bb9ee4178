// TouchDispatcher: delivers the single finger to targeted handlers.
// Handlers are asked in ascending priority number (the most negative first);
// among equal numbers the one registered last is asked first. A handler claims
// the touch by answering true to touchBegan; moved, ended and cancelled go only
// to the handlers that claimed it. A swallowing claimant keeps the began event
// from every handler after it. Handlers added or removed during a dispatch take
// part from the next touch on; a removed handler is never called again.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Touch;
class TouchDelegate;

class TouchDispatcher {
 public:
  TouchDispatcher() = default;
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
  void removeDelegate(TouchDelegate* d);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* d);
  bool hasDelegate(const TouchDelegate* d) const;

  // The finger, in design points. Began while a touch is down cancels nothing:
  // a second touch-down is ignored until the first ends.
  void touchBegan(Vec2 location);
  void touchMoved(Vec2 location);
  void touchEnded(Vec2 location);
  void touchCancelled(Vec2 location);
  bool isTouchDown() const { return current_ != nullptr; }

  void setDispatchEvents(bool on) { enabled_ = on; }
  bool isDispatchEvents() const { return enabled_; }

 private:
  struct Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned order;  // registration order
    bool removed;
    bool claimed;
  };
  enum class Phase { Moved, Ended, Cancelled };

  void finish(Phase phase, Vec2 location);
  void tidy();

  std::vector<Handler> handlers_;  // sorted at the start of every touch
  unsigned nextOrder_ = 0;
  int dispatching_ = 0;
  bool dirty_ = false;
  bool enabled_ = true;
  Touch* current_ = nullptr;  // retained while down
};

}  // namespace engine
