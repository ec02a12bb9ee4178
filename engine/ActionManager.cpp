/*
 * Steps the running actions by the frame's dt, after the clocks have had theirs. Removal has two
 * stages: an entry is marked and its action stopped at once, while compaction and the release of
 * references wait for tidy(). During update() the updating_ flag sends new entries to added_ and
 * puts tidying off until the walk is over.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
  removeAllActions();
  tidy();
}

// A target with no record counts as running, since resumeTarget() erases the record rather than
// clearing its flag.
bool ActionManager::pausedFor(const Node* target) const {
  for (const auto& s : paused_)
    if (s.target == target) return s.paused;
  return false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return pausedFor(target); }

void ActionManager::pauseTarget(Node* target) {
  for (auto& s : paused_)
    if (s.target == target) {
      s.paused = true;
      return;
    }
  paused_.push_back({target, true});
}

void ActionManager::resumeTarget(Node* target) {
  paused_.erase(std::remove_if(paused_.begin(), paused_.end(),
                               [target](const TargetState& s) { return s.target == target; }),
                paused_.end());
}

// The action starts at once even on a paused target; only its steps wait. Passing false for paused
// does not lift an earlier pause. Each entry owns one reference to the action and one to the
// target, which tidy() gives back.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  action->retain();
  target->retain();
  if (paused) pauseTarget(target);
  action->startWithTarget(target);
  (updating_ ? added_ : entries_).push_back({action, target, false});
}

// Marking first makes a second call do nothing, so stop() runs once per entry even if it leads
// back here.
void ActionManager::drop(Entry& e) {
  if (e.removed) return;
  e.removed = true;
  dirty_ = true;
  e.action->stop();
}

void ActionManager::removeAllActions() {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list) drop(e);
  if (!updating_) tidy();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (e.target == target) drop(e);
  if (!updating_) tidy();
}

void ActionManager::removeAction(Action* action) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (e.action == action && !e.removed) {
        drop(e);
        if (!updating_) tidy();
        return;
      }
}

// Takes only the first match; other actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (!e.removed && e.target == target && e.action->getTag() == tag) {
        drop(e);
        if (!updating_) tidy();
        return;
      }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  unsigned n = 0;
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (!e.removed && e.target == target) ++n;
  return n;
}

void ActionManager::tidy() {
  // Releasing can free a node whose clean-up comes back here; the outer loop
  // picks up whatever that marks.
  if (tidying_) return;
  tidying_ = true;
  while (dirty_) {
    dirty_ = false;
    // Survivors slide down in order: with A, B, C and B removed, C moves to index 1 and keep ends
    // at 2.
    std::size_t keep = 0;
    for (auto& e : entries_) {
      if (e.removed)
        gone_.push_back(e);
      else
        entries_[keep++] = e;
    }
    entries_.resize(keep);
    // Releases come after compaction, so code they trigger finds entries_ already consistent.
    for (auto& e : gone_) {
      e.action->release();
      e.target->release();
    }
    gone_.clear();
  }
  tidying_ = false;
}

void ActionManager::addClock(const void* owner, Clock clock) {
  removeClock(owner);
  if (owner && clock) clocks_.push_back({owner, std::move(clock)});
}

// A cleared entry stays in clocks_ until the next update() has walked past it and erases it.
void ActionManager::removeClock(const void* owner) {
  // Only cleared here: the frame's walk over the clocks may be under way.
  for (auto& c : clocks_)
    if (c.owner == owner) c.clock = nullptr;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // By index: a clock may add or remove clocks.
  for (std::size_t i = 0; i < clocks_.size(); ++i) {
    if (!clocks_[i].clock) continue;
    Clock clock = clocks_[i].clock;  // a copy: it may remove itself
    clock(dt);
  }
  clocks_.erase(std::remove_if(clocks_.begin(), clocks_.end(),
                               [](const ClockEntry& c) { return !c.clock; }),
                clocks_.end());
  // While updating_ is set, entries_ neither grows (new actions wait in added_)
  // nor shrinks (removed ones are only marked), so the pointers stand.
  Entry* const end = entries_.data() + entries_.size();
  for (Entry* e = entries_.data(); e != end; ++e) {
    if (e->removed || (!paused_.empty() && pausedFor(e->target))) continue;
    Action* a = e->action;
    a->step(dt);
    // The step may have removed its own action, but the entry's reference keeps it alive until
    // tidy().
    if (!e->removed && a->isDone()) drop(*e);
  }
  updating_ = false;
  // Merged before tidy(), which compacts only entries_, so actions added and removed within this
  // frame are released too.
  for (auto& e : added_) entries_.push_back(e);
  added_.clear();
  tidy();
}

}  // namespace engine
