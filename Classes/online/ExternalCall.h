// requestExternalCall: hands the host application one of the game's
// external-call codes ("8": the game-over statistics are done); a short form of
// NormalCrossTool::callExternal(code) for the screens that send a bare code.
//
// A host without a Java side (the desktop host, the driver) watches every code
// through the observer (ExternalCallObserver); it sees codes sent by either
// form, before the Java side is tried. Every step that fails is logged and
// nothing else happens, so a host without the method never stops the game.
// Main thread.
#pragma once

#include "online/ExternalCallObserver.h"

// True when the host's "callExternal" was reached.
bool requestExternalCall(const char* code);
