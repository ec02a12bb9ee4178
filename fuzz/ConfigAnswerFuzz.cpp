// The configuration service's answer: any body parses without side effects,
// and what it yields holds together (no switch without an accepted answer, a
// clock that fits the 14-digit stamp the rollover writes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "online/ConfigAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string body(reinterpret_cast<const char*>(data), size);
  const ConfigAnswer a = parseConfigAnswer(body);
  if (!a.accepted && (a.hasAdWall || a.adWallOn || a.timestamp != 0 || !a.names.empty()))
    std::abort();
  if (a.adWallOn && !a.hasAdWall) std::abort();
  // Seconds up to the end of the year 9999 at most.
  if (a.timestamp < 0 || a.timestamp > 253402300799LL) std::abort();
  return 0;
}
