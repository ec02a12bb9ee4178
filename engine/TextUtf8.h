// TextUtf8: the UTF-8 decoding and line breaking both label kinds share.
// Labels lay text out by code point; the game's texts mix ASCII with CJK and
// full-width punctuation ("Targets：35000"), so nothing here assumes one byte
// per character.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Invalid or truncated sequences decode as U+FFFD, one per bad byte, so a
// damaged text still lays out (as missing glyphs) instead of stopping.
std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
std::string utf8FromCodePoint(char32_t c);

// Where to cut text to keep at most maxBytes bytes without splitting a
// character: maxBytes itself, or less by the continuation bytes (10xxxxxx)
// it would fall among; the whole size when text is no longer than maxBytes.
std::size_t utf8CutBefore(const std::string& text, std::size_t maxBytes);

// Ideographs, kana, hangul and full-width forms: a line may break on either
// side of one of these, as CJK text has no spaces between words.
bool isCjkCodePoint(char32_t c);

// Characters a label never draws a mark for when no font has them: the
// controls and Unicode's default-ignorable code points (zero-width spaces and
// joiners, direction marks, variation selectors, the byte-order mark, ...).
bool isNeverDrawn(char32_t c);

// Breaks text into lines no wider than maxWidth as measured by width(): at
// '\n' always; otherwise after spaces or around CJK characters, and inside a
// word only when the word alone is wider than the line. Spaces at a soft break
// are dropped. maxWidth <= 0 breaks at '\n' only.
std::vector<std::u32string> wrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(const std::u32string&)>& width);

}  // namespace engine
