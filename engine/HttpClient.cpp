#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <string>
#include <vector>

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
  std::string url;
  bool post = true;
  std::string body;
  std::vector<std::string> headers;
  int connectTimeout = 30;
  int readTimeout = 60;
  size_t maxResponseBytes = HttpClient::kDefaultMaxResponseBytes;
  // Filled by the worker.
  bool tooLong = false;
  bool succeeded = false;
  long code = 0;
  std::string responseBody;
  std::string error;
};

// Finished jobs waiting for the main thread. Each posted delivery takes the
// oldest; after the client is gone (client == null) a delivery does nothing,
// and the jobs were already released by the destructor.
struct HttpClient::Outbox {
  std::mutex mutex;
  HttpClient* client = nullptr;
  std::deque<std::unique_ptr<Job>> done;
  std::atomic<bool> stopping{false};
};

namespace {

std::mutex g_sharedMutex;
HttpClient* g_shared = nullptr;
Scheduler* g_sharedScheduler = nullptr;

// libcurl, found when the first request goes out: a game played without a
// service never loads it (nor the TLS and name libraries it brings, a good
// part of the program's start-up). Its functions come from the program when
// it was linked in, else from the shared library.
struct CurlApi {
  bool loaded = false;
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

template <class F>
bool bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(::dlsym(lib, name));
  return f != nullptr;
}

bool bindAll(void* lib, CurlApi& c) {
  return bind(lib, "curl_global_init", c.global_init) && bind(lib, "curl_easy_init", c.easy_init) &&
         bind(lib, "curl_easy_setopt", c.easy_setopt) &&
         bind(lib, "curl_easy_perform", c.easy_perform) &&
         bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
         bind(lib, "curl_easy_cleanup", c.easy_cleanup) &&
         bind(lib, "curl_easy_strerror", c.easy_strerror) &&
         bind(lib, "curl_slist_append", c.slist_append) &&
         bind(lib, "curl_slist_free_all", c.slist_free_all);
}

// Loads libcurl and runs curl_global_init once (not thread-safe in every
// libcurl: the first sender's thread does it, before any worker runs).
const CurlApi& curl() {
  static CurlApi api;
  static std::once_flag once;
  std::call_once(once, [] {
    bool ok = bindAll(RTLD_DEFAULT, api);
    for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
      if (ok) break;
      if (void* lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) ok = bindAll(lib, api);
    }
    if (!ok) {
      log("HttpClient: libcurl cannot be loaded; requests fail");
      return;
    }
    api.global_init(CURL_GLOBAL_DEFAULT);
    api.loaded = true;
  });
  return api;
}

// Lets the destructor abandon a transfer instead of waiting for its time-out.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

// Returning less than was handed over makes curl stop the transfer.
size_t HttpClient::collectBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t n = size * count;
  if (n > job->maxResponseBytes - job->responseBody.size()) {
    job->tooLong = true;
    return 0;
  }
  job->responseBody.append(data, n);
  return n;
}

HttpClient::HttpClient(Scheduler& deliverOn)
    : scheduler_(deliverOn), outbox_(std::make_shared<Outbox>()) {
  outbox_->client = this;
}

void HttpClient::startWorker() {
  // A client that never sends (a game played without a service) costs no
  // thread and no libcurl.
  if (worker_.joinable()) return;
  curl();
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
  startWorker();
  auto job = std::make_unique<Job>();
  request->retain();
  job->request = request;
  job->target = request->getTarget();
  safeRetain(job->target);
  job->url = request->getUrl();
  job->post = request->getRequestType() == HttpRequest::Type::POST;
  job->body = request->getRequestData();
  job->headers = request->getHeaders();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job->connectTimeout = connectTimeout_;
    job->readTimeout = readTimeout_;
    job->maxResponseBytes = maxResponseBytes_;
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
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

    const CurlApi& api = curl();
    if (job->url.empty()) {
      job->error = "no URL";
    } else if (!api.loaded) {
      job->error = "libcurl cannot be loaded";
    } else if (CURL* curl = api.easy_init()) {
      char errorBuffer[CURL_ERROR_SIZE] = {0};
      curl_slist* headers = nullptr;
      for (const auto& h : job->headers) headers = api.slist_append(headers, h.c_str());
      api.easy_setopt(curl, CURLOPT_URL, job->url.c_str());
      api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
      // Signals for time-outs are not safe off the main thread.
      api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job->connectTimeout));
      // The read time-out bounds the whole transfer. curl's low-speed check would
      // measure "no data for N seconds" more literally, but it averages over a
      // window and overshoots by seconds; the answers here are a few hundred bytes.
      api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job->readTimeout));
      api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
      api.easy_setopt(curl, CURLOPT_WRITEDATA, job.get());
      // A declared length over the cap stops the transfer before any of the body.
      api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                      static_cast<curl_off_t>(job->maxResponseBytes));
      api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
      api.easy_setopt(curl, CURLOPT_XFERINFODATA, &outbox_->stopping);
      if (headers) api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      if (job->post) {
        api.easy_setopt(curl, CURLOPT_POST, 1L);
        api.easy_setopt(curl, CURLOPT_POSTFIELDS, job->body.data());
        api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->body.size()));
      } else {
        api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      }
      CURLcode rc = api.easy_perform(curl);
      api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job->code);
      if (job->tooLong || rc == CURLE_FILESIZE_EXCEEDED) {
        job->error = "answer longer than " + std::to_string(job->maxResponseBytes) + " bytes";
        job->responseBody.clear();
      } else if (rc != CURLE_OK) {
        job->error = errorBuffer[0] ? errorBuffer : api.easy_strerror(rc);
      } else if (job->code < 200 || job->code >= 300) {
        job->error = "HTTP " + std::to_string(job->code);
      } else {
        job->succeeded = true;
      }
      api.slist_free_all(headers);
      api.easy_cleanup(curl);
    } else {
      job->error = "cannot start a transfer";
    }
    if (outbox_->stopping) {
      // Abandoned: hand it back for the destructor to release on its thread.
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_front(std::move(job));
      return;
    }
    if (!job->succeeded) log("HttpClient: %s failed: %s", job->url.c_str(), job->error.c_str());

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
      response->setResponseCode(done->code);
      response->setResponseData(std::move(done->responseBody));
      response->setErrorBuffer(std::move(done->error));
      if (const auto& callback = done->request->getCallback()) callback(client, response);
      response->release();
      done->request->release();
      safeRelease(done->target);
    });
  }
}

}  // namespace engine
