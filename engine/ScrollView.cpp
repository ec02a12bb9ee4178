/*
 * Scrolls a container node behind a view rectangle by changing the container's position. A touch
 * drags it directly; the release starts a glide or calls settle(), and update() then advances
 * whichever motion mode_ names until it ends. Animated offsets use the same mode_ and ticking_
 * pair, so a new motion replaces the running one. Apart from setContainer(), position changes go
 * through moveContainer(), which tells the delegate, and the bounds are applied in clamped().
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {
// Each 1/60 s of gliding keeps this share of the speed.
constexpr float kGlideKeep = 0.9f;
// Below this speed (points per 1/60 s) the glide stops.
constexpr float kGlideStop = 0.5f;
// Faster finger flicks glide no faster than this (points per 1/60 s).
constexpr float kGlideMax = 60.f;

bool scrollsX(ScrollView::Direction d) {
  return d == ScrollView::Direction::Horizontal || d == ScrollView::Direction::Both;
}
bool scrollsY(ScrollView::Direction d) {
  return d == ScrollView::Direction::Vertical || d == ScrollView::Direction::Both;
}
// The lower bound wins over the upper one: content smaller than the view sits at the minimum.
float clampAxis(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }
}  // namespace

ScrollView* ScrollView::create() {
  ScrollView* v = new ScrollView();
  return autoreleasedIf(v, v->init());
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  ScrollView* v = new ScrollView();
  return autoreleasedIf(v, v->initWithViewSize(viewSize, container));
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
  if (!Layer::init()) return false;
  // registerWithTouchDispatcher() passes this flag on, so it is set before touch is enabled.
  swallows_ = false;
  setTouchEnabled(true);
  viewSize_ = viewSize;
  if (!container) container = Layer::create();
  if (!container) return false;
  setContainer(container);
  return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setTicking(bool on) {
  // Only on changes: rescheduling from inside update() would replace the running call.
  if (on == ticking_) return;
  ticking_ = on;
  if (on)
    scheduleUpdate();
  else
    unscheduleUpdate();
}

void ScrollView::setViewSize(Size size) { viewSize_ = size; }

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // Held across the change of parent: leaving the old parent could otherwise drop the last
  // reference before addChild().
  container->retain();
  if (container_) removeChild(container_, true);
  if (container->getParent()) container->removeFromParent(false);
  container_ = container;
  container_->ignoreAnchorPointForPosition(false);
  // With the anchor at the corner, the position is the bottom-left corner at every scale, which
  // the offset bounds rely on.
  container_->setAnchorPoint(Vec2(0, 0));
  container_->setPosition(Vec2(0, 0));
  addChild(container_);
  container->release();
  // Goes past this class's override, which would write the size back to the container.
  Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(Size size) {
  Layer::setContentSize(size);
  if (container_) container_->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
  return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// A 200 high view on 500 high content gives -300, and -800 at scale 2. Content 100 high gives
// +100, above the maximum of 0; clampAxis() then turns 30 into min(30, 0) = 0 and max(0, 100) =
// 100.
Vec2 ScrollView::minContainerOffset() const {
  if (!container_) return Vec2();
  const Size c = container_->getContentSize();
  return Vec2(viewSize_.width - c.width * container_->getScaleX(),
              viewSize_.height - c.height * container_->getScaleY());
}

// An axis outside the scroll direction passes through unchanged, so with Direction::None nothing
// is limited.
Vec2 ScrollView::clamped(Vec2 offset) const {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  if (scrollsX(direction_)) offset.x = clampAxis(offset.x, lo.x, hi.x);
  if (scrollsY(direction_)) offset.y = clampAxis(offset.y, lo.y, hi.y);
  return offset;
}

void ScrollView::moveContainer(Vec2 offset) {
  if (!container_) return;
  container_->setPosition(offset);
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (!bounceable_) offset = clamped(offset);
  if (animated) {
    startMotion(offset, kSettleDuration);
    return;
  }
  // A running motion has to end here, or the next update() would overwrite the new offset.
  if (mode_ != Motion::Still) {
    mode_ = Motion::Still;
    setTicking(false);
  }
  moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  if (!bounceable_) offset = clamped(offset);
  startMotion(offset, seconds);
}

void ScrollView::startMotion(Vec2 target, float seconds) {
  // Only a positive duration gets past this check, so update() can divide by motionDuration_.
  // Passing false keeps setContentOffset() from calling back here.
  if (seconds <= 0) {
    setContentOffset(target, false);
    return;
  }
  mode_ = Motion::Settling;
  // Read from the container, so a motion started in the middle of another continues from where the
  // content is.
  from_ = getContentOffset();
  to_ = target;
  motionTime_ = 0;
  motionDuration_ = seconds;
  setTicking(true);
}

// Outside the bounds this starts the way back; inside them it ends any motion still running.
void ScrollView::settle() {
  const Vec2 now = getContentOffset();
  const Vec2 target = clamped(now);
  if (target != now) {
    startMotion(target, kSettleDuration);
  } else if (mode_ != Motion::Still) {
    mode_ = Motion::Still;
    setTicking(false);
  }
}

void ScrollView::setZoomScale(float scale) {
  if (!container_ || scale <= 0) return;
  container_->setScale(scale);
  if (delegate_) delegate_->scrollViewDidZoom(this);
  // Shrinking content can leave the offset out of bounds: a 200 wide view on 400 wide content at
  // -200 must move to -100 at scale 0.75. During a drag this waits for the release.
  if (!dragging_) {
    const Vec2 now = getContentOffset();
    const Vec2 target = clamped(now);
    if (target != now) moveContainer(target);
  }
}

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1.f; }

Rect ScrollView::viewRectInWorld() const {
  return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

namespace {

// The last scroll view in drawing order below `node` whose view holds the point.
void lastViewUnder(Node* node, Vec2 world, ScrollView*& found) {
  if (!node->isVisible()) return;
  auto* view = dynamic_cast<ScrollView*>(node);
  // Later hits overwrite earlier ones, so a nested view wins over the one around it.
  if (view && view->isTouchEnabled() && view->viewRectInWorld().containsPoint(world)) found = view;
  for (Node* child : node->getChildren()) lastViewUnder(child, world, found);
}

}  // namespace

bool ScrollView::wheelAt(Node* root, Vec2 world, float notches) {
  ScrollView* view = nullptr;
  if (root) lastViewUnder(root, world, view);
  if (!view) return false;
  // The turn counts as taken once a view is found, even if that view is being dragged and ignores
  // it.
  view->scrollByWheel(notches);
  return true;
}

void ScrollView::scrollByWheel(float notches) {
  if (dragging_) return;
  // Away from the user shows what is above (or to the left): the content moves down (right).
  Vec2 offset = getContentOffset();
  // A view that scrolls both ways takes the wheel vertically. Two notches lower offset.y by 120.
  if (scrollsY(direction_))
    offset.y -= notches * kWheelStep;
  else if (scrollsX(direction_))
    offset.x += notches * kWheelStep;
  // Clamped even when bounceable, because no release follows to bring the content back.
  setContentOffset(clamped(offset), false);
}

bool ScrollView::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

Vec2 ScrollView::touchInView(Touch* touch) const {
  // Measured in the view's space, since the container's own space moves along with the drag.
  return convertToNodeSpace(touch->getLocation());
}

void ScrollView::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                     swallows_);
}

bool ScrollView::touchBegan(Touch* touch) {
  // One finger at a time: a second touch is refused while the first one drags.
  if (!touch || dragging_ || !isShownOnScreen()) return false;
  if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
  dragging_ = true;
  touchMoved_ = false;
  touchStart_ = lastTouch_ = touchInView(touch);
  lastDelta_ = Vec2();
  // The finger catches content that is still gliding.
  if (mode_ != Motion::Still) {
    mode_ = Motion::Still;
    setTicking(false);
  }
  return true;
}

void ScrollView::touchMoved(Touch* touch) {
  if (!dragging_ || !touch) return;
  const Vec2 p = touchInView(touch);
  // The distance is taken from the starting point, so small moves add up: 5 points and then 4 more
  // the same way make 9 and pass the threshold of 8.
  if (!touchMoved_) {
    if (p.distance(touchStart_) < kDragThreshold) return;
    // Scrolling starts from here, so the content does not jump by the threshold.
    touchMoved_ = true;
    lastTouch_ = p;
    return;
  }
  Vec2 delta = p - lastTouch_;
  lastTouch_ = p;
  if (!scrollsX(direction_)) delta.x = 0;
  if (!scrollsY(direction_)) delta.y = 0;
  const Vec2 now = getContentOffset();
  Vec2 next = now + delta;
  // Each axis is compared on its own. At offset 0 with the maximum at 0, a drag of 10 gives next =
  // 10 but inside = 0, so the content moves by 5.
  const Vec2 inside = clamped(next);
  if (bounceable_) {
    // Past a bound the content lags the finger.
    if (inside.x != next.x) next.x = now.x + delta.x * 0.5f;
    if (inside.y != next.y) next.y = now.y + delta.y * 0.5f;
  } else {
    next = inside;
  }
  // Records how far the content moved, not the finger, so content stopped at a bound has no speed
  // to glide on with.
  lastDelta_ = next - now;
  if (next != now) moveContainer(next);
}

void ScrollView::touchEnded(Touch* touch) {
  (void)touch;
  if (!dragging_) return;
  dragging_ = false;
  Vec2 step = lastDelta_;
  const float speed = step.length();
  // Content released outside the bounds does not glide but settles back.
  if (touchMoved_ && speed > kGlideStop && clamped(getContentOffset()) == getContentOffset()) {
    // Shortens the step and keeps its direction: (90, 120) has length 150 and becomes (36, 48),
    // length 60.
    if (speed > kGlideMax) step = step * (kGlideMax / speed);
    glideStep_ = step;
    mode_ = Motion::Gliding;
    setTicking(true);
    return;
  }
  settle();
}

void ScrollView::touchCancelled(Touch* touch) {
  (void)touch;
  if (!dragging_) return;
  dragging_ = false;
  settle();
}

void ScrollView::onExit() {
  // If the end of a drag never arrives, a flag left on would make touchBegan() refuse later
  // touches.
  dragging_ = false;
  Layer::onExit();
}

// If ticking_ stayed true, the next setTicking(true) would return without scheduling and the new
// motion would stand still.
void ScrollView::cleanup() {
  // Cleanup drops every scheduled call, the motion's included.
  ticking_ = false;
  mode_ = Motion::Still;
  Layer::cleanup();
}

void ScrollView::update(float dt) {
  switch (mode_) {
    case Motion::Still:
      setTicking(false);
      return;
    case Motion::Gliding: {
      // Elapsed time in units of 1/60 s: a frame of 1/30 s moves two steps and keeps 0.9 * 0.9 =
      // 0.81 of the speed.
      const float frames = dt * 60.f;
      const Vec2 next = getContentOffset() + glideStep_ * frames;
      glideStep_ = glideStep_ * std::pow(kGlideKeep, frames);
      const Vec2 inside = clamped(next);
      if (inside != next) {
        // Ran into a bound: stop there (a bounceable view overshoots by one step and comes back).
        moveContainer(bounceable_ ? next : inside);
        // Starts the way back after an overshoot, or ends the motion when the content already
        // stands at the bound.
        settle();
        return;
      }
      moveContainer(next);
      if (glideStep_.length() < kGlideStop) {
        mode_ = Motion::Still;
        setTicking(false);
      }
      return;
    }
    case Motion::Settling: {
      motionTime_ += dt;
      const float f = std::min(1.f, motionTime_ / motionDuration_);
      if (f >= 1.f - 1e-6f) {
        // Ended before the last move, so a delegate that starts a new motion from its callback
        // does not have it cancelled here.
        mode_ = Motion::Still;
        setTicking(false);
        moveContainer(to_);
        return;
      }
      // Ease out: quick start, soft landing.
      const float e = 1 - (1 - f) * (1 - f);
      // Halfway through the time, f = 0.5 gives e = 0.75: from -340 to -300 the content is already
      // at -310.
      moveContainer(from_ + (to_ - from_) * e);
      return;
    }
  }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  if (!clipping_ || !renderer) {
    Layer::visit(renderer, parentToWorld);
    return;
  }
  // The view rectangle lies in this node's space, so the node's own transform is applied before
  // the parent's.
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  renderer->pushScissor(toWorld.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
  Layer::visit(renderer, parentToWorld);
  renderer->popScissor();
}

}  // namespace engine
