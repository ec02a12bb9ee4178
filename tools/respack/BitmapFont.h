// BitmapFont: renders a set of characters with FreeType into one page PNG and
// writes the text BMFont description beside it ("info", "common", "page",
// "chars" and one "char" line per glyph), the form the engine's bitmap-font
// labels read. Glyphs get a dark outline so the game's words read on any
// background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

class BitmapFont {
 public:
  BitmapFont(std::string fontFile, std::string fallbackFile, int pixelSize, int outline);

  // Renders every code point and writes "<stem>.fnt" and "<stem>.png".
  bool write(const std::string& dir, const std::string& stem,
             const std::vector<uint32_t>& codePoints) const;

 private:
  std::string fontFile_;
  std::string fallbackFile_;
  int pixelSize_;
  int outline_;
};

// The game's font "wantTTF.fnt": ASCII 32..126 and the full-width colon of
// the level banner's "Targets：".
bool writeGameFont(const std::string& dir);

}  // namespace respack
