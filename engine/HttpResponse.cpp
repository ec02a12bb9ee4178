#include "engine/HttpResponse.h"

namespace engine {

// Out of line: the request is released here, with the response's last reference.
HttpResponse::~HttpResponse() = default;

}  // namespace engine
