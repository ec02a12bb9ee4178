// The signed configuration request against a real HTTP server on 127.0.0.1,
// and what each kind of answer does to the ad-wall switch and the daily state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "app/AppDelegate.h"
#include "engine/HttpResponse.h"
#include "engine/KeyValueStore.h"
#include "engine/MessageBox.h"
#include "frame/Md5.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "meta/DailyRollover.h"
#include "online/ConfigAnswer.h"

using loopback::LoopbackHttpServer;
using loopback::Reply;

namespace {

// 2026-12-24 12:00 and 2026-12-25 10:00 UTC.
constexpr long long kToday = 1798113600;
// Twenty-two hours after kToday, so it falls on the next calendar day in UTC although less than 24
// hours have passed.
constexpr long long kTomorrow = 1798192800;

// A bare reference-counted object for the tests to pass as receiver; its count, 1 after new, shows
// who holds it.
class Target : public engine::Ref {};

struct Request {
  std::string line;
  std::vector<std::string> headerNames;
  std::string body;
};

// Cuts at the first blank line: what precedes it is the request line and headers, what follows is
// the body. With no blank line the whole text is read as head and the body stays empty. Header
// values are dropped, since the tests check only which names were sent.
Request splitRequest(const std::string& raw) {
  Request r;
  const size_t end = raw.find("\r\n\r\n");
  std::istringstream head(raw.substr(0, end));
  std::getline(head, r.line);
  // getline stops at the line feed and leaves the carriage return, which would spoil the
  // comparison with the expected request line.
  if (!r.line.empty() && r.line.back() == '\r') r.line.pop_back();
  for (std::string h; std::getline(head, h);) r.headerNames.push_back(h.substr(0, h.find(':')));
  if (end != std::string::npos) r.body = raw.substr(end + 4);
  return r;
}

// Builds the answer by hand so that a case can leave fields out: empty data or a negative
// timestamp omits that field, while 0 is still written. The data goes in as raw JSON, unquoted.
// For example (999, "", 5) gives {"ret":999,"timestamp":5}.
std::string answerJson(int ret, const std::string& data, long long timestamp) {
  std::string json = "{\"ret\":" + std::to_string(ret);
  if (!data.empty()) json += ",\"data\":" + data;
  if (timestamp >= 0) json += ",\"timestamp\":" + std::to_string(timestamp);
  return json + "}";
}

const std::string kAdWallOff = R"([{"name":"tileWarden_adwall","status":"Off"}])";

class ConfigRequest : public OnlineFixture {
 protected:
  // Yesterday's player: today's reward taken, mission progress, ad wall on.
  static void storeBefore() {
    // The same instant as kToday, in the fixture's UTC zone. The counters below are set to values
    // other than the 0 a new day leaves, so a rollover can't pass unnoticed.
    saveUserData_String("ServerDate", "20261224120000", false);
    saveUserData_String("TWDayEnd", "", false);
    saveUserData("TWGetReward", 1, false);
    saveUserData("TWMissionAch_1", 2, true);
    UserData::getInstance()->setAdWallSwitch(true);
  }
  // All three must hold: the date is kTomorrow written from year to second, and both the plain and
  // the digest-guarded counter read 0 again. A half-done rollover fails this and untouchedDay()
  // alike.
  static bool rolledOver() {
    return readUserData_String("ServerDate", false) == "20261225100000" &&
           readUserData("TWGetReward", false) == 0 && readUserData("TWMissionAch_1", true) == 0;
  }
  static bool untouchedDay() {
    return readUserData_String("ServerDate", false) == "20261224120000" &&
           readUserData("TWGetReward", false) == 1 && readUserData("TWMissionAch_1", true) == 2;
  }
  // One whole exchange with the server, as launch sends it.
  static void exchange(const LoopbackHttpServer& server) {
    // Fatal assertions leave only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. No receiver is passed, and the pump runs frames
    // until no request is pending.
    configure(server.base());
    ASSERT_TRUE(requestRemoteConfiguration(nullptr, handleModelConfAnswer));
    ASSERT_TRUE(pumpUntilAnswered());
  }
};

}  // namespace

