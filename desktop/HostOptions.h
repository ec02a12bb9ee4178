// HostOptions: the desktop host's command line.
//   tilewarden [--headless] [--data-dir DIR] [--resources DIR] [--seed N]
//              [--frame WxH] [--script FILE|-] [--service URL] [--kill-at-write-step N]
//              [--record FILE] [--account]
//   tilewarden --demo [--seed N]
//   tilewarden --help | --version
#pragma once

#include <cstdint>
#include <string>

struct HostOptions {
  bool headless = false;
  std::string dataDir;      // "" = the default writable folder
  std::string resourceDir;  // "" = the default resource root
  bool hasSeed = false;     // --seed was given
  std::uint32_t seed = 0;
  bool hasFrame = false;  // --frame was given
  int frameWidth = 640;
  int frameHeight = 960;
  std::string script;          // "" = none; "-" = standard input
  std::string serviceAddress;  // "" = from the settings; else the configuration service's base URL
  long killAtWriteStep = 0;  // --kill-at-write-step: SIGKILL at that step of writing (crash tests)
  std::string record;        // "" = none; else the file the session is recorded to
  bool account = false;      // dumps print as a short readable account, not JSON
  bool demo = false;         // --demo: the demo script headless, in a folder of its own
  bool showHelp = false;     // --help: print the help and exit 0 (the rest is not read)
  bool showVersion = false;  // --version: print the name and version and exit 0

  // False, with a message in `error`, for an unknown flag or a bad value
  // (an empty folder or file name; --headless without --script).
  bool parse(int argc, char** argv, std::string& error);
  // False, with a message in `error`, when what the options name is not
  // there: a data folder that cannot be made or written to (it is created
  // when missing), a script that is not a file, a resources folder missing or
  // empty, a window asked for where there is no display.
  bool check(std::string& error) const;
  // True when a window can be shown: DISPLAY or WAYLAND_DISPLAY is set (or
  // SDL_VIDEODRIVER names a driver on purpose).
  static bool hasDisplay();
  static const char* usage();
  // The usage followed by one line on each option, for --help.
  static const char* help();
  // "tilewarden " and the project's version.
  static const char* version();
  // The seed of the game's random source: --seed when given, else a fresh one
  // from the system's entropy, so that every launch deals other boards.
  std::uint32_t seedToUse() const;
};
