// ExternalCallObserver: who watches the external-call codes the game hands
// the host. A host without a Java side (the desktop host, the driver) watches
// every code here; NormalCrossTool::callExternal reports each one before the
// Java side is tried. Main thread.
#pragma once

// Null (the default) watches nothing.
using ExternalCallObserver = void (*)(const char* code);
void setExternalCallObserver(ExternalCallObserver observer);

// The observer's call (a null code is reported as "").
void notifyExternalCallObserver(const char* code);
