// HttpRequest: one request for HttpClient, filled on the main thread. send()
// takes a copy of what goes on the wire, so the worker never touches the object.
// The client retains the request and its target from send until the callback
// has run (or the client is destroyed), so a layer that has left its scene
// still gets its answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST };
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  HttpRequest() = default;
  // Autoreleased.
  static HttpRequest* create();

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }

  void setRequestType(Type t) { type_ = t; }
  Type getRequestType() const { return type_; }

  // The body of a POST, sent as is (form data unless a header says otherwise).
  void setRequestData(const char* data, size_t size) { body_.assign(data, size); }
  void setRequestData(const std::string& data) { body_ = data; }
  const std::string& getRequestData() const { return body_; }

  // Whole header lines, "Name: value".
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }

  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }

  // target may be null; the callback is called with the client and the answer.
  void setResponseCallback(Ref* target, Callback callback);
  Ref* getTarget() const { return target_; }
  const Callback& getCallback() const { return callback_; }

 protected:
  ~HttpRequest() override = default;

 private:
  std::string url_;
  Type type_ = Type::POST;
  std::string body_;
  std::vector<std::string> headers_;
  std::string tag_;
  Ref* target_ = nullptr;  // not owned here: the client retains it while a send is pending
  Callback callback_;
};

}  // namespace engine
