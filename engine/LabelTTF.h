// LabelTTF: text in a system font ("Arial"), measured with the real font so
// that boxes, wrapping and centring match what the window backend draws.
//
// The font comes from FontRegistry: the name's face, and for characters it
// lacks (Chinese) the fallback face; a character no face has is drawn as the
// replacement mark U+FFFD (or "?"), so it shows as missing instead of
// vanishing (the runs hold the mark). Advances are summed with the face's
// kerning; the line height is the face's own at the font size. With a width in
// the dimensions the text is wrapped to it (at spaces, or between any two CJK
// characters); the content size is then the dimensions (a zero height takes the
// text's height), else the text's own extent: (widest line, lines × line
// height). Lines are aligned inside the content box horizontally and
// vertically; text taller than the box overflows it.
//
// Nothing here owns a picture: the headless build draws no text, and the
// window backend rasterises lines() through the draw hook, caching by
// revision().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TextAlignment.h"

namespace engine {

class LabelTTF : public Node {
 public:
  // A stretch of a line drawn with one font file.
  struct Run {
    std::string text;
    std::string fontFile;
    float x = 0;  // from the line's start
    float width = 0;
  };
  struct Line {
    std::string text;
    float width = 0;
    Vec2 baseline;  // where the line's pen starts, in the label's space
    std::vector<Run> runs;
  };

  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          Size dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment = TextVAlignment::Top);
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // (0, 0): no box, the label takes the text's size.
  void setDimensions(Size dimensions);
  Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment a);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment a);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }

  // Shadow values are kept as the callers give them (opacity 170 and blur −5
  // are the dialogs' own numbers) for the backend to interpret.
  void enableShadow(Size offset, float opacity, float blur);
  void disableShadow();
  bool isShadowEnabled() const { return shadowEnabled_; }
  Size getShadowOffset() const { return shadowOffset_; }
  float getShadowOpacity() const { return shadowOpacity_; }
  float getShadowBlur() const { return shadowBlur_; }

  void enableStroke(Color3B color, float size);
  void disableStroke();
  bool isStrokeEnabled() const { return strokeEnabled_; }
  Color3B getStrokeColor() const { return strokeColor_; }
  float getStrokeSize() const { return strokeSize_; }

  void setFontFillColor(Color3B color);
  Color3B getFontFillColor() const { return fillColor_; }

  void setColor(Color3B c) override;
  void setOpacity(unsigned char o) override;

  // The laid-out lines, top first.
  const std::vector<Line>& lines() const { return lines_; }
  float getLineHeight() const { return lineHeight_; }
  // Grows with every change of text, font, box, alignment or looks.
  unsigned revision() const { return revision_; }

  // The window backend's text drawer; the headless build leaves it empty.
  using DrawHook = std::function<void(Renderer*, const LabelTTF&, const AffineTransform&)>;
  static void setDrawHook(DrawHook hook);

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LabelTTF() = default;

 private:
  void layout();
  void changed() { ++revision_; }

  std::string text_;
  std::string fontName_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::Left;
  TextVAlignment vAlignment_ = TextVAlignment::Top;

  bool shadowEnabled_ = false;
  Size shadowOffset_;
  float shadowOpacity_ = 0, shadowBlur_ = 0;
  bool strokeEnabled_ = false;
  Color3B strokeColor_ = Color3B::black();
  float strokeSize_ = 0;
  Color3B fillColor_ = Color3B::white();

  std::vector<Line> lines_;
  float lineHeight_ = 0;
  unsigned revision_ = 0;
};

}  // namespace engine
