/*
 * Both create functions go through one helper, which calls the installed function pointer and
 * falls back to an empty scene when there is none or it returns null. The pointers are read at
 * call time, so a newly installed factory serves the next request.
 */
#include "frame/SceneFactory.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

SceneFactoryFn gameFactory = nullptr;
SceneFactoryFn mainFactory = nullptr;

engine::Scene* build(SceneFactoryFn fn, const char* which) {
  if (!fn) {
    engine::log("scene factory: %s scene not installed, showing an empty scene", which);
    return engine::Scene::create();
  }
  engine::Scene* scene = fn();
  if (!scene) {
    engine::log("scene factory: %s scene could not be built, showing an empty scene", which);
    return engine::Scene::create();
  }
  return scene;
}

}  // namespace

engine::Scene* createGameScene() { return build(gameFactory, "game"); }
engine::Scene* createMainScene() { return build(mainFactory, "main"); }

void setGameSceneFactory(SceneFactoryFn fn) { gameFactory = fn; }
void setMainSceneFactory(SceneFactoryFn fn) { mainFactory = fn; }
