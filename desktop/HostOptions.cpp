/*
 * Turns the command line into option fields and then tests them against the machine, in two
 * separate steps. parse looks only at the text and fills the fields as it walks the arguments, so
 * after a failure the earlier ones are already set. check comes after a successful parse, because
 * it reads the folders, the script and the headless flag that parse left. Both stop at the first
 * problem and describe it in `error`. seedToUse then supplies the number for the random source.
 */
#include "HostOptions.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/FileUtils.h"
#include "online/ServiceSettings.h"

namespace {

// Accepts a whole decimal number with nothing after it: strtoul leaves `end` at the first
// character it did not take, so "12" passes and "12a" fails. The leading minus is refused
// separately because strtoul would wrap a negative number round to a large positive one.
bool parseUnsigned(const char* text, unsigned long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  out = std::strtoul(text, &end, 10);
  return *end == '\0' && text[0] != '-';
}

}  // namespace

const char* HostOptions::usage() {
  return "usage: tilewarden [--headless] [--data-dir DIR] [--resources DIR] [--seed N]\n"
         "                  [--frame WxH] [--script FILE|-] [--service URL]\n"
         "                  [--kill-at-write-step N] [--record FILE] [--account]\n"
         "       tilewarden --demo [--seed N]\n"
         "       tilewarden --help | --version\n";
}

const char* HostOptions::help() {
  return "Tile Warden: a puzzle game of coloured stars and a battle.\n"
         "Without options it opens the game in a window.\n"
         "\n"
         "  --headless             no window: play the --script and print its dumps\n"
         "  --script FILE|-        a driver script to play (- reads standard input)\n"
         "  --data-dir DIR         the folder of the store, the saved game and the settings\n"
         "                         (default: $XDG_DATA_HOME/tilewarden)\n"
         "  --resources DIR        the resource pack to use instead of the installed one\n"
         "  --seed N               the seed of every random draw, to replay a session\n"
         "  --frame WxH            the window's (or the headless screen's) size in pixels\n"
         "  --service URL          the configuration service's address instead of the settings'\n"
         "  --record FILE          write the session (taps, keys, typed text) as a script\n"
         "  --account              print dumps as a short readable account, not JSON\n"
         "  --kill-at-write-step N end the process at that step of writing (crash tests)\n"
         "  --demo                 play the demo (a seeded first level) headless and tell it\n"
         "                         as a short account; the player's progress is not touched\n"
         "  --help                 print this help and exit\n"
         "  --version              print the name and version and exit\n";
}

const char* HostOptions::version() { return "tilewarden " TW_VERSION; }

