/*
 * Breaks text into positioned lines, each made of runs of one font face, and leaves the drawing
 * itself to a hook shared by all labels. Text, font, size, box and alignment go through layout(),
 * which measures and wraps with a Measurer, then stores a baseline per line and the content size.
 * Colour, opacity, shadow and stroke call changed() alone, since they alter no stored position.
 * draw() passes the label to the hook, which works from what the last layout() left.
 */
#include "engine/LabelTTF.h"

#include <algorithm>
#include <cstdio>

#include "engine/FontFace.h"
#include "engine/FontRegistry.h"
#include "engine/Log.h"
#include "engine/TextUtf8.h"

namespace engine {

namespace {

// A function-local static is built at its first use, so the hook can be set even while other
// static objects are still being initialised.
LabelTTF::DrawHook& drawHook() {
  static LabelTTF::DrawHook hook;
  return hook;
}

// Measures and splits text over the faces of one font name at one size.
class Measurer {
 public:
  // Keeps a reference to the caller's vector, not a copy, so the vector must outlive the Measurer.
  Measurer(const std::vector<FontFace*>& faces, float size) : faces_(faces), size_(size) {}

  // The order of the faces is their priority: the first that has the glyph wins, and later ones
  // serve as fallbacks.
  FontFace* faceFor(char32_t c) const {
    for (FontFace* f : faces_)
      if (f->hasGlyph(c)) return f;
    return nullptr;
  }

  // What is drawn for c: c itself when a face has it; else, so that a missing
  // character still shows, the replacement character U+FFFD or a question
  // mark; nothing (0) for the characters that are never drawn anyway
  // (controls, zero-width and other default-ignorable ones) or when no face
  // has a mark either.
  char32_t drawnAs(char32_t c, FontFace** face) const {
    *face = faceFor(c);
    if (*face) return c;
    if (isNeverDrawn(c)) return 0;
    // U+FFFD is looked for in all faces before the question mark is tried, so a fallback face's
    // U+FFFD is preferred to the first face's '?'.
    for (char32_t mark : {char32_t(0xFFFD), char32_t('?')}) {
      *face = faceFor(mark);
      if (*face) return mark;
    }
    return 0;
  }

  // Runs of one face each; kerning applies only between neighbours of one face.
  std::vector<LabelTTF::Run> runs(const std::u32string& s, float* totalWidth) const {
    std::vector<LabelTTF::Run> out;
    std::u32string current;
    FontFace* runFace = nullptr;
    float pen = 0;
    char32_t previous = 0;
    // Completes the run begun last: its width is the pen's progress since its x. Before the first
    // run there is nothing to complete.
    auto close = [&] {
      if (!runFace) return;
      out.back().text = utf32ToUtf8(current);
      out.back().width = pen - out.back().x;
      current.clear();
    };
    for (char32_t original : s) {
      FontFace* face = nullptr;
      const char32_t c = drawnAs(original, &face);
      // An undrawn character neither moves the pen nor ends the run, and kerning still pairs the
      // characters on either side of it.
      if (!c) continue;
      if (face != runFace) {
        close();
        runFace = face;
        LabelTTF::Run run;
        run.fontFile = face->getPath();
        // Runs continue on one pen: if the first is 30 wide, the second has x 30, counted from the
        // start of the line.
        run.x = pen;
        out.push_back(run);
        previous = 0;
      }
      if (previous) pen += face->kerning(previous, c, size_);
      pen += face->advance(c, size_);
      current.push_back(c);
      previous = c;
    }
    // The last run has no change of face after it to close it, so it is closed here; for a line
    // with nothing drawn this does nothing.
    close();
    if (totalWidth) *totalWidth = pen;
    return out;
  }

  // Goes through runs() so that wrapping sees the same widths as the final lines, replacement
  // marks and changes of face included.
  float width(const std::u32string& s) const {
    float w = 0;
    runs(s, &w);
    return w;
  }

