/*
 * Tests engine::JniHelper with C++ functions registered in place of Java static methods. A test
 * registers a function under a class and method name, calls it by that name, and checks the
 * answer, the recorded calls and the log. Registrations and records are shared by the whole
 * process, so each test starts with reset(). The setting for a host without a Java side survives a
 * reset and has to be switched back by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/JniHelper.h"

using engine::JniHelper;
using platform_test::LogCapture;

namespace {
const char* kActivity = "com/tarsel/app/tileWarden";
// Four strings in and nothing back, in JNI notation. The functions registered here return a string
// all the same.
const char* kSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

// A missing optional stands for a Java null. It has to reach the function and the record as such,
// and stay distinct from an empty string.
TEST(JniHelper, RegisteredMethodAnswersAndEveryCallIsRecordedWithNullArgs) {
  JniHelper::reset();
  std::vector<JniHelper::Arg> seen;
  JniHelper::registerStaticMethod(kActivity, "callExternal",
                                  [&seen](const std::vector<JniHelper::Arg>& args) {
                                    seen = args;
                                    return std::string("done");
                                  });
  EXPECT_TRUE(JniHelper::isMethodRegistered(kActivity, "callExternal"));
  EXPECT_FALSE(JniHelper::isMethodRegistered(kActivity, "getActivity"));

  EXPECT_EQ(JniHelper::callStaticMethod(
                kActivity, "callExternal",
                {std::string("7"), std::nullopt, std::nullopt, std::string("")}, kSig),
            "done");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::optional<std::string>("7"));
  EXPECT_FALSE(seen[1].has_value());
  // An empty string is not a null.
  EXPECT_TRUE(seen[3].has_value());

  auto calls = JniHelper::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, kActivity);
  EXPECT_EQ(calls[0].methodName, "callExternal");
  EXPECT_EQ(calls[0].signature, kSig);
  EXPECT_EQ(calls[0].args, seen);
}

// The caller gets "" and no other sign of failure, so the answer alone does not tell a missing
// method from one that returned nothing. The log line and the record do.
TEST(JniHelper, AnUnregisteredMethodIsLoggedAnsweredEmptyAndStillRecorded) {
  JniHelper::reset();
  LogCapture capture;
  EXPECT_EQ(JniHelper::callStaticMethod("com/tarsel/game/tileWarden", "analytics",
                                        {std::string("id"), std::string("")}),
            "");
  EXPECT_EQ(capture.count("JNI method not found: com/tarsel/game/tileWarden.analytics"), 1);
  ASSERT_EQ(JniHelper::calls().size(), 1u);
  JniHelper::clearCalls();
  EXPECT_TRUE(JniHelper::calls().empty());
}

TEST(JniHelper, AMethodMayCallBackInAndCallsFromTwoThreadsAreAllKept) {
  JniHelper::reset();
  JniHelper::registerStaticMethod(kActivity, "getActivity",
                                  [](const auto&) { return std::string("activity"); });
  // The stand-in for the host calls another Java method from inside a call.
  JniHelper::registerStaticMethod(kActivity, "outer", [](const auto&) {
    // A nested call: no lock that callStaticMethod() takes for itself may still be held while a
    // registered function runs, or this would hang.
    return JniHelper::callStaticMethod(kActivity, "getActivity");
  });
  EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "outer"), "activity");
  std::thread host([] {
    for (int i = 0; i < 200; ++i) JniHelper::callStaticMethod(kActivity, "getActivity");
  });
  for (int i = 0; i < 200; ++i) JniHelper::callStaticMethod(kActivity, "getActivity");
  host.join();
  // The call of outer and the getActivity call inside it make 2, and the two threads add 200 each.
  // A lost record would lower the sum.
  EXPECT_EQ(JniHelper::calls().size(), 402u);
  JniHelper::reset();
  EXPECT_FALSE(JniHelper::isMethodRegistered(kActivity, "outer"));
}

// callActivityMethod() first asks getActivity, takes an empty answer as no activity, and only then
// calls the method. Each of the first three rows breaks one of these steps; the last breaks none.
TEST(JniHelper, AnActivityMethodIsCalledOnlyWhenEveryStepBeforeItSucceeds) {
  const struct {
    bool hasGetActivity;
    const char* activity;
    bool hasMethod;
    bool called;
    const char* logged;
  } cases[] = {
      {false, "", true, false, "getActivity not found"},
      {true, "", true, false, "getActivity gave no activity"},
      {true, "activity", false, false, "callExternal not found"},
      {true, "activity", true, true, "callExternal called"},
  };
  for (const auto& c : cases) {
    JniHelper::reset();
    LogCapture log;
    if (c.hasGetActivity) {
      // Held as a string of its own, which the lambda copies, so the registered function does not
      // depend on the table.
      const std::string activity = c.activity;
      JniHelper::registerStaticMethod(kActivity, "getActivity",
                                      [activity](const auto&) { return activity; });
    }
    int calls = 0;
    if (c.hasMethod)
      JniHelper::registerStaticMethod(kActivity, "callExternal", [&calls](const auto&) {
        ++calls;
        return std::string();
      });
    EXPECT_EQ(
        JniHelper::callActivityMethod(kActivity, "callExternal", kSig,
                                      {std::string("7"), std::nullopt, std::nullopt, std::nullopt}),
        c.called);
    EXPECT_EQ(calls, c.called ? 1 : 0);
    // One line is expected in each row, for the successful call as well as for the failures.
    EXPECT_EQ(log.count(c.logged), 1) << c.logged;
  }
  JniHelper::reset();
}

// The desktop host has no Java side and says so once; its calls then fail
// without a line each, while a class with stand-ins still answers.
TEST(JniHelper, AHostWithoutAJavaSideFailsItsCallsWithoutALineEach) {
  JniHelper::reset();
  JniHelper::setNoJavaSide(true);
  EXPECT_TRUE(JniHelper::hasNoJavaSide());
  {
    LogCapture log;
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(JniHelper::callActivityMethod(kActivity, "callExternal", kSig,
                                                 {std::string("7"), std::nullopt, std::nullopt,
                                                  std::nullopt}));
    EXPECT_EQ(log.count("JNI:"), 0);
  }
  // Registering both methods is enough for the call to go through, even while the host is marked
  // as having no Java side.
  JniHelper::registerStaticMethod(kActivity, "getActivity",
                                  [](const auto&) { return std::string("activity"); });
  JniHelper::registerStaticMethod(kActivity, "callExternal",
                                  [](const auto&) { return std::string(); });
  EXPECT_TRUE(JniHelper::callActivityMethod(kActivity, "callExternal", kSig, {}));
  JniHelper::reset();
  EXPECT_TRUE(JniHelper::hasNoJavaSide()) << "reset leaves it";
  // Switched off so that later tests in the process get their log lines again. The block below
  // confirms it: reset() removed getActivity, and its absence is reported once more.
  JniHelper::setNoJavaSide(false);
  {
    LogCapture log;
    EXPECT_FALSE(JniHelper::callActivityMethod(kActivity, "callExternal", kSig, {}));
    EXPECT_EQ(log.count("getActivity not found"), 1);
  }
}
