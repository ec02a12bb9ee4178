/*
 * Judges, trims and cuts player names. Typed text is judged without being altered, while a stored
 * name is repaired by dropping control characters and cutting to length. Cutting works on decoded
 * code points, so it never splits a UTF-8 sequence.
 */
#include "online/PlayerName.h"

#include "engine/TextUtf8.h"

namespace PlayerName {

bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

namespace {

// Invalid bytes decode as U+FFFD, which encodes back to other bytes: the text
// is UTF-8 exactly when it survives the round trip.
bool isUtf8(const std::string& text, const std::u32string& decoded) {
  return engine::utf32ToUtf8(decoded) == text;
}

}  // namespace

Verdict check(const std::string& utf8) {
  if (utf8.empty()) return Verdict::Empty;
  const std::u32string decoded = engine::utf8ToUtf32(utf8);
  if (!isUtf8(utf8, decoded)) return Verdict::NotUtf8;
  for (char32_t c : decoded)
    if (isControlCharacter(c)) return Verdict::ControlCharacter;
  return Verdict::Accepted;
}

std::string trimmed(const std::string& utf8) {
  static const char* const kSpaces[] = {" ", "\xc2\xa0", "\xe3\x80\x80"};
  std::size_t begin = 0, end = utf8.size();
  // Repeats until a pass cuts nothing, since different kinds of space may alternate at either end.
  for (bool cut = true; cut;) {
    cut = false;
    for (const char* space : kSpaces) {
      const std::size_t n = std::char_traits<char>::length(space);
      // The length test keeps begin from passing end: in a text of one space the front cut leaves
      // 0 bytes, so the back cut is skipped.
      if (end - begin >= n && utf8.compare(begin, n, space) == 0) {
        begin += n;
        cut = true;
      }
      if (end - begin >= n && utf8.compare(end - n, n, space) == 0) {
        end -= n;
        cut = true;
      }
    }
  }
  return utf8.substr(begin, end - begin);
}

std::string fit(const std::string& utf8) {
  std::string out;
  int characters = 0;
  for (char32_t c : engine::utf8ToUtf32(utf8)) {
    const std::string one = engine::utf8FromCodePoint(c);
    // Stops at the first character that breaks either limit, so a shorter one after it is not
    // pulled forward.
    if (characters == kMaxCharacters || out.size() + one.size() > kMaxBytes) break;
    out += one;
    ++characters;
  }
  return out;
}

std::string shown(const std::string& stored, bool* repaired) {
  std::u32string kept;
  for (char32_t c : engine::utf8ToUtf32(stored))
    if (!isControlCharacter(c)) kept.push_back(c);
  const std::string name = fit(engine::utf32ToUtf8(kept));
  // Compared with the stored bytes, so a cut for length counts as a repair too.
  if (repaired) *repaired = name != stored;
  return name;
}

}  // namespace PlayerName
