// ConfigAnswer: what the configuration service answered, and what the game
// does with it. An accepted answer ("ret" the number 1000) may switch the ad
// wall (the entry "tileWarden_adwall" of "data", on only for the status "On"
// exactly) and carries the server's clock ("timestamp", seconds since 1970
// UTC) for the day rollover. Anything else changes nothing: a failed transfer, a
// body that is not a JSON object, another "ret".
#pragma once

#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

struct ConfigAnswer {
  static constexpr int kAccepted = 1000;
  static constexpr const char* kAdWallName = "tileWarden_adwall";

  bool accepted = false;           // parsed, and "ret" is the number 1000
  std::string problem;             // why not, or what was skipped ("" when nothing)
  std::vector<std::string> names;  // "name" of every entry with both strings, in order
  bool hasAdWall = false;          // an entry named kAdWallName was among them
  bool adWallOn = false;           // its status (of the last such entry) was exactly "On"
  long long timestamp = 0;         // 0 when absent, 0 itself, or not a usable count of seconds
};

// Reads a body; no side effects.
ConfigAnswer parseConfigAnswer(const std::string& body);

// The answer to the start-up request, on the main thread: logs the body
// ("flashExchange:\n<body>") and each entry's name ("name str : <name>"),
// both as engine::loggable has them (the body's first 512 bytes, a name's
// first 64, control characters escaped), then for an accepted answer sets
// UserData's ad-wall switch. Returns what was read: not accepted for a failed
// transfer (logged and ignored even when its body would parse) or a null
// response. The server's clock in it is for the day rollover
// (handleModelConfAnswer, meta/DailyRollover.h).
ConfigAnswer takeConfigAnswer(engine::HttpResponse* response);
