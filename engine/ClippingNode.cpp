/*
 * Draws the node's subtree through a mask made by a separate stencil node. As the stencil is not a
 * child, each lifecycle call is forwarded to it by hand, and visit gives it the world transform
 * that a child would receive. Changing the stencil while running makes the old one exit and the
 * new one enter.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
  ClippingNode* c = new ClippingNode();
  return autoreleasedIf(c, c->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* c = new ClippingNode();
  return autoreleasedIf(c, c->initWithStencil(stencil));
}

bool ClippingNode::init() { return initWithStencil(nullptr); }

bool ClippingNode::initWithStencil(Node* stencil) {
  setStencil(stencil);
  alphaThreshold_ = 1;
  inverted_ = false;
  return true;
}

ClippingNode::~ClippingNode() {
  // A stencil still running here would otherwise miss its exit calls.
  if (stencil_ && stencil_->isRunning()) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_.get()) return;
  // The old stencil has to exit before the assignment below, which may release its last reference.
  if (stencil_ && running_) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
  stencil_ = stencil;
  if (stencil_ && running_ && !stencil_->isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  // The running check keeps a stencil that has already entered from entering twice.
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  if (!stencil_) {
    // An empty stencil marks nothing: inverted, everything shows.
    if (inverted_) Node::visit(renderer, parentToWorld);
    return;
  }
  // The stencil needs this node's own transform included, while Node::visit below takes the
  // parent's.
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  renderer->beginStencil(alphaThreshold_, inverted_);
  stencil_->visit(renderer, toWorld);
  renderer->beginClippedContent();
  Node::visit(renderer, parentToWorld);
  renderer->endStencil();
}

}  // namespace engine
