/*
 * Builds a root node sized to the director's window, with a centred anchor that positioning
 * ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
  Scene* s = new Scene();
  return autoreleasedIf(s, s->init());
}

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
