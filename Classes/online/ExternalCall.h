// requestExternalCall: hands the host application one of the game's
// external-call codes ("8": the game-over statistics are done); a short form of
// NormalCrossTool::callExternal(code) for the screens that send a bare code.
//
// A host without a Java side (the desktop host, the driver) watches every code
// through the observer; it sees codes sent by either form, before the Java side
// is tried. Every step that fails is logged and nothing else happens, so a host
// without the method never stops the game.
// Main thread.
#pragma once

// True when the host's "callExternal" was reached.
bool requestExternalCall(const char* code);

// Null (the default) watches nothing.
using ExternalCallObserver = void (*)(const char* code);
void setExternalCallObserver(ExternalCallObserver observer);

// The observer's call; NormalCrossTool::callExternal makes it for every code.
void notifyExternalCallObserver(const char* code);
