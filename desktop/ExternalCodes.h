// ExternalCodes: the desktop host's side of the game's external calls (there
// is no Java side here). Every code is logged and kept for the driver's dump;
// a host that acts on a code (the window asks whether to quit on "10")
// installs a handler.
#pragma once

#include <string>
#include <vector>

// Starts watching the game's codes; call once at start.
void watchExternalCodes();

// Called with every code after it is logged; null (the default) acts on none.
using ExternalCodeHandler = void (*)(const std::string& code);
void setExternalCodeHandler(ExternalCodeHandler handler);

// The codes sent since the last call, in order.
std::vector<std::string> takeExternalCodes();
