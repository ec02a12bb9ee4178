/*
 * Compares a server date stamp with the stored one and resets the daily reward and missions when
 * the calendar day differs. Dates become day numbers, so a difference is a plain subtraction. The
 * new stamp is checked first; reading, resetting and storing then share one transaction, and the
 * message box for a bad stored date waits until that scope has closed.
 */
#include "meta/DailyRollover.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "frame/RandomValue.h"
#include "frame/UserDataStore.h"

namespace {

constexpr const char* kDayFormat = "%Y%m%d";
constexpr const char* kBadDateMessage = "服务器连接失败,请检查网络环境!";
constexpr const char* kBadDateTitle = "提示";

// Days since 1970-01-01 of a proleptic Gregorian date; month 1..12, and a
// day outside the month runs on into the next or back into the previous one.
long long daysFromCivil(long long year, long long month, long long day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is shifted by 399 to round down: year -1
  // gives era -1 and yearOfEra 399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // March counts as month 0 and January as month 10, so March 1 gives 0 and January 1 gives (1530
  // + 2) / 5 = 306.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days; subtracting 719468 moves day 0 from 1 March of year 0 to
  // 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

bool parseDay(const std::string& text, const char* format, long long& days) {
  // Zeroing gives fields the format does not fill a fixed value, the same for both dates of a
  // comparison.
  std::tm tm{};
  if (!format || !strptime(text.c_str(), format, &tm)) return false;
  // strptime leaves the month in 0..11; days of a month start at 1.
  days = daysFromCivil(tm.tm_year + 1900LL, tm.tm_mon + 1LL, tm.tm_mday);
  return true;
}

// The day's reward due again and the daily missions back at their start.
void startNewDay() {
  saveUserData(UserKey::GetReward, 0);
  saveUserData(UserKey::MissionStarId, missionStarFromDraw(RANDOMVALUE(1, 6)));
  for (int i = 1; i <= 6; ++i) saveUserData({UserKey::MissionAch, i}, 0);
  saveUserData(UserKey::DayScore, 0);
  saveUserData(UserKey::MissionStarNum, 0);
  saveUserData(UserKey::MissionStep, 0);
}

}  // namespace

int DateInterval(const std::string& first, const std::string& second, const char* format) {
  long long a = 0;
  long long b = 0;
  if (!parseDay(first, format, a) || !parseDay(second, format, b)) {
    engine::log("date format error!");
    return -1;
  }
  const long long d = a > b ? a - b : b - a;
  // The cap keeps a huge difference from becoming negative in the cast, where it could pass for a
  // parse failure.
  return static_cast<int>(std::min<long long>(d, 0x7fffffff));
}

std::string serverStampFromTime(long long unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  // The round trip catches a moment that a narrower time_t cannot hold.
  if (static_cast<long long>(t) != unixSeconds) return "";
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return "";
  const long long year = tm.tm_year + 1900LL;
  if (year < 1000 || year > 9999) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", static_cast<int>(year),
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

// The cast drops the fraction, so 3.7 gives 3; the clamp turns a draw of exactly 6.0 into 5.
int missionStarFromDraw(float draw) { return std::clamp(static_cast<int>(draw), 1, 5); }

RolloverResult runDayRollover(const std::string& nowStamp) {
  // Comparing the stamp with itself gives 0 when it parses and -1 when it does not, which tests it
  // before the store is touched.
  if (DateInterval(nowStamp, nowStamp, kDayFormat) < 0) {
    engine::log("day rollover: the server's date \"%s\" is not a date; nothing changes",
                nowStamp.c_str());
    engine::messageBox(kBadDateMessage, kBadDateTitle);
    return RolloverResult::BadDate;
  }

  RolloverResult result = RolloverResult::SameDay;
  {
    UserDataTransaction transaction;
    const std::string stored = readUserData_String(UserKey::ServerDate);
    if (stored.empty()) {
      saveUserData(UserKey::GetReward, 0);
      saveUserData(UserKey::MissionStarId, missionStarFromDraw(RANDOMVALUE(1, 6)));
      result = RolloverResult::FirstStart;
    } else {
      // Calendar days count here: from 28 February to 1 March is 1 day in a common year (NextDay)
      // but 2 in a leap year (Gap).
      const int days = DateInterval(stored, nowStamp, kDayFormat);
      if (days < 0) {
        engine::log("day rollover: the stored date \"%s\" is not a date; today's replaces it",
                    stored.c_str());
        result = RolloverResult::BadDate;
      } else if (days == 1) {
        startNewDay();
        result = RolloverResult::NextDay;
      } else if (days > 1) {
        startNewDay();
        saveUserData(UserKey::Day, 0);
        result = RolloverResult::Gap;
      }
    }
    saveUserData_String(UserKey::ServerDate, nowStamp.c_str());
    // A failed commit is only logged; the result still tells which case was found.
    if (!transaction.commit()) engine::log("day rollover: the store did not take the new day");
  }
  if (result == RolloverResult::BadDate) engine::messageBox(kBadDateMessage, kBadDateTitle);
  return result;
}
