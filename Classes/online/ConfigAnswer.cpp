/*
 * Turns the body of a configuration reply into a ConfigAnswer and applies the one setting it
 * carries. Parsing collects its complaints as text instead of failing on the first bad entry; the
 * taking step logs the body, checks the transfer, parses, then hands the switch to UserData. The
 * timestamp is only returned, so using it is left to the caller.
 */
#include "online/ConfigAnswer.h"

#include <cJSON.h>

#include <cmath>

#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "frame/UserData.h"

namespace {

// 9999-12-31 23:59:59 UTC: later moments have a five-digit year.
constexpr double kLastTimestamp = 253402300799.0;
// What of an answer reaches the log.
constexpr size_t kLoggedAnswerBytes = 512;
constexpr size_t kLoggedNameBytes = 64;

// Joins complaints with "; " so that a later one does not hide an earlier one: "entry 0 without a
// name and status; entry 2 without a name and status".
void note(ConfigAnswer& answer, const std::string& text) {
  if (!answer.problem.empty()) answer.problem += "; ";
  answer.problem += text;
}

}  // namespace

ConfigAnswer parseConfigAnswer(const std::string& body) {
  ConfigAnswer answer;
  cJSON* root = cJSON_ParseWithLength(body.data(), body.size());
  if (!root || !cJSON_IsObject(root)) {
    note(answer, body.empty() ? "empty answer" : "not a JSON object");
    // cJSON_Delete accepts null, so this exit serves both a failed parse and a root of another
    // type.
    cJSON_Delete(root);
    return answer;
  }
  const cJSON* ret = cJSON_GetObjectItemCaseSensitive(root, "ret");
  // The type test comes first: it covers a missing "ret" before the dereference and refuses the
  // text "1000".
  if (!cJSON_IsNumber(ret) || ret->valuedouble != ConfigAnswer::kAccepted) {
    note(answer, ret ? "\"ret\" is not 1000" : "no \"ret\"");
    cJSON_Delete(root);
    return answer;
  }
  answer.accepted = true;

  const cJSON* data = cJSON_GetObjectItemCaseSensitive(root, "data");
  if (data && !cJSON_IsArray(data)) note(answer, "\"data\" is not a list");
  if (cJSON_IsArray(data)) {
    const int count = cJSON_GetArraySize(data);
    for (int i = 0; i < count; ++i) {
      const cJSON* entry = cJSON_GetArrayItem(data, i);
      const cJSON* name = cJSON_GetObjectItemCaseSensitive(entry, "name");
      const cJSON* status = cJSON_GetObjectItemCaseSensitive(entry, "status");
      if (!cJSON_IsString(name) || !cJSON_IsString(status)) {
        note(answer, "entry " + std::to_string(i) + " without a name and status");
        continue;
      }
      // Copied into a std::string, because the tree that owns valuestring is deleted before the
      // return.
      answer.names.push_back(name->valuestring);
      if (answer.names.back() == ConfigAnswer::kAdWallName) {
        answer.hasAdWall = true;
        answer.adWallOn = std::string(status->valuestring) == "On";
      }
    }
  }

  const cJSON* stamp = cJSON_GetObjectItemCaseSensitive(root, "timestamp");
  if (stamp) {
    // NAN sends a value of another type down the same path as one out of range; a fraction is cut,
    // so 12.9 gives 12.
    const double t = cJSON_IsNumber(stamp) ? stamp->valuedouble : NAN;
    if (!std::isfinite(t) || t < 0 || t > kLastTimestamp)
      note(answer, "\"timestamp\" is not a count of seconds");
    else
      answer.timestamp = static_cast<long long>(t);
  }
  cJSON_Delete(root);
  return answer;
}

ConfigAnswer takeConfigAnswer(engine::HttpResponse* response) {
  if (!response) return ConfigAnswer();
  const std::string& body = response->getResponseData();
  // The answer is outside text and may be large: a bounded, escaped prefix.
  engine::log("flashExchange:\n%s", engine::loggable(body, kLoggedAnswerBytes).c_str());
  if (!response->isSucceed()) {
    engine::log("configuration answer ignored: %s", response->getErrorBuffer().c_str());
    return ConfigAnswer();
  }
  const ConfigAnswer answer = parseConfigAnswer(body);
  for (const std::string& name : answer.names)
    engine::log("name str : %s", engine::loggable(name, kLoggedNameBytes).c_str());
  if (!answer.problem.empty()) engine::log("configuration answer: %s", answer.problem.c_str());
  // Without the entry the switch keeps its value; adWallOn is then false merely by default.
  if (answer.accepted && answer.hasAdWall)
    UserData::getInstance()->setAdWallSwitch(answer.adWallOn);
  return answer;
}
