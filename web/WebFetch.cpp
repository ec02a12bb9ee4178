/*
 * Carries HTTP exchanges between C++ and the browser's fetch. The transport files each callback
 * under a fresh id and passes only the id to JavaScript; when fetch settles, twFetchDone takes the
 * callback for that id out of the map and hands it the outcome. The page's settings take a second
 * path: the fetched bytes are written to a file, and twSettingsFetched then runs the one stored
 * continuation, whether the fetch succeeded or not.
 */
#include "WebFetch.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace web {

namespace {

using Done = std::function<void(engine::HttpClient::Outcome)>;
std::map<int, Done> g_pending;
int g_next = 1;
void (*g_settingsThen)() = nullptr;

// The url, headers and body are copied out of the heap before this returns, so the caller's
// strings need to live no longer than the call.
EM_JS(void, twFetchStart,
      (int id, const char* url, int post, const char* body, int bodyLength, const char* headers,
       int timeoutMs, int maxBytes),
      {
        const init = {method: post ? "POST" : "GET", headers: {}, cache: "no-store",
                      credentials: "omit", redirect: "follow"};
        UTF8ToString(headers).split("\n").forEach(function(h) {
          // Only the first colon splits, so "X: a:b" gives the name X and the value a:b; the empty
          // piece after the last newline has no colon and is skipped.
          const at = h.indexOf(":");
          if (at > 0) init.headers[h.slice(0, at).trim()] = h.slice(at + 1).trim();
        });
        if (post) init.body = HEAPU8.slice(body, body + bodyLength);
        const abort = new AbortController();
        init.signal = abort.signal;
        let timedOut = false;
        const timer = setTimeout(function() {
          // Set before the abort: the catch below sees just a rejected promise, and this flag
          // tells it that time ran out.
          timedOut = true;
          abort.abort();
        }, timeoutMs);
        const finish = function(transferred, tooLong, status, bytes, error) {
          clearTimeout(timer);
          // The extra byte keeps the requested size above zero for an empty body.
          const data = _malloc(bytes.length + 1);
          HEAPU8.set(bytes, data);
          const size = lengthBytesUTF8(error) + 1;
          const text = _malloc(size);
          stringToUTF8(error, text, size);
          _twFetchDone(id, transferred, tooLong, status, data, bytes.length, text);
          _free(data);
          _free(text);
        };
        fetch(UTF8ToString(url), init)
            .then(function(response) {
              const declared = Number(response.headers.get("Content-Length"));
              // Without the header, get gives null and Number(null) is 0, so the answer is read
              // and its real length is checked below.
              if (declared > maxBytes) {
                abort.abort();
                finish(0, 1, response.status, new Uint8Array(0), "");
                return;
              }
              return response.arrayBuffer().then(function(buffer) {
                const bytes = new Uint8Array(buffer);
                if (bytes.length > maxBytes) finish(0, 1, response.status, new Uint8Array(0), "");
                else finish(1, 0, response.status, bytes, "");
              });
            })
            .catch(function(e) {
              // fetch tells a refused cross-origin request from an unreachable
              // service by neither message nor type: both are a TypeError.
              const why = timedOut ? "timed out after " + timeoutMs / 1000 + " s"
                                   : "unreachable or refused by the browser (" + e.message + ")";
              finish(0, 0, 0, new Uint8Array(0), why);
            });
      });

EM_JS(void, twFetchSettings, (const char* into), {
  const path = UTF8ToString(into);
  fetch("service.json", {cache: "no-store", credentials: "same-origin"})
      .then(function(response) {
        // fetch also resolves for a status such as 404; throwing here keeps an error page from
        // being written as the settings.
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then(function(buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        // Readable by the game alone, as the desktop wants the file kept.
        FS.chmod(path, 384);
        console.log("web: the service settings come from service.json beside the page");
      })
      .catch(function(e) {
        console.log("web: no service.json beside the page (" + e.message +
                    "); playing without the service");
      })
      .then(function() { _twSettingsFetched(); });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void twFetchDone(int id, int transferred, int tooLong, int status,
                                                 const unsigned char* data, int length,
                                                 const char* error) {
  auto it = g_pending.find(id);
  if (it == g_pending.end()) return;
  // Taken out of the map before the call, so that done may start another exchange and a second
  // report for the same id finds nothing.
  Done done = std::move(it->second);
  g_pending.erase(it);
  engine::HttpClient::Outcome outcome;
  outcome.transferred = transferred != 0;
  outcome.tooLong = tooLong != 0;
  outcome.code = status;
  outcome.body.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  outcome.error = error ? error : "";
  done(std::move(outcome));
}

extern "C" EMSCRIPTEN_KEEPALIVE void twSettingsFetched() {
  if (g_settingsThen) g_settingsThen();
}

void installFetchTransport() {
  engine::HttpClient::setTransport([](const engine::HttpClient::Exchange& x, Done done) {
    const int id = g_next++;
    g_pending[id] = std::move(done);
    std::string headers;
    for (const std::string& h : x.headers) headers += h + "\n";
    // The JavaScript side takes an int: a cap of 3000000000 becomes 2147483647, where a plain cast
    // would turn negative and make every answer count as too long.
    const int cap = x.maxResponseBytes > 0x7fffffffu ? 0x7fffffff : static_cast<int>(x.maxResponseBytes);
    twFetchStart(id, x.url.c_str(), x.post ? 1 : 0, x.body.data(), static_cast<int>(x.body.size()),
                 headers.c_str(), x.readTimeout * 1000, cap);
  });
}

void fetchPageSettings(const std::string& resourceRoot, void (*then)()) {
  g_settingsThen = then;
  const std::string path = resourceRoot + "/service.json";
  twFetchSettings(path.c_str());
}

}  // namespace web
