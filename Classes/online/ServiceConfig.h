// ServiceConfig: the settings of the configuration service and the one request
// the game sends it at start-up, signed with the shared key.
//
// The request: POST to
//   <service address>/serviceconf/getModelConf/<application id>/<model name>
// with the body "sign=" + md5(url + key) (37 characters), no other field and
// no header of its own. The key itself never leaves the process: it is neither
// sent, nor logged, nor shown.
//
// A lazily created singleton (reference counted), living for the run; the
// settings are empty until launch hands them over. Main thread only.
#pragma once

#include <string>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The request's URL, and its body for that URL and key.
std::string modelConfUrl(const std::string& serviceAddress, const std::string& appId,
                         const std::string& modelName);
std::string modelConfBody(const std::string& url, const std::string& secretKey);

class ServiceConfig : public engine::Ref {
 public:
  static ServiceConfig* getInstance();
  static void destroyInstance();

  void setupServiceAddress(const std::string& text) { serviceAddress_ = text; }
  void setupSecretKey(const std::string& text) { secretKey_ = text; }
  void setupAppID(const std::string& text) { appId_ = text; }

  // Sends the configuration request for the model through the engine's shared
  // HTTP client. `target` (may be null) is retained until `callback` has run
  // with the client and the answer, a failed one included. False, with one
  // log line (serviceSettingsProblem: what is wrong, never a value) and
  // nothing sent, when a setting is missing or out of form, or there is no
  // client.
  bool getModelConf(const std::string& modelName, engine::Ref* target,
                    engine::HttpRequest::Callback callback);

  // Requests sent and not yet answered (the driver waits for them).
  int pendingRequests() const { return pending_; }

 private:
  ServiceConfig() = default;
  ~ServiceConfig() override = default;

  std::string serviceAddress_;
  std::string secretKey_;
  std::string appId_;
  int pending_ = 0;
};

// The game's start-up request: the model "model", answered to `callback`
// with `receiver` held until then. Launch sends it; the logo scene, once it
// exists, sends it instead with itself as receiver.
bool requestRemoteConfiguration(engine::Ref* receiver, engine::HttpRequest::Callback callback);
