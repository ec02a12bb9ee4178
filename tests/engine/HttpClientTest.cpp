/*
 * Drives engine::HttpClient against servers on the loopback address and through a transport
 * supplied by the test. A test sends a request and then ticks a Scheduler on its own thread,
 * because answers are delivered from the scheduler's update and not from the worker. The callback
 * set by makeRequest() copies what it saw into an Answer, which is compared with what the server
 * or transport gave. Requests and targets are reference-counted, so tests release what they
 * create, and the fixture compares the number of live objects before and after.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "tests/support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Scheduler;
using platform_test::LogCapture;
using platform_test::ScopedEnv;

namespace {

// Adds nothing to Ref: it serves as a callback target whose reference count a test can watch.
class Target : public engine::Ref {};

// A loopback HTTP server answering `answers` connections one after another,
// each with the given status and body. Every wait is bounded.
class LoopbackServer {
 public:
  // The socket is bound and listening before the thread starts, so a client may connect as soon as
  // the constructor returns. The thread is started in the body, not in the initializer list,
  // because the members declared after it, such as mutex_ and answered_, must exist before it
  // runs. Status and body are captured by copy since the arguments are gone by then.
  LoopbackServer(int status, std::string body, int answers = 1) {
    fd_ = loopback::boundSocket(&port_, true);
    thread_ = std::thread([this, status, body, answers] {
      for (int i = 0; i < answers; ++i) serveOne(status, body);
    });
  }
  // Joins before closing because the thread still uses fd_. A connection that never comes delays
  // this by up to 5 s for each answer still owed.
  ~LoopbackServer() {
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  std::string url(const std::string& path = "/Brume/index.php") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Copied under the lock, since the server thread may be appending at the same moment.
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // Counts the connections that were replied to and closed. serveOne() raises it last, and leaves
  // it alone when the wait or the accept fails.
  bool answered(size_t n) const { return answered_ >= n; }

 private:
  void serveOne(int status, const std::string& body) {
    if (!loopback::readable(fd_, 5000)) return;
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    // The request is read before the reply goes out: closing a socket with unread input can reset
    // the connection and cost the client its answer.
    const std::string in = loopback::readRequest(c, 5000);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(in);
    }
    std::string reason = status == 200 ? "OK" : "Error";
    // The connection carries a single exchange, so the header tells the client not to keep it for
    // another request.
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                      "\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
    ssize_t sent = ::write(c, out.data(), out.size());
    (void)sent;
    ::close(c);
    ++answered_;
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::atomic<size_t> answered_{0};
};

// Ticks the scheduler (the main thread's job) until done() or about 10 s.
bool pumpUntil(Scheduler& s, const std::function<bool()>& done) {
  // 1000 rounds with a pause of 10 ms make up the ten seconds. done() is asked right after each
  // update, so a delivery is noticed in the round that made it.
  for (int i = 0; i < 1000; ++i) {
    s.update(1.f / 60);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// What the callback saw. The code starts at -1 so that an untouched Answer differs from a failed
// connection, which reports 0.
struct Answer {
  bool delivered = false;
  bool succeeded = false;
  long code = -1;
  std::string body, error, tag;
  std::thread::id thread;
  HttpClient* client = nullptr;
};

// The caller owns one reference to the result and has to release it. The Answer must live until
// the delivery, or until the client is gone, because the callback writes through the pointer.
HttpRequest* makeRequest(const std::string& url, Answer* answer, engine::Ref* target = nullptr) {
  auto* r = new HttpRequest();
  r->setUrl(url);
  r->setRequestType(HttpRequest::Type::POST);
  r->setRequestData("sign=0123456789abcdef0123456789abcdef");
  r->setResponseCallback(target, [answer](HttpClient* c, HttpResponse* resp) {
    answer->delivered = true;
    answer->succeeded = resp->isSucceed();
    answer->code = resp->getResponseCode();
    answer->body = resp->getResponseData();
    answer->error = resp->getErrorBuffer();
    answer->tag = resp->getHttpRequest()->getTag();
    answer->thread = std::this_thread::get_id();
    answer->client = c;
  });
  return r;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The count is compared with its value before the test, not with zero, so objects that were
  // alive earlier are not taken for leaks. TearDown() runs after the test's locals are gone, the
  // client among them.
  void SetUp() override { liveBefore = engine::Ref::liveCount(); }
  void TearDown() override { EXPECT_EQ(engine::Ref::liveCount(), liveBefore) << "Refs leaked"; }

  // The loopback server must never be reached through a proxy of the machine.
  ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
  // Programs differ in which spelling they read, so both are set.
  ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1"};
  long liveBefore = 0;
};

}  // namespace

// Suite named after the subsystem.
using HttpClient_ = HttpClientTest;

TEST_F(HttpClient_, AnswerArrivesOnTheUpdatingThreadOnlyAfterUpdateAndTargetIsHeldTillThen) {
  LoopbackServer server(200, "{\"ret\":1000}");
  Scheduler scheduler;
  Answer answer;
  auto* target = new Target();
  {
    HttpClient client(scheduler);
    HttpRequest* request = makeRequest(server.url(), &answer, target);
    request->setTag("conf");
    request->setHeaders({"X-Test: yes"});
    client.send(request);
    // One reference is the test's and one is held for the pending request. Both counts must be
    // back at 1 after the delivery, which shows that nothing is kept longer than needed.
    EXPECT_EQ(target->referenceCount(), 2u);
    EXPECT_EQ(request->referenceCount(), 2u);

    // The answer is complete on the worker's side, yet nothing is delivered
    // until the main thread ticks.
    for (int i = 0; i < 500 && !server.answered(1); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(server.answered(1));
    // The server having written its reply does not mean that the worker has read it. The pause
    // gives the worker time, so that a delivery made without a tick would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(answer.delivered);

    ASSERT_TRUE(pumpUntil(scheduler, [&] { return answer.delivered; }));
    // The update ran on this thread, so the callback must have run here too and not on the worker.
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(answer.client, &client);
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.body, "{\"ret\":1000}");
    EXPECT_EQ(answer.tag, "conf");
    EXPECT_EQ(target->referenceCount(), 1u);
    EXPECT_EQ(request->referenceCount(), 1u);
    request->release();
  }
  target->release();

  auto got = server.requests();
  ASSERT_EQ(got.size(), 1u);
  // rfind() from position 0 can match at the very start only, which makes it a test for a prefix.
  EXPECT_EQ(got[0].rfind("POST /Brume/index.php HTTP/1.1\r\n", 0), 0u) << got[0];
  EXPECT_NE(got[0].find("\r\nX-Test: yes\r\n"), std::string::npos);
  // The form data must follow directly on the blank line that ends the headers.
  EXPECT_NE(got[0].find("\r\n\r\nsign=0123456789abcdef0123456789abcdef"), std::string::npos);
}

// Success covers 204 as well as 200. An error status still hands over the body, but comes with an
// error text.
TEST_F(HttpClient_, StatusCodesDecideSuccessAndTheBodyIsKept) {
  struct Case {
    int status;
    bool succeeded;
  } cases[] = {{200, true}, {204, true}, {404, false}, {500, false}};
  for (const auto& c : cases) {
    // A 204 answer carries no body by the rules of HTTP, so none is sent or expected.
    std::string body = c.status == 204 ? "" : "body " + std::to_string(c.status);
    LoopbackServer server(c.status, body);
    Scheduler scheduler;
    HttpClient client(scheduler);
    Answer answer;
    HttpRequest* request = makeRequest(server.url(), &answer);
    client.send(request);
    // Released straight after sending: from here on the client's own reference keeps the request
    // alive until the delivery.
    request->release();
    ASSERT_TRUE(pumpUntil(scheduler, [&] { return answer.delivered; })) << c.status;
    EXPECT_EQ(answer.succeeded, c.succeeded) << c.status;
    EXPECT_EQ(answer.code, c.status);
    EXPECT_EQ(answer.body, body);
    EXPECT_EQ(answer.error.empty(), c.succeeded) << answer.error;
  }
}

// The server takes the three connections in turn. The order is checked at both ends: by the
// callbacks and by the request lines the server received.
TEST_F(HttpClient_, RequestsRunOneAfterAnotherAndAnswerInOrder) {
  LoopbackServer server(200, "ok", 3);
  Scheduler scheduler;
  HttpClient client(scheduler);
  std::vector<std::string> order;
  for (const char* tag : {"a", "b", "c"}) {
    auto* r = new HttpRequest();
    r->setUrl(server.url("/" + std::string(tag)));
    r->setRequestType(HttpRequest::Type::GET);
    r->setTag(tag);
    r->setResponseCallback(nullptr, [&order](HttpClient*, HttpResponse* resp) {
      // The sign records the outcome, so a failed request spoils the comparison even if the order
      // is right.
      order.push_back(resp->getHttpRequest()->getTag() + (resp->isSucceed() ? "+" : "-"));
    });
    client.send(r);
    r->release();
  }
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a+", "b+", "c+"}));
  auto got = server.requests();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rfind("GET /a ", 0), 0u);
  EXPECT_EQ(got[2].rfind("GET /c ", 0), 0u);
}

TEST_F(HttpClient_, ARefusedConnectionIsReportedAsFailure) {
  int port = 0;
  // The socket stays open until the answer is in, which keeps the port taken so that no other
  // program can begin listening on it.
  int fd = loopback::boundSocket(&port, false);  // bound, never listening: connections are refused
  ASSERT_GE(fd, 0);
  Scheduler scheduler;
  HttpClient client(scheduler);
  Answer answer;
  LogCapture capture;
  HttpRequest* request = makeRequest("http://127.0.0.1:" + std::to_string(port) + "/", &answer);
  client.send(request);
  request->release();
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return answer.delivered; }));
  ::close(fd);
  EXPECT_FALSE(answer.succeeded);
  // No status line was received, so the code is 0 and not the -1 an Answer starts with.
  EXPECT_EQ(answer.code, 0);
  EXPECT_FALSE(answer.error.empty());
  EXPECT_EQ(answer.body, "");
  EXPECT_EQ(capture.count("HttpClient:"), 1);
}

TEST_F(HttpClient_, AServerThatNeverAnswersRunsIntoTheReadTimeOut) {
  int port = 0;
  // Listening but never accepting: the kernel completes the connection, no byte comes back.
  int fd = loopback::boundSocket(&port, true);
  ASSERT_GE(fd, 0);
  Scheduler scheduler;
  HttpClient client(scheduler);
  // The kernel completes the connection at once, so the limit expected to end this exchange is the
  // one second for reading. The longer connect limit keeps the two apart.
  client.setTimeoutForConnect(5);
  client.setTimeoutForRead(1);
  Answer answer;
  HttpRequest* request = makeRequest("http://127.0.0.1:" + std::to_string(port) + "/", &answer);
  client.send(request);
  request->release();
  // Bounded: ten seconds at most, against a time-out of one.
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return answer.delivered; }));
  ::close(fd);
  EXPECT_FALSE(answer.succeeded);
  EXPECT_FALSE(answer.error.empty());
}

TEST_F(HttpClient_, DestroyingTheClientReleasesPendingRequestsWithoutCallingThem) {
  int port = 0;
  int fd = loopback::boundSocket(&port, true);  // never answers
  ASSERT_GE(fd, 0);
  Scheduler scheduler;
  auto* target = new Target();
  Answer first, second;
  {
    HttpClient client(scheduler);
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    HttpRequest* a = makeRequest(url, &first, target);
    HttpRequest* b = makeRequest(url, &second, target);
    client.send(a);
    client.send(b);
    a->release();
    b->release();
    // One is the test's and one belongs to each request. The test has already released a and b, so
    // the client alone keeps them, and through them the target, alive.
    EXPECT_EQ(target->referenceCount(), 3u);
    scheduler.update(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the first one start
  }  // must not wait for the 60 s read time-out
  // The scheduler outlives the client. These ticks would run anything the client had left
  // scheduled, and neither callback may be called by them.
  for (int i = 0; i < 5; ++i) scheduler.update(1.f / 60);
  ::close(fd);
  EXPECT_FALSE(first.delivered);
  EXPECT_FALSE(second.delivered);
  // Both the request that had been started and the one still waiting have given up the target.
  EXPECT_EQ(target->referenceCount(), 1u);
  target->release();
}

// Without a scheduler getInstance() gives null and logs the name of the call that is needed. With
// one it makes a client and returns the same one each time.
TEST_F(HttpClient_, SharedClientNeedsTheHostsScheduler) {
  LogCapture capture;
  // An instance left over from elsewhere would be returned in spite of the missing scheduler, so
  // it is dropped first.
  HttpClient::destroyInstance();
  HttpClient::setSharedScheduler(nullptr);
  EXPECT_EQ(HttpClient::getInstance(), nullptr);
  EXPECT_EQ(capture.count("setSharedScheduler"), 1);
  Scheduler scheduler;
  HttpClient::setSharedScheduler(&scheduler);
  HttpClient* shared = HttpClient::getInstance();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(HttpClient::getInstance(), shared);
  EXPECT_EQ(shared->getTimeoutForConnect(), 30);
  EXPECT_EQ(shared->getTimeoutForRead(), 60);
  // The scheduler is a local of this test. The shared client goes first and the pointer is cleared
  // after it, so that a later getInstance() cannot pick up a scheduler that no longer exists.
  HttpClient::destroyInstance();
  HttpClient::setSharedScheduler(nullptr);
}

// The cap itself is still allowed: with a cap of 16, 16 bytes arrive and 17 fail. An overlong
// reply is tried with declared both on and off, since the limit must hold in either case.
TEST_F(HttpClient_, AnAnswerLongerThanTheCapIsAFailureWithoutItsBody) {
  struct Case {
    size_t cap;  // 0: the default
    size_t length;
    bool declared;
    bool succeeded;
  } cases[] = {
      {16, 16, true, true},
      {16, 17, true, false},
      {16, 16, false, true},
      {16, 17, false, false},
      {0, HttpClient::kDefaultMaxResponseBytes, false, true},
      {0, HttpClient::kDefaultMaxResponseBytes + 1, true, false},
      {0, HttpClient::kDefaultMaxResponseBytes + 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.declared ? " declared" : " undeclared"));
    loopback::LoopbackHttpServer server(
        loopback::Reply{200, std::string(c.length, 'x'), c.declared});
    ASSERT_TRUE(server.started());
    Scheduler scheduler;
    HttpClient client(scheduler);
    EXPECT_EQ(client.getMaxResponseBytes(), HttpClient::kDefaultMaxResponseBytes);
    // A cap of 0 in the table is not passed on; it leaves the client at its default.
    if (c.cap) client.setMaxResponseBytes(c.cap);
    Answer answer;
    LogCapture capture;
    HttpRequest* request = makeRequest(server.base(), &answer);
    client.send(request);
    request->release();
    ASSERT_TRUE(pumpUntil(scheduler, [&] { return answer.delivered; }));
    EXPECT_EQ(answer.succeeded, c.succeeded) << answer.error;
    // An overlong answer is not handed over in part: 17 bytes against a cap of 16 leave an empty
    // body, not the first 16.
    EXPECT_EQ(answer.body.size(), c.succeeded ? c.length : 0u);
    if (!c.succeeded) {
      const size_t cap = c.cap ? c.cap : HttpClient::kDefaultMaxResponseBytes;
      EXPECT_EQ(answer.error, "answer longer than " + std::to_string(cap) + " bytes");
      EXPECT_EQ(capture.count("answer longer than"), 1);
    }
  }
}

// A host's transport (a browser's fetch) carries the exchange instead of the
// worker; the answer is judged by the same rules and delivered on update.
TEST_F(HttpClient_, AHostTransportCarriesTheExchangeAndItsOutcomeIsJudgedAsTheWorkersIs) {
  // A 404 without an error text gets "HTTP 404", a failure without one gets "the transfer failed",
  // and 17 bytes against the cap of 16 lose their body even with status 200.
  struct Case {
    const char* name;
    HttpClient::Outcome outcome;
    bool succeeded;
    std::string body, error;
  } cases[] = {
      {"200", {true, false, 200, "{\"ret\":1000}", ""}, true, "{\"ret\":1000}", ""},
      {"404", {true, false, 404, "gone", ""}, false, "gone", "HTTP 404"},
      {"refused", {false, false, 0, "", "cross-origin request refused"}, false, "",
       "cross-origin request refused"},
      {"silent failure", {false, false, 0, "", ""}, false, "", "the transfer failed"},
      {"too long", {true, false, 200, std::string(17, 'x'), ""}, false, "",
       "answer longer than 16 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HttpClient::Exchange> sent;
    // Kept outside the transport so that the test decides when the exchange ends.
    std::function<void(HttpClient::Outcome)> finish;
    HttpClient::setTransport([&](const HttpClient::Exchange& x,
                                 std::function<void(HttpClient::Outcome)> done) {
      sent.push_back(x);
      finish = std::move(done);
    });
    Scheduler scheduler;
    Answer answer;
    {
      HttpClient client(scheduler);
      client.setMaxResponseBytes(16);
      HttpRequest* request = makeRequest("http://127.0.0.1:9/Brume/index.php", &answer);
      request->setHeaders({"X-Test: yes"});
      client.send(request);
      request->release();
      // No tick has happened yet, so the transport must have been called from within send().
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].url, "http://127.0.0.1:9/Brume/index.php");
      EXPECT_TRUE(sent[0].post);
      EXPECT_EQ(sent[0].body, "sign=0123456789abcdef0123456789abcdef");
      EXPECT_EQ(sent[0].headers, std::vector<std::string>{"X-Test: yes"});
      EXPECT_EQ(sent[0].maxResponseBytes, 16u);

      finish(c.outcome);
      finish(c.outcome);  // a second call is ignored
      // Finishing the exchange only makes the outcome ready. As with the worker, the callback
      // waits for the scheduler.
      EXPECT_FALSE(answer.delivered);
      // A tick of zero length is enough: the delivery does not depend on time passing.
      scheduler.update(0);
      ASSERT_TRUE(answer.delivered);
      EXPECT_EQ(answer.succeeded, c.succeeded);
      EXPECT_EQ(answer.body, c.body);
      EXPECT_EQ(answer.error, c.error);
      EXPECT_EQ(answer.client, &client);
    }
    // The transport holds references to sent and finish, which end with this round, and it is set
    // for all clients. It has to be removed before they go.
    HttpClient::setTransport(nullptr);
  }
}

TEST_F(HttpClient_, AnOutcomeArrivingAfterItsClientIsGoneIsDroppedAndNothingLeaks) {
  std::function<void(HttpClient::Outcome)> finish;
  HttpClient::setTransport(
      [&](const HttpClient::Exchange&, std::function<void(HttpClient::Outcome)> done) {
        finish = std::move(done);
      });
  Scheduler scheduler;
  Answer answer;
  auto* target = new Target();
  {
    HttpClient client(scheduler);
    HttpRequest* request = makeRequest("http://127.0.0.1:9/", &answer, target);
    client.send(request);
    request->release();
    EXPECT_EQ(target->referenceCount(), 2u);
  }
  // The reference is given up when the client is destroyed, although the exchange is unfinished
  // and its completion function still exists.
  EXPECT_EQ(target->referenceCount(), 1u);
  ASSERT_TRUE(finish);
  // The completion function outlives the client it was made for. A late call must neither reach
  // that client nor deliver anything on the next tick.
  finish(HttpClient::Outcome{true, false, 200, "late", ""});
  scheduler.update(0);
  EXPECT_FALSE(answer.delivered);
  target->release();
  HttpClient::setTransport(nullptr);
}
