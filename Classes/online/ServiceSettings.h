// ServiceSettings: the three deployment settings of the configuration service
// (its base address, the game's application id, the signing key shared with
// it), gathered at launch. None of them is built into the game.
//
// Sources, later ones overriding earlier ones key by key:
//   1. the settings file "service.json" in the writable folder, or, when there
//      is none there (or it cannot be read), the one in the resource root;
//   2. the environment variables TW_SERVICE_ADDRESS, TW_SERVICE_APP_ID and
//      TW_SERVICE_KEY (an empty variable counts as unset);
//   3. the host's command line (`--service URL`, the address only).
// The file is one JSON object; members other than these three are ignored:
//   {"serviceAddress": "https://host/Brume/index.php",
//    "appId": "<24 hex digits>", "secretKey": "<16 characters>"}
//
// The signing key is a secret: no log line, message or dump carries it; the
// lines here name where each setting came from, never the key's value.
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

// True for an address the request can go to: "http://" or "https://" followed
// by a host.
bool isServiceAddress(const std::string& address);

// The address given on the host's command line; "" (the default) for none.
void setServiceAddressOverride(const std::string& address);

// Every source above, in order, with a log line per source used and one per
// setting that is missing or out of form (an address that is not an HTTP URL
// is dropped; an application id that is not 24 hexadecimal digits or a key
// that is not 16 characters is kept, and logged).
ServiceSettings loadServiceSettings();
