// HttpClient: asynchronous HTTP with libcurl. Requests run one after another on
// one worker thread of the client; each answer is posted to the Scheduler it was
// built with (performInMainThread), so callbacks run on the thread that calls
// Scheduler::update, i.e. the game's main thread, never on the worker.
//
// Time-outs: connect bounds the TCP (and TLS) setup; read bounds the whole
// transfer, from the start of the request to the last byte of the answer.
//
// Lifetime: send() retains the request and its target until the callback has
// run. Destroying the client (on the main thread) stops the worker, abandons a
// transfer in progress within about a second, and releases every request not yet
// delivered without calling it back.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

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

 private:
  struct Job;
  struct Outbox;

  void workerLoop();

  Scheduler& scheduler_;
  std::shared_ptr<Outbox> outbox_;  // shared with the posted deliveries

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<Job>> queue_;
  bool stopping_ = false;
  int connectTimeout_ = 30;
  int readTimeout_ = 60;
  std::thread worker_;
};

}  // namespace engine
