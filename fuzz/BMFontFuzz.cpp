// The bitmap-font description reader: any text is refused or read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::BMFontConfiguration* font =
          engine::BMFontConfiguration::createWithString(text, "fuzz.fnt", "")) {
    font->release();
  }
  return 0;
}
