// The driver's keyboard: `type TEXT` puts text into the edit box being edited,
// as the window's text input does; `key NAME` presses a key by the name the
// window backend gives it (engine/KeyInput: Escape, Backspace, Return or
// Enter, ...). Each is followed by one frame, as a real key event would be.
#include <string>
#include <vector>

#include "DriverParts.h"
#include "ScriptDriver.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/KeyInput.h"

namespace {

using Args = const std::vector<std::string>&;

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
    box->insertText(joined(a));
    oneFrame();
    return true;
  });
  driver.addCommand("key", [](Args a, std::string& e) {
    engine::Key key;
    if (a.empty() || !engine::keyFromName(joined(a), &key)) {
      e = "expected: key NAME, one of";
      for (const engine::KeyName& k : engine::keyNames()) e += std::string(" \"") + k.name + "\"";
      return false;
    }
    engine::pressKey(key, false);
    oneFrame();
    return true;
  });
}

const bool registered = registerDriverPart({"keys", install, nullptr});

}  // namespace
