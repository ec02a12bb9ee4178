/*
 * Converts text between UTF-8 and code points, and breaks it into lines that fit a width. wrapText
 * splits the text at '\n' and hands each paragraph to wrapParagraph, which joins the pieces from
 * breakUnits for as long as the caller's width function says they fit. Lines are built and
 * measured in code points, so text has to go through utf8ToUtf32 first. Nothing is kept between
 * calls.
 */
#include "engine/TextUtf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Punctuation that must not begin a line: it stays with the text before it.
bool isClosingPunctuation(char32_t c) {
  // Apart from 0x2026 these also count as CJK in isCjkCodePoint, so breakUnits has to ask about
  // both before it allows a break.
  switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x2026:
      return true;
    default:
      return false;
  }
}

// Trims U+0020 only; other blanks, such as the full-width space, stay and are measured.
std::u32string trimRight(const std::u32string& s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == U' ') --end;
  return s.substr(0, end);
}

std::u32string trimLeft(const std::u32string& s) {
  size_t begin = 0;
  while (begin < s.size() && s[begin] == U' ') ++begin;
  return s.substr(begin);
}

// Units between which a soft break is allowed: a word with the spaces after
// it, or one CJK character; closing punctuation sticks to what precedes it.
std::vector<std::u32string> breakUnits(const std::u32string& p) {
  // The units joined together give back the paragraph exactly, spaces included; dropping spaces is
  // left to wrapParagraph. For example "ab、cd 中文" gives "ab、cd ", "中" and "文": closing punctuation
  // does not end a word, so there is no break after "、" here.
  std::vector<std::u32string> units;
  size_t i = 0;
  while (i < p.size()) {
    size_t start = i;
    if (isCjkCodePoint(p[i]) && !isClosingPunctuation(p[i])) {
      ++i;
    } else {
      // Takes nothing when the paragraph starts with a space; the space loop below then makes a
      // unit of spaces alone.
      while (i < p.size() && p[i] != U' ' && (!isCjkCodePoint(p[i]) || isClosingPunctuation(p[i])))
        ++i;
    }
    while (i < p.size() && isClosingPunctuation(p[i])) ++i;
    while (i < p.size() && p[i] == U' ') ++i;
    if (i == start) ++i;  // cannot happen, but never loop forever
    units.push_back(p.substr(start, i - start));
  }
  return units;
}

void wrapParagraph(const std::u32string& p, float maxWidth,
                   const std::function<float(const std::u32string&)>& width,
                   std::vector<std::u32string>& out) {
  std::u32string line;
  for (const std::u32string& unit : breakUnits(p)) {
    if (!line.empty()) {
      std::u32string candidate = line + unit;
      // Measured without trailing spaces, so a space that would hang past the edge does not force
      // a break. The line itself keeps them, since they separate it from the next unit.
      if (width(trimRight(candidate)) <= maxWidth) {
        line = candidate;
        continue;
      }
      out.push_back(trimRight(line));
      line.clear();
    }
    line = unit;
    // A single word wider than the line is cut where it stops fitting.
    for (;;) {
      std::u32string trimmed = trimRight(line);
      // A single character stays on its line even when it is wider than maxWidth; without the size
      // test the loop would never end.
      if (trimmed.size() <= 1 || width(trimmed) <= maxWidth) break;
      // Starting at 1 means each pass removes at least one character. With 10 per character and
      // maxWidth 35, "abcdefgh" gives "abc", then "def", and "gh" stays as the open line that
      // later units may join.
      size_t fit = 1;
      while (fit + 1 < trimmed.size() && width(trimmed.substr(0, fit + 1)) <= maxWidth) ++fit;
      out.push_back(trimmed.substr(0, fit));
      line = trimLeft(line.substr(fit));
    }
  }
  // Also runs for an empty paragraph, which is how a blank line in the text stays a blank line in
  // the result.
  out.push_back(trimRight(line));
}

}  // namespace

std::u32string utf8ToUtf32(const std::string& text) {
  std::u32string out;
  // Enough for any input, as each code point written uses up at least one byte.
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t c;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text. The bytes E4 B8 AD start with c = 0x4,
    // then become 0x138 and finally 0x4E2D.
    bool ok = i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cont = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (cont & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of continuation bytes. C0 AF decodes to 0x2F, below the 0x80
    // that two bytes must reach, so it is refused.
    if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      // Moves one byte, not the whole claimed length, so a good character after a broken lead byte
      // survives: E4 41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string utf8FromCodePoint(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    s.push_back(static_cast<char>(0xF0 | (c >> 18)));
    s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Recurses once at most, because kReplacement falls in the three-byte branch.
    s = utf8FromCodePoint(kReplacement);
  }
  return s;
}

std::string utf32ToUtf8(const std::u32string& text) {
  std::string s;
  s.reserve(text.size());
  for (char32_t c : text) s += utf8FromCodePoint(c);
  return s;
}

bool isNeverDrawn(char32_t c) {
  // Tab and '\n' fall in this range too.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // controls
         c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
         (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
         (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isCjkCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // hangul jamo
         (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
         (c >= 0xA960 && c <= 0xA97F) ||  // hangul jamo extended
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

std::vector<std::u32string> wrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(const std::u32string&)>& width) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find(U'\n', start);
    // When no '\n' is left, nl is npos and substr takes the rest. A text ending in '\n' gives a
    // last empty line, and an empty text gives one empty line, so the result always has at least
    // one entry.
    std::u32string paragraph = text.substr(start, nl == std::u32string::npos ? nl : nl - start);
    if (maxWidth > 0)
      wrapParagraph(paragraph, maxWidth, width, lines);
    else
      lines.push_back(paragraph);
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::size_t utf8CutBefore(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[cut] is the first byte left out, and it exists because the text is longer than maxBytes.
  // If it is a continuation byte, the cut would split a character, so it moves back to the lead
  // byte. For 61 E4 B8 AD and maxBytes 3, cut goes 3, 2, 1 and only "a" is kept.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace engine
