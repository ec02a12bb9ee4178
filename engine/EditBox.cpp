/*
 * Runs a one-line text field whose text is filtered, valid UTF-8 and whose label and caret are
 * rebuilt from that text. A tap leads from touchBegan to touchEnded and beginEditing, which
 * records the box in one pointer shared by every box, so at most one is edited at a time. Keyboard
 * input passes through acceptable into text_, then textChanged redraws and tells the delegate. The
 * setters for text and looks redraw through refreshLabel without telling it. The label must have
 * its new string before the caret is placed, because the caret is measured from it.
 */
#include "engine/EditBox.h"

#include "engine/EditBoxDelegate.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Holds no reference to the box; endEditing and the destructor clear it so that it does not
// dangle.
EditBox* g_active = nullptr;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the valid UTF-8 character at s[i], or 0 when the bytes
// there do not form one (stray continuation bytes, overlong forms, surrogates,
// code points past U+10FFFF, cut-off sequences).
std::size_t characterAt(const std::string& s, std::size_t i, unsigned* codePoint) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  // The lead byte gives the length and the first payload bits, and low and high narrow the second
  // byte where a full range would admit bad values. After E0, a byte under A0 would be overlong;
  // after ED, one over 9F a surrogate; F0 and F4 bound the four-byte range likewise. C0, C1 and
  // anything past F4 cannot start a character.
  std::size_t n;
  unsigned cp, low = 0x80, high = 0xBF;
  if (c < 0x80) {
    *codePoint = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned char b = at(i + k);
    if (k == 1 ? (b < low || b > high) : !isContinuation(b)) return 0;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    cp = (cp << 6) | (b & 0x3F);
  }
  *codePoint = cp;
  return n;
}
}  // namespace

EditBox* EditBox::create(Size size, Node* background) {
  EditBox* box = new EditBox();
  return autoreleasedIf(box, box->initWithSizeAndBackground(size, background));
}

EditBox* EditBox::getActive() { return g_active; }

bool EditBox::initWithSizeAndBackground(Size size, Node* background) {
  if (!Layer::init()) return false;
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(true);
  if (background) {
    background_ = background;
    background_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background_, -1);
  }
  label_ = LabelTTF::create("", fontName_, fontSize_);
  if (!label_) return false;
  label_->setAnchorPoint(Vec2(0, 0.5f));
  addChild(label_, 1);
  caret_ = LayerColor::create(Color4B(255, 255, 255, 255), 2, fontSize_);
  if (!caret_) return false;
  caret_->setVisible(false);
  addChild(caret_, 2);
  // Set only once the children exist, since this call is what positions the label and the caret.
  setContentSize(size);
  refreshLabel();
  return true;
}

EditBox::~EditBox() {
  // The delegate is not told here; only endEditing does that.
  if (g_active == this) g_active = nullptr;
}

void EditBox::setContentSize(Size size) {
  Layer::setContentSize(size);
  // The background is centred but not resized. The null checks let this run before init has made
  // the children.
  if (background_) background_->setPosition(Vec2(size.width / 2, size.height / 2));
  if (label_) label_->setPosition(Vec2(textInset_, size.height / 2));
  placeCaret();
}

void EditBox::setTextInset(float points) {
  textInset_ = points;
  setContentSize(contentSize_);
}

void EditBox::placeCaret() {
  if (!caret_ || !label_) return;
  caret_->setVisible(isEditing());
  // As tall as a line of the text, centred on it, right after its last character.
  const float height = label_->getLineHeight() > 0 ? label_->getLineHeight() : fontSize_;
  caret_->setContentSize(Size(2, height));
  caret_->setColor(fontColor_);
  // With inset 6 and a label 50 wide the caret stands at x = 57. Over a placeholder the label's
  // width is ignored, so it stays at 6.
  const float x = textInset_ + (text_.empty() ? 0 : label_->getContentSize().width + 1);
  caret_->setPosition(Vec2(x, contentSize_.height / 2 - height / 2));
}

std::size_t EditBox::utf8Length(const std::string& utf8) {
  std::size_t count = 0;
  unsigned cp;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = characterAt(utf8, i, &cp);
    if (n) ++count;
    // An invalid byte is stepped over singly, so a valid character right after it is still
    // counted.
    i += n ? n : 1;
  }
  return count;
}

std::string EditBox::acceptable(const std::string& utf8, long room) const {
  std::string out;
  long taken = 0;
  bool dropped = false;
  bool droppedControl = false;
  unsigned cp;
  // A negative room means no limit. Only kept characters use up room, and the scan stops once it
  // is full, so later bytes are neither examined nor logged.
  for (std::size_t i = 0; i < utf8.size() && (room < 0 || taken < room);) {
    const std::size_t n = characterAt(utf8, i, &cp);
    if (!n) {
      dropped = true;
      ++i;
      continue;
    }
    // Control characters never belong in the field; line breaks only in free text.
    const bool lineBreak = cp == '\n';
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (!control || (lineBreak && inputMode_ == InputMode::Any)) {
      out.append(utf8, i, n);
      ++taken;
    } else {
      droppedControl = true;
    }
    i += n;
  }
  if (dropped) log("EditBox: dropped bytes that are not UTF-8");
  if (droppedControl) log("EditBox: dropped control characters");
  return out;
}

