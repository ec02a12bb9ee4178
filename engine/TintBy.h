// TintBy: adds a signed change to each colour channel over the duration; the
// channels stop at 0 and 255.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, short dr, short dg, short db);
  bool init(float duration, short dr, short dg, short db);

  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  TintBy() = default;
  short dr_ = 0, dg_ = 0, db_ = 0;
  Color3B start_;
};

}  // namespace engine