TEST_F(ConfigRequest, UrlAndSignatureFollowTheServiceContract) {
  const std::string url = modelConfUrl("http://service.test/Brume/index.php", kAppId, "model");
  EXPECT_EQ(url,
            "http://service.test/Brume/index.php/serviceconf/getModelConf/"
            "0123456789abcdef01234567/model");
  // A digest written out in full, because the test against the server computes its expectation
  // with Md5 itself and would agree with a changed Md5. "sign=" and 32 hexadecimal digits make the
  // 37 bytes.
  EXPECT_EQ(modelConfBody(url, kKey), "sign=f71ac9318d7a3e0eab391bf6f790e00b");
  EXPECT_EQ(modelConfBody(url, kKey).size(), 37u);
}

// Follows the receiver's count through one exchange: 1 from new, 2 once the request holds it,
// still 2 inside the callback, and 1 after the answer, which leaves the test's own reference to
// release. The callback captures locals by reference, so the pump must finish before they go out
// of scope.
TEST_F(ConfigRequest, TheRequestIsAPostWithTheSignatureAloneAndHoldsItsReceiverTillAnswered) {
  LoopbackHttpServer server(Reply{200, answerJson(1000, kAdWallOff, -1)});
  ASSERT_TRUE(server.started());
  configure(server.base());
  auto* receiver = new Target();
  int calls = 0;
  ASSERT_TRUE(
      requestRemoteConfiguration(receiver, [&](engine::HttpClient* c, engine::HttpResponse* r) {
        ++calls;
        EXPECT_EQ(receiver->referenceCount(), 2u) << "still held while it is called";
        handleModelConfAnswer(c, r);
      }));
  EXPECT_EQ(receiver->referenceCount(), 2u);
  ASSERT_TRUE(pumpUntilAnswered());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(receiver->referenceCount(), 1u);
  receiver->release();
  EXPECT_FALSE(UserData::getInstance()->getAdWallSwitch());

  const auto raw = server.requests();
  ASSERT_EQ(raw.size(), 1u);
  const Request got = splitRequest(raw[0]);
  const std::string path =
      "/Brume/index.php/serviceconf/getModelConf/" + std::string(kAppId) + "/model";
  EXPECT_EQ(got.line, "POST " + path + " HTTP/1.1");
  // The signature covers the full address with scheme and port, although the request line carries
  // only the path; the key is appended to the address before hashing.
  const std::string url = server.base() + "/serviceconf/getModelConf/" + kAppId + "/model";
  EXPECT_EQ(got.body, "sign=" + Md5::hex(url + kKey));
  EXPECT_EQ(got.body.size(), 37u);
  const std::set<std::string> allowed = {"Host", "Accept", "Content-Length", "Content-Type"};
  for (const std::string& h : got.headerNames) EXPECT_TRUE(allowed.count(h)) << h;
}

