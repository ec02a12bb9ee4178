#include "engine/HttpClient.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/HttpCurl.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

// One request in flight. The wire data is copied at send() so the worker never
// reads a Ref object; the Ref pointers are only touched on the main thread
// (retained in send, released after delivery or in the destructor), because
// reference counts are not atomic.
struct HttpClient::Job {
  HttpRequest* request = nullptr;  // retained
  Ref* target = nullptr;           // retained (may be null)
  Exchange exchange;
  // Filled by the transport.
  Outcome outcome;
  bool succeeded = false;
};

// Finished jobs waiting for the main thread. Each posted delivery takes the
// oldest; after the client is gone (client == null) a delivery does nothing,
// and the jobs were already released by the destructor. Jobs handed to a
// host's transport wait in `away`, by number, until their outcome comes.
struct HttpClient::Outbox {
  std::mutex mutex;
  HttpClient* client = nullptr;
  std::deque<std::unique_ptr<Job>> done;
  std::map<unsigned long, std::unique_ptr<Job>> away;
  unsigned long nextAway = 1;
  std::atomic<bool> stopping{false};
};

namespace {

std::mutex g_sharedMutex;
HttpClient* g_shared = nullptr;
Scheduler* g_sharedScheduler = nullptr;

std::mutex g_transportMutex;
HttpClient::Transport g_transport;

HttpClient::Transport currentTransport() {
  std::lock_guard<std::mutex> lock(g_transportMutex);
  return g_transport;
}

}  // namespace

void HttpClient::setTransport(Transport transport) {
  std::lock_guard<std::mutex> lock(g_transportMutex);
  g_transport = std::move(transport);
}

bool HttpClient::judge(Outcome& outcome, size_t maxResponseBytes) {
  if (outcome.tooLong || outcome.body.size() > maxResponseBytes) {
    outcome.error = "answer longer than " + std::to_string(maxResponseBytes) + " bytes";
    outcome.body.clear();
    return false;
  }
  if (!outcome.transferred) {
    if (outcome.error.empty()) outcome.error = "the transfer failed";
    return false;
  }
  if (outcome.code < 200 || outcome.code >= 300) {
    outcome.error = "HTTP " + std::to_string(outcome.code);
    return false;
  }
  outcome.error.clear();
  return true;
}

HttpClient::HttpClient(Scheduler& deliverOn)
    : scheduler_(deliverOn), outbox_(std::make_shared<Outbox>()) {
  outbox_->client = this;
}

void HttpClient::startWorker() {
  // A client that never sends (a game played without a service) costs no
  // thread and no libcurl.
  if (worker_.joinable()) return;
  loadCurl();
  worker_ = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  outbox_->stopping = true;
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();

  std::deque<std::unique_ptr<Job>> abandoned;
  {
    std::lock_guard<std::mutex> lock(outbox_->mutex);
    outbox_->client = nullptr;
    abandoned.swap(outbox_->done);
    for (auto& away : outbox_->away) abandoned.push_back(std::move(away.second));
    outbox_->away.clear();
  }
  for (auto& job : queue_) abandoned.push_back(std::move(job));
  queue_.clear();
  for (auto& job : abandoned) {
    safeRelease(job->target);
    job->request->release();
  }
}

HttpClient* HttpClient::getInstance() {
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  if (!g_shared) {
    if (!g_sharedScheduler) {
      log("HttpClient: no scheduler to deliver answers on; call setSharedScheduler first");
      return nullptr;
    }
    g_shared = new HttpClient(*g_sharedScheduler);
  }
  return g_shared;
}

void HttpClient::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  delete g_shared;
  g_shared = nullptr;
}

void HttpClient::setSharedScheduler(Scheduler* scheduler) {
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  g_sharedScheduler = scheduler;
}

void HttpClient::setTimeoutForConnect(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectTimeout_ = seconds;
}

int HttpClient::getTimeoutForConnect() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connectTimeout_;
}