void EditBox::setText(const std::string& utf8) {
  text_ = acceptable(utf8, maxLength_ > 0 ? maxLength_ : -1);
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
  placeholder_ = utf8;
  refreshLabel();
}

void EditBox::setMaxLength(int characters) {
  maxLength_ = characters;
  // Passing text_ to its own setter works because acceptable builds a separate string before text_
  // is assigned.
  if (maxLength_ > 0 && utf8Length(text_) > static_cast<std::size_t>(maxLength_)) setText(text_);
}

void EditBox::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
  refreshLabel();
}

void EditBox::setFontName(const std::string& name) { setFont(name, fontSize_); }
void EditBox::setFontSize(float size) { setFont(fontName_, size); }

void EditBox::setFontColor(Color3B c) {
  fontColor_ = c;
  refreshLabel();
}

// One label shows both the text and the placeholder, so the placeholder
// shares the text's font.
void EditBox::setPlaceholderFont(const std::string& name, float size) { setFont(name, size); }

void EditBox::setPlaceholderFontColor(Color3B c) {
  placeholderColor_ = c;
  refreshLabel();
}

void EditBox::setInputFlag(InputFlag f) {
  inputFlag_ = f;
  refreshLabel();
}

std::string EditBox::displayedText() const {
  if (text_.empty()) return placeholder_;
  // One star per character, not per byte, so a two-byte letter shows as a single star.
  if (inputFlag_ == InputFlag::Password) return std::string(utf8Length(text_), '*');
  return text_;
}

void EditBox::refreshLabel() {
  if (!label_) return;
  label_->setFontName(fontName_);
  label_->setFontSize(fontSize_);
  label_->setFontFillColor(text_.empty() ? placeholderColor_ : fontColor_);
  label_->setString(displayedText());
  placeCaret();
}

void EditBox::textChanged() {
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::beginEditing() {
  if (g_active == this) return;
  // Ending the other box calls its delegate, which may drop the last outside reference to this
  // one; the extra reference lasts until the final use.
  retain();
  if (g_active) g_active->endEditing();
  g_active = this;
  placeCaret();
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
  release();
}

void EditBox::endEditing() {
  if (g_active != this) return;
  // Cleared before the caret and the delegate are reached, so isEditing is already false for both
  // and a nested endEditing returns at once.
  g_active = nullptr;
  placeCaret();
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8) {
  if (!isEditing()) return;
  long room = -1;
  if (maxLength_ > 0) {
    room = static_cast<long>(maxLength_) - static_cast<long>(utf8Length(text_));
    // With a limit of 16 and 14 characters held, room is 2. A full box must stop here, as a
    // negative room would read as unlimited in acceptable.
    if (room <= 0) return;
  }
  const std::string add = acceptable(utf8, room);
  if (add.empty()) return;
  text_ += add;
  textChanged();
}

void EditBox::deleteBackward() {
  if (!isEditing() || text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a three-byte character goes whole.
  // This relies on text_ holding only valid UTF-8, which acceptable ensures.
  std::size_t end = text_.size() - 1;
  while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  textChanged();
}

void EditBox::returnPressed() {
  if (!isEditing()) return;
  // The delegate may remove the box from its scene.
  retain();
  endEditing();
  if (delegate_) delegate_->editBoxReturn(this);
  release();
}

bool EditBox::hitsBox(Touch* touch) const {
  if (!touch) return false;
  const AffineTransform toWorld = nodeToWorldTransform();
  // A zero determinant, as from a scale of 0, has no inverse, and such a box covers no area to
  // hit.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  // Testing in the box's own space makes rotation and scaling of the box or its parents count.
  const Vec2 p = toWorld.invert().apply(touch->getLocation());
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool EditBox::touchBegan(Touch* touch) {
  if (!enabled_) return false;
  // A box under a hidden ancestor is not on screen, though its own flag may still say visible.
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  if (!hitsBox(touch)) return false;
  pressed_ = true;
  return true;
}

void EditBox::touchEnded(Touch* touch) {
  // Both ends of the touch must be inside; sliding off before release cancels the tap.
  const bool tap = pressed_ && hitsBox(touch);
  pressed_ = false;
  if (tap) beginEditing();
}

void EditBox::touchCancelled(Touch* touch) {
  (void)touch;
  pressed_ = false;
}

void EditBox::onExit() {
  pressed_ = false;
  // Ends editing before the layer leaves, so keyboard input stops going to a box outside the
  // scene.
  endEditing();
  Layer::onExit();
}

}  // namespace engine