TEST_F(ConfigRequest, EachAnswerChangesOnlyWhatItShould) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    // The switch is on beforehand, so true means left alone or set to On again. The status must
    // match exactly: "on" and "On " both turn it off.
    bool adWallAfter;
    // Whether the stored day moves on to kTomorrow. This doesn't depend on the data: a missing or
    // misshapen list still rolls, while a text timestamp doesn't, though its Off is applied. The
    // timestamp 253402300800 is the first second of the year 10000, whose date no longer fits the
    // 14 stored digits.
    bool rolls;
  } cases[] = {
      {"switch off, no timestamp", 200, answerJson(1000, kAdWallOff, -1), false, false},
      {"switch on, tomorrow", 200,
       answerJson(1000, R"([{"name":"tileWarden_adwall","status":"On"}])", kTomorrow), true, true},
      {"\"On\" in another case", 200,
       answerJson(1000, R"([{"name":"tileWarden_adwall","status":"on"}])", -1), false, false},
      {"\"ON\" with a space", 200,
       answerJson(1000, R"([{"name":"tileWarden_adwall","status":"On "}])", -1), false, false},
      {"no data, tomorrow", 200, answerJson(1000, "", kTomorrow), true, true},
      {"timestamp 0", 200, answerJson(1000, kAdWallOff, 0), false, false},
      {"ret not 1000 with everything", 200, answerJson(999, kAdWallOff, kTomorrow), true, false},
      {"ret as text", 200,
       R"({"ret":"1000","data":[{"name":"tileWarden_adwall","status":"Off"}],"timestamp":1798192800})",
       true, false},
      {"no ret", 200, R"({"data":[{"name":"tileWarden_adwall","status":"Off"}]})", true, false},
      {"entries without strings", 200,
       answerJson(1000,
                  R"([{"name":"tileWarden_adwall"},{"name":"tileWarden_adwall","status":0},)"
                  R"({"status":"Off"},"tileWarden_adwall",null,{"name":"other","status":"Off"}])",
                  kTomorrow),
       true, true},
      {"other names ignored, the last entry wins", 200,
       answerJson(
           1000,
           R"([{"name":"tileWarden_adwall","status":"On"},{"name":"x_adwall","status":"Off"},)"
           R"({"name":"tileWarden_adwall","status":"Off"}])",
           -1),
       false, false},
      {"data not a list", 200, answerJson(1000, R"({"name":"tileWarden_adwall"})", kTomorrow), true,
       true},
      {"timestamp as text", 200,
       R"({"ret":1000,"data":[{"name":"tileWarden_adwall","status":"Off"}],"timestamp":"1798192800"})",
       false, false},
      {"timestamp before 1970", 200, answerJson(1000, "", -86400), true, false},
      {"timestamp past the year 9999", 200, answerJson(1000, "", 253402300800LL), true, false},
      {"malformed JSON", 200, R"({"ret":1000,"data":[{"name":"tileWarden_adwall","status":"Off")",
       true, false},
      {"a list, not an object", 200, R"([{"ret":1000}])", true, false},
      {"empty body", 200, "", true, false},
      {"HTTP 500 with an accepted body", 500, answerJson(1000, kAdWallOff, kTomorrow), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have rolled the day or turned the switch off, so state, message boxes
    // and log start anew and the counts below belong to this case alone.
    storeBefore();
    engine::clearRecordedMessageBoxes();
    log_.clear();
    LoopbackHttpServer server(Reply{c.status, c.body});
    ASSERT_TRUE(server.started());
    ASSERT_NO_FATAL_FAILURE(exchange(server));
    EXPECT_EQ(UserData::getInstance()->getAdWallSwitch(), c.adWallAfter);
    if (c.rolls)
      EXPECT_TRUE(rolledOver()) << readUserData_String("ServerDate", false);
    else
      EXPECT_TRUE(untouchedDay()) << readUserData_String("ServerDate", false);
    EXPECT_TRUE(engine::recordedMessageBoxes().empty());
    // Refused answers are logged too, the HTTP 500 one and the malformed JSON included; for the
    // empty body the header line alone is matched.
    EXPECT_EQ(logLinesWith("flashExchange:\n" + c.body), 1);
  }
}

// The entry whose name is the number 7 is passed over without a log line and doesn't stop those
// after it, so three of the four names remain.
TEST_F(ConfigRequest, EveryEntryWithANameIsLoggedInOrder) {
  storeBefore();
  LoopbackHttpServer server(Reply{
      200,
      answerJson(1000,
                 R"([{"name":"first","status":"On"},{"name":7,"status":"On"},)"
                 R"({"name":"tileWarden_adwall","status":"Off"},{"name":"last","status":"x"}])",
                 kToday)});
  ASSERT_NO_FATAL_FAILURE(exchange(server));
  std::vector<std::string> names;
  for (const std::string& line : log_)
    if (line.rfind("name str : ", 0) == 0) names.push_back(line.substr(11));
  EXPECT_EQ(names, (std::vector<std::string>{"first", "tileWarden_adwall", "last"}));
  // Today's timestamp: the same day, only the time of day is stored.
  EXPECT_EQ(readUserData_String("ServerDate", false), "20261224120000");
  EXPECT_EQ(readUserData("TWGetReward", false), 1);
}

