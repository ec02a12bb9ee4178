// numLabel: a number drawn from ten digit frames (prefix + digit + ".png",
// e.g. "num3_7.png") of the shared sprite-frame cache: coin and prop counts,
// scores, prices, ranks, levels. It can be renumbered at any time; the digit
// sprites are reused and all draw in one sprite batch. The sheet holding the
// frames must be loaded before the label is made (it shows 0 at once).
// Negative numbers are not drawn (they show as 0).
//
// Three ways to get the batch node: made from a texture file or a loaded
// texture (the label adds it as its child and draws through it), or given
// (a batch shared by several labels, which stays where it is and which the
// label neither adds nor owns; the label node itself then has no children).
// Either way the digit sprites are children of the batch, so getPos()/setPos()
// are in the batch node's coordinates.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "frame/DigitRow.h"

namespace engine {
class Action;
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

class numLabel : public engine::Node {
 public:
  // Null when the texture file or texture is missing, or the batch is null.
  static numLabel* create(const std::string& textureFileName, const std::string& prefix);
  static numLabel* create(engine::Texture2D* texture, const std::string& prefix);
  static numLabel* create(engine::SpriteBatchNode* batch, const std::string& prefix);

  // Takes its digit sprites out of the batch (which may outlive the label).
  ~numLabel() override;

  using engine::Node::init;
  // Frame names, position (0, 0), anchor (0.5, 0.5), then setNum(0).
  virtual bool init(engine::SpriteBatchNode* batch, const std::string& prefix);
  virtual bool init(const std::string& textureFileName, const std::string& prefix);
  virtual bool init(engine::Texture2D* texture, const std::string& prefix);

  // Shows n (n ≥ 0) at the stored position.
  void setNum(int n);
  // Stores p and lays the digits out around it with the anchor.
  void setPos(engine::Vec2 p);
  // Stores a as the anchor and lays the digits out again at the stored position.
  void setAnchPos(engine::Vec2 a);
  engine::Vec2 getPos() const { return row_.position(); }
  engine::Vec2 getAnchPos() const { return row_.anchor(); }
  // Width: the shown digits' widths added up; height: that of the leading digit.
  engine::Size getNumContentSize() const { return row_.size(); }
  // Runs a clone of the action on every digit sprite, shown or hidden; the
  // action passed in is never run itself.
  void run_Action(engine::Action* action);

  // Digits shown now, and every digit sprite made so far (ones digit first).
  int getNumCount() const { return row_.count(); }
  const std::vector<engine::RefPtr<engine::Sprite>>& getDigitSprites() const {
    return row_.sprites();
  }
  engine::SpriteBatchNode* getBatchNode() const { return row_.batch(); }

 protected:
  numLabel() = default;

 private:
  DigitRow row_;
};
