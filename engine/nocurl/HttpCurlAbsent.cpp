// The stand-in for engine/HttpCurl.cpp in a build without libcurl (TW_CURL=OFF):
// such a host sends through a transport of its own (HttpClient::setTransport),
// and an exchange that reaches the worker fails with a reason.
#include "engine/HttpCurl.h"

namespace engine {

void loadCurl() {}

void curlExchange(const HttpClient::Exchange&, HttpClient::Outcome& outcome,
                  const std::atomic<bool>&) {
  outcome.error = "built without libcurl, and the host gave no transport";
}

}  // namespace engine
