// The driver's pipe to the tests: a driver that stops answering is killed
// after the deadline and the test gets null instead of hanging.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "DriverProcess.h"

namespace {

TEST(DriverProcessDeadline, AFrozenDriverIsKilledAndItsDumpIsNull) {
  const std::string dir = makeTempDir("deadline");
  DriverProcess d(dir, 7);
  ASSERT_TRUE(d.started());
  cJSON* first = d.dump();
  ASSERT_NE(first, nullptr) << d.errors();
  cJSON_Delete(first);

  d.setAnswerTimeout(1);
  ASSERT_EQ(kill(d.pid(), SIGSTOP), 0);
  EXPECT_EQ(d.dump(), nullptr);
  EXPECT_TRUE(d.timedOut());
  EXPECT_NE(d.errors().find("no answer within 1 s"), std::string::npos) << d.errors();
  // Killed, it is reaped at once and reports no exit code of its own.
  EXPECT_EQ(d.finish(), -1);
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(DriverProcessDeadline, AnAnsweringDriverKeepsItsExitCode) {
  const std::string dir = makeTempDir("deadline");
  DriverProcess d(dir, 7);
  ASSERT_TRUE(d.started());
  d.setAnswerTimeout(60);
  cJSON* s = d.dump();
  EXPECT_NE(s, nullptr) << d.errors();
  cJSON_Delete(s);
  EXPECT_EQ(d.finish(), 0) << d.errors();
  EXPECT_FALSE(d.timedOut());
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
