/*
 * Reads the text form of a bitmap font description into tables of glyphs, kerning pairs and page
 * pictures. forFile() loads a file on first use and keeps the result in a process-wide cache;
 * createWithString() builds the object, and parse() takes the text line by line through
 * parseLine(), which uses splitLine(). A malformed line costs only that line, but the font is
 * refused unless the text yields a line height, a page and a glyph.
 */
#include "engine/BMFontConfiguration.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

std::map<std::string, BMFontConfiguration*>& cache() {
  static std::map<std::string, BMFontConfiguration*> c;  // retained
  return c;
}

// The first character fills the upper 32 bits, so order counts: 'A' then 'V' gives
// 0x0000004100000056, while 'V' then 'A' gives a different key.
std::uint64_t pairKey(char32_t first, char32_t second) {
  return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second);
}

// One line of the text format: a tag followed by key=value fields, where a
// value in double quotes may hold spaces.
struct FntLine {
  std::string tag;
  std::map<std::string, std::string> fields;

  bool has(const char* key) const { return fields.count(key) != 0; }

  // False when the field is absent or not a whole integer.
  bool integer(const char* key, int& out) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12px" leaves end on the 'p' and is
    // refused. The range test matters where long is wider than int.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
};

// Moves i through the line once. A key that appears twice keeps its last value, and on false `out`
// may hold the fields read so far, so the caller must discard it.
bool splitLine(const std::string& line, FntLine& out) {
  size_t i = 0;
  const size_t n = line.size();
  auto skipSpace = [&] {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skipSpace();
  while (i < n && line[i] != ' ' && line[i] != '\t') out.tag.push_back(line[i++]);
  for (;;) {
    skipSpace();
    if (i >= n) return true;
    size_t eq = line.find('=', i);
    size_t space = line.find_first_of(" \t", i);
    // Each field needs its '=' before the next blank: a bare word fails, and so does `id =65`.
    if (eq == std::string::npos || (space != std::string::npos && space < eq)) return false;
    std::string key = line.substr(i, eq - i);
    i = eq + 1;
    std::string value;
    if (i < n && line[i] == '"') {
      // There are no escapes; the next quote ends the value, so `file="my font.png"` keeps its
      // space.
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t') value.push_back(line[i++]);
    }
    if (key.empty()) return false;
    out.fields[key] = value;
  }
}

}  // namespace

// The pointer belongs to the cache, so a caller that keeps it beyond purgeCache() must retain it.
// A failed load is not remembered, and the next call tries again.
BMFontConfiguration* BMFontConfiguration::forFile(const std::string& fntFile) {
  auto it = cache().find(fntFile);
  if (it != cache().end()) return it->second;
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(fntFile);  // a miss is logged there
  if (fullPath.empty()) return nullptr;
  std::string text;
  if (!files->getFileData(fullPath, text)) return nullptr;
  size_t slash = fullPath.rfind('/');
  // The slash is kept so that page names can be appended directly: "fonts/a.fnt" gives "fonts/",
  // and a path without a slash gives an empty folder.
  std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
  BMFontConfiguration* config = createWithString(text, fntFile, folder);
  if (config) cache()[fntFile] = config;  // the new reference becomes the cache's
  return config;
}

void BMFontConfiguration::purgeCache() {
  for (auto& entry : cache()) entry.second->release();
  cache().clear();
}

// The caller owns the returned reference; it is not autoreleased.
BMFontConfiguration* BMFontConfiguration::createWithString(const std::string& text,
                                                           const std::string& sourceName,
                                                           const std::string& pageFolder) {
  auto* config = new BMFontConfiguration();
  config->source_ = sourceName;
  config->pageFolder_ = pageFolder;
  if (!config->parse(text)) {
    config->release();
    return nullptr;
  }
  return config;
}

