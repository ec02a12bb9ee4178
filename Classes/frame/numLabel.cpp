/*
 * Builds number labels on top of a sprite batch and redraws them through the inherited digit row.
 * The texture and file-name forms of init create a batch, add it as a child and pass it to the
 * batch form, which ties the row to it and shows 0. Later changes of value, position or anchor go
 * through that same row.
 */
#include "frame/numLabel.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

numLabel* numLabel::create(const std::string& textureFileName, const std::string& prefix) {
  auto* label = new numLabel();
  return engine::autoreleasedIf(label, label->init(textureFileName, prefix));
}

numLabel* numLabel::create(engine::Texture2D* texture, const std::string& prefix) {
  auto* label = new numLabel();
  return engine::autoreleasedIf(label, label->init(texture, prefix));
}

numLabel* numLabel::create(engine::SpriteBatchNode* batch, const std::string& prefix) {
  auto* label = new numLabel();
  return engine::autoreleasedIf(label, label->init(batch, prefix));
}

numLabel::~numLabel() = default;

bool numLabel::init(engine::SpriteBatchNode* batch, const std::string& prefix) {
  // This form does not add the batch as a child; the other two do so before they call it.
  if (!batch) return false;
  row_.reset(batch, prefix);
  setNum(0);
  return true;
}

bool numLabel::init(const std::string& textureFileName, const std::string& prefix) {
  engine::SpriteBatchNode* batch =
      engine::SpriteBatchNode::create(textureFileName, engine::SpriteBatchNode::kDefaultCapacity);
  if (!batch) return false;
  addChild(batch);
  return init(batch, prefix);
}

bool numLabel::init(engine::Texture2D* texture, const std::string& prefix) {
  if (!texture) return false;
  engine::SpriteBatchNode* batch =
      engine::SpriteBatchNode::createWithTexture(texture, engine::SpriteBatchNode::kDefaultCapacity);
  if (!batch) return false;
  addChild(batch);
  return init(batch, prefix);
}

void numLabel::setNum(int n) {
  // A negative n gets the digit count of 0, while n itself is still what show receives.
  row_.show(n, DigitRow::decimalDigits(n < 0 ? 0 : n));
}

void numLabel::setPos(engine::Vec2 p) { row_.layout(p); }

void numLabel::setAnchPos(engine::Vec2 a) {
  row_.setAnchor(a);
  // Laying out again at the current position lets the new anchor take effect without a setPos
  // call.
  row_.layout(row_.position());
}

void numLabel::run_Action(engine::Action* action) { row_.runOnAll(action); }
