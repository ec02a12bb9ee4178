// The configuration service through the headless driver: `--service` points
// the game at a server on 127.0.0.1; the answer switches the ad wall and its
// timestamp, a day after the stored one, rolls the daily state over.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"
#include "frame/Md5.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackServiceEnv.h"

namespace {

using namespace e2e;

constexpr const char* kAppId = "00112233445566778899aabb";
constexpr const char* kKey = "e2e-signing-key!";  // 16 characters
// 2026-12-25 10:00 UTC: the day after the stored 2026-12-24.
constexpr const char* kAnswer =
    R"({"ret":1000,"data":[{"name":"tileWarden_adwall","status":"Off"}],"timestamp":1798192800})";

class DriverService : public DriverTest {
 protected:
  // The driver inherits the zone and reaches the loopback server directly.
  LoopbackServiceEnv env_;
};

}  // namespace

TEST_F(DriverService, TheNextDaysAnswerSwitchesTheAdWallOffAndRollsTheDayOver) {
  loopback::LoopbackHttpServer server(loopback::Reply{200, kAnswer});
  ASSERT_TRUE(server.started());
  // The deployment's settings file in the data folder; the address from the command line.
  writeServiceSettings(
      dir_ + "/service.json",
      std::string(R"({"serviceAddress":"http://unused.invalid/Brume/index.php","appId":")") +
          kAppId + R"(","secretKey":")" + kKey + R"("})");

  DriverProcess d(dir_, 7, {"--service", server.base()});
  ASSERT_TRUE(d.started());
  for (const char* line : {"set ServerDate 20261224120000", "set TWGetReward 1", "set TWDay 3",
                           "set TWMissionAch_1 2", "set TWDayScore 900", "set TWMissionStep 1"})
    d.send(line);
  Dump before(d.dump());
  ASSERT_NE(before, nullptr) << d.errors();
  EXPECT_TRUE(boolAt(before.get(), {"adWallSwitch"}));
  EXPECT_EQ(stringAt(before.get(), {"serverDate"}), "20261224120000");
  EXPECT_EQ(jsonOf(before.get(), "externalCalls"), "[]");

  d.send("launch");
  d.send("waitservice");
  Dump after(d.dump());
  ASSERT_NE(after, nullptr) << d.errors();
  EXPECT_FALSE(boolAt(after.get(), {"adWallSwitch"}));
  EXPECT_EQ(stringAt(after.get(), {"serverDate"}), "20261225100000");
  EXPECT_EQ(storedInt(after.get(), "TWGetReward"), 0) << "the new day's reward is due";
  EXPECT_EQ(storedInt(after.get(), "TWDay"), 3) << "the next day continues the series";
  for (const char* k : {"TWMissionAch_1", "TWDayScore", "TWMissionStep"})
    EXPECT_EQ(storedInt(after.get(), k), 0) << k;
  const std::string afterText = jsonOf(after.get(), "store");
  EXPECT_EQ(d.finish(), 0) << d.errors();

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string url = server.base() + "/serviceconf/getModelConf/" + kAppId + "/model";
  EXPECT_NE(requests[0].find(" /Brume/index.php/serviceconf/getModelConf/" + std::string(kAppId) +
                             "/model HTTP/1.1\r\n"),
            std::string::npos)
      << requests[0];
  EXPECT_NE(requests[0].find("\r\n\r\nsign=" + Md5::hex(url + kKey)), std::string::npos);
  EXPECT_EQ(requests[0].find(kKey), std::string::npos);
  EXPECT_EQ(d.errors().find(kKey), std::string::npos) << "the log";
  EXPECT_EQ(afterText.find(kKey), std::string::npos) << "the store";
  EXPECT_NE(d.errors().find("flashExchange:"), std::string::npos);
}

TEST_F(DriverService, AServiceThatIsNotAnHttpUrlIsRefusedOnTheCommandLine) {
  DriverProcess d(dir_, 7, {"--service", "file:///etc/passwd"});
  ASSERT_TRUE(d.started());
  EXPECT_EQ(d.finish(), 2);
  EXPECT_NE(d.errors().find("--service takes an http:// or https:// URL"), std::string::npos)
      << d.errors();
}
