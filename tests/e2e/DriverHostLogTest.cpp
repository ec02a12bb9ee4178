// What the desktop host writes to its log: it has no Java side, says so once
// as it starts, and then each external call of the game is one line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverHostLog : public DriverTest {};

int linesWith(const std::string& log, const std::string& part) {
  std::istringstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST_F(DriverHostLog, WithoutAJavaSideEachExternalCallIsOneLine) {
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  // The menu ("1"), the main scene's first build ("6"), Back on the menu ("10").
  for (const char* line : {"set TWGetReward 1", "launch", "wait 7", "back", "wait 1"}) d.send(line);
  Dump s(d.dump());
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(jsonOf(s.get(), "externalCalls"), R"(["1","6","10"])");
  s.reset();
  expectCleanEnd(d);
  const std::string& log = d.errors();
  EXPECT_EQ(linesWith(log, "no Java side"), 1) << log;
  EXPECT_EQ(linesWith(log, "callExternal("), 3) << log;
  for (const char* code : {"callExternal(1)", "callExternal(6)", "callExternal(10)"})
    EXPECT_EQ(linesWith(log, code), 1) << code << " in\n" << log;
  EXPECT_EQ(linesWith(log, "JNI:"), 0) << log;
  EXPECT_EQ(linesWith(log, "not delivered"), 0) << log;
  EXPECT_EQ(linesWith(log, "host: external call"), 0) << "the host repeats no code:\n" << log;
}
