// The day rollover as plain functions: calendar days between two stamps, the
// server's stamp in local time, and what a start on each kind of day writes.
#include <gtest/gtest.h>

#include <string>

#include "engine/MessageBox.h"
#include "frame/UserDataStore.h"
#include "meta/DailyRollover.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

class DailyRollover : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    engine::clearRecordedMessageBoxes();
    GameTestFixture::TearDown();
  }

  // A player on day 3 of the series who took today's reward and has mission
  // progress: everything a rollover may clear is non-zero.
  static void storeYesterdaysPlayer(const std::string& serverDate) {
    saveUserData_String("ServerDate", serverDate.c_str(), false);
    saveUserData("TWDay", 3, false);
    saveUserData("TWGetReward", 1, false);
    saveUserData("TWMission_StarID", 4, true);
    for (const char* k :
         {"TWMissionAch_1", "TWMissionAch_6", "TWDayScore", "TWMission_StarNum", "TWMissionStep"})
      saveUserData(k, 2, true);
  }
  static int dailyProgress() {
    int sum = 0;
    for (const char* k :
         {"TWMissionAch_1", "TWMissionAch_6", "TWDayScore", "TWMission_StarNum", "TWMissionStep"})
      sum += readUserData(k, true);
    return sum;
  }
};

}  // namespace

TEST_F(DailyRollover, DateIntervalCountsCalendarDaysAcrossDaylightSavingChanges) {
  struct Case {
    const char* zone;
    const char* first;
    const char* second;
    int days;
  } cases[] = {
      // Spring forward: midnight to midnight is 23 hours, still the next day.
      {ScopedTimeZone::kCentralEurope, "20260329000000", "20260330000000", 1},
      {ScopedTimeZone::kCentralEurope, "20260330120000", "20260329120000", 1},
      {ScopedTimeZone::kCentralEurope, "20260328235959", "20260329000000", 1},
      // Fall back: 25 hours.
      {ScopedTimeZone::kCentralEurope, "20261025000000", "20261026000000", 1},
      {ScopedTimeZone::kUsEastern, "20260308", "20260309", 1},
      {ScopedTimeZone::kUsEastern, "20260301", "20260315", 14},
      // Only the date counts with "%Y%m%d".
      {"UTC0", "20261224000000", "20261224235959", 0},
      {"UTC0", "20261231235959", "20270101000000", 1},
      {"UTC0", "20280228120000", "20280301120000", 2},  // 2028 is a leap year
      {"UTC0", "20270228120000", "20270301120000", 1},
      {"UTC0", "20261224000000", "20251224000000", 365},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(DateInterval(c.first, c.second, "%Y%m%d"), c.days)
        << c.zone << " " << c.first << " " << c.second;
  }
}

TEST_F(DailyRollover, DateIntervalIsMinusOneWhenEitherDateDoesNotParse) {
  const char* bad[] = {"", "tomorrow", "2026", "2026x224", "20261324"};
  for (const char* b : bad) {
    log_.clear();
    EXPECT_EQ(DateInterval(b, "20261224000000", "%Y%m%d"), -1) << b;
    EXPECT_EQ(DateInterval("20261224000000", b, "%Y%m%d"), -1) << b;
    EXPECT_EQ(logLinesWith("date format error!"), 2) << b;
  }
  EXPECT_EQ(DateInterval("20261224", "20261225", nullptr), -1);
}

TEST_F(DailyRollover, ServerStampIsFourteenDigitsOfLocalTime) {
  struct Case {
    const char* zone;
    long long t;
    const char* stamp;
  } cases[] = {
      {"UTC0", 0, "19700101000000"},
      {"UTC0", 1798113600, "20261224120000"},
      {"UTC0", 1798761599, "20261231235959"},
      // 01:30 UTC on the morning the clocks go forward is 03:30 summer time.
      {ScopedTimeZone::kCentralEurope, 1774747800, "20260329033000"},
      {ScopedTimeZone::kCentralEurope, 1798761599, "20270101005959"},
      {ScopedTimeZone::kUsEastern, 1798761600, "20261231190000"},
      // Years that would not print as four digits.
      {"UTC0", 253402300800LL, ""},
      {"UTC0", -62135596801LL, ""},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(serverStampFromTime(c.t), c.stamp) << c.zone << " " << c.t;
  }
}

