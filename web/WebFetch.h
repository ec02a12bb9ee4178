// WebFetch: the engine's HTTP through the browser's fetch. Every exchange of
// HttpClient goes to fetch from the main thread (no worker, no libcurl); the
// read time-out bounds the whole exchange (fetch has no separate connect
// phase), and an answer longer than the client's cap is refused. A service
// that cannot be reached, a request the browser refuses (a cross-origin
// service that does not allow the page's origin), a time-out: each is a
// failed transfer, as on the desktop.
#pragma once

#include <string>

namespace web {

// Makes fetch the engine's transport (HttpClient::setTransport).
void installFetchTransport();

// Reads the page's settings file ("service.json" beside the page) into the
// resource root, where the game's settings are read at launch, then calls
// `then`. Without one (or when it cannot be fetched) the game plays without
// the service, as the desktop does without a settings file.
void fetchPageSettings(const std::string& resourceRoot, void (*then)());

}  // namespace web
