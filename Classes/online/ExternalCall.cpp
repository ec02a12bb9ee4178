/*
 * Forwards a bare code through the NormalCrossTool singleton, creating it if needed.
 */
#include "online/ExternalCall.h"

#include "online/NormalCrossTool.h"

bool requestExternalCall(const char* code) {
  return NormalCrossTool::getInstance()->callExternal(code);
}
