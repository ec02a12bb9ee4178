// The driver's view of the online services: the ad-wall switch of the remote
// configuration, the server date the day rollover stored, the external-call
// codes sent since the last dump, and a command that lets the configuration
// answer in before the script goes on.
#include <cJSON.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "DriverParts.h"
#include "ExternalCodes.h"
#include "ScriptDriver.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "online/ServiceConfig.h"

namespace {

// Real time waited at most: the answer comes from another process.
constexpr double kDefaultWaitSeconds = 10;
constexpr double kLongestWaitSeconds = 120;

// Runs frames only while an answer is queued for the main thread, so the
// virtual clock moves by the frames that delivered answers, whatever the
// server's speed.
bool waitForService(double seconds) {
  engine::Director* director = engine::Director::getInstance();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  while (ServiceConfig::getInstance()->pendingRequests() > 0) {
    if (director->getScheduler()->hasMainThreadCalls()) {
      director->advance(director->getAnimationInterval());
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

const bool registered = registerDriverPart(
    {"service",
     [](ScriptDriver& driver) {
       driver.addCommand("waitservice", [](const std::vector<std::string>& a, std::string& e) {
         double seconds = kDefaultWaitSeconds;
         char* end = nullptr;
         if (a.size() == 1) seconds = std::strtod(a[0].c_str(), &end);
         if (a.size() > 1 || (end && *end) || !(seconds > 0 && seconds <= kLongestWaitSeconds)) {
           e = "expected: waitservice [SECONDS], 0 < SECONDS <= 120";
           return false;
         }
         if (!waitForService(seconds))
           engine::log("waitservice: the configuration answer did not come within %g s", seconds);
         return true;
       });
     },
     [](cJSON* root) {
       cJSON_AddBoolToObject(root, "adWallSwitch", UserData::getInstance()->getAdWallSwitch());
       cJSON_AddStringToObject(root, "serverDate",
                               readUserData_String(UserKey::ServerDate).c_str());
       cJSON* calls = cJSON_AddArrayToObject(root, "externalCalls");
       for (const std::string& code : takeExternalCodes())
         cJSON_AddItemToArray(calls, cJSON_CreateString(code.c_str()));
     }});

}  // namespace
