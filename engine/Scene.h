// Scene: the root of a node tree the director runs. Full window, anchor ignored.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  // A transition runs two scenes itself; the director lets it (see Director).
  virtual bool isTransition() const { return false; }

 protected:
  Scene() = default;
};

}  // namespace engine
