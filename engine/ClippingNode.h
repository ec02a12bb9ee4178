// ClippingNode: draws its children only where its stencil node has alpha above
// the threshold (inverted: only where it has not). The stencil is retained, not
// a child: it is never drawn itself and is not found among the children, but it
// enters, exits and is cleaned up with the clipping node, so actions on it (a
// pulsing hole, say) run while the clipping node is on screen.
//
// Drawing: renderer->beginStencil(threshold, inverted), the stencil's visit,
// renderer->beginClippedContent(), the clipping node's own visit (children in
// order), renderer->endStencil(). Without a stencil nothing is clipped away
// when inverted, and nothing is drawn otherwise.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;
  bool init() override;
  virtual bool initWithStencil(Node* stencil);

  Node* getStencil() const { return stencil_.get(); }
  // The old stencil exits if the clipping node is running; the new one enters.
  void setStencil(Node* stencil);
  bool isInverted() const { return inverted_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  // 0..1; 1 (the default) counts every drawn pixel of the stencil.
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;

  void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

 protected:
  ClippingNode() = default;

 private:
  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
