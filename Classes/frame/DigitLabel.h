// DigitLabel: everything numLabel and TimeNumLabel share — a number drawn from
// ten digit frames (prefix + digit + ".png", e.g. "num3_7.png") of the shared
// sprite-frame cache, renumbered at will with its digit sprites reused, all in
// one sprite batch. The two labels differ only in the fewest digits they show
// (numLabel 1, TimeNumLabel 2: 7 shows as 07). The sheet holding the frames
// must be loaded before the label is made (it shows 0 at once). Negative
// numbers are not drawn (they show as 0).
//
// Three ways to get the batch node: made from a texture file or a loaded
// texture (the label adds it as its child and draws through it), or given
// (a batch shared by several labels, which stays where it is and which the
// label neither adds nor owns; the label node itself then has no children).
// Either way the digit sprites are children of the batch, so getPos()/setPos()
// are in the batch node's coordinates.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "frame/DigitRow.h"

namespace engine {
class Action;
}  // namespace engine

template <class Label, int MinDigits>
class DigitLabel : public engine::Node {
 public:
  // Null when the texture file or texture is missing, or the batch is null.
  static Label* create(const std::string& textureFileName, const std::string& prefix) {
    auto* label = new Label();
    return engine::autoreleasedIf(label, label->init(textureFileName, prefix));
  }
  static Label* create(engine::Texture2D* texture, const std::string& prefix) {
    auto* label = new Label();
    return engine::autoreleasedIf(label, label->init(texture, prefix));
  }
  static Label* create(engine::SpriteBatchNode* batch, const std::string& prefix) {
    auto* label = new Label();
    return engine::autoreleasedIf(label, label->init(batch, prefix));
  }

  // The digit row takes its sprites out of the batch (which may outlive the label).
  ~DigitLabel() override = default;

  using engine::Node::init;
  // Frame names, position (0, 0), anchor (0.5, 0.5), then setNum(0).
  virtual bool init(engine::SpriteBatchNode* batch, const std::string& prefix) {
    if (!batch) return false;
    row_.reset(batch, prefix);
    setNum(0);
    return true;
  }
  virtual bool init(const std::string& textureFileName, const std::string& prefix) {
    return initWithOwnBatch(
        engine::SpriteBatchNode::create(textureFileName, engine::SpriteBatchNode::kDefaultCapacity),
        prefix);
  }
  virtual bool init(engine::Texture2D* texture, const std::string& prefix) {
    if (!texture) return false;
    return initWithOwnBatch(engine::SpriteBatchNode::createWithTexture(
                                texture, engine::SpriteBatchNode::kDefaultCapacity),
                            prefix);
  }

  // Shows n (n ≥ 0) at the stored position, with at least MinDigits digits
  // (the missing leading ones drawn with the frame of digit 0).
  void setNum(int n) {
    shown_ = n < 0 ? 0 : n;
    const int digits = DigitRow::decimalDigits(shown_);
    row_.show(n, digits < MinDigits ? MinDigits : digits);
  }
  // Stores p and lays the digits out around it with the anchor.
  void setPos(engine::Vec2 p) { row_.layout(p); }
  // Stores a as the anchor and lays the digits out again at the stored position.
  void setAnchPos(engine::Vec2 a) {
    row_.setAnchor(a);
    row_.layout(row_.position());
  }
  engine::Vec2 getPos() const { return row_.position(); }
  engine::Vec2 getAnchPos() const { return row_.anchor(); }
  // Width: the shown digits' widths added up; height: that of the leading digit.
  engine::Size getNumContentSize() const { return row_.size(); }
  // Runs a clone of the action on every digit sprite, shown or hidden; the
  // action passed in is never run itself.
  void run_Action(engine::Action* action) { row_.runOnAll(action); }

  // The number shown (0 for a negative one).
  int getNum() const { return shown_; }
  // Digits shown now, and every digit sprite made so far (ones digit first).
  int getNumCount() const { return row_.count(); }
  const std::vector<engine::RefPtr<engine::Sprite>>& getDigitSprites() const {
    return row_.sprites();
  }
  engine::SpriteBatchNode* getBatchNode() const { return row_.batch(); }

 protected:
  DigitLabel() = default;

 private:
  bool initWithOwnBatch(engine::SpriteBatchNode* batch, const std::string& prefix) {
    if (!batch) return false;
    addChild(batch);
    return init(batch, prefix);
  }

  DigitRow row_;
  int shown_ = 0;
};
