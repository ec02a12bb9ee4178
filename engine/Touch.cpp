/*
 * Builds touches whose current, previous and start points coincide at first.
 */
#include "engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
  Touch* t = new Touch();
  t->id_ = id;
  t->location_ = t->previous_ = t->start_ = location;
  return autoreleasedIf(t, true);
}

}  // namespace engine
