/*
 * Builds autoreleased requests and stores each callback beside its target, which is not retained
 * here.
 */
#include "engine/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* r = new HttpRequest();
  r->autorelease();
  return r;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
  target_ = target;
  callback_ = std::move(callback);
}

}  // namespace engine
