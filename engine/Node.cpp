/*
 * Keeps a tree of reference-counted nodes and walks it for entering, leaving, transforms, opacity
 * and drawing. A parent holds one reference per child, while the child's parent pointer is bare
 * and is cleared on separation. The running flag ties the tree to time: actions and scheduled
 * calls are handed to the Director's managers as paused unless the node is running, and the enter
 * and exit walks resume and pause them. Child order and the local transform are computed lazily
 * behind dirty flags, so changes are cheap and the next reader pays.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
unsigned g_arrival = 0;
// Nodes are made on the main thread, and on the window host's launch thread
// while the main one only opens the window.
std::atomic<std::uint64_t> g_serial{0};

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

// Why addChild turns a child away, or null when it takes it.
const char* addChildRefusal(const Node* parent, const Node* child) {
  if (!child) return "a null child";
  if (child == parent) return "the node itself as its own child";
  if (child->getParent() == parent) return "a child it already has";
  if (child->getParent()) return "a child of another node";
  return nullptr;
}
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

// The counter starts at 0, so the first serial is 1. Relaxed order is enough, since the numbers
// need only be unique and guard no other data.
Node::Node() : serial_(g_serial.fetch_add(1, std::memory_order_relaxed) + 1) {
  children_.reserve(4);
}

Node* Node::create() {
  Node* n = new Node();
  return autoreleasedIf(n, n->init());
}

Node::~Node() {
  for (Node* c : children_) {
    // A child held elsewhere outlives this node, so its parent pointer must not dangle.
    c->parent_ = nullptr;
    c->release();
  }
  // A node freed while paused must not leave a pause record behind for a later
  // node at the same address.
  if (Director* d = Director::getInstanceIfExists()) {
    d->getActionManager()->resumeTarget(this);
    d->getScheduler()->resumeTarget(this);
  }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child, int zOrder, int tag) {
  if (const char* why = addChildRefusal(this, child)) {
    log("Node::addChild: refused %s (tag %d)", why, tag);
    return;
  }
  // This reference belongs to the tree; removal or the parent's destructor gives it back.
  child->retain();
  child->zOrder_ = zOrder;
  if (tag != kInvalidTag) child->tag_ = tag;
  child->arrival_ = ++g_arrival;
  child->parent_ = this;
  children_.push_back(child);
  childrenDirty_ = true;
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Exit comes before cleanup, and parent_ stays set through both, so the child's handlers can
  // still reach their parent.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Look again: onExit or cleanup may have changed the list.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  Children old;
  old.swap(children_);
  for (Node* c : old) {
    if (running_) {
      c->onExitTransitionDidStart();
      c->onExit();
    }
    if (cleanup) c->cleanup();
    c->parent_ = nullptr;
    c->release();
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // Untagged children carry kInvalidTag, so a search for it would return one of them by accident.
  // With duplicate tags, the first in z-order wins.
  if (tag == kInvalidTag) return nullptr;
  for (Node* c : getChildren())
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  // std::sort is not stable; arrival_ breaks ties so that equal z keeps a fixed order.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

const Node::Children& Node::getChildren() const {
  sortChildren();
  return children_;
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  child->zOrder_ = zOrder;
  // A fresh arrival number puts the child after siblings of equal z, even when its z has not
  // changed.
  child->arrival_ = ++g_arrival;
  childrenDirty_ = true;
}

void Node::setZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    zOrder_ = z;
}

Node* Node::getRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// ---------------------------------------------------------------- geometry

AffineTransform Node::nodeToParentTransform() const {
  // Read the chain from the bottom up for a point: anchor to origin, scale, rotate, move. With
  // ignoreAnchor_, size 100x50, anchor (0.5, 0.5) and position (0, 0), at becomes (50, 25), which
  // lands the unscaled, unrotated corner on (0, 0). Rotation is negated because positive degrees
  // turn clockwise.
  if (transformDirty_) {
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 at = position_;
    if (ignoreAnchor_) at += ap;
    transform_ = AffineTransform::identity()
                     .translate(at.x, at.y)
                     .rotate(-degreesToRadians(rotation_))
                     .scale(scaleX_, scaleY_)
                     .translate(-ap.x, -ap.y);
    transformDirty_ = false;
  }
  return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Nearest parent first: each step carries the result one space further out, so the order cannot
  // be swapped.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
  return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

unsigned char Node::getDisplayedOpacity() const {
  unsigned v = opacity_;
  for (const Node* p = parent_; p; p = p->parent_) {
    // The first parent that does not cascade ends the walk, even if one above it does. Own opacity
    // 128 under a cascading parent of 128 gives 16384 / 255 = 64, rounded down.
    if (!p->cascadeOpacity_) break;
    v = v * p->opacity_ / 255;
  }
  return static_cast<unsigned char>(v);
}

// ---------------------------------------------------------------- life

void Node::onEnter() {
  // Set before the children are walked: a sibling that a handler removes and adds again is entered
  // by addChild at once, and the running_ check in the loop keeps it from entering twice.
  running_ = true;
  resumeSchedulerAndActions();
  // Copy: a child's onEnter may add or remove siblings.
  Children list(getChildren());
  // The whole list is retained before the first call, so a sibling removed by a handler is still
  // valid memory when its turn comes to be skipped.
  for (Node* c : list) c->retain();
  for (Node* c : list) {
    if (c->parent_ == this && !c->running_) c->onEnter();
    c->release();
  }
}

void Node::onEnterTransitionDidFinish() {
  Children list(getChildren());
  for (Node* c : list) c->retain();
  for (Node* c : list) {
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
    c->release();
  }
}

void Node::onExitTransitionDidStart() {
  Children list(getChildren());
  for (Node* c : list) c->retain();
  for (Node* c : list) {
    if (c->parent_ == this) c->onExitTransitionDidStart();
    c->release();
  }
}

void Node::onExit() {
  Children list(getChildren());
  for (Node* c : list) c->retain();
  for (Node* c : list) {
    if (c->parent_ == this && c->running_) c->onExit();
    c->release();
  }
  pauseSchedulerAndActions();
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  // The actions go first, so lifting the pause left by onExit restarts none of them.
  actions()->resumeTarget(this);
  for (Node* c : getChildren()) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // The last argument asks for a paused start, which onEnter lifts through resumeTarget.
  actions()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() const {
  return actions()->numberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate() {
  // The lambda calls the virtual update, so a subclass's override runs.
  scheduler()->scheduleUpdate(
      this, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, Scheduler::Call fn, float interval, unsigned calls,
                    float delay) {
  scheduler()->schedule(this, key, std::move(fn), interval, calls, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Call fn, float delay) {
  scheduler()->scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }
void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(this, key); }

void Node::pauseSchedulerAndActions() {
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler()->resumeTarget(this);
  actions()->resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  // Sorting first puts negative z at the front, so one index splits the list: z -1, 0, 2 draws -1,
  // this node, then 0 and 2.
  sortChildren();
  // The list itself, no copy: drawing never changes the tree.
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
    children_[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
