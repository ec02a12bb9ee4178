// ExternalCodes: the desktop host's side of the game's external calls (there
// is no Java side here, which the host says once as it starts watching; then
// each code is the game's one log line, "callExternal(CODE)"). Every code is
// kept for the driver's dump; a host that acts on a code (the window asks
// whether to quit on "10") installs a handler.
#pragma once

#include <string>
#include <vector>

// Declares that there is no Java side and starts watching the game's codes;
// call once at start.
void watchExternalCodes();

// Called with every code after it is logged; null (the default) acts on none.
using ExternalCodeHandler = void (*)(const std::string& code);
void setExternalCodeHandler(ExternalCodeHandler handler);

// The codes sent since the last call, in order.
std::vector<std::string> takeExternalCodes();
