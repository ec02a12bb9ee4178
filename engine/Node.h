// Node: the scene-graph element every visible thing derives from.
//
// Lifecycle, in one place:
// - A node enters when its scene starts running, or when it is added to a
//   running parent: onEnter runs on the parent first, then on its children.
//   onExit runs in the reverse order (children first) when it leaves.
// - Actions and scheduled calls started on a node that has not entered wait,
//   and begin when it enters; onExit pauses them, a later onEnter resumes them.
// - removeFromParent(cleanup = true) stops the node's actions and scheduled
//   calls (and its children's) and releases the parent's reference.
// - Children are kept in ascending z-order, equal z in the order they arrived.
//   The enter and exit walks (onEnter, onEnterTransitionDidFinish,
//   onExitTransitionDidStart, onExit) iterate over a retained copy of the
//   child list, since a child's handler may add, remove or reorder siblings;
//   visit walks the list itself, since drawing never changes the tree.
// - addChild refuses a null child, the node itself and a child that already
//   has a parent, and logs which.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  virtual bool init() { return true; }
  ~Node() override;

  // --- tree ---
  virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  // Children sorted by z, then arrival.
  using Children = std::vector<Node*>;
  const Children& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  virtual void reorderChild(Node* child, int zOrder);
  // The scene (root) this node hangs in, or null.
  Node* getRoot();

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // A name for tools (the driver names the screen on top by it); "" by default.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getZOrder() const { return zOrder_; }
  void setZOrder(int z);

  // --- geometry ---
  virtual void setPosition(Vec2 p) {
    position_ = p;
    transformDirty();
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  virtual void setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty();
  }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  }
  // When set, the position says where the node's bottom-left corner sits.
  void ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty();
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(Size s) {
    contentSize_ = s;
    transformDirty();
  }
  Size getContentSize() const { return contentSize_; }
  virtual void setScale(float s) {
    scaleX_ = scaleY_ = s;
    transformDirty();
  }
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float s) {
    scaleX_ = s;
    transformDirty();
  }
  virtual void setScaleY(float s) {
    scaleY_ = s;
    transformDirty();
  }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, positive turns clockwise on screen.
  virtual void setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty();
  }
  float getRotation() const { return rotation_; }

  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
  // Points in the node's own space are measured from its bottom-left corner;
  // the AR forms measure from its anchor point.
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 convertToNodeSpaceAR(Vec2 world) const;
  Vec2 convertToWorldSpaceAR(Vec2 local) const;
  // The content rectangle in the parent's space (axis-aligned).
  Rect boundingBox() const;

  // --- looks ---
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(unsigned char o) { opacity_ = o; }
  unsigned char getOpacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }
  // When enabled, children draw with this node's opacity multiplied in.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  // Opacity as drawn: own opacity times that of every cascading ancestor.
  unsigned char getDisplayedOpacity() const;

  // --- life ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and scheduled calls of this node and all its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  // --- scheduled calls (keys name the call, e.g. "updateGame") ---
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  void schedule(const std::string& key, Scheduler::Call fn, float interval = 0,
                unsigned calls = Scheduler::kForever, float delay = 0);
  void scheduleOnce(const std::string& key, Scheduler::Call fn, float delay);
  void unschedule(const std::string& key);
  void unscheduleAllSelectors();
  bool isScheduled(const std::string& key) const;
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // --- user data ---
  void* getUserData() const { return userData_; }
  void setUserData(void* d) { userData_ = d; }
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserObject(Ref* o) { userObject_ = o; }

  // --- drawing (the headless build draws nothing) ---
  // Walks the tree in drawing order: negative-z children, this node, the rest.
  virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

  // Stable counter of arrivals, for ordering equal z.
  unsigned arrivalOrder() const { return arrival_; }
  // A number no other node of this run had or will have (from 1 up): a new
  // node may be made where an old one was freed, and tells itself apart by it.
  std::uint64_t serial() const { return serial_; }

 protected:
  Node();
  void transformDirty() { transformDirty_ = true; }
  void sortChildren() const;
  // Removes child from the list; the caller releases it.
  void detachChild(Node* child, bool cleanup);

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  unsigned char opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool running_ = false;
  int tag_ = kInvalidTag;
  std::string name_;
  int zOrder_ = 0;
  unsigned arrival_ = 0;
  Node* parent_ = nullptr;
  mutable Children children_;
  mutable bool childrenDirty_ = false;
  void* userData_ = nullptr;
  RefPtr<Ref> userObject_;

 private:
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;
  const std::uint64_t serial_;
};

}  // namespace engine
