// The driver's `set` with several pairs: every pair is checked before any is
// written, so a script that stops on a bad pair leaves the store as it was.
#include <gtest/gtest.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

// One data folder serves all the processes in turn, so the last one reads back what the earlier
// ones left. The first stores three values, then each refused line gets its own process, because a
// refusal ends the run with status 2. The last sends no set and only dumps the store.
class DriverSet : public DriverTest {};

TEST_F(DriverSet, SeveralPairsAreStoredTogetherAndABadPairWritesNone) {
  {
    DriverProcess d(dir_, 7);
    ASSERT_TRUE(d.started());
    d.send("set TWScore 41 TWSelRole 3 TWCoinNum 77");
    Dump s(d.dump());
    ASSERT_NE(s, nullptr) << d.errors();
    EXPECT_EQ(storedInt(s.get(), "TWScore"), 41);
    EXPECT_EQ(storedInt(s.get(), "TWSelRole"), 3);
    EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 77);
    EXPECT_NE(storedText(s.get(), "TWScore_MD5"), "") << "a guarded key keeps its digest";
    s.reset();
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
  // Each line opens with the good pair TWScore 5, which would replace the stored 41 if pairs were
  // written as they are read.
  const struct {
    const char* line;
    const char* error;
  } refused[] = {
      {"set TWScore 5 TWNoSuchKey 1", "unknown key 'TWNoSuchKey'"},
      {"set TWScore 5 TWCoinNum many", "TWCoinNum takes a whole number"},
      {"set TWScore 5 TWCoinNum", "expected: set KEY VALUE [KEY VALUE ...]"},
  };
  for (const auto& c : refused) {
    DriverProcess d(dir_, 7);
    ASSERT_TRUE(d.started());
    d.send(c.line);
    EXPECT_EQ(d.finish(), 2) << c.line;
    EXPECT_NE(d.errors().find(c.error), std::string::npos) << d.errors();
  }
  DriverProcess d(dir_, 7);
  ASSERT_TRUE(d.started());
  Dump s(d.dump());
  ASSERT_NE(s, nullptr) << d.errors();
  EXPECT_EQ(storedInt(s.get(), "TWScore"), 41) << "no refused line wrote its good pair";
  EXPECT_EQ(storedInt(s.get(), "TWCoinNum"), 77);
  s.reset();
  EXPECT_EQ(d.finish(), 0) << d.errors();
}

}  // namespace
