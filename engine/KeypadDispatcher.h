// KeypadDispatcher: hands the Back key (and Menu key) to every registered
// delegate, most recently registered first. Safe to change from inside a call.
#pragma once

#include <vector>

namespace engine {

class KeypadDelegate;

class KeypadDispatcher {
 public:
  void addDelegate(KeypadDelegate* d);
  void removeDelegate(KeypadDelegate* d);
  bool hasDelegate(const KeypadDelegate* d) const;
  void dispatchBack();
  void dispatchMenu();

 private:
  void dispatch(bool back);
  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
