// The driver's part for what the host itself does: `back` (the Back key, as
// Escape in the window) and `calls` in a dump (the external-call codes the game
// sent since the last dump).
#include <cJSON.h>

#include <string>
#include <vector>

#include "BackKey.h"
#include "DriverParts.h"
#include "ExternalCodes.h"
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

void dump(cJSON* root) {
  cJSON* calls = cJSON_AddArrayToObject(root, "calls");
  for (const std::string& code : takeExternalCodes())
    cJSON_AddItemToArray(calls, cJSON_CreateString(code.c_str()));
}

const bool registered = registerDriverPart({"host", install, dump});

}  // namespace
