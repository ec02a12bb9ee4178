// EditBox: a one-field text input. A tap on it (touch down and up inside the
// box) begins editing and makes it the active box; while it is active the host
// feeds it keyboard input through insertText/deleteBackward/returnPressed (the
// window backend sends SDL text input to EditBox::getActive(); headless tests
// and the driver call them directly). Return ends editing; so does leaving the
// scene or another box beginning to edit.
//
// Text is UTF-8 throughout. The maximum length counts characters, not bytes,
// so a 16-character name may hold 16 Chinese characters; typed text that
// would pass it is cut at the last whole character that fits. Bytes that are
// not valid UTF-8 are dropped.
//
// The box shows its text (masked for password input) or, when empty, its
// placeholder in the placeholder colour, through a child label inset from its
// left edge (6 points unless set, so a background's rounded border stays
// clear of it); a background node, if given, sits under it at the box's
// centre. While the box is edited a caret, a bar of the text's colour and
// height, stands at the end of the text (at the inset over a placeholder).
// Anchor (0.5, 0.5): the position is the box's centre.
#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {

class EditBoxDelegate;
class LabelTTF;

class EditBox : public Layer {
 public:
  enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
  enum class InputFlag {
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAll
  };
  enum class KeyboardReturnType { Default, Done, Send, Search, Go };

  // background may be null.
  static EditBox* create(Size size, Node* background = nullptr);
  bool init() override { return initWithSizeAndBackground(Size(200, 40), nullptr); }
  virtual bool initWithSizeAndBackground(Size size, Node* background);
  ~EditBox() override;

  // The box being edited, or null.
  static EditBox* getActive();

  // Cut to the maximum length. Does not tell the delegate.
  void setText(const std::string& utf8);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& utf8);
  const std::string& getPlaceHolder() const { return placeholder_; }
  // Characters; 0 or less: no limit. Cuts the current text when it is longer.
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }

  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name);
  void setFontSize(float size);
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  void setFontColor(Color3B c);
  Color3B getFontColor() const { return fontColor_; }
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontColor(Color3B c);
  Color3B getPlaceholderFontColor() const { return placeholderColor_; }

  void setInputMode(InputMode m) { inputMode_ = m; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag f);
  InputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType t) { returnType_ = t; }
  KeyboardReturnType getReturnType() const { return returnType_; }

  void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // Taps are refused while disabled.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  void beginEditing();
  void endEditing();
  bool isEditing() const { return getActive() == this; }

  // Keyboard input; ignored unless this box is being edited.
  void insertText(const std::string& utf8);
  void deleteBackward();
  void returnPressed();

  // What the label shows: the (masked) text, or the placeholder when empty.
  std::string displayedText() const;
  bool isShowingPlaceholder() const { return text_.empty(); }
  LabelTTF* getLabel() const { return label_; }
  // Room between the box's left edge and its text.
  void setTextInset(float points);
  float getTextInset() const { return textInset_; }
  // The caret: visible exactly while the box is edited.
  Node* getCaret() const { return caret_; }

  // Character count of UTF-8 text (invalid bytes not counted).
  static std::size_t utf8Length(const std::string& utf8);

  bool touchBegan(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  void onExit() override;
  void setContentSize(Size size) override;

 protected:
  EditBox() = default;

 private:
  bool hitsBox(Touch* touch) const;
  // Keeps the valid characters of utf8, at most `room` of them when room >= 0.
  std::string acceptable(const std::string& utf8, long room) const;
  void refreshLabel();
  void placeCaret();
  void textChanged();

  std::string text_;
  std::string placeholder_;
  int maxLength_ = 0;
  std::string fontName_ = "Arial";
  float fontSize_ = 20;
  Color3B fontColor_ = Color3B::white();
  Color3B placeholderColor_{170, 170, 170};
  InputMode inputMode_ = InputMode::SingleLine;
  InputFlag inputFlag_ = InputFlag::InitialCapsAll;
  KeyboardReturnType returnType_ = KeyboardReturnType::Default;
  EditBoxDelegate* delegate_ = nullptr;
  bool enabled_ = true;
  bool pressed_ = false;
  Node* background_ = nullptr;  // child
  LabelTTF* label_ = nullptr;   // child
  Node* caret_ = nullptr;       // child
  float textInset_ = 6.f;
};

}  // namespace engine
