/*
 * Checks the bridge between the game and its Java host in both directions, with functions
 * registered at JniHelper playing the Java side. Outgoing codes and analytics events are compared
 * through the calls JniHelper records, the log and an observer. Incoming identifiers and share
 * results are applied at once on the engine thread, at the next frame from another thread, or when
 * the bridge is made if they came before it. Tests that expect an immediate effect therefore make
 * the bridge first. The observer and the share action are shared by the whole process, so the
 * fixture installs and removes them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/JniHelper.h"
#include "engine/KeyValueStore.h"
#include "frame/UserDataStore.h"
#include "online/ExternalCall.h"
#include "online/NormalAnalytics.h"
#include "online/NormalCrossTool.h"
#include "rules/MissionRules.h"
#include "tests/support/GameTestFixture.h"

using engine::JniHelper;

namespace {

const char* kActivity = "com/tarsel/app/tileWarden";
const char* kGameClass = "com/tarsel/game/tileWarden";

// Outside the fixture because observe() is a plain function that receives nothing but the code; it
// copies the text, so the pointer need not outlive the call.
std::vector<std::string> observed;
void observe(const char* code) { observed.emplace_back(code); }

class Bridge : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    observed.clear();
    setExternalCallObserver(observe);
    // As the launch installs it.
    NormalCrossTool::setShareDoneAction(&MissionRules::markShareMissionDone);
  }
  void TearDown() override {
    NormalCrossTool::setShareDoneAction(nullptr);
    setExternalCallObserver(nullptr);
    GameTestFixture::TearDown();
  }

  static NormalCrossTool* tool() { return NormalCrossTool::getInstance(); }
  static std::string stored(const char* key) {
    return engine::KeyValueStore::getInstance()->getStringForKey(key);
  }
  // A Java side whose classes answer, as the desktop stand-in sees it.
  static void installHost(const char* cls, const char* method) {
    // Both have to answer, since each outgoing call asks the class for getActivity before the
    // method itself.
    JniHelper::registerStaticMethod(cls, "getActivity",
                                    [](const auto&) { return std::string("activity"); });
    JniHelper::registerStaticMethod(cls, method, [](const auto&) { return std::string(); });
  }
  // "class.method" of every recorded call with its arguments ("-" for null).
  static std::vector<std::string> recorded() {
    std::vector<std::string> lines;
    for (const JniHelper::Call& c : JniHelper::calls()) {
      std::string line = c.className + "." + c.methodName;
      // Null becomes "-" while an empty argument leaves a trailing space, so the two can be told
      // apart: "analytics start " ends in an empty label.
      for (const JniHelper::Arg& a : c.args) line += " " + (a ? *a : std::string("-"));
      lines.push_back(line);
    }
    return lines;
  }
};

}  // namespace

TEST_F(Bridge, WithoutAJavaSideEveryCodeIsLoggedAndWatchedAndNothingStops) {
  const std::vector<std::string> codes = {"1", "3", "6", "7", "8", "9", "10"};
  for (const std::string& code : codes) {
    EXPECT_FALSE(tool()->callExternal(code.c_str())) << code;
    EXPECT_EQ(logLinesWith("callExternal(" + code + ")"), 2) << "sent and not delivered";
  }
  EXPECT_EQ(observed, codes);
  EXPECT_FALSE(requestExternalCall("8"));
  EXPECT_EQ(observed.back(), "8") << "the short form is watched too";
}

TEST_F(Bridge, ACodeGoesToTheActivityAfterItsGetActivityWithThreeNulls) {
  installHost(kActivity, "callExternal");
  EXPECT_TRUE(tool()->callExternal("7"));
  EXPECT_TRUE(requestExternalCall("10"));
  EXPECT_TRUE(tool()->callExternal("9", "a", nullptr, "c"));
  const std::vector<std::string> want = {
      std::string(kActivity) + ".getActivity", std::string(kActivity) + ".callExternal 7 - - -",
      std::string(kActivity) + ".getActivity", std::string(kActivity) + ".callExternal 10 - - -",
      std::string(kActivity) + ".getActivity", std::string(kActivity) + ".callExternal 9 a - c",
  };
  EXPECT_EQ(recorded(), want);
  // Index 0 is getActivity, so index 1 is the first callExternal. The signature takes four
  // strings, the code and its three arguments, and returns void.
  EXPECT_EQ(JniHelper::calls()[1].signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
}

TEST_F(Bridge, AnalyticsEventsGoToTheGameClassTheShortFormWithAnEmptyLabel) {
  // This call leaves no record, which is why the expected list starts with the getActivity of the
  // next one.
  EXPECT_FALSE(NormalAnalytics::getInstance()->event("start")) << "no host: logged only";
  installHost(kGameClass, "analytics");
  EXPECT_TRUE(NormalAnalytics::getInstance()->event("start"));
  EXPECT_TRUE(NormalAnalytics::getInstance()->event("level", "5"));
  const std::vector<std::string> want = {
      std::string(kGameClass) + ".getActivity",
      std::string(kGameClass) + ".analytics start ",
      std::string(kGameClass) + ".getActivity",
      std::string(kGameClass) + ".analytics level 5",
  };
  EXPECT_EQ(recorded(), want);
  EXPECT_EQ(JniHelper::calls().back().signature, "(Ljava/lang/String;Ljava/lang/String;)V");
}

TEST_F(Bridge, TheIdentifierIsEmptyUntilDeliveredAndThenKeptWhole) {
  EXPECT_EQ(tool()->getUDID(), "");
  // Longer than the 49 bytes a player's text keeps, ending in a 3-byte character.
  const std::string ids[] = {"358240051111110", "", std::string(80, 'f') + "\xe2\x82\xac"};
  // The empty id in the middle must replace the one before it, and the last, 80 + 3 = 83 bytes,
  // must come back uncut.
  for (const std::string& id : ids) {
    NormalCrossTool::deliverUDIDFromHost(id);
    EXPECT_EQ(tool()->getUDID(), id) << "on the engine thread at once";
    EXPECT_EQ(tool()->getUDID_Android(), id);
    EXPECT_EQ(stored("device_UDID"), id);
  }
}

TEST_F(Bridge, AShareResultSetsTheShareMissionOnlyWhenItSucceeded) {
  const struct {
    const char* before;  // stored (guarded) before, null for nothing
    bool ok;
    int after;
  } cases[] = {
      {nullptr, false, 0}, {"0", false, 0}, {"1", false, 1},
      {nullptr, true, 1},  {"0", true, 1},  {"1", true, 1},
  };
  // Made up front, or the first result would be kept for a later launch and not be applied in its
  // row.
  tool();
  for (const auto& c : cases) {
    engine::KeyValueStore::getInstance()->removeKey("TWMissionAch_5");
    engine::KeyValueStore::getInstance()->removeKey("TWMissionAch_5_MD5");
    if (c.before) saveUserData("TWMissionAch_5", std::atoi(c.before), true);
    NormalCrossTool::deliverShareResultFromHost(c.ok);
    EXPECT_EQ(readUserData("TWMissionAch_5", true), c.after)
        << (c.before ? c.before : "none") << " " << c.ok;
    EXPECT_EQ(logLinesWith("does not match"), 0) << "value and digest agree";
  }
  tool()->UMengShareResult(true);
  EXPECT_EQ(stored("TWMissionAch_5"), "1");
}

TEST_F(Bridge, DeliveriesFromAnotherThreadWaitForTheEngineThreadsNextFrame) {
  director();
  tool();  // launch made the bridge on this thread, inside the director's host
  std::thread host([] {
    NormalCrossTool::deliverUDIDFromHost("from-host");
    NormalCrossTool::deliverShareResultFromHost(true);
  });
  // Joining first makes sure both deliveries have been handed over, so the empty values below show
  // that they wait for a frame.
  host.join();
  EXPECT_EQ(tool()->getUDID(), "");
  EXPECT_EQ(stored("TWMissionAch_5"), "");
  advance(1.0 / 60);
  EXPECT_EQ(tool()->getUDID(), "from-host");
  EXPECT_EQ(readUserData("TWMissionAch_5", true), 1);
}

TEST_F(Bridge, DeliveriesBeforeLaunchAreKeptUntilTheBridgeIsMadeAndDroppedAtShutdown) {
  NormalCrossTool::deliverUDIDFromHost("early");
  EXPECT_EQ(stored("device_UDID"), "");
  EXPECT_EQ(logLinesWith("kept until launch"), 1);
  EXPECT_EQ(tool()->getUDID(), "early") << "applied when the bridge is made";

  // With the bridge gone the next delivery is kept again, and the second release drops it with a
  // log line. "early" outlives the released bridge and is found by the new one.
  NormalCrossTool::releaseInstance();
  NormalCrossTool::deliverUDIDFromHost("too-late");
  NormalCrossTool::releaseInstance();
  EXPECT_EQ(logLinesWith("1 host deliveries dropped"), 1);
  EXPECT_EQ(tool()->getUDID(), "early");
}

TEST_F(Bridge, LaunchMakesTheBridgeSoTheHostsLaterDeliveriesGoToTheNextFrame) {
  AppDelegate app;
  app.prepare();
  std::thread host([] { NormalCrossTool::deliverUDIDFromHost("after-launch"); });
  host.join();
  EXPECT_EQ(logLinesWith("kept until launch"), 0);
  advance(1.0 / 60);
  // Read from the store directly, because tool() would make the bridge itself and hide a launch
  // that hadn't.
  EXPECT_EQ(stored("device_UDID"), "after-launch");
}
