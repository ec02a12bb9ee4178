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
    saveUserData_String("TWDayEnd", "", false);  // as a store kept before the day's end was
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
  constexpr long long kNow = 1798104600;  // 2026-12-24 09:30 UTC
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
      // A server clock that went back: a day counts only forward, nothing changes.
      {"20261225080000", RolloverResult::Behind, false, false, 3, "20261225080000"},
      {"20261226080000", RolloverResult::Behind, false, false, 3, "20261226080000"},
      // An unparsable stored date: the box, today's date stored, nothing else.
      {"garbage", RolloverResult::BadDate, false, false, 3, "20261224093000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    storeYesterdaysPlayer(c.stored);
    engine::clearRecordedMessageBoxes();
    EXPECT_EQ(runDayRollover(now, kNow), c.result);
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
    EXPECT_EQ(runDayRollover(now, 1798104600), RolloverResult::BadDate) << now;
    EXPECT_EQ(engine::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(readUserData_String("ServerDate", false), "20261223120000");
    EXPECT_EQ(readUserData("TWGetReward", false), 1);
    EXPECT_EQ(dailyProgress(), 10);
  }
}

TEST_F(DailyRollover, TheNextStartAfterABadDateComparesNormally) {
  ScopedTimeZone zone("UTC0");
  storeYesterdaysPlayer("20261399");
  EXPECT_EQ(runDayRollover("20261224093000", 1798104600), RolloverResult::BadDate);
  EXPECT_EQ(runDayRollover("20261225093000", 1798104600 + 86400), RolloverResult::NextDay);
  EXPECT_EQ(readUserData("TWGetReward", false), 0);
}

namespace {

// UTC and UTC-12 as POSIX rules: the same moment, often another date.
constexpr const char* kUtc = "UTC0";
constexpr const char* kUtcMinus12 = "<-12>12";
constexpr const char* kUtcPlus14 = "<+14>-14";
// 2026-12-25 11:00 UTC, which is 2026-12-24 23:00 at UTC-12.
constexpr long long kChristmas11 = 1798196400;

// One start: the server's clock t seen from a zone, as the configuration
// answer hands it over.
RolloverResult startIn(const char* zone, long long t) {
  ScopedTimeZone z(zone);
  return runDayRollover(serverStampFromTime(t), t);
}

}  // namespace

TEST_F(DailyRollover, FlippingTheZoneOverStartsWithTheSameClockGivesNoNewDay) {
  storeYesterdaysPlayer("");
  // The first start sets the day in UTC-12; every later one alternates.
  EXPECT_EQ(startIn(kUtcMinus12, kChristmas11), RolloverResult::FirstStart);
  saveUserData("TWGetReward", 1, false);  // the day's reward taken
  const struct {
    const char* zone;
    long long later;  // seconds after the first start
    RolloverResult result;
  } starts[] = {
      {kUtc, 0, RolloverResult::Early},  // the 25th, but the 24th at UTC-12 has not ended
      {kUtcMinus12, 0, RolloverResult::SameDay},
      {kUtc, 60, RolloverResult::Early},
      {kUtcPlus14, 60, RolloverResult::Early},  // the 26th there: a gap, had it counted
      {kUtcMinus12, 120, RolloverResult::SameDay},
      {kUtc, 3599, RolloverResult::Early},
      // 12:00 UTC: midnight at UTC-12, a day of the server's clock has passed.
      {kUtc, 3600, RolloverResult::NextDay},
      {kUtcMinus12, 3700, RolloverResult::SameDay},  // the 25th there too now
      {kUtcMinus12, 3600 - 60, RolloverResult::Behind},
      {kUtc, 7200, RolloverResult::SameDay},
  };
  int newDays = 0;
  for (const auto& s : starts) {
    SCOPED_TRACE(std::string(s.zone) + " +" + std::to_string(s.later) + " s");
    const std::string before = readUserData_String("ServerDate", false);
    const RolloverResult r = startIn(s.zone, kChristmas11 + s.later);
    EXPECT_EQ(r, s.result);
    if (r == RolloverResult::NextDay || r == RolloverResult::Gap) {
      ++newDays;
      EXPECT_EQ(readUserData("TWGetReward", false), 0);
      saveUserData("TWGetReward", 1, false);
    } else {
      EXPECT_EQ(readUserData("TWGetReward", false), 1) << "no reward due again";
    }
    if (r == RolloverResult::Behind || r == RolloverResult::Early) {
      EXPECT_EQ(readUserData_String("ServerDate", false), before) << "the stored date stays";
    }
    EXPECT_GE(readUserData_String("ServerDate", false).substr(0, 8), before.substr(0, 8))
        << "the stored date never goes back";
  }
  EXPECT_EQ(newDays, 1) << "one new day for one day of the server's clock";
  EXPECT_EQ(readUserData("TWDay", false), 3) << "the series goes on";
  EXPECT_GE(logLinesWith("is before the stored"), 1);
  EXPECT_GE(logLinesWith("that day ends only at"), 1);
}

TEST_F(DailyRollover, ADayCountsOnlyForwardAndTheNextMidnightStillCounts) {
  ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
  // 2026-12-24 23:59 in Central Europe (22:59 UTC), then two minutes later.
  constexpr long long kLate = 1798153140;
  storeYesterdaysPlayer("");
  EXPECT_EQ(runDayRollover(serverStampFromTime(kLate), kLate), RolloverResult::FirstStart);
  saveUserData("TWGetReward", 1, false);
  log_.clear();
  // A clock set back by a day and by a year: nothing changes, and it is logged.
  for (const long long back : {86400LL, 365 * 86400LL}) {
    EXPECT_EQ(runDayRollover(serverStampFromTime(kLate - back), kLate - back),
              RolloverResult::Behind);
    EXPECT_EQ(readUserData_String("ServerDate", false), "20261224235900");
    EXPECT_EQ(readUserData("TWGetReward", false), 1);
    EXPECT_EQ(dailyProgress(), 10);
  }
  EXPECT_EQ(logLinesWith("is before the stored"), 2);
  EXPECT_EQ(runDayRollover(serverStampFromTime(kLate + 120), kLate + 120), RolloverResult::NextDay)
      << "two minutes later it is the 25th";
  EXPECT_EQ(readUserData_String("ServerDate", false), "20261225000100");
  EXPECT_EQ(readUserData_String("TWDayEnd", false), std::to_string(kLate + 60 + 86400));
}

TEST_F(DailyRollover, AStoreFromBeforeTheDayEndWasKeptOrADamagedOneCountsByDateAlone) {
  ScopedTimeZone zone(kUtc);
  for (const char* dayEnd : {"", "soon", "99999999999"}) {
    SCOPED_TRACE(std::string("TWDayEnd \"") + dayEnd + "\"");
    storeYesterdaysPlayer("20261224120000");
    saveUserData_String("TWDayEnd", dayEnd, false);
    log_.clear();
    EXPECT_EQ(runDayRollover(serverStampFromTime(kChristmas11), kChristmas11),
              RolloverResult::NextDay);
    EXPECT_EQ(readUserData("TWGetReward", false), 0);
    EXPECT_EQ(logLinesWith("end of day"), *dayEnd ? 1 : 0);
    // 2026-12-26 00:00 UTC.
    EXPECT_EQ(readUserData_String("TWDayEnd", false), "1798243200");
  }
}
