// ServiceSettings: the three deployment settings of the configuration service
// (its base address, the game's application id, the signing key shared with
// it), gathered at launch. None of them is built into the game.
//
// Sources, later ones overriding earlier ones key by key:
//   1. the settings file "service.json": the first one that reads of
//      $XDG_CONFIG_HOME/tilewarden/ (~/.config/tilewarden/), the writable
//      folder and the resource root. The file holds the signing key, so a file
//      other users can read or change (group or other permission bits, or
//      another owner) is refused with one line and the next place tried;
//   2. the environment variables TW_SERVICE_ADDRESS, TW_SERVICE_APP_ID and
//      TW_SERVICE_KEY (an empty variable counts as unset);
//   3. the host's command line (`--service URL`, the address only).
// The file is one JSON object; members other than these three are ignored:
//   {"serviceAddress": "https://host/Brume/index.php",
//    "appId": "<24 hex digits>", "secretKey": "<16 characters>"}
//
// Settings out of form are refused where they are used: the request is not
// sent (ServiceConfig::getModelConf, one log line from
// serviceSettingsProblem). The signing key is a secret and an address may
// carry a password: no log line, message or dump carries either; the lines
// here name where each setting came from and what is wrong, never a value.
#pragma once

#include <string>

struct ServiceSettings {
  static constexpr const char* kFileName = "service.json";

  std::string serviceAddress;
  std::string appId;
  std::string secretKey;
};

// Reads the members of a settings file into `out` (members absent from the
// text keep their value). False, with a reason that quotes no value, for text
// that is not a JSON object or a member that is not a string.
bool parseServiceSettings(const std::string& text, ServiceSettings& out, std::string& error);

// True for an address the request can go to: "http://" or "https://", a host
// (letters, digits, '.', '-', '_', an IPv6 address in brackets, a port after
// ':') and a path of printable ASCII. Refused: credentials ("user:pass@"), a
// query or a fragment ('?' or '#' would swallow the path the request adds),
// spaces, control characters, other bytes.
bool isServiceAddress(const std::string& address);
// 24 hexadecimal digits: the id goes into the request's path as it is.
bool isApplicationId(const std::string& appId);
// 16 characters (bytes).
bool isSigningKey(const std::string& key);

// What keeps the settings from being used, as one text naming each setting
// that is missing or out of form, without its value; "" when all three are
// usable. A plain function: every host checks the settings it gathers with it.
std::string serviceSettingsProblem(const ServiceSettings& settings);

// The address given on the host's command line; "" (the default) for none.
void setServiceAddressOverride(const std::string& address);

// Every source above, in order, with a log line per source used or refused.
// The values are returned as found; serviceSettingsProblem judges them.
ServiceSettings loadServiceSettings();
