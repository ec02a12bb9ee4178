#include "online/ServiceConfig.h"

#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "online/CryptoHelper.h"
#include "online/ServiceSettings.h"

namespace {
ServiceConfig* g_instance = nullptr;
}  // namespace

std::string modelConfUrl(const std::string& serviceAddress, const std::string& appId,
                         const std::string& modelName) {
  return serviceAddress + "/serviceconf/getModelConf/" + appId + "/" + modelName;
}

// url must be the very string given to setUrl, since one differing character changes the whole
// digest.
std::string modelConfBody(const std::string& url, const std::string& secretKey) {
  // The key follows the URL directly, without a separator.
  return "sign=" + CryptoHelper::getInstance()->md5(url + secretKey);
}

ServiceConfig* ServiceConfig::getInstance() {
  if (!g_instance) g_instance = new ServiceConfig();
  return g_instance;
}

void ServiceConfig::destroyInstance() {
  // Released, not deleted: a waiting callback may hold its own reference, and the object then goes
  // with the last one.
  if (g_instance) g_instance->release();
  g_instance = nullptr;
}

bool ServiceConfig::getModelConf(const std::string& modelName, engine::Ref* target,
                                 engine::HttpRequest::Callback callback) {
  // Settings out of form never reach the wire: an id would go into the path
  // as it is, an address with a password or a fragment would change where the
  // request goes. One line, naming what is wrong, never a value.
  const std::string problem =
      serviceSettingsProblem(ServiceSettings{serviceAddress_, appId_, secretKey_});
  if (!problem.empty()) {
    engine::log("getModelConf(%s): not sent: %s", modelName.c_str(), problem.c_str());
    return false;
  }
  engine::HttpClient* client = engine::HttpClient::getInstance();
  if (!client) {
    engine::log("getModelConf(%s): not sent, no HTTP client", modelName.c_str());
    return false;
  }

  const std::string url = modelConfUrl(serviceAddress_, appId_, modelName);
  auto* request = new engine::HttpRequest();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setRequestData(modelConfBody(url, secretKey_));
  request->setTag("getModelConf");
  // The request holds this object until it is answered or dropped, so the
  // count stays right even if the singleton is destroyed meanwhile.
  engine::RefPtr<ServiceConfig> self(this);
  ++pending_;
  request->setResponseCallback(
      target, [self, callback](engine::HttpClient* c, engine::HttpResponse* response) {
        --self->pending_;
        if (callback) callback(c, response);
      });
  client->send(request);
  request->release();
  engine::log("getModelConf(%s): sent to %s", modelName.c_str(), url.c_str());
  return true;
}

bool requestRemoteConfiguration(engine::Ref* receiver, engine::HttpRequest::Callback callback) {
  return ServiceConfig::getInstance()->getModelConf("model", receiver, std::move(callback));
}
