// DriverParts: the screens' own driver commands and dump members, each screen
// in a file of its own (desktop/Driver<Screen>.cpp) that registers itself at
// start-up, so the driver keeps no list of screens:
//
//   static const bool registered = registerDriverPart(
//       {"rank", nullptr, [](cJSON* root) { /* add "rank" to root */ }});
//
// The screen on top: a layer that is a screen names itself with
// Node::setName("rank"); `dump`'s "screen" is the name of the last named
// visible node in drawing order (children by z, then arrival), "" when none.
#pragma once

#include <functional>
#include <string>

struct cJSON;
class ScriptDriver;

namespace engine {
class Node;
}

struct DriverPart {
  const char* name;
  // Adds the part's commands (may be empty).
  std::function<void(ScriptDriver&)> install;
  // Adds the part's members to a dump (may be empty).
  std::function<void(cJSON* root)> dump;
};

// Always true, so a file can register with a static initialiser.
bool registerDriverPart(DriverPart part);

// Called by the game's commands: every registered part, in the order of their names.
void installDriverParts(ScriptDriver& driver);
void dumpDriverParts(cJSON* root);

// The first visible node with the tag below `from`, depth first in drawing order.
engine::Node* findVisibleByTag(engine::Node* from, int tag);
// The name of the screen on top of the running scene ("" when none is named).
std::string screenOnTop();
// The visible node named `name` in the running scene that is drawn last, or
// null: the one `screenOnTop` names when that screen is on top (a screen
// reopened while the old one slides out is the new one).
engine::Node* findVisibleScreen(const std::string& name);
// The modal dialog the player sees on top (an alert, a message box, the magic
// star's chooser): the last visible one in drawing order, or null.
engine::Node* findDialogOnTop();
