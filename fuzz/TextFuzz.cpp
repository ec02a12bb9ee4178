// UTF-8 decoding and line breaking: any bytes decode (bad ones as U+FFFD),
// valid text survives the round trip, and wrapping loses no character but
// the spaces at soft breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/TextUtf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (size < 1) return 0;
  // The first byte picks the line width.
  const float width = static_cast<float>(data[0] % 64);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u32string decoded = engine::utf8ToUtf32(text);
  const std::string encoded = engine::utf32ToUtf8(decoded);
  if (engine::utf8ToUtf32(encoded) != decoded) std::abort();

  auto measure = [](const std::u32string& line) { return static_cast<float>(line.size()); };
  size_t kept = 0;
  for (const std::u32string& line : engine::wrapText(decoded, width, measure)) {
    if (width > 0 && line.size() > static_cast<size_t>(width)) std::abort();
    kept += line.size();
  }
  size_t breakable = 0;
  for (char32_t c : decoded) breakable += c == U' ' || c == U'\n' ? 1 : 0;
  if (kept + breakable < decoded.size()) std::abort();
  return 0;
}
