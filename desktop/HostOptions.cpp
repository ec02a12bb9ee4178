#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

#include "online/ServiceSettings.h"

namespace {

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
         "                  [--record FILE] [--account]\n";
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      dataDir = v;
    } else if (arg == "--resources") {
      if (!value(v)) return false;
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
            "--service takes an http:// or https:// URL, e.g. "
            "http://127.0.0.1:8080/Brume/index.php";
        return false;
      }
      serviceAddress = v;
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
      script = v;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  if (headless && !record.empty() && script.empty()) {
    error = "--record with --headless records a --script";
    return false;
  }
  return true;
}