TEST_F(DailyRollover, MissionStarIsAColourOneToFiveEvenForTheRareTopDraw) {
  const struct {
    float draw;
    int star;
  } cases[] = {{1.0f, 1}, {1.99f, 1}, {5.0f, 5}, {5.999f, 5}, {6.0f, 5}};
  for (const auto& c : cases) EXPECT_EQ(missionStarFromDraw(c.draw), c.star) << c.draw;
}

TEST_F(DailyRollover, EachKindOfStartWritesWhatItShould) {
  ScopedTimeZone zone("UTC0");
  const std::string now = "20261224093000";
  struct Case {
    const char* stored;  // ServerDate before the start
    RolloverResult result;
    bool rewardDue;      // TWGetReward back to 0
    bool missionsReset;  // daily mission state back to 0 and a new star colour
    int day;             // TWDay afterwards (3 before)
    const char* dateAfter;
  } cases[] = {
      {"", RolloverResult::FirstStart, true, false, 3, "20261224093000"},
      {"20261224000100", RolloverResult::SameDay, false, false, 3, "20261224093000"},
      {"20261223235900", RolloverResult::NextDay, true, true, 3, "20261224093000"},
      {"20261220120000", RolloverResult::Gap, true, true, 0, "20261224093000"},
      // A server clock that went back: by a day it is a new day, by more a gap.
      {"20261225080000", RolloverResult::NextDay, true, true, 3, "20261224093000"},
      {"20261226080000", RolloverResult::Gap, true, true, 0, "20261224093000"},
      // An unparsable stored date: the box, today's date stored, nothing else.
      {"garbage", RolloverResult::BadDate, false, false, 3, "20261224093000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    storeYesterdaysPlayer(c.stored);
    engine::clearRecordedMessageBoxes();
    EXPECT_EQ(runDayRollover(now), c.result);
    EXPECT_EQ(readUserData_String("ServerDate", false), c.dateAfter);
    EXPECT_EQ(readUserData("TWGetReward", false), c.rewardDue ? 0 : 1);
    EXPECT_EQ(readUserData("TWDay", false), c.day);
    EXPECT_EQ(dailyProgress(), c.missionsReset ? 0 : 10);
    const int star = readUserData("TWMission_StarID", true);
    EXPECT_GE(star, 1);
    EXPECT_LE(star, 5);
    if (!c.missionsReset && c.result != RolloverResult::FirstStart) {
      EXPECT_EQ(star, 4);
    }
    const auto boxes = engine::recordedMessageBoxes();
    if (c.result == RolloverResult::BadDate) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].message, "服务器连接失败,请检查网络环境!");
      EXPECT_EQ(boxes[0].title, "提示");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(DailyRollover, AServerStampThatIsNotADateShowsTheBoxAndKeepsTheStoredDay) {
  storeYesterdaysPlayer("20261223120000");
  for (const char* now : {"", "not a date"}) {
    engine::clearRecordedMessageBoxes();
    EXPECT_EQ(runDayRollover(now), RolloverResult::BadDate) << now;
    EXPECT_EQ(engine::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(readUserData_String("ServerDate", false), "20261223120000");
    EXPECT_EQ(readUserData("TWGetReward", false), 1);
    EXPECT_EQ(dailyProgress(), 10);
  }
}

TEST_F(DailyRollover, TheNextStartAfterABadDateComparesNormally) {
  ScopedTimeZone zone("UTC0");
  storeYesterdaysPlayer("20261399");
  EXPECT_EQ(runDayRollover("20261224093000"), RolloverResult::BadDate);
  EXPECT_EQ(runDayRollover("20261225093000"), RolloverResult::NextDay);
  EXPECT_EQ(readUserData("TWGetReward", false), 0);
}
