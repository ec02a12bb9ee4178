// HttpResponse: what came back for one HttpRequest, handed to its callback on
// the main thread. succeeded: the transfer completed with a 2xx status; on
// failure errorBuffer says why (curl's text, or "HTTP <code>"), and the body is
// whatever arrived (often nothing).
#pragma once

#include <string>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

class HttpResponse : public Ref {
 public:
  // Retains the request.
  explicit HttpResponse(HttpRequest* request) : request_(request) {}

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return succeeded_; }
  long getResponseCode() const { return code_; }
  const std::string& getResponseData() const { return body_; }
  const std::string& getErrorBuffer() const { return error_; }

  void setSucceed(bool ok) { succeeded_ = ok; }
  void setResponseCode(long code) { code_ = code; }
  void setResponseData(std::string body) { body_ = std::move(body); }
  void setErrorBuffer(std::string error) { error_ = std::move(error); }

 protected:
  ~HttpResponse() override;

 private:
  RefPtr<HttpRequest> request_;
  bool succeeded_ = false;
  long code_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace engine
