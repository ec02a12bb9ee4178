/*
 * Keeps each code the game sends in a list until takeExternalCodes collects it, and hands it on at
 * once to the installed handler, if there is one.
 */
#include "ExternalCodes.h"

#include <utility>

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "online/ExternalCall.h"

namespace {

std::vector<std::string>& sent() {
  static std::vector<std::string> codes;
  return codes;
}

ExternalCodeHandler g_handler = nullptr;

void observe(const char* code) {
  // The game has logged the call ("callExternal(CODE)"), its one line here.
  const std::string text = code ? code : "";
  sent().push_back(text);
  if (g_handler) g_handler(text);
}

}  // namespace

void watchExternalCodes() {
  engine::JniHelper::setNoJavaSide(true);
  engine::log("host: no Java side on the desktop; each external call is logged in one line");
  setExternalCallObserver(&observe);
}

void setExternalCodeHandler(ExternalCodeHandler handler) { g_handler = handler; }

// Leaves an empty list behind, so a code is returned by one call only.
std::vector<std::string> takeExternalCodes() { return std::exchange(sent(), {}); }
