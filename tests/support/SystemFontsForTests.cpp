// Linked into every test binary: the system fonts are found through fontconfig
// before the first test, as the desktop host finds them at start.
#include "engine/FontRegistry.h"
#include "engine/fontconfig/SystemFonts.h"

namespace {

const bool kFontsFound = [] {
  engine::FontRegistry::setSystemFonts(engine::findSystemFonts());
  return true;
}();

}  // namespace
