// KeyInput: the keys the game listens to, named as SDL names them
// (SDL_GetKeyName), and what a press of each does. The window backend turns a
// key event into its name and the headless driver's `key NAME` takes a name,
// so both go through this one table; a key that is not in it does nothing.
//
//   Escape, AC Back         the Back key (held down, it does not repeat)
//   Backspace               the edit box being edited deletes a character
//   Return, Keypad Enter    the edit box being edited takes its return key
//                           (once per press); "Enter" is Return too
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Key { Back, Backspace, Return };

struct KeyName {
  const char* name;
  Key key;
};

// Every name of the table, in its order.
const std::vector<KeyName>& keyNames();

// The key of a name, ignoring case; false when the table has no such name.
bool keyFromName(const std::string& name, Key* key);

// What the key does when pressed; `repeat` for the presses a held key sends.
void pressKey(Key key, bool repeat);

}  // namespace engine