 private:
  const std::vector<FontFace*>& faces_;
  float size_;
};

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new LabelTTF();
  return autoreleasedIf(
      label, label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  anchor_ = Vec2(0.5f, 0.5f);
  text_ = text;
  fontName_ = fontName;
  fontSize_ = std::max(0.f, fontSize);
  // Negative sizes become 0, which layout() takes as "fit the text" for that direction.
  dimensions_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  layout();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void LabelTTF::setFontName(const std::string& fontName) {
  fontName_ = fontName;
  layout();
}

void LabelTTF::setFontSize(float size) {
  fontSize_ = std::max(0.f, size);
  layout();
}

void LabelTTF::setDimensions(Size dimensions) {
  dimensions_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
  layout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
  hAlignment_ = a;
  layout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
  vAlignment_ = a;
  layout();
}

// The shadow does not enter the content size, so no new layout is needed; the same holds for the
// stroke.
void LabelTTF::enableShadow(Size offset, float opacity, float blur) {
  shadowEnabled_ = true;
  shadowOffset_ = offset;
  shadowOpacity_ = opacity;
  shadowBlur_ = blur;
  changed();
}

void LabelTTF::disableShadow() {
  shadowEnabled_ = false;
  changed();
}

void LabelTTF::enableStroke(Color3B color, float size) {
  strokeEnabled_ = true;
  strokeColor_ = color;
  strokeSize_ = size;
  changed();
}

void LabelTTF::disableStroke() {
  strokeEnabled_ = false;
  changed();
}

void LabelTTF::setFontFillColor(Color3B color) {
  fillColor_ = color;
  changed();
}

void LabelTTF::setColor(Color3B c) {
  Node::setColor(c);
  changed();
}

void LabelTTF::setOpacity(unsigned char o) {
  Node::setOpacity(o);
  changed();
}

void LabelTTF::layout() {
  changed();
  lines_.clear();
  FontRegistry* registry = FontRegistry::getInstance();
  std::vector<FontFace*> faces = registry->facesFor(fontName_);
  Measurer measurer(faces, fontSize_);
  // The first face sets line height and ascender for all lines, so spacing stays even where
  // fallback faces are used. Without any face both are 0 and the lines hold no runs.
  lineHeight_ = faces.empty() ? 0.f : faces[0]->lineHeight(fontSize_);
  const float ascender = faces.empty() ? 0.f : faces[0]->ascender(fontSize_);

  std::u32string text = utf8ToUtf32(text_);
  text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
  for (char32_t c : text) {
    // Asks faceFor() and not drawnAs(), so a character that will show as a replacement mark is
    // still reported as missing.
    if (c == U'\n' || isNeverDrawn(c) || measurer.faceFor(c)) continue;
    if (!faces.empty() && registry->firstReportOfMissing(fontName_, c)) {
      char name[64];
      std::snprintf(name, sizeof name, "%s U+%04X", fontName_.c_str(), static_cast<unsigned>(c));
      logMissingResource("glyph", name);
    }
  }

  std::vector<std::u32string> wrapped;
  if (!text.empty())
    wrapped = wrapText(text, dimensions_.width,
                       [&measurer](const std::u32string& s) { return measurer.width(s); });

  float widest = 0;
  for (const auto& w : wrapped) {
    Line line;
    line.text = utf32ToUtf8(w);
    line.runs = measurer.runs(w, &line.width);
    widest = std::max(widest, line.width);
    lines_.push_back(std::move(line));
  }

  const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
  // Each direction is settled by itself: dimensions of 200 by 0 give a box 200 wide and as tall as
  // the text.
  const Size box(dimensions_.width > 0 ? dimensions_.width : widest,
                 dimensions_.height > 0 ? dimensions_.height : textHeight);
  // Top of the text block, measured from the bottom of the box. A box 100 high with 40 of text
  // gives 100 for top, 70 for centre and 40 for bottom. Text taller than the box is not cut here:
  // 100 of text centred in 40 starts at 70 and sticks out by 30 at both ends.
  float blockTop = box.height;
  if (vAlignment_ == TextVAlignment::Center) blockTop = (box.height + textHeight) / 2;
  if (vAlignment_ == TextVAlignment::Bottom) blockTop = textHeight;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    float x = 0;
    // A line wider than the box gets a negative x here, so it sticks out on both sides when
    // centred and on the left when set right.
    if (hAlignment_ == TextHAlignment::Center) x = (box.width - line.width) / 2;
    if (hAlignment_ == TextHAlignment::Right) x = box.width - line.width;
    // With a block top of 70, ascender 15 and line height 20, the first two baselines lie at 55
    // and 35.
    line.baseline = Vec2(x, blockTop - ascender - lineHeight_ * static_cast<float>(i));
  }
  setContentSize(box);
}

void LabelTTF::setDrawHook(DrawHook hook) { drawHook() = std::move(hook); }

void LabelTTF::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
  // Until a hook is set, or when the text gave no lines, nothing is drawn; layout and content size
  // do not depend on the hook.
  if (renderer && drawHook() && !lines_.empty()) drawHook()(renderer, *this, nodeToWorld);
}

}  // namespace engine