bool BMFontConfiguration::parse(const std::string& text) {
  if (text.compare(0, 3, "BMF") == 0) {
    log("BMFont %s: binary font files are not supported, only the text format", source_.c_str());
    return false;
  }
  size_t pos = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // editors add a BOM
  int lineNumber = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    ++lineNumber;
    // Files with CRLF line ends leave a '\r' here, which would stick to the last value and make a
    // number there fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!parseLine(line))
      log("BMFont %s:%d: malformed line skipped: %s", source_.c_str(), lineNumber, line.c_str());
  }
  if (!sawCommon_ || lineHeight_ <= 0) {
    log("BMFont %s: no valid \"common\" line with a line height; font not loaded", source_.c_str());
    return false;
  }
  if (pageFiles_.empty()) {
    log("BMFont %s: no page picture; font not loaded", source_.c_str());
    return false;
  }
  if (chars_.empty()) {
    log("BMFont %s: no glyphs; font not loaded", source_.c_str());
    return false;
  }
  // This check waits for the whole text, as page lines may follow the glyphs that use them. Such a
  // glyph is reported but stays in the table.
  for (const auto& entry : chars_) {
    if (!pageFiles_.count(entry.second.page)) {
      log("BMFont %s: glyph %u names page %d, which the file does not have", source_.c_str(),
          static_cast<unsigned>(entry.first), entry.second.page);
    }
  }
  return true;
}

bool BMFontConfiguration::parseLine(const std::string& line) {
  FntLine l;
  if (!splitLine(line, l)) return false;
  if (l.tag == "info") {
    auto face = l.fields.find("face");
    if (face != l.fields.end()) face_ = face->second;
    int size = 0;
    if (l.integer("size", size)) size_ = size;
    return true;
  }
  if (l.tag == "common") {
    int lineHeight = 0;
    if (!l.integer("lineHeight", lineHeight) || lineHeight <= 0) return false;
    lineHeight_ = lineHeight;
    // Optional fields keep 0 when absent; a present but broken one spoils the line.
    int v = 0;
    for (auto [key, field] : {std::pair<const char*, int*>{"base", &base_},
                              {"scaleW", &scaleW_},
                              {"scaleH", &scaleH_},
                              {"pages", &pages_}}) {
      if (!l.has(key)) continue;
      if (!l.integer(key, v)) return false;
      *field = v;
    }
    // Set last, so a line with a broken optional field does not count as a common line, even
    // though the values stored before the break remain.
    sawCommon_ = true;
    return true;
  }
  if (l.tag == "page") {
    int id = 0;
    auto file = l.fields.find("file");
    if (!l.integer("id", id) || id < 0 || file == l.fields.end() || file->second.empty())
      return false;
    pageFiles_[id] = pageFolder_ + file->second;
    return true;
  }
  if (l.tag == "char") {
    int id, x, y, w, h, xo, yo, xa, page = 0;
    if (!l.integer("id", id) || !l.integer("x", x) || !l.integer("y", y) ||
        !l.integer("width", w) || !l.integer("height", h) || !l.integer("xoffset", xo) ||
        !l.integer("yoffset", yo) || !l.integer("xadvance", xa))
      return false;
    // A glyph without a page field stays on page 0; one with an unreadable page is skipped.
    if (l.has("page") && !l.integer("page", page)) return false;
    // 0x10FFFF is the last Unicode code point. An empty rectangle is allowed, since a space may
    // have nothing to draw and still advance.
    if (id < 0 || id > 0x10FFFF || w < 0 || h < 0) return false;
    BMFontChar c;
    c.id = static_cast<char32_t>(id);
    c.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h));
    c.xoffset = xo;
    c.yoffset = yo;
    c.xadvance = xa;
    c.page = page;
    chars_[c.id] = c;
    return true;
  }
  if (l.tag == "kerning") {
    int first, second, amount;
    if (!l.integer("first", first) || !l.integer("second", second) ||
        !l.integer("amount", amount) || first < 0 || second < 0)
      return false;
    kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
    return true;
  }
  // "chars", "kernings" only announce counts; other tags belong to newer tools.
  return true;
}

// The pointer leads into chars_, so it is good only while this configuration lives.
const BMFontChar* BMFontConfiguration::charFor(char32_t c) const {
  auto it = chars_.find(c);
  return it == chars_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(char32_t first, char32_t second) const {
  auto it = kernings_.find(pairKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

// insert() reports whether the character was new to the set, so the first call for it returns true
// and later calls return false.
bool BMFontConfiguration::firstReportOfMissing(char32_t c) const {
  return reportedMissing_.insert(c).second;
}

}  // namespace engine
