// Blink: hides and shows a node `times` times over the duration. Within each
// blink the node is hidden for the first half and shown for the second
// (visible while frac(times·t) ≥ 0.5). When the blink ends, or is stopped
// early, the node's visibility is what it was when the blink started.
#pragma once

#include "engine/Action.h"

namespace engine {

class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  bool init(float duration, int times);

  Blink* clone() const override;
  Blink* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  Blink() = default;
  int times_ = 1;
  bool wasVisible_ = true;
};

}  // namespace engine
