/*
 * Gathers the settings in layers: the first usable file, then the environment, then the
 * command-line address. kMembers ties each field to its JSON name and its variable, so the parser
 * and the environment loop walk the same table. Checks run on the merged result, so a malformed
 * address from a later layer does not fall back to an earlier one.
 */
#include "online/ServiceSettings.h"

#include <cJSON.h>

#include <cctype>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Read when loadServiceSettings runs; setting it later changes nothing in settings already
// returned.
std::string g_addressOverride;

struct Member {
  const char* name;
  // A pointer to member lets one loop reach a different field on each pass.
  std::string ServiceSettings::*field;
  const char* environment;
};

// A further setting needs a row here to be read from the file and the environment; its form checks
// in loadServiceSettings are separate.
const Member kMembers[] = {
    {"serviceAddress", &ServiceSettings::serviceAddress, "TW_SERVICE_ADDRESS"},
    {"appId", &ServiceSettings::appId, "TW_SERVICE_APP_ID"},
    {"secretKey", &ServiceSettings::secretKey, "TW_SERVICE_KEY"},
};

bool isHexDigits(const std::string& text, size_t count) {
  if (text.size() != count) return false;
  // Taken as unsigned char because isxdigit is undefined for most negative values.
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}

// The first settings file that reads and parses; logs each one it skips.
bool readSettingsFile(ServiceSettings& out) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string places[] = {files->getWritablePath() + ServiceSettings::kFileName,
                                files->getResourceRoot() + "/" + ServiceSettings::kFileName};
  // The first file that parses ends the search, so the two are not merged: a member absent from
  // the writable file stays empty even if the resource file has it.
  for (const std::string& path : places) {
    if (!files->isFileExist(path)) continue;
    std::string text;
    std::string error;
    ServiceSettings read = out;
    if (!files->getFileData(path, text)) {
      engine::log("service settings: %s cannot be read; skipped", path.c_str());
      continue;
    }
    if (!parseServiceSettings(text, read, error)) {
      engine::log("service settings: %s skipped: %s", path.c_str(), error.c_str());
      continue;
    }
    out = read;
    engine::log("service settings: read %s", path.c_str());
    return true;
  }
  return false;
}

}  // namespace

bool parseServiceSettings(const std::string& text, ServiceSettings& out, std::string& error) {
  cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
  if (!root || !cJSON_IsObject(root)) {
    // root may be null here, which cJSON_Delete accepts.
    cJSON_Delete(root);
    error = "not a JSON object";
    return false;
  }
  // Filled as a copy, so failure leaves out untouched: with a valid "appId" but a numeric
  // "secretKey", neither is taken.
  ServiceSettings read = out;
  for (const Member& m : kMembers) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, m.name);
    if (!item) continue;
    if (!cJSON_IsString(item) || !item->valuestring) {
      error = std::string("\"") + m.name + "\" is not a string";
      cJSON_Delete(root);
      return false;
    }
    // The text is copied before cJSON_Delete frees the tree that owns it.
    read.*m.field = item->valuestring;
  }
  cJSON_Delete(root);
  out = read;
  return true;
}

bool isServiceAddress(const std::string& address) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s = scheme;
    if (address.size() > s.size() && address.compare(0, s.size(), s) == 0 &&
        address[s.size()] != '/')
      return true;
  }
  return false;
}

void setServiceAddressOverride(const std::string& address) { g_addressOverride = address; }

ServiceSettings loadServiceSettings() {
  ServiceSettings settings;
  if (!readSettingsFile(settings))
    engine::log("service settings: no %s", ServiceSettings::kFileName);
  for (const Member& m : kMembers) {
    const char* value = std::getenv(m.environment);
    if (!value || !*value) continue;
    settings.*m.field = value;
    engine::log("service settings: %s from %s", m.name, m.environment);
  }
  if (!g_addressOverride.empty()) {
    settings.serviceAddress = g_addressOverride;
    engine::log("service settings: serviceAddress from the command line");
  }

  if (settings.serviceAddress.empty()) {
    engine::log("service settings: no service address; the configuration request is not sent");
  } else if (!isServiceAddress(settings.serviceAddress)) {
    engine::log(
        "service settings: the service address is not an http:// or https:// URL; "
        "the configuration request is not sent");
    // getModelConf refuses an empty address, so clearing it stops the request. A malformed id or
    // key only gets a log line and does not.
    settings.serviceAddress.clear();
  }
  if (settings.appId.empty())
    engine::log("service settings: no application id");
  else if (!isHexDigits(settings.appId, 24))
    engine::log("service settings: the application id is not 24 hexadecimal digits");
  if (settings.secretKey.empty())
    engine::log("service settings: no signing key");
  else if (settings.secretKey.size() != 16)
    engine::log("service settings: the signing key is not 16 characters");
  return settings;
}