void HttpClient::setTimeoutForRead(int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  readTimeout_ = seconds;
}

int HttpClient::getTimeoutForRead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return readTimeout_;
}

void HttpClient::setMaxResponseBytes(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  maxResponseBytes_ = bytes > 0 ? bytes : 1;
}

size_t HttpClient::getMaxResponseBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return maxResponseBytes_;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  auto job = std::make_unique<Job>();
  request->retain();
  job->request = request;
  job->target = request->getTarget();
  safeRetain(job->target);
  Exchange& x = job->exchange;
  x.url = request->getUrl();
  x.post = request->getRequestType() == HttpRequest::Type::POST;
  x.body = request->getRequestData();
  x.headers = request->getHeaders();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    x.connectTimeout = connectTimeout_;
    x.readTimeout = readTimeout_;
    x.maxResponseBytes = maxResponseBytes_;
  }
  if (currentTransport()) {
    sendThroughTransport(std::move(job));
    return;
  }
  startWorker();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void HttpClient::sendThroughTransport(std::unique_ptr<Job> job) {
  if (job->exchange.url.empty()) {
    job->outcome.error = "no URL";
    post(std::move(job));
    return;
  }
  const Exchange exchange = job->exchange;
  unsigned long number;
  {
    std::lock_guard<std::mutex> lock(outbox_->mutex);
    number = outbox_->nextAway++;
    outbox_->away[number] = std::move(job);
  }
  std::shared_ptr<Outbox> outbox = outbox_;
  currentTransport()(exchange, [outbox, number](Outcome outcome) {
    std::unique_ptr<Job> back;
    HttpClient* client;
    {
      std::lock_guard<std::mutex> lock(outbox->mutex);
      client = outbox->client;
      auto it = outbox->away.find(number);
      if (!client || it == outbox->away.end()) return;  // the client is gone, or a second call
      back = std::move(it->second);
      outbox->away.erase(it);
    }
    back->outcome = std::move(outcome);
    back->succeeded = judge(back->outcome, back->exchange.maxResponseBytes);
    client->post(std::move(back));
  });
}

void HttpClient::post(std::unique_ptr<Job> job) {
  if (!job->succeeded)
    log("HttpClient: %s failed: %s", job->exchange.url.c_str(), job->outcome.error.c_str());
  {
    std::lock_guard<std::mutex> lock(outbox_->mutex);
    outbox_->done.push_back(std::move(job));
  }
  std::shared_ptr<Outbox> outbox = outbox_;
  scheduler_.performInMainThread([outbox] {
    std::unique_ptr<Job> done;
    HttpClient* client;
    {
      std::lock_guard<std::mutex> lock(outbox->mutex);
      client = outbox->client;
      if (!client || outbox->done.empty()) return;
      done = std::move(outbox->done.front());
      outbox->done.pop_front();
    }
    auto* response = new HttpResponse(done->request);  // retains the request
    response->setSucceed(done->succeeded);
    response->setResponseCode(done->outcome.code);
    response->setResponseData(std::move(done->outcome.body));
    response->setErrorBuffer(std::move(done->outcome.error));
    if (const auto& callback = done->request->getCallback()) callback(client, response);
    response->release();
    done->request->release();
    safeRelease(done->target);
  });
}

void HttpClient::workerLoop() {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;  // what is left in the queue is released by the destructor
      job = std::move(queue_.front());
      queue_.pop_front();
    }

    if (job->exchange.url.empty())
      job->outcome.error = "no URL";
    else
      curlExchange(job->exchange, job->outcome, outbox_->stopping);
    job->succeeded = !job->exchange.url.empty() && judge(job->outcome, job->exchange.maxResponseBytes);
    if (outbox_->stopping) {
      // Abandoned: hand it back for the destructor to release on its thread.
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_front(std::move(job));
      return;
    }
    post(std::move(job));
  }
}

}  // namespace engine
