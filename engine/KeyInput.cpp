/*
 * Maps key names to a few keys through one table and carries out a press on the Back dispatcher or
 * the active edit box.
 */
#include "engine/KeyInput.h"

#include <strings.h>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/KeypadDispatcher.h"

namespace engine {

const std::vector<KeyName>& keyNames() {
  static const std::vector<KeyName> names = {
      {"Escape", Key::Back},   {"AC Back", Key::Back}, {"Backspace", Key::Backspace},
      {"Return", Key::Return}, {"Enter", Key::Return}, {"Keypad Enter", Key::Return},
  };
  return names;
}

bool keyFromName(const std::string& name, Key* key) {
  for (const KeyName& k : keyNames()) {
    if (strcasecmp(k.name, name.c_str()) != 0) continue;
    // key may be null when the caller only asks whether the name is known.
    if (key) *key = k.key;
    return true;
  }
  return false;
}

void pressKey(Key key, bool repeat) {
  // Null when no box is being edited; Backspace and Return then do nothing.
  EditBox* box = EditBox::getActive();
  switch (key) {
    case Key::Back:
      if (!repeat) Director::getInstance()->getKeypadDispatcher()->dispatchBack();
      break;
    case Key::Backspace:
      if (box) box->deleteBackward();
      break;
    case Key::Return:
      if (box && !repeat) box->returnPressed();
      break;
  }
}

}  // namespace engine
