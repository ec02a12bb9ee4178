/*
 * Turns text into a stored list of glyph quads and draws from that list. Creating a label loads
 * the font and its page textures; after that a new text, width or alignment runs layout(), which
 * rebuilds glyphs, line widths and content size from scratch, so draw() only replays them.
 * measure() and the placing loop advance the pen by the same rule and must stay in step, or lines
 * would be wrapped and aligned by widths their quads do not have.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtf8.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// For 'A' in "a.fnt" this gives "a.fnt U+0041 (A)"; control characters below 0x20 and 0x7F get the
// code alone, as printing them could garble the log line.
std::string describeMissing(const std::string& font, char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string printable = (c >= 0x20 && c != 0x7F) ? " (" + utf8FromCodePoint(c) + ")" : "";
  return font + " " + code + printable;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  auto* label = new LabelBMFont();
  return autoreleasedIf(label, label->initWithString(text, fntFile, width, alignment));
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  if (!Node::init()) return false;
  BMFontConfiguration* config = BMFontConfiguration::forFile(fntFile);
  if (!config) {
    log("LabelBMFont: font \"%s\" could not be loaded; label \"%s\" not created", fntFile.c_str(),
        text.c_str());
    return false;
  }
  config_ = config;
  fntFile_ = fntFile;
  // Textures are keyed by the page number that the glyphs carry; an entry may be null, and draw()
  // then leaves out that page.
  for (const auto& page : config->getPageFiles())
    pageTextures_[page.first] = TextureCache::getInstance()->addImage(page.second);
  anchor_ = Vec2(0.5f, 0.5f);
  width_ = std::max(0.f, width);
  alignment_ = alignment;
  text_ = text;
  layout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void LabelBMFont::setWidth(float width) {
  width_ = std::max(0.f, width);
  layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  alignment_ = alignment;
  layout();
}

float LabelBMFont::measure(const std::u32string& line) const {
  float pen = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    const BMFontChar* g = config_->charFor(c);
    if (!g) continue;
    // 0 means no glyph came before. A skipped character leaves previous alone, so its neighbours
    // are kerned as if adjacent. Advances 10 and 12 with kerning -2 give 20.
    if (previous) pen += static_cast<float>(config_->kerning(previous, c));
    pen += static_cast<float>(g->xadvance);
    previous = c;
  }
  return pen;
}

void LabelBMFont::layout() {
  glyphs_.clear();
  lineWidths_.clear();
  if (!config_) return;
  std::u32string text = utf8ToUtf32(text_);
  // Dropped first, so that "\r\n" counts as one break and the carriage return is not reported as a
  // missing glyph.
  text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());

  // Missing characters are reported up front so wrapping and placing, which
  // both skip them, need not.
  for (char32_t c : text) {
    if (c == U'\n' || config_->charFor(c)) continue;
    if (config_->firstReportOfMissing(c)) logMissingResource("glyph", describeMissing(fntFile_, c));
  }

  std::vector<std::u32string> lines;
  // Empty text yields no lines at all, hence a content size of 0 by 0 and not one blank line's
  // height.
  if (!text.empty())
    lines = wrapText(text, width_, [this](const std::u32string& s) { return measure(s); });

  const float lineHeight = static_cast<float>(config_->getLineHeight());
  float widest = 0;
  for (const auto& line : lines) {
    lineWidths_.push_back(measure(line));
    widest = std::max(widest, lineWidths_.back());
  }
  const float height = lineHeight * static_cast<float>(lines.size());

  for (size_t i = 0; i < lines.size(); ++i) {
    float pen = 0;
    // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when set right.
    if (alignment_ == TextHAlignment::Center) pen = (widest - lineWidths_[i]) / 2;
    if (alignment_ == TextHAlignment::Right) pen = widest - lineWidths_[i];
    const float top = height - lineHeight * static_cast<float>(i);
    char32_t previous = 0;
    for (char32_t c : lines[i]) {
      const BMFontChar* g = config_->charFor(c);
      if (!g) continue;
      if (previous) pen += static_cast<float>(config_->kerning(previous, c));
      Glyph glyph;
      glyph.code = c;
      // The font's yoffset counts downwards while label space grows upwards, so both the offset
      // and the glyph height are subtracted: top 60, yoffset 5 and height 20 put the quad's bottom
      // at 35.
      glyph.quad = Rect(pen + static_cast<float>(g->xoffset),
                        top - static_cast<float>(g->yoffset) - g->rect.size.height,
                        g->rect.size.width, g->rect.size.height);
      glyph.textureRect = g->rect;
      glyph.page = g->page;
      glyph.line = static_cast<int>(i);
      glyphs_.push_back(glyph);
      pen += static_cast<float>(g->xadvance);
      previous = c;
    }
  }
  setContentSize(Size(widest, height));
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
  if (!renderer || glyphs_.empty()) return;
  const Color4B color(color_.r, color_.g, color_.b, getDisplayedOpacity());
  for (const auto& page : pageTextures_) {
    const Texture2D* texture = page.second.get();
    if (!texture) continue;  // its loss was logged when the label was made
    bool begun = false;
    for (const Glyph& g : glyphs_) {
      // Glyphs without area, such as a typical space, have already moved the pen and need no quad.
      // The batch is begun only at the first visible glyph, so a page without one opens no batch.
      if (g.page != page.first || g.quad.size.width <= 0 || g.quad.size.height <= 0) continue;
      if (!begun) {
        renderer->beginBatch(texture);
        begun = true;
      }
      renderer->drawQuad(texture, g.textureRect, false, g.quad.size, g.quad.origin, nodeToWorld,
                         color, false, false);
    }
    if (begun) renderer->endBatch();
  }
}

}  // namespace engine
