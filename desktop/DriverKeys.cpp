// The driver's keyboard: `type TEXT` puts text into the edit box being edited,
// as the window's text input does ("\s" a space, "\\" a backslash, as the
// recorder writes them); `key NAME` presses a key by its SDL name as
// the window does: first the host's keys (the board cursor, the HUD, menus,
// mute: no time passes), then the engine's keys (Escape, Backspace, Return
// into an edit box, followed by one frame, as a real key event would be).
// `cursor` in a dump is the board cell under the keyboard cursor, `[c, r]`,
// or null while it is hidden.
#include <cJSON.h>

#include <string>
#include <vector>

#include "BackKey.h"
#include "DriverParts.h"
#include "HostKeys.h"
#include "ScriptDriver.h"
#include "SessionRecorder.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/KeyInput.h"

namespace {

using Args = const std::vector<std::string>&;

// SDL's names may have a space in them ("Keypad Enter").
std::string joined(Args words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

void oneFrame() {
  engine::Director* director = engine::Director::getInstance();
  director->advance(director->getAnimationInterval());
}

void install(ScriptDriver& driver) {
  driver.addCommand("type", [](Args a, std::string& e) {
    if (a.empty()) {
      e = "expected: type TEXT";
      return false;
    }
    engine::EditBox* box = engine::EditBox::getActive();
    if (!box) {
      e = "no edit box is being edited";
      return false;
    }
    // A recorded session writes a space as "\s" (see typeCommand).
    box->insertText(typedText(joined(a)));
    oneFrame();
    return true;
  });
  driver.addCommand("key", [](Args a, std::string& e) {
    const std::string name = joined(a);
    engine::Key key;
    const bool hostKey = isHostKeyName(name);
    const bool engineKey = engine::keyFromName(name, &key);
    if (a.empty() || (!hostKey && !engineKey)) {
      e = "unknown key '" + name +
          "' (known: Left Right Up Down Return Space Tab Shift+Tab Escape BackSpace B R M P H "
          "1..5 F9 Ctrl+M";
      for (const engine::KeyName& k : engine::keyNames()) e += std::string(" \"") + k.name + "\"";
      e += ")";
      return false;
    }
    if (hostKey && hostKeyPressed(name)) return true;
    if (engineKey && key == engine::Key::Back) {
      // As the window has it: Escape is the game's Back even while an edit box is edited.
      pressBackKey();
      oneFrame();
    } else if (engineKey) {
      engine::pressKey(key, false);
      oneFrame();
    }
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
