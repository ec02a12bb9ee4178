// The driver's part for the host's keyboard: `key NAME` presses a key as the
// window does (no time passes), and `cursor` in a dump is the board cell
// under the keyboard cursor, `[c, r]`, or null while it is hidden.
#include <cJSON.h>

#include <string>
#include <vector>

#include "DriverParts.h"
#include "HostKeys.h"
#include "ScriptDriver.h"

namespace {

void install(ScriptDriver& driver) {
  driver.addCommand("key", [](const std::vector<std::string>& a, std::string& e) {
    if (a.empty()) {
      e = "expected: key NAME";
      return false;
    }
    // SDL's names may have a space in them ("Keypad Enter").
    std::string name;
    for (const std::string& w : a) name += (name.empty() ? "" : " ") + w;
    if (!isHostKeyName(name)) {
      e = "unknown key '" + name +
          "' (known: Left Right Up Down Return Space Tab Shift+Tab Escape BackSpace B R M P H "
          "1..5 F9 Ctrl+M)";
      return false;
    }
    hostKeyPressed(name);
    return true;
  });
}

void dump(cJSON* root) {
  int c = 0, r = 0;
  if (!keyCursorCell(c, r)) {
    cJSON_AddNullToObject(root, "cursor");
    return;
  }
  cJSON* cell = cJSON_AddArrayToObject(root, "cursor");
  cJSON_AddItemToArray(cell, cJSON_CreateNumber(c));
  cJSON_AddItemToArray(cell, cJSON_CreateNumber(r));
}

const bool registered = registerDriverPart({"keys", install, dump});

}  // namespace
