/*
 * Gathers the three service settings and separately judges whether they are usable.
 * loadServiceSettings fills one struct in layers: the first settings file that is accepted, then
 * the environment, then the command-line address, each layer overwriting what the one before it
 * left. The command-line address sits in a file-wide variable, so setServiceAddressOverride has to
 * run before loading to have an effect. Loading checks no value's form; serviceSettingsProblem
 * does that on the finished struct.
 */
#include "online/ServiceSettings.h"

#include <cJSON.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::string g_addressOverride;

// A settings file holds three short texts.
constexpr size_t kMostSettingsBytes = 64 * 1024;

struct Member {
  const char* name;
  std::string ServiceSettings::*field;
  const char* environment;
};

// Drives both the JSON parser and the environment loop through the member pointers, so a row added
// here is read from both sources. Its form still needs its own check in serviceSettingsProblem.
const Member kMembers[] = {
    {"serviceAddress", &ServiceSettings::serviceAddress, "TW_SERVICE_ADDRESS"},
    {"appId", &ServiceSettings::appId, "TW_SERVICE_APP_ID"},
    {"secretKey", &ServiceSettings::secretKey, "TW_SERVICE_KEY"},
};

bool isHexDigits(const std::string& text, size_t count) {
  if (text.size() != count) return false;
  // The unsigned char matters: isxdigit is undefined for the negative values a plain char can
  // hold.
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}

// Reads a settings file only when it is the user's own and no one else may
// read or change it. False with the reason (the path named, no content).
bool readPrivateFile(const std::string& path, std::string& text, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  // The checks use the open descriptor rather than the path, so the file judged is the same one
  // that is read below.
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a file";
    ok = false;
  } else if (st.st_uid != ::geteuid()) {
    why = "it belongs to another user";
    ok = false;
  } else if ((st.st_mode & 077) != 0) {
    char mode[64];
    std::snprintf(mode, sizeof mode, "other users can %s it (mode %03o; chmod 600 it)",
                  (st.st_mode & 044) ? "read" : "change", static_cast<unsigned>(st.st_mode & 0777));
    why = mode;
    ok = false;
  }
  if (ok) {
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
      text.append(chunk, static_cast<size_t>(n));
      // Stops as soon as the limit is passed, so a huge file is not read whole. A file of exactly
      // 65536 bytes is still accepted. On this exit n is positive, so the size test below gives
      // the reason.
      if (text.size() > kMostSettingsBytes) break;
    }
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    } else if (text.size() > kMostSettingsBytes) {
      why = "too large for a settings file";
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

// The first settings file that reads and parses; logs each one it skips.
bool readSettingsFile(ServiceSettings& out) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::vector<std::string> places;
  const std::string config = engine::FileUtils::userConfigFolder();
  // The config and writable folders are joined without a separator and so must end in a slash; the
  // resource root gets one added.
  if (!config.empty()) places.push_back(config + ServiceSettings::kFileName);
  places.push_back(files->getWritablePath() + ServiceSettings::kFileName);
  places.push_back(files->getResourceRoot() + "/" + ServiceSettings::kFileName);
  for (const std::string& path : places) {
    struct stat st;
    // A place that cannot be looked up is passed over without a log line.
    if (::stat(path.c_str(), &st) != 0) continue;
    std::string text;
    std::string why;
    if (!readPrivateFile(path, text, why)) {
      engine::log("service settings: %s refused: %s", path.c_str(), why.c_str());
      continue;
    }
    ServiceSettings read = out;
    if (!parseServiceSettings(text, read, why)) {
      engine::log("service settings: %s skipped: %s", path.c_str(), why.c_str());
      continue;
    }
    out = read;
    engine::log("service settings: read %s", path.c_str());
    return true;
  }
  return false;
}

bool isHostCharacter(unsigned char c) {
  return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
}

}  // namespace

bool parseServiceSettings(const std::string& text, ServiceSettings& out, std::string& error) {
  cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
  if (!root || !cJSON_IsObject(root)) {
    cJSON_Delete(root);
    error = "not a JSON object";
    return false;
  }
  // Members are filled into a copy, so a bad member found late leaves `out` as it was, even if
  // earlier members were good.
  ServiceSettings read = out;
  for (const Member& m : kMembers) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, m.name);
    if (!item) continue;
    if (!cJSON_IsString(item) || !item->valuestring) {
      error = std::string("\"") + m.name + "\" is not a string";
      cJSON_Delete(root);
      return false;
    }
    // The text is copied into the string here, before cJSON_Delete frees the tree that owns it.
    read.*m.field = item->valuestring;
  }
  cJSON_Delete(root);
  out = read;
  return true;
}

bool isServiceAddress(const std::string& address) {
  size_t at = 0;
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::strlen(scheme);
    // The two schemes differ at their fifth character, so at most one matches and `at` becomes 7
    // or 8. It stays 0 for anything else, including upper-case schemes.
    if (address.compare(0, n, scheme) == 0) at = n;
  }
  if (at == 0) return false;
  const size_t pathStart = std::min(address.find('/', at), address.size());
  if (pathStart == at) return false;  // no host
  for (size_t i = at; i < pathStart; ++i)
    if (!isHostCharacter(static_cast<unsigned char>(address[i]))) return false;  // '@' among them
  for (size_t i = pathStart; i < address.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '\\') return false;
  }
  return true;
}

bool isApplicationId(const std::string& appId) { return isHexDigits(appId, 24); }

bool isSigningKey(const std::string& key) { return key.size() == 16; }

std::string serviceSettingsProblem(const ServiceSettings& s) {
  std::string problem;
  // Joins the findings with "; " so that one text reports them all. A good address with no id and
  // a 15-byte key gives "no application id; the signing key is not 16 characters".
  auto add = [&problem](const char* text) {
    if (!problem.empty()) problem += "; ";
    problem += text;
  };
  if (s.serviceAddress.empty())
    add("no service address");
  else if (!isServiceAddress(s.serviceAddress))
    add("the service address is not an http:// or https:// URL of a host and a path "
        "(no user:password@, '?' or '#')");
  if (s.appId.empty())
    add("no application id");
  else if (!isApplicationId(s.appId))
    add("the application id is not 24 hexadecimal digits");
  if (s.secretKey.empty())
    add("no signing key");
  else if (!isSigningKey(s.secretKey))
    add("the signing key is not 16 characters");
  return problem;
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
  return settings;
}
