// requestExternalCall: asks the host application to do whatever it does for
// one of the game's external-call codes ("8": the game-over statistics are
// done). The activity class "com/tarsel/app/tileWarden" is asked for its
// activity through the static "getActivity", then the activity's
// "callExternal" gets the code and three absent texts (null on the Java side).
//
// The one place the screens reach the host for a code until the platform
// bridge takes this over; every step that fails is logged and nothing else
// happens, so a host without the method never stops the game.
// Main thread.
#pragma once

// True when the host's "callExternal" was reached.
bool requestExternalCall(const char* code);

// A host without a Java side (the desktop host, the driver) watches every code
// sent here, before the Java side is tried. Null (the default) watches nothing.
using ExternalCallObserver = void (*)(const char* code);
void setExternalCallObserver(ExternalCallObserver observer);
