#include "meta/DailyRollover.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "frame/RandomValue.h"
#include "frame/UserDataStore.h"
#include "online/ConfigAnswer.h"

namespace {

constexpr const char* kDayFormat = "%Y%m%d";
constexpr const char* kBadDateMessage = "服务器连接失败,请检查网络环境!";
constexpr const char* kBadDateTitle = "提示";
// A day ends at most 25 hours after any moment of it; even a server clock set
// back by days together with a zone moved from UTC-12 to UTC+14 leaves a
// stored end less than five days ahead of a later date. Further is damage.
constexpr long long kMostAhead = 5 * 86400;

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

// The moment (seconds since 1970 UTC) the local day of a stamp ends: the next
// day's midnight in the local zone, which a daylight-saving change may put 23
// or 25 hours after this one's.
bool localDayEnd(const std::string& stamp, long long& end) {
  std::tm tm{};
  if (!strptime(stamp.c_str(), kDayFormat, &tm)) return false;
  std::tm next{};
  next.tm_year = tm.tm_year;
  next.tm_mon = tm.tm_mon;
  next.tm_mday = tm.tm_mday + 1;
  next.tm_isdst = -1;
  const std::time_t t = std::mktime(&next);
  if (t == static_cast<std::time_t>(-1)) return false;
  end = static_cast<long long>(t);
  return true;
}

// The stored end of the stored day. False when there is none (a store from
// before it was kept) or it is damaged: not a number, or further from now
// than any day can end (kMostAhead), which is logged.
bool readDayEnd(long long& end, long long serverTime) {
  const std::string text = readUserData_String(UserKey::DayEnd);
  if (text.empty()) return false;
  char* rest = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &rest, 10);
  if (errno != 0 || *rest != '\0' || value > serverTime + kMostAhead) {
    engine::log("day rollover: the stored end of day \"%s\" is damaged; it does not count",
                text.c_str());
    return false;
  }
  end = value;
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

RolloverResult runDayRollover(const std::string& nowStamp, long long serverTime) {
  long long today = 0;
  if (!parseDay(nowStamp, kDayFormat, today)) {
    engine::log("date format error!");
    engine::log("day rollover: the server's date \"%s\" is not a date; nothing changes",
                nowStamp.c_str());
    engine::messageBox(kBadDateMessage, kBadDateTitle);
    return RolloverResult::BadDate;
  }
  long long todayEnds = 0;
  const bool endKnown = localDayEnd(nowStamp, todayEnds);

  const std::string stored = readUserData_String(UserKey::ServerDate);
  long long storedDay = 0;
  RolloverResult result = RolloverResult::SameDay;
  if (stored.empty()) {
    result = RolloverResult::FirstStart;
  } else if (!parseDay(stored, kDayFormat, storedDay)) {
    engine::log("date format error!");
    engine::log("day rollover: the stored date \"%s\" is not a date; today's replaces it",
                stored.c_str());
    result = RolloverResult::BadDate;
  } else if (today < storedDay) {
    engine::log(
        "day rollover: the server's date %s is before the stored %s (a clock set back or "
        "another time zone); nothing changes",
        nowStamp.c_str(), stored.c_str());
    return RolloverResult::Behind;
  } else if (today > storedDay) {
    long long storedEnds = 0;
    if (readDayEnd(storedEnds, serverTime) && serverTime < storedEnds) {
      engine::log(
          "day rollover: the server's date %s is later than the stored %s, but that day "
          "ends only at %lld (%lld s from now, in the zone it was stored in); nothing changes",
          nowStamp.c_str(), stored.c_str(), storedEnds, storedEnds - serverTime);
      return RolloverResult::Early;
    }
    result = today - storedDay == 1 ? RolloverResult::NextDay : RolloverResult::Gap;
  }

  {
    UserDataTransaction transaction;
    switch (result) {
      case RolloverResult::FirstStart:
        saveUserData(UserKey::GetReward, 0);
        saveUserData(UserKey::MissionStarId, missionStarFromDraw(RANDOMVALUE(1, 6)));
        break;
      case RolloverResult::NextDay:
        startNewDay();
        break;
      case RolloverResult::Gap:
        startNewDay();
        saveUserData(UserKey::Day, 0);
        break;
      default:
        break;
    }
    saveUserData_String(UserKey::ServerDate, nowStamp.c_str());
    // The end of the stored day is set when the day is first seen; the same
    // day seen again (from another zone, say) does not move it.
    long long keptEnds = 0;
    const bool newDay = result != RolloverResult::SameDay;
    if (endKnown && (newDay || !readDayEnd(keptEnds, serverTime)))
      saveUserData_String(UserKey::DayEnd, std::to_string(todayEnds).c_str());
    if (!transaction.commit()) engine::log("day rollover: the store did not take the new day");
  }
  if (result == RolloverResult::BadDate) engine::messageBox(kBadDateMessage, kBadDateTitle);
  return result;
}

void handleModelConfAnswer(engine::HttpClient*, engine::HttpResponse* response) {
  const ConfigAnswer answer = takeConfigAnswer(response);
  if (!answer.accepted || answer.timestamp == 0) return;
  const std::string now = serverStampFromTime(answer.timestamp);
  if (now.empty()) {
    engine::log("configuration answer: the timestamp %lld has no local date", answer.timestamp);
    return;
  }
  runDayRollover(now, answer.timestamp);
}
