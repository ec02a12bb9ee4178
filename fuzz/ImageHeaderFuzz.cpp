// The picture header reader (PNG IHDR, JPEG SOF): any bytes give a size or a
// refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Size pixels;
  if (engine::readImageSize(bytes, pixels) && (pixels.width < 0 || pixels.height < 0)) std::abort();
  return 0;
}
