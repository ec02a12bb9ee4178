// ActionManager: runs every node's actions once a frame, on the director's clock.
// Actions and their targets are retained while they run. Per-target pause and
// resume. Adding or removing actions from inside an action's step (a call-back
// that stops its own node's actions, say) is safe: removed actions are stepped
// no more, and the bookkeeping is tidied after the frame. Steady-state frames
// allocate nothing.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target; a paused target's action waits.
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  unsigned numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // A clock of what the pictures show: called once a frame with the frame's
  // dt, before any action moves, whatever is paused. An action that starts
  // now and lasts d seconds ends in the first frame where such a clock has
  // moved d on from where it stood when the action started (an action run from
  // a timer takes its first step in the same frame, one run from a call-back
  // waits for the next, and the clock reads the same in both), so a thing that
  // must happen as an animation ends can be timed by it rather than by the
  // animation's call-back. Actions a clock starts wait for the next frame, as
  // a call-back's do. One clock per owner; it may be removed from inside a
  // clock.
  using Clock = std::function<void(float)>;
  void addClock(const void* owner, Clock clock);
  void removeClock(const void* owner);

  void update(float dt);

 private:
  struct Entry {
    Action* action;
    Node* target;
    bool removed;
  };
  struct TargetState {
    Node* target;
    bool paused;
  };

  bool pausedFor(const Node* target) const;
  void drop(Entry& e);
  void tidy();

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  std::vector<Entry> gone_;
  std::vector<TargetState> paused_;
  struct ClockEntry {
    const void* owner;
    Clock clock;
  };
  std::vector<ClockEntry> clocks_;
  bool updating_ = false;
  bool dirty_ = false;
  bool tidying_ = false;
};

}  // namespace engine
