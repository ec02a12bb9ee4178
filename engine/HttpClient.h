// HttpClient: asynchronous HTTP with libcurl. Requests run one after another on
// one worker thread of the client; each answer is posted to the Scheduler it was
// built with (performInMainThread), so callbacks run on the thread that calls
// Scheduler::update, i.e. the game's main thread, never on the worker.
//
// Time-outs: connect bounds the TCP (and TLS) setup; read bounds the whole
// transfer, from the start of the request to the last byte of the answer.
//
// Answer size: a body longer than the cap (4 MiB unless set) is not kept; the
// transfer stops there and is reported as a failure with an empty body. Every
// exchange of the game is a few hundred bytes.
//
// Lifetime: send() retains the request and its target until the callback has
// run. Destroying the client (on the main thread) stops the worker, abandons a
// transfer in progress within about a second, and releases every request not yet
// delivered without calling it back.
//
// A platform with an HTTP of its own and no threads (a browser's fetch) gives
// the client a transport (setTransport): each exchange then goes to it from
// the main thread, and no worker or libcurl is used. The answer is delivered
// the same way, on the scheduler, with the same rules of success.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
class Scheduler;

class HttpClient {
 public:
  explicit HttpClient(Scheduler& deliverOn);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The game's shared client, delivering on the scheduler the host named with
  // setSharedScheduler (the director's). Null, with a log line, before that.
  static HttpClient* getInstance();
  static void destroyInstance();
  // Used when the shared client is created; destroyInstance() to rebind it.
  static void setSharedScheduler(Scheduler* scheduler);

  // Queues the request; main thread. A request without a URL is answered with failure.
  void send(HttpRequest* request);

  // Seconds; take effect for requests that start after the call. Defaults 30 and 60.
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;

  static constexpr size_t kDefaultMaxResponseBytes = 4u << 20;
  // Bytes; takes effect for requests that start after the call. 0 counts as 1.
  void setMaxResponseBytes(size_t bytes);
  size_t getMaxResponseBytes() const;

  // One exchange as it goes on the wire, and what came of it.
  struct Exchange {
    std::string url;
    bool post = true;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    int connectTimeout = 30;
    int readTimeout = 60;
    size_t maxResponseBytes = kDefaultMaxResponseBytes;
  };
  struct Outcome {
    bool transferred = false;  // an answer came whole (of any status)
    bool tooLong = false;      // the answer passed maxResponseBytes
    long code = 0;
    std::string body;
    std::string error;  // why the transfer failed
  };
  // Starts the exchange and calls `done` once, later, on the main thread.
  using Transport = std::function<void(const Exchange&, std::function<void(Outcome)> done)>;
  // Every client sends through `transport` from now on (empty: the worker and
  // libcurl again). An outcome that arrives after its client is gone is dropped.
  static void setTransport(Transport transport);

  // The rules shared by every transport: a transferred answer succeeds with a
  // 2xx status; one too long fails with an empty body. Fills error.
  static bool judge(Outcome& outcome, size_t maxResponseBytes);

 private:
  struct Job;
  struct Outbox;

  void startWorker();
  void workerLoop();
  void sendThroughTransport(std::unique_ptr<Job> job);
  // Queues a finished job for delivery on the scheduler.
  void post(std::unique_ptr<Job> job);

  Scheduler& scheduler_;
  std::shared_ptr<Outbox> outbox_;  // shared with the posted deliveries

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<Job>> queue_;
  bool stopping_ = false;
  int connectTimeout_ = 30;
  int readTimeout_ = 60;
  size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
  std::thread worker_;
};

}  // namespace engine
