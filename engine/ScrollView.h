// ScrollView: a window of `view size` onto a larger content node (the
// container) that the finger drags around.
//
// Offsets: the content offset is the container's position inside the view, so
// (0, 0) shows the container's bottom-left corner at the view's bottom-left
// corner. The allowed offsets run from minContainerOffset() = view size -
// content size (scaled) up to maxContainerOffset() = (0, 0); content smaller
// than the view sits at the minimum, so its top shows at the top of the view.
//
// Touch: the view claims a touch that begins inside its view rectangle (and
// only while it is visible with all its ancestors and touch is on). Moves of
// less than kDragThreshold from where the finger went down do not scroll, so a
// tap stays a tap. While dragging, the content follows the finger along the
// scroll direction; past a bound it moves at half speed when bounceable and
// not at all otherwise. On release the content glides on, slowing down, and
// settles inside the bounds in kSettleDuration. The default registration does
// not swallow, like the conventional scroll views that pop-ups sit on.
//
// Drawing: children are clipped to the view rectangle (pushScissor).
#pragma once

#include "engine/Layer.h"

namespace engine {

class ScrollViewDelegate;

class ScrollView : public Layer {
 public:
  enum class Direction { None, Horizontal, Vertical, Both };

  static constexpr float kDragThreshold = 8.f;
  static constexpr float kSettleDuration = 0.15f;

  // A 200 x 200 view with an empty container.
  static ScrollView* create();
  // container may be null: an empty layer is made.
  static ScrollView* create(Size viewSize, Node* container = nullptr);

  bool init() override;
  virtual bool initWithViewSize(Size viewSize, Node* container = nullptr);
  ~ScrollView() override;

  void setViewSize(Size size);
  Size getViewSize() const { return viewSize_; }
  // Replaces the container (placed at offset (0, 0)); the content size becomes its size.
  void setContainer(Node* container);
  Node* getContainer() const { return container_; }
  // The content size is the container's size.
  void setContentSize(Size size) override;

  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setBounceable(bool on) { bounceable_ = on; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool on) { clipping_ = on; }
  bool isClippingToBounds() const { return clipping_; }
  void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  // Not bounceable: the offset is clamped to the bounds. Animated: it moves
  // there in kSettleDuration.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;

  void setZoomScale(float scale);
  float getZoomScale() const;

  // The finger is down on the view / the current (or, after release, the last)
  // touch moved far enough to scroll; cleared when the next touch begins.
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }
  // Gliding or settling after a release or an animated offset.
  bool isScrolling() const { return mode_ != Motion::Still; }

  // The view rectangle in world space.
  Rect viewRectInWorld() const;

  // A mouse wheel's turn of `notches` (positive away from the user: back
  // towards the content's top or left) over the world point: the last drawn
  // scroll view under it that is shown and takes touches scrolls by
  // kWheelStep a notch, along its direction, inside its bounds. False when no
  // view is under the point.
  static constexpr float kWheelStep = 60.f;
  // The most notches one turn takes, either way (a longer one is the host's to cut).
  static constexpr int kMaxWheelNotches = 1000;
  static bool wheelAt(Node* root, Vec2 world, float notches);
  void scrollByWheel(float notches);

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  // Touch priority as set, swallowing as set (off unless changed).
  void registerWithTouchDispatcher() override;

  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

 protected:
  ScrollView() = default;

 private:
  enum class Motion { Still, Gliding, Settling };

  // The offset pulled inside the bounds along the scroll direction.
  Vec2 clamped(Vec2 offset) const;
  void moveContainer(Vec2 offset);
  void settle();
  void startMotion(Vec2 target, float seconds);
  bool isShownOnScreen() const;
  void setTicking(bool on);
  Vec2 touchInView(Touch* touch) const;

  Size viewSize_{200, 200};
  Node* container_ = nullptr;  // child
  Direction direction_ = Direction::Both;
  bool bounceable_ = true;
  bool clipping_ = true;
  ScrollViewDelegate* delegate_ = nullptr;

  bool dragging_ = false;
  bool touchMoved_ = false;
  Vec2 touchStart_;  // view space
  Vec2 lastTouch_;   // view space
  Vec2 lastDelta_;   // the last drag step, the speed a release glides on with

  Motion mode_ = Motion::Still;
  bool ticking_ = false;
  Vec2 glideStep_;  // points per 1/60 s
  Vec2 from_, to_;
  float motionTime_ = 0, motionDuration_ = 0;
};

}  // namespace engine
