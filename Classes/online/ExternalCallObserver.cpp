/*
 * Holds a single observer for the whole process; setting another replaces it.
 */
#include "online/ExternalCallObserver.h"

namespace {
ExternalCallObserver g_observer = nullptr;
}  // namespace

void setExternalCallObserver(ExternalCallObserver observer) { g_observer = observer; }

void notifyExternalCallObserver(const char* code) {
  if (g_observer) g_observer(code ? code : "");
}
