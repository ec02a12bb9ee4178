// DigitRow: the working part shared by numLabel and TimeNumLabel, the two
// labels that draw a number from ten digit frames of the sprite-frame cache.
//
// Digit sprites are kept ones digit first and are never thrown away while the
// row lives: a shorter number hides the surplus, a longer one shows them again
// with new frames, so renumbering allocates nothing once the longest number
// has been shown. New sprites go into the batch node given at reset(), which
// the row does not own (it may be shared by several labels).
//
// Layout: the digits stand right to left at the average digit width, the ones
// digit rightmost; anchor.x 0 puts the number's left edge at the position, 0.5
// centres it, 1 puts its right edge there. Every digit gets the anchor as its
// own, so anchor.y aligns the digits vertically at position.y.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Action;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class DigitRow {
 public:
  DigitRow() = default;
  // Takes every digit sprite out of the batch it was put in.
  ~DigitRow();
  DigitRow(const DigitRow&) = delete;
  DigitRow& operator=(const DigitRow&) = delete;

  // Frame names "<prefix><d>.png" for d = 0..9; position (0, 0), anchor
  // (0.5, 0.5), nothing shown yet.
  void reset(engine::SpriteBatchNode* batch, const std::string& prefix);

  // Shows the lowest `digits` decimal digits of n (n ≥ 0; a negative n shows 0),
  // ones first, then lays them out at the stored position.
  void show(int n, int digits);
  // Stores p and lays the shown digits out around it; hides the surplus.
  void layout(engine::Vec2 p);
  void setAnchor(engine::Vec2 a) { anchor_ = a; }

  // A clone of the action on every digit sprite, shown or hidden.
  void runOnAll(const engine::Action* action);

  // The number of decimal digits of n, at least 1.
  static int decimalDigits(int n);

  engine::Vec2 position() const { return position_; }
  engine::Vec2 anchor() const { return anchor_; }
  int count() const { return count_; }
  // Width: the shown digits' widths added up; height: that of the leading digit.
  engine::Size size() const { return size_; }
  const std::string& frameName(int digit) const { return frameNames_[digit]; }
  // Every digit sprite made so far, ones digit first.
  const std::vector<engine::RefPtr<engine::Sprite>>& sprites() const { return sprites_; }
  engine::SpriteBatchNode* batch() const { return batch_; }

 private:
  void detachAll();

  std::vector<std::string> frameNames_;
  std::vector<engine::RefPtr<engine::Sprite>> sprites_;
  engine::Vec2 position_;
  engine::Vec2 anchor_{0.5f, 0.5f};
  int count_ = 0;
  engine::Size size_;
  engine::SpriteBatchNode* batch_ = nullptr;  // not owned
};
