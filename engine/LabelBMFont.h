// LabelBMFont: a line or a few lines of text drawn from a bitmap font's page
// pictures, one quad per glyph, all of a page in one batch.
//
// Layout, in the label's own space (origin bottom left): line i (0 = top) has
// its top at height − i × lineHeight; each glyph's quad stands at the pen plus
// its xoffset, its top yoffset below the line's top; the pen moves by xadvance
// plus the kerning with the glyph before it. A line's width is where the pen
// ends. The content size is (widest line, lines × lineHeight), and every line
// is placed left, centred or right within the widest one. With a width, lines
// are wrapped to it (at spaces, or between CJK characters).
//
// A character the font lacks is skipped (no quad, no advance) and reported
// once per font and character as a missing "glyph" resource.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "engine/Texture2D.h"

namespace engine {

class LabelBMFont : public Node {
 public:
  struct Glyph {
    char32_t code = 0;
    Rect quad;         // in the label's space, bottom-left origin
    Rect textureRect;  // on the page picture, pixels, top-left origin
    int page = 0;
    int line = 0;
  };

  // width 0: no wrapping. Null (and logged) when the font cannot be loaded.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                             TextHAlignment alignment = TextHAlignment::Left);
  bool initWithString(const std::string& text, const std::string& fntFile, float width,
                      TextHAlignment alignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setWidth(float width);
  float getWidth() const { return width_; }
  void setAlignment(TextHAlignment alignment);
  TextHAlignment getAlignment() const { return alignment_; }

  const std::string& getFntFile() const { return fntFile_; }
  BMFontConfiguration* getConfiguration() const { return config_.get(); }

  // The laid-out glyphs, in text order, and the width of every line.
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<float>& lineWidths() const { return lineWidths_; }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelBMFont() = default;

 private:
  void layout();
  float measure(const std::u32string& line) const;

  std::string text_;
  std::string fntFile_;
  float width_ = 0;
  TextHAlignment alignment_ = TextHAlignment::Left;
  RefPtr<BMFontConfiguration> config_;
  std::map<int, RefPtr<Texture2D>> pageTextures_;
  std::vector<Glyph> glyphs_;
  std::vector<float> lineWidths_;
};

}  // namespace engine
