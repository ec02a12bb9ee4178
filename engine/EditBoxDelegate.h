// EditBoxDelegate: told when editing of an edit box begins and ends, when its
// text changes and when the keyboard's return key is pressed.
#pragma once

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
  virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
    (void)box;
    (void)text;
  }
  virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace engine
