#include "engine/AudioBackend.h"

namespace engine {

// Out of line so the vtable has one home.
AudioBackend::~AudioBackend() = default;

}  // namespace engine
