// HttpCurl: one exchange of HttpClient's worker, through libcurl. libcurl is
// found when the first request goes out: a game played without a service never
// loads it (nor the TLS and name libraries it brings, a good part of the
// program's start-up). Its functions come from the program when it was linked
// in, else from the shared library. A host that sends through a transport of
// its own (HttpClient::setTransport) may leave this file out of its build and
// give a stand-in that fails every exchange.
#pragma once

#include <atomic>

#include "engine/HttpClient.h"

namespace engine {

// Loads libcurl and starts it, once (curl_global_init is not thread-safe in
// every libcurl: the first sender's thread does it, before any worker runs).
void loadCurl();

// Runs the exchange to its end, or abandons it soon after `stop` turns true.
void curlExchange(const HttpClient::Exchange& exchange, HttpClient::Outcome& outcome,
                  const std::atomic<bool>& stop);

}  // namespace engine
