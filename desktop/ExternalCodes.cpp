/*
 * Passes the game's codes through one observer, which logs each code, appends it to a shared list
 * and then calls the handler if one is set. Taking the codes empties that list, so each is handed
 * out once.
 */
#include "ExternalCodes.h"

#include <utility>

#include "engine/Log.h"
#include "online/ExternalCall.h"

namespace {

std::vector<std::string>& sent() {
  static std::vector<std::string> codes;
  return codes;
}

ExternalCodeHandler g_handler = nullptr;

void observe(const char* code) {
  const std::string text = code ? code : "";
  engine::log("host: external call %s", text.c_str());
  sent().push_back(text);
  if (g_handler) g_handler(text);
}

}  // namespace

void watchExternalCodes() { setExternalCallObserver(&observe); }

void setExternalCodeHandler(ExternalCodeHandler handler) { g_handler = handler; }

std::vector<std::string> takeExternalCodes() { return std::exchange(sent(), {}); }
