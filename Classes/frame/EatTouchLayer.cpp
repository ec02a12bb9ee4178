/*
 * Takes each touch it is offered and does nothing with it: the claim in touchBegan() and the
 * swallow flag given at registration together stop the touch, and the other handlers are empty.
 */
#include "frame/EatTouchLayer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

EatTouchLayer* EatTouchLayer::create() {
  auto* layer = new EatTouchLayer();
  return engine::autoreleasedIf(layer, layer->init());
}

bool EatTouchLayer::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

// Returning true claims the touch; returning false would let the dispatcher offer it to handlers
// of later priority.
bool EatTouchLayer::touchBegan(engine::Touch* touch) {
  (void)touch;
  return true;
}

void EatTouchLayer::touchMoved(engine::Touch* touch) { (void)touch; }
void EatTouchLayer::touchEnded(engine::Touch* touch) { (void)touch; }
void EatTouchLayer::touchCancelled(engine::Touch* touch) { (void)touch; }

void EatTouchLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                             true);
}
