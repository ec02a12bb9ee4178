/*
 * Keeps a layer's entries in the touch and keypad dispatchers in step with its two enable flags.
 * The setters change a registration at once only while the layer is running; otherwise they just
 * store the flag, which onEnter reads later. onExit takes back what onEnter added.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {
TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher* keypad() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

Layer* Layer::create() {
  Layer* l = new Layer();
  return autoreleasedIf(l, l->init());
}

bool Layer::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

// Removal runs here even after onExit has done it, so removeDelegate has to accept a delegate that
// is not registered.
Layer::~Layer() {
  // Normally done on exit; a layer freed without exiting must not stay registered.
  if (Director* d = Director::getInstanceIfExists()) {
    d->getTouchDispatcher()->removeDelegate(this);
    d->getKeypadDispatcher()->removeDelegate(this);
  }
}

void Layer::registerWithTouchDispatcher() {
  touches()->addTargetedDelegate(this, touchPriority_, swallows_);
}

void Layer::unregisterFromTouchDispatcher() { touches()->removeDelegate(this); }

// The early return on an unchanged value keeps a running layer from being registered twice.
void Layer::setTouchEnabled(bool on) {
  if (touchEnabled_ == on) return;
  touchEnabled_ = on;
  if (!running_) return;
  if (on)
    registerWithTouchDispatcher();
  else
    unregisterFromTouchDispatcher();
}

// The dispatcher was given the old priority at registration, so a registered layer is taken out
// and added again. The virtual call keeps a subclass's own registration in use.
void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (touchEnabled_ && running_) {
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setKeypadEnabled(bool on) {
  if (keypadEnabled_ == on) return;
  keypadEnabled_ = on;
  if (!running_) return;
  if (on)
    keypad()->addDelegate(this);
  else
    keypad()->removeDelegate(this);
}

void Layer::onEnter() {
  // Registered before the children enter, so a child layer registered later
  // with the same priority is asked first.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) keypad()->addDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) unregisterFromTouchDispatcher();
  if (keypadEnabled_) keypad()->removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
