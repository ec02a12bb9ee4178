// The driver's part for what the host itself does: `back` (the Back key, as
// Escape in the window). The external-call codes are in the service part's dump.
#include <string>
#include <vector>

#include "BackKey.h"
#include "DriverParts.h"
#include "ScriptDriver.h"
#include "engine/Director.h"

namespace {

void install(ScriptDriver& driver) {
  driver.addCommand("back", [](const std::vector<std::string>& a, std::string& e) {
    if (!a.empty()) {
      e = "expected: back";
      return false;
    }
    pressBackKey();
    // A finger's press and release take a frame each; so does the key here.
    engine::Director::getInstance()->advance(2.0 / 60);
    return true;
  });
}

const bool registered = registerDriverPart({"host", install, nullptr});

}  // namespace
