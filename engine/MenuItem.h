// MenuItem: a button inside a Menu. The menu finds the item under the finger
// through rect(), tells it selected()/unselected() while the finger is on it,
// and activate()s it on release; activation runs the item's callback with the
// item as the sender.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(Callback callback = nullptr);
  bool init() override { return initWithCallback(nullptr); }
  virtual bool initWithCallback(Callback callback);

  // Runs the callback when the item is enabled. The item (and through it its
  // menu) stays alive until the callback returns, even if the callback removes it.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }

  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // The item's box in its parent's space: the content rectangle placed by
  // position, anchor and rotation. The item's own scale is left out, so the
  // shrink of a pressed button does not move the edge under a resting finger.
  Rect rect() const;

 protected:
  MenuItem() = default;

  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
