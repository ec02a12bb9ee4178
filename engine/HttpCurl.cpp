#include "engine/HttpCurl.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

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

// Lets the client's destructor abandon a transfer instead of waiting for its time-out.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct Body {
  HttpClient::Outcome* outcome;
  size_t cap;
};

// Returning less than was handed over makes curl stop the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (n > body->cap - body->outcome->body.size()) {
    body->outcome->tooLong = true;
    return 0;
  }
  body->outcome->body.append(data, n);
  return n;
}

}  // namespace

void loadCurl() { curl(); }

void curlExchange(const HttpClient::Exchange& exchange, HttpClient::Outcome& outcome,
                  const std::atomic<bool>& stop) {
  const CurlApi& api = curl();
  if (!api.loaded) {
    outcome.error = "libcurl cannot be loaded";
    return;
  }
  CURL* curl = api.easy_init();
  if (!curl) {
    outcome.error = "cannot start a transfer";
    return;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& h : exchange.headers) headers = api.slist_append(headers, h.c_str());
  Body body{&outcome, exchange.maxResponseBytes};
  api.easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Signals for time-outs are not safe off the main thread.
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(exchange.connectTimeout));
  // The read time-out bounds the whole transfer. curl's low-speed check would
  // measure "no data for N seconds" more literally, but it averages over a
  // window and overshoots by seconds; the answers here are a few hundred bytes.
  api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(exchange.readTimeout));
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // A declared length over the cap stops the transfer before any of the body.
  api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                  static_cast<curl_off_t>(exchange.maxResponseBytes));
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  if (headers) api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (exchange.post) {
    api.easy_setopt(curl, CURLOPT_POST, 1L);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.data());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(exchange.body.size()));
  } else {
    api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  const CURLcode rc = api.easy_perform(curl);
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.code);
  if (rc == CURLE_FILESIZE_EXCEEDED) outcome.tooLong = true;
  if (rc == CURLE_OK)
    outcome.transferred = true;
  else if (!outcome.tooLong)
    outcome.error = errorBuffer[0] ? errorBuffer : api.easy_strerror(rc);
  api.slist_free_all(headers);
  api.easy_cleanup(curl);
}

}  // namespace engine