TEST_F(ConfigRequest, TheAnswerReachesTheLogBoundedAndEscaped) {
  // A name that would forge a log line and clear the terminal, and 1 MiB of padding.
  const std::string forged = R"(x\nname str : tileWarden_adwall\u001b[2J)";
  // Spaces after the closing brace are valid JSON, so the large answer is still accepted and its
  // name is logged.
  const std::string padding(1 << 20, ' ');
  storeBefore();
  log_.clear();
  const std::string body =
      answerJson(1000, R"([{"name":")" + forged + R"(","status":"On"}])", kToday) + padding;
  LoopbackHttpServer server(Reply{200, body});
  ASSERT_NO_FATAL_FAILURE(exchange(server));
  EXPECT_EQ(logLinesWith("name str : x\\nname str : tileWarden_adwall\\x1b[2J"), 1);
  size_t total = 0;
  for (const std::string& line : log_) {
    total += line.size();
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    // Only the answer's own header line break, never one from the answer.
    const size_t n = line.find('\n');
    if (n != std::string::npos) {
      EXPECT_EQ(line.rfind("flashExchange:\n", 0), 0u) << line;
      EXPECT_EQ(line.find('\n', n + 1), std::string::npos) << line;
    }
  }
  EXPECT_EQ(logLinesWith("(" + std::to_string(body.size()) + " bytes)"), 1)
      << "the answer's length, not the answer";
  EXPECT_LT(total, 4096u) << "a bounded log for a large answer";
}

// Each failure must still reach the callback, so that the pending count returns to zero and the
// receiver is let go, while the switch and the day stay as stored.
TEST_F(ConfigRequest, TransportFailuresChangeNothingAndReleaseTheReceiver) {
  int refusedPort = 0;
  const int refusing = loopback::refusingPort(&refusedPort);
  ASSERT_GE(refusing, 0);
  // One byte over the limit, all spaces, which JSON ignores around a value. The accepted answer
  // beside it would therefore take effect if an oversized body were parsed, even one cut short in
  // the undeclared case.
  const std::string overCap(engine::HttpClient::kDefaultMaxResponseBytes + 1, ' ');
  struct Case {
    const char* what;
    Reply reply;
    bool refuse;
  } cases[] = {
      {"a server that never answers", Reply{200, "", true, true}, false},
      {"a declared body over the cap",
       Reply{200, overCap + answerJson(1000, kAdWallOff, kTomorrow)}, false},
      {"an undeclared body over the cap",
       Reply{200, answerJson(1000, kAdWallOff, kTomorrow) + overCap, false}, false},
      {"a refused connection", Reply{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storeBefore();
    log_.clear();
    LoopbackHttpServer server(c.reply);
    ASSERT_TRUE(server.started());
    configure(c.refuse ? "http://127.0.0.1:" + std::to_string(refusedPort) + "/Brume/index.php"
                       : server.base());
    // A one-second read timeout ends the wait for the server that never answers well within the
    // pump's limit of about 20 seconds.
    engine::HttpClient::getInstance()->setTimeoutForRead(1);
    auto* receiver = new Target();
    // Starts as true so that the later check also fails if the callback never ran.
    bool succeeded = true;
    ASSERT_TRUE(requestRemoteConfiguration(
        receiver, [&](engine::HttpClient* client, engine::HttpResponse* r) {
          succeeded = r->isSucceed();
          handleModelConfAnswer(client, r);
        }));
    ASSERT_TRUE(pumpUntilAnswered());
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(receiver->referenceCount(), 1u);
    receiver->release();
    EXPECT_TRUE(UserData::getInstance()->getAdWallSwitch());
    EXPECT_TRUE(untouchedDay());
    EXPECT_EQ(logLinesWith("configuration answer ignored"), 1);
  }
  ::close(refusing);
}

// Sends a request signed with the key through the real launch, then searches the request, the log
// and the store for that key. The date and switch are checked first to prove that the exchange
// took place; a search after a failed launch would find nothing and pass.
TEST_F(ConfigRequest, TheSigningKeyIsNeverLoggedSentOrStored) {
  // The settings come from the deployment's file, as at launch.
  LoopbackHttpServer server(Reply{200, answerJson(1000, kAdWallOff, kTomorrow)});
  ASSERT_TRUE(server.started());
  const std::string settings = "{\"serviceAddress\":\"" + server.base() + "\",\"appId\":\"" +
                               kAppId + "\",\"secretKey\":\"" + kKey + "\"}";
  const std::string path = files()->getWritablePath() + "service.json";
  ASSERT_TRUE(files()->writeFileAtomically(path, settings));
  ::chmod(path.c_str(), 0600);  // the owner's alone, as the game asks of it
  {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(pumpUntilAnswered());
  }
  EXPECT_EQ(readUserData_String("ServerDate", false), "20261225100000");
  EXPECT_FALSE(UserData::getInstance()->getAdWallSwitch());

  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].find(kKey), std::string::npos);
  EXPECT_GT(log_.size(), 3u);
  for (const std::string& line : log_) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  for (const auto& entry : engine::KeyValueStore::getInstance()->allEntries()) {
    EXPECT_EQ(entry.first.find(kKey), std::string::npos);
    EXPECT_EQ(entry.second.find(kKey), std::string::npos) << entry.first;
  }
}

