/*
 * Keeps one observer pointer; requestExternalCall goes through NormalCrossTool::callExternal,
 * which calls back here, so each send reaches the observer once.
 */
#include "online/ExternalCall.h"

#include "online/NormalCrossTool.h"

namespace {
ExternalCallObserver g_observer = nullptr;
}  // namespace

void setExternalCallObserver(ExternalCallObserver observer) { g_observer = observer; }

void notifyExternalCallObserver(const char* code) {
  if (g_observer) g_observer(code ? code : "");
}

bool requestExternalCall(const char* code) {
  return NormalCrossTool::getInstance()->callExternal(code);
}
