// DailyRollover: the start of a new calendar day, taken from the server's
// clock. The configuration answer hands its timestamp over once per start of
// the application; a new day clears the day's series reward and the daily
// missions, a gap of more than one day also restarts the series at day 1.
// Plain functions over the user-data store; main thread.
#pragma once

#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The answer to the start-up configuration request (takeConfigAnswer: the
// log lines and the ad-wall switch), then, for an accepted answer with the
// server's clock, the day rollover with its stamp. The logo scene's
// getConfCallBack hands its arguments here.
void handleModelConfAnswer(engine::HttpClient* client, engine::HttpResponse* response);

// The whole number of calendar days between two dates read with the
// strptime `format` (only the year, month and day it fills count), as an
// absolute value (the rollover itself counts days forward only); -1, logged as "date format
// error!", when either does not parse. Two dates count calendar days, not 24-hour periods, so
// neighbouring days across a daylight-saving change are 1 apart in every time zone. With "%Y%m%d" a
// 14-digit stamp counts by its first eight digits.
int DateInterval(const std::string& first, const std::string& second, const char* format);

// The moment in the local time zone as 14 digits, YYYYMMDDhhmmss (year and
// month 1-12 first). "" when the moment falls outside the years 1000 to 9999,
// where the text would not be 14 digits.
std::string serverStampFromTime(long long unixSeconds);

// Today's star colour for the daily mission from a draw RANDOMVALUE(1, 6):
// the whole part, 1..5 (the draw reaches 6.0 itself about once in 2^25).
int missionStarFromDraw(float draw);

enum class RolloverResult {
  FirstStart,  // no stored date yet: today's date stored, the day's reward due
  SameDay,     // nothing changes but the stored time of day
  NextDay,     // the day's reward due again, daily missions cleared
  Gap,         // as NextDay, and the series starts again at day 1
  BadDate,     // the stored date (or nowStamp) does not parse: the message box
  Behind,      // the server's date is before the stored one: nothing changes
  Early,       // a later date, but the stored day has not ended yet: nothing changes
};

// Compares nowStamp (serverTime, seconds since 1970 UTC, as
// serverStampFromTime gives it in the local zone) with the stored
// "ServerDate", writes the day's changes and the new "ServerDate" in one
// store transaction and returns what it found.
//
// A day counts only forward, and only once it has really passed: a date
// before the stored one changes nothing (a clock set back, a zone moved
// west), and a later date counts only once the server's clock has passed the
// end of the stored day as it was in the zone it was stored in ("TWDayEnd",
// kept with each new day), so moving the zone east gains nothing either. Both
// are logged. Whatever a zone setting or a clock does, a new day comes at
// most once per day of the server's clock.
//
// BadDate shows the message box "服务器连接失败,请检查网络环境!" titled
// "提示"; a bad stored date is then replaced by nowStamp, so the next start
// compares normally, while a nowStamp that does not parse changes nothing.
RolloverResult runDayRollover(const std::string& nowStamp, long long serverTime);
