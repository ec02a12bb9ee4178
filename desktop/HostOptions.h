// HostOptions: the desktop host's command line.
//   tilewarden [--headless] [--data-dir DIR] [--resources DIR] [--seed N]
//              [--frame WxH] [--script FILE|-] [--service URL] [--record FILE]
//              [--account]
#pragma once

#include <cstdint>
#include <string>

struct HostOptions {
  bool headless = false;
  std::string dataDir;      // "" = the default writable folder
  std::string resourceDir;  // "" = the default resource root
  bool hasSeed = false;
  std::uint32_t seed = 0;
  bool hasFrame = false;  // --frame was given
  int frameWidth = 640;
  int frameHeight = 960;
  std::string script;          // "" = none; "-" = standard input
  std::string serviceAddress;  // "" = from the settings; else the configuration service's base URL
  std::string record;          // "" = none; else the file the session is recorded to
  bool account = false;        // dumps print as a short readable account, not JSON

  // False, with a message in `error`, for an unknown flag or a bad value.
  bool parse(int argc, char** argv, std::string& error);
  static const char* usage();
};
