/*
 * Formats printf-style messages and hands each finished line, under one mutex, to an installed
 * sink or to stderr. The mutex covers sink replacement as well, while formatting happens before it
 * is taken. Missing-resource reports go down the same path after raising an atomic counter, which
 * can therefore be read without the lock. Escaping of outside text is separate: it returns a
 * string and writes nothing.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// A function-local static is built on first use, so a log call made during static initialisation
// still finds a ready mutex.
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

std::function<void(const std::string&)>& logSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

std::atomic<int> g_missing{0};

void emit(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (logSink()) {
    logSink()(line);
  } else {
    // One fprintf per line so lines from two threads never interleave.
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

void log(const char* fmt, ...) {
  if (!fmt) return;
  char small[512];
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first vsnprintf uses up args, so the second pass for a long line needs its own copy.
  va_copy(again, args);
  // n is the full length without the terminator: 511 characters fit in small, 512 already take the
  // heap buffer of 513 bytes.
  int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  std::string line;
  if (n < 0) {
    line = fmt;  // a broken format still says where it came from
  } else if (static_cast<size_t>(n) < sizeof small) {
    line.assign(small, static_cast<size_t>(n));
  } else {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    line.assign(big.data(), static_cast<size_t>(n));
  }
  va_end(again);
  emit(line);
}

void setLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(logMutex());
  logSink() = std::move(sink);
}

void logMissingResource(const char* what, const std::string& name) {
  ++g_missing;
  log("missing resource: %s %s", what ? what : "?", name.c_str());
}

namespace {

// The length of the UTF-8 character at text[i], 0 when the bytes there are
// not one (a stray continuation byte, an overlong form, a surrogate, beyond
// U+10FFFF, or cut short); its code point in `cp`.
std::size_t utf8Length(const std::string& text, std::size_t i, unsigned& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  std::size_t n = 0;
  unsigned low = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1F, low = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0F, low = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07, low = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // low rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes start at.
  if (cp < low || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string loggable(const std::string& text, std::size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit) + 16);
  char hex[8];
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned cp = c;
    std::size_t n = c < 0x80 ? 1 : utf8Length(text, i, cp);
    // The limit counts input bytes, not output: with limit 4, a two-byte character at i = 3 would
    // end at 5, so the loop stops before it.
    if (i + (n ? n : 1) > limit) break;
    if (n == 0) {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
      i += 1;
      continue;
    }
    if (cp == '\\') {
      out += "\\\\";
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      // U+0085 arrives as C2 85 and comes out as \xc2\x85, byte by byte.
      for (std::size_t k = 0; k < n; ++k) {
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i + k]));
        out += hex;
      }
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  if (i < text.size()) out += " ... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

int missingResourceCount() { return g_missing.load(); }

void resetMissingResourceCount() { g_missing = 0; }

}  // namespace engine
