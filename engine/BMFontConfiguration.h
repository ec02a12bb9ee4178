// BMFontConfiguration: a bitmap font described by a text ".fnt" file: the
// glyph rectangles on the page pictures, their offsets and advances, the line
// height and the kerning pairs. One configuration per font file, shared by
// every label that uses it and kept until the cache is purged.
//
// Bad files never stop the game: a missing or unreadable file, a binary font,
// or one without a "common" line, a page or any glyph gives null and a logged
// line; a single damaged line is logged and skipped.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

struct BMFontChar {
  char32_t id = 0;
  Rect rect;  // on the page picture, in pixels, top-left origin
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

class BMFontConfiguration : public Ref {
 public:
  // The cached configuration of a font file (found through FileUtils), loaded on
  // first use; null when it cannot be loaded. The cache holds the reference.
  static BMFontConfiguration* forFile(const std::string& fntFile);
  static void purgeCache();

  // Parses text already read; pageFolder is put before page file names.
  // Returns a new object with one reference (the caller's), or null.
  static BMFontConfiguration* createWithString(const std::string& text,
                                               const std::string& sourceName,
                                               const std::string& pageFolder);

  const std::string& getFace() const { return face_; }
  int getSize() const { return size_; }
  int getLineHeight() const { return lineHeight_; }
  int getBase() const { return base_; }
  Size getScale() const { return Size(static_cast<float>(scaleW_), static_cast<float>(scaleH_)); }
  int getPageCount() const { return pages_; }
  // Page picture paths by page id (page folder + file name).
  const std::map<int, std::string>& getPageFiles() const { return pageFiles_; }
  const std::string& getSourceName() const { return source_; }

  const BMFontChar* charFor(char32_t c) const;
  std::size_t charCount() const { return chars_.size(); }
  // Extra horizontal space between first and second (usually negative), or 0.
  int kerning(char32_t first, char32_t second) const;
  std::size_t kerningCount() const { return kernings_.size(); }

  // True the first time a label asks for this missing character, so each one
  // is reported once per font rather than once per frame.
  bool firstReportOfMissing(char32_t c) const;

 private:
  BMFontConfiguration() = default;
  bool parse(const std::string& text);
  bool parseLine(const std::string& line);

  std::string source_, pageFolder_;
  std::string face_;
  int size_ = 0;
  int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0, pages_ = 0;
  bool sawCommon_ = false;
  std::map<int, std::string> pageFiles_;
  std::unordered_map<char32_t, BMFontChar> chars_;
  std::unordered_map<std::uint64_t, int> kernings_;
  mutable std::set<char32_t> reportedMissing_;
};

}  // namespace engine
