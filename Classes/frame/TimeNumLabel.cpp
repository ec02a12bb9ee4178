/*
 * The file-name and texture forms of init() make a batch node and pass it to the batch form, which
 * binds the inherited digit row to it and shows the first number. Numbers, position, anchor and
 * actions then go through that row, so init() must succeed before the other calls.
 */
#include "frame/TimeNumLabel.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

TimeNumLabel* TimeNumLabel::create(const std::string& textureFileName, const std::string& prefix) {
  auto* label = new TimeNumLabel();
  return engine::autoreleasedIf(label, label->init(textureFileName, prefix));
}

TimeNumLabel* TimeNumLabel::create(engine::Texture2D* texture, const std::string& prefix) {
  auto* label = new TimeNumLabel();
  return engine::autoreleasedIf(label, label->init(texture, prefix));
}

TimeNumLabel* TimeNumLabel::create(engine::SpriteBatchNode* batch, const std::string& prefix) {
  auto* label = new TimeNumLabel();
  return engine::autoreleasedIf(label, label->init(batch, prefix));
}

TimeNumLabel::~TimeNumLabel() = default;

bool TimeNumLabel::init(engine::SpriteBatchNode* batch, const std::string& prefix) {
  if (!batch) return false;
  row_.reset(batch, prefix);
  // This comes after reset() because setNum() draws through the row; a new label therefore starts
  // as 00.
  setNum(0);
  return true;
}

bool TimeNumLabel::init(const std::string& textureFileName, const std::string& prefix) {
  engine::SpriteBatchNode* batch =
      engine::SpriteBatchNode::create(textureFileName, engine::SpriteBatchNode::kDefaultCapacity);
  if (!batch) return false;
  // A batch made here becomes a child of the label, whereas one handed in by the caller is not
  // added by the batch form.
  addChild(batch);
  return init(batch, prefix);
}

bool TimeNumLabel::init(engine::Texture2D* texture, const std::string& prefix) {
  if (!texture) return false;
  engine::SpriteBatchNode* batch =
      engine::SpriteBatchNode::createWithTexture(texture, engine::SpriteBatchNode::kDefaultCapacity);
  if (!batch) return false;
  addChild(batch);
  return init(batch, prefix);
}

void TimeNumLabel::setNum(int n) {
  // A one-digit number gets its leading zero from the frame of digit 0.
  const int digits = DigitRow::decimalDigits(n < 0 ? 0 : n);
  // The width is at least 2: 7 is shown in two places, 123 in three. A negative number counts as 0
  // for the width only.
  row_.show(n, digits < 2 ? 2 : digits);
}

void TimeNumLabel::setPos(engine::Vec2 p) { row_.layout(p); }

void TimeNumLabel::setAnchPos(engine::Vec2 a) {
  // The row is laid out again at the position it already had, so a new anchor takes effect without
  // another setPos().
  row_.setAnchor(a);
  row_.layout(row_.position());
}

void TimeNumLabel::run_Action(engine::Action* action) { row_.runOnAll(action); }