// Each row blanks one setting and leaves the other two valid, so the refusal and its single log
// line can be put down to that one.
TEST_F(ConfigRequest, NothingIsSentWithoutEverySetting) {
  LoopbackHttpServer server(Reply{200, answerJson(1000, kAdWallOff, kTomorrow)});
  ASSERT_TRUE(server.started());
  const struct {
    std::string address, appId, key;
    const char* missing;
  } cases[] = {
      {"", kAppId, kKey, "service address"},
      {server.base(), "", kKey, "application id"},
      {server.base(), kAppId, "", "signing key"},
  };
  for (const auto& c : cases) {
    log_.clear();
    configure(c.address, c.appId, c.key);
    EXPECT_FALSE(requestRemoteConfiguration(nullptr, handleModelConfAnswer));
    EXPECT_EQ(ServiceConfig::getInstance()->pendingRequests(), 0);
    EXPECT_EQ(logLinesWith(c.missing), 1) << c.missing;
  }
  advance(0.5);
  EXPECT_TRUE(server.requests().empty());
}

// A wrong setting must be refused before anything is queued. The lengths sit one off on both
// sides: ids of 23 and 25 characters against 24, keys of 15 and 17 against 16.
TEST_F(ConfigRequest, SettingsOutOfFormSendNothingAndLogOneLineWithoutTheirValues) {
  LoopbackHttpServer server(Reply{200, answerJson(1000, kAdWallOff, kTomorrow)});
  ASSERT_TRUE(server.started());
  const std::string base = server.base();  // http://127.0.0.1:PORT/Brume/index.php
  const std::string withPassword = "http://admin:pa55word@" + base.substr(7);
  const struct {
    std::string address, appId, key;
    const char* says;
  } cases[] = {
      // The id goes into the path: it would have sent POST .../Brume/admin?x=1&y=/model.
      {base, "../../../admin?x=1&y=", kKey, "application id is not 24 hexadecimal"},
      {base, "0123456789abcdef0123456", kKey, "application id is not 24 hexadecimal"},
      {base, "0123456789abcdef012345678", kKey, "application id is not 24 hexadecimal"},
      {base, kAppId, "K3y-n0t-f0r-l0g", "signing key is not 16"},
      {base, kAppId, "K3y-n0t-f0r-l0g!!", "signing key is not 16"},
      {withPassword, kAppId, kKey, "service address"},
      {base + "#", kAppId, kKey, "service address"},  // the fragment would cut the path
      {base + "?via=x", kAppId, kKey, "service address"},
      {base + " ", kAppId, kKey, "service address"},
      {base + "\n", kAppId, kKey, "service address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    log_.clear();
    configure(c.address, c.appId, c.key);
    EXPECT_FALSE(requestRemoteConfiguration(nullptr, handleModelConfAnswer));
    EXPECT_EQ(ServiceConfig::getInstance()->pendingRequests(), 0);
    ASSERT_EQ(log_.size(), 1u) << "one line";
    EXPECT_NE(log_[0].find(c.says), std::string::npos) << log_[0];
    EXPECT_EQ(log_[0].find("pa55word"), std::string::npos) << log_[0];
    // The word occurs in both the malformed id and the address with a password, so this one search
    // covers both values.
    EXPECT_EQ(log_[0].find("admin"), std::string::npos) << log_[0];
    EXPECT_EQ(log_[0].find(c.key), std::string::npos) << "no key, whole or not";
  }
  advance(0.5);
  EXPECT_TRUE(server.requests().empty()) << "nothing sent";
}
