/*
 * Turns property-list XML into a PlistValue tree in one forward pass. The small readers share a
 * cursor, and value picks a branch by element name, with dict and array calling it again for what
 * they contain. A reader that fails records a message and position and returns false, which its
 * callers pass straight up. parseString turns that position into a line number and hands back
 * either the complete value or a default one, so a half-built tree does not get out. parseFile
 * only adds the loading of the text.
 */
#include "engine/PlistParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Bytes from 0x80 up are taken as name characters, so UTF-8 names pass without decoding; the cast
// is needed because plain char may be signed.
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Code point 0x20AC takes the three-byte branch and gives E2 82 AC. The range is not checked here;
// entity has already turned away surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

struct Tag {
  std::string name;
  bool selfClosing = false;
};

// A recursive-descent reader over the whole text. Every function returns false
// once an error is recorded; the first error is the one reported.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}

  // The plist wrapper is optional: a bare dict or other value is accepted as the root. Inside the
  // wrapper exactly one value may stand, since closeTag fails on a second element.
  bool parseDocument(PlistValue& out) {
    if (!skipMisc(true)) return false;
    if (atEnd()) return fail("no root element");
    Tag tag;
    if (!openTag(tag)) return false;
    if (tag.name == "plist") {
      if (tag.selfClosing) return fail("<plist/> holds no value");
      if (!skipBetween()) return false;
      if (startsWith("</")) return fail("<plist> holds no value");
      Tag inner;
      if (!openTag(inner) || !value(inner, out, 1)) return false;
      if (!skipBetween()) return false;
      if (!closeTag("plist")) return false;
    } else {
      if (!value(tag, out, 1)) return false;
    }
    if (!skipMisc(false)) return false;
    if (!atEnd()) return fail("unexpected content after the root element");
    return true;
  }

  const std::string& error() const { return error_; }
  size_t errorPos() const { return errorPos_; }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  template <size_t N>
  bool startsWith(const char (&t)[N]) const {
    // N counts the literal's terminating zero, hence N - 1. Testing pos_ first keeps the unsigned
    // subtraction from wrapping, and the length test keeps memcmp inside the text.
    return pos_ <= s_.size() && s_.size() - pos_ >= N - 1 &&
           std::memcmp(s_.data() + pos_, t, N - 1) == 0;
  }

  bool fail(const std::string& what) {
    if (error_.empty()) {
      error_ = what;
      errorPos_ = pos_;
    }
    return false;
  }

  void skipSpace() {
    while (!atEnd() && isSpace(s_[pos_])) ++pos_;
  }

  bool skipPast(const char* end, const char* what) {
    // On failure the cursor stays put, so the reported line is where the construct began and not
    // the end of the text.
    size_t at = s_.find(end, pos_);
    if (at == std::string::npos) return fail(std::string("unterminated ") + what);
    pos_ = at + std::strlen(end);
    return true;
  }

  bool skipComment() {
    pos_ += 4;  // "<!--"
    return skipPast("-->", "comment");
  }

  // Skips a declaration such as <!DOCTYPE plist PUBLIC "..." "..."> with an
  // optional internal subset in brackets.
  bool skipDeclaration() {
    // A '>' ends the declaration only outside quotes and the bracketed subset, both of which may
    // hold '>' themselves. Entities declared in the subset are skipped over, so entity does not
    // know them.
    int brackets = 0;
    char quote = 0;
    for (pos_ += 2; !atEnd(); ++pos_) {
      char c = s_[pos_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++brackets;
      } else if (c == ']') {
        --brackets;
      } else if (c == '>' && brackets <= 0) {
        ++pos_;
        return true;
      }
    }
    return fail("unterminated <!DOCTYPE>");
  }

  // Whitespace, comments, processing instructions and (in the prologue) declarations.
  bool skipMisc(bool prologue) {
    for (;;) {
      skipSpace();
      if (startsWith("<!--")) {
        if (!skipComment()) return false;
      } else if (startsWith("<?")) {
        if (!skipPast("?>", "<?...?> instruction")) return false;
      } else if (prologue && startsWith("<!DOCTYPE")) {
        if (!skipDeclaration()) return false;
      } else {
        return true;
      }
    }
  }

  // Between the elements of a container only whitespace and comments may stand.
  bool skipBetween() {
    // True means the cursor is at a '<', so a caller need only tell a closing tag from an opening
    // one.
    for (;;) {
      skipSpace();
      if (startsWith("<!--")) {
        if (!skipComment()) return false;
      } else if (atEnd()) {
        return fail("unexpected end of input");
      } else if (s_[pos_] != '<') {
        return fail("unexpected text between elements");
      } else {
        return true;
      }
    }
  }

  bool name(std::string& out) {
    if (atEnd() || !isNameStart(s_[pos_])) return fail("expected an element name");
    size_t b = pos_;
    while (!atEnd() && isNameChar(s_[pos_])) ++pos_;
    out.assign(s_, b, pos_ - b);
    return true;
  }

  // At '<': reads "<name attr="v" ...>" or "<name/>".
  bool openTag(Tag& tag) {
    if (atEnd() || s_[pos_] != '<') return fail("expected an element");
    ++pos_;
    if (startsWith("/")) return fail("unexpected closing tag");
    if (!name(tag.name)) return false;
    for (;;) {
      skipSpace();
      if (atEnd()) return fail("unterminated <" + tag.name + "> tag");
      if (startsWith("/>")) {
        pos_ += 2;
        tag.selfClosing = true;
        return true;
      }
      if (s_[pos_] == '>') {
        ++pos_;
        tag.selfClosing = false;
        return true;
      }
      std::string attr;
      if (!name(attr)) return fail("malformed attribute in <" + tag.name + ">");
      skipSpace();
      if (atEnd() || s_[pos_] != '=') return fail("attribute " + attr + " has no value");
      ++pos_;
      skipSpace();
      if (atEnd() || (s_[pos_] != '"' && s_[pos_] != '\''))
        return fail("attribute " + attr + " is not quoted");
      char q = s_[pos_++];
      // Only the same kind of quote ends the value, so the other kind may appear inside.
      // Attributes are checked for form and then dropped.
      size_t end = s_.find(q, pos_);
      if (end == std::string::npos) return fail("unterminated attribute " + attr);
      pos_ = end + 1;
    }
  }

  bool closeTag(const std::string& expected) {
    if (!startsWith("</")) return fail("expected </" + expected + ">");
    pos_ += 2;
    std::string n;
    if (!name(n)) return false;
    skipSpace();
    if (atEnd() || s_[pos_] != '>') return fail("unterminated </" + n + "> tag");
    ++pos_;
    if (n != expected) return fail("</" + n + "> closes <" + expected + ">");
    return true;
  }

  bool entity(std::string& out) {
    size_t semi = s_.find(';', pos_);
    // The distance includes the '&', so at most 11 characters may stand before the ';'. The limit
    // keeps a stray '&' from pairing with a ';' far off in the text.
    if (semi == std::string::npos || semi - pos_ > 12) return fail("bare '&' in text");
    std::string ent = s_.substr(pos_ + 1, semi - pos_ - 1);
    if (ent == "amp")
      out += '&';
    else if (ent == "lt")
      out += '<';
    else if (ent == "gt")
      out += '>';
    else if (ent == "quot")
      out += '"';
    else if (ent == "apos")
      out += '\'';
    else if (ent.size() > 1 && ent[0] == '#') {
      bool hex = ent[1] == 'x' || ent[1] == 'X';
      const char* digits = ent.c_str() + (hex ? 2 : 1);
      if (!*digits) return fail("malformed character reference &" + ent + ";");
      char* end = nullptr;
      unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
      // A non-zero *end means characters were left over after the digits. A number too large for
      // strtoul comes back as ULONG_MAX, which the upper bound rejects too.
      if (*end || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return fail("malformed character reference &" + ent + ";");
      appendUtf8(out, cp);
    } else {
      return fail("unknown entity &" + ent + ";");
    }
    pos_ = semi + 1;
    return true;
  }

  // Character data up to the closing tag of `element`.
  bool text(const std::string& element, std::string& out) {
    out.clear();
    for (;;) {
      if (atEnd()) return fail("unterminated <" + element + ">");
      char c = s_[pos_];
      if (c == '<') {
        if (startsWith("<!--")) {
          if (!skipComment()) return false;
        } else if (startsWith("<![CDATA[")) {
          pos_ += 9;
          size_t end = s_.find("]]>", pos_);
          if (end == std::string::npos) return fail("unterminated CDATA section");
          out.append(s_, pos_, end - pos_);
          pos_ = end + 3;
        } else if (startsWith("</")) {
          return closeTag(element);
        } else {
          return fail("unexpected element inside <" + element + ">");
        }
      } else if (c == '&') {
        if (!entity(out)) return false;
      } else {
        // A run of plain characters in one append: up to the next '<', or a
        // '&' before it.
        const char* from = s_.data() + pos_;
        const char* end = s_.data() + s_.size();
        // Finding the '<' first limits the '&' search to this run, so text without an '&' does not
        // cause a scan of the whole file. The first character is neither of the two, so the run is
        // never empty and the loop advances.
        const char* stop = static_cast<const char*>(std::memchr(from, '<', end - from));
        if (!stop) stop = end;
        if (const void* amp = std::memchr(from, '&', stop - from))
          stop = static_cast<const char*>(amp);
        out.append(from, stop);
        pos_ = stop - s_.data();
      }
    }
  }

  // A self-closed element counts as empty text, which a string accepts and an integer or real
  // rejects as malformed.
  bool leafText(const Tag& tag, std::string& out) {
    if (tag.selfClosing) {
      out.clear();
      return true;
    }
    return text(tag.name, out);
  }

  bool value(const Tag& tag, PlistValue& out, int depth) {
    // Bounds the recursion through dict and array, and so the use of the call stack; the root
    // value has depth 1.
    if (depth > PlistParser::kMaxDepth) return fail("nesting too deep");
    const std::string& n = tag.name;
    if (n == "dict") return dict(tag, out, depth);
    if (n == "array") return array(tag, out, depth);
    std::string t;
    if (n == "string") {
      if (!leafText(tag, t)) return false;
      out = PlistValue::makeString(std::move(t));
    } else if (n == "date") {
      if (!leafText(tag, t)) return false;
      out = PlistValue::makeDate(trimmed(t));
    } else if (n == "data") {
      // Kept as its base64 text; nothing the game reads is binary.
      if (!leafText(tag, t)) return false;
      out = PlistValue::makeString(trimmed(t));
    } else if (n == "integer") {
      if (!leafText(tag, t)) return false;
      std::string v = trimmed(t);
      const char* b = v.c_str();
      bool neg = *b == '-';
      // The sign is taken off and the magnitude read as unsigned, because the lowest 64-bit value
      // has a magnitude one above the highest. The text -0x1F sets neg, leaves digits at 1F, and
      // gives mag 31 and i -31.
      const char* digits = (*b == '-' || *b == '+') ? b + 1 : b;
      bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
      if (hex) digits += 2;
      // strtoull would itself skip blanks and accept a sign, so a second sign, as in --5, is
      // refused before the call.
      if (!*digits || *digits == '-' || *digits == '+' || isSpace(*digits))
        return fail("malformed integer \"" + v + "\"");
      char* end = nullptr;
      // strtoull sets errno on overflow but never clears it, so an old ERANGE would look like a
      // failure here.
      errno = 0;
      unsigned long long mag = std::strtoull(digits, &end, hex ? 16 : 10);
      if (*end || errno == ERANGE || mag > (neg ? 9223372036854775808ull : 9223372036854775807ull))
        return fail("malformed integer \"" + v + "\"");
      // Subtracting in unsigned arithmetic is well defined even for the lowest value, where
      // negating a signed number would overflow.
      std::int64_t i = neg ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
      out = PlistValue::makeInteger(i);
    } else if (n == "real") {
      if (!leafText(tag, t)) return false;
      std::string v = trimmed(t);
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it cannot use, so 1.5x leaves end at the x and fails.
      if (v.empty() || *end) return fail("malformed real \"" + v + "\"");
      out = PlistValue::makeReal(d);
    } else if (n == "true" || n == "false") {
      if (!tag.selfClosing) {
        if (!text(n, t)) return false;
        if (!trimmed(t).empty()) return fail("<" + n + "> holds text");
      }
      out = PlistValue::makeBool(n == "true");
    } else if (n == "key") {
      // dict reads its own keys, so a key gets here only as an array item or as the root value.
      return fail("<key> outside a dictionary");
    } else {
      return fail("unknown element <" + n + ">");
    }
    return true;
  }

  bool dict(const Tag& tag, PlistValue& out, int depth) {
    out = PlistValue::makeDict();
    if (tag.selfClosing) return true;
    // d refers into out, so out must not be reassigned while the loop runs; nested values are
    // built in v and moved in when complete.
    PlistValue::Dict& d = out.mutableDict();
    for (;;) {
      if (!skipBetween()) return false;
      if (startsWith("</")) return closeTag("dict");
      Tag keyTag;
      if (!openTag(keyTag)) return false;
      if (keyTag.name != "key")
        return fail("expected <key> in <dict>, found <" + keyTag.name + ">");
      std::string key;
      if (!leafText(keyTag, key)) return false;
      if (!skipBetween()) return false;
      if (startsWith("</")) return fail("key \"" + key + "\" has no value");
      Tag valueTag;
      if (!openTag(valueTag)) return false;
      // Caught here and not in value, so that the message can name the key left without a value.
      if (valueTag.name == "key") return fail("key \"" + key + "\" has no value");
      PlistValue v;
      if (!value(valueTag, v, depth + 1)) return false;
      // A repeated key keeps its last value; keys mostly come sorted, so the
      // end is the likely place.
      d.insert_or_assign(d.end(), std::move(key), std::move(v));
    }
  }

  bool array(const Tag& tag, PlistValue& out, int depth) {
    out = PlistValue::makeArray();
    if (tag.selfClosing) return true;
    PlistValue::Array& a = out.mutableArray();
    for (;;) {
      if (!skipBetween()) return false;
      if (startsWith("</")) return closeTag("array");
      Tag itemTag;
      if (!openTag(itemTag)) return false;
      PlistValue v;
      if (!value(itemTag, v, depth + 1)) return false;
      a.push_back(std::move(v));
    }
  }

  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
  size_t errorPos_ = 0;
};

}  // namespace

bool PlistParser::parseString(const std::string& xml, PlistValue& out, const std::string& source) {
  Reader reader(xml);
  PlistValue result;
  if (reader.parseDocument(result)) {
    out = std::move(result);
    error_.clear();
    return true;
  }
  size_t pos = std::min(reader.errorPos(), xml.size());
  int line = 1;
  for (size_t i = 0; i < pos; ++i)
    if (xml[i] == '\n') ++line;
  error_ = "line " + std::to_string(line) + ": " + reader.error();
  log("PlistParser: %s: %s", source.c_str(), error_.c_str());
  out = PlistValue();
  return false;
}

bool PlistParser::parseFile(const std::string& name, PlistValue& out) {
  // Reset first, so that a failed read leaves no earlier value behind.
  out = PlistValue();
  FileUtils* fu = FileUtils::getInstance();
  std::string path = fu->fullPathForFilename(name);
  std::string text;
  if (path.empty() || !fu->getFileData(path, text)) {
    error_ = "cannot read " + name;
    return false;  // both failures were already logged
  }
  return parseString(text, out, name);
}

}  // namespace engine