// Without --seed each call draws a new number, so a caller that needs the same seed twice has to
// keep the first result.
std::uint32_t HostOptions::seedToUse() const {
  if (hasSeed) return seed;
  std::random_device entropy;
  return static_cast<std::uint32_t>(entropy());
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like, so a lone - works for --script, and moves
    // `i` past it so that the loop does not read it as an option. When nothing follows, `i` stays
    // put and `error` names the option.
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    // Help and version end the parse at once, so neither later arguments nor the tests below the
    // loop can turn them into an error.
    if (arg == "--help") {
      showHelp = true;
      return true;
    } else if (arg == "--version") {
      showVersion = true;
      return true;
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      // An empty folder name would fall back to the player's own folder.
      if (*v == '\0') {
        error = "--data-dir needs a folder name";
        return false;
      }
      dataDir = v;
    } else if (arg == "--resources") {
      if (!value(v)) return false;
      if (*v == '\0') {
        error = "--resources needs a folder name";
        return false;
      }
      resourceDir = v;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      unsigned long n = 0;
      if (!parseUnsigned(v, n) || n > 0xFFFFFFFFul) {
        error = "--seed takes a whole number from 0 to 4294967295";
        return false;
      }
      hasSeed = true;
      seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--frame") {
      if (!value(v)) return false;
      // The split is at the first x: 640x960 gives "640" and "960", while 640x960x2 leaves
      // "960x2", which parseUnsigned refuses. The upper bound also keeps both numbers well inside
      // int for the casts.
      const char* x = std::strchr(v, 'x');
      unsigned long w = 0, h = 0;
      if (!x || !parseUnsigned(std::string(v, x).c_str(), w) || !parseUnsigned(x + 1, h) ||
          w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "--frame takes WIDTHxHEIGHT, e.g. 640x960";
        return false;
      }
      hasFrame = true;
      frameWidth = static_cast<int>(w);
      frameHeight = static_cast<int>(h);
    } else if (arg == "--service") {
      if (!value(v)) return false;
      if (!isServiceAddress(v)) {
        error =
            "--service takes an http:// or https:// URL of a host and a path, without "
            "user:password@, '?' or '#', e.g. http://127.0.0.1:8080/Brume/index.php";
        return false;
      }
      serviceAddress = v;
    } else if (arg == "--kill-at-write-step") {
      if (!value(v)) return false;
      unsigned long n = 0;
      // Zero is the field's value when the option is absent, so it cannot be given as a step.
      if (!parseUnsigned(v, n) || n == 0 || n > 1000000000ul) {
        error = "--kill-at-write-step takes a step from 1 to 1000000000";
        return false;
      }
      killAtWriteStep = static_cast<long>(n);
    } else if (arg == "--record") {
      if (!value(v)) return false;
      if (!*v || std::string(v) == "-") {
        error = "--record takes a file name";
        return false;
      }
      record = v;
    } else if (arg == "--account") {
      account = true;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      if (*v == '\0') {
        error = "--script needs a file name (or - for standard input)";
        return false;
      }
      script = v;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  // These tests wait until the whole line is read, so --script before or after --demo is refused
  // alike.
  if (demo) {
    if (!script.empty() || !dataDir.empty() || !record.empty()) {
      error =
          "--demo plays its own script in a folder of its own (no --script, --data-dir, --record)";
      return false;
    }
    headless = true;
    account = true;
    if (!hasSeed) {
      hasSeed = true;
      seed = 7;  // the seed the demo's taps were written for
    }
    // Returns before the --headless test below, which would fail here since the demo sets headless
    // and leaves script empty.
    return true;
  }
  if (headless && script.empty()) {
    error = "--headless needs --script FILE (or - for standard input)";
    return false;
  }
  if (headless && !record.empty() && script.empty()) {
    error = "--record with --headless records a --script";
    return false;
  }
  return true;
}

bool HostOptions::check(std::string& error) const {
  struct stat st;
  // A data folder the game cannot keep anything in: a file, under a file,
  // read-only, a name too long.
  if (!dataDir.empty()) {
    error = engine::FileUtils::folderProblem(dataDir);
    if (!error.empty()) return false;
  }
  // Standard input has no path to test, so - is skipped. stat follows links, so a link to a
  // regular file passes, while a folder or a pipe does not.
  if (!script.empty() && script != "-") {
    if (::stat(script.c_str(), &st) != 0) {
      error = "cannot open script " + script + ": " + std::strerror(errno);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = "script " + script + " is not a file";
      return false;
    }
  }
  if (!resourceDir.empty()) {
    if (::stat(resourceDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = "resources folder " + resourceDir + " does not exist or is not a folder";
      return false;
    }
    // Stays true until an entry other than . and .. turns up; one hidden file is enough. A folder
    // that opendir cannot open is refused too.
    bool empty = true;
    if (DIR* dir = ::opendir(resourceDir.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
          empty = false;
          break;
        }
      }
      ::closedir(dir);
    }
    if (empty) {
      error = "resources folder " + resourceDir + " is empty";
      return false;
    }
  }
  // The demo gets past this without a display because parse has set headless for it.
  if (!headless && !hasDisplay()) {
    error =
        "no display here (neither DISPLAY nor WAYLAND_DISPLAY is set); use --demo, or --headless "
        "--script FILE";
    return false;
  }
  return true;
}

bool HostOptions::hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    // A variable that is set but blank counts as absent.
    if (value && *value) return true;
  }
  return false;
}
