// SceneFactory: how the frame reaches the two big scenes without depending on
// them. The loading scene and the launch ask for "the game scene" and "the main
// scene" here; the game installs the real constructors (TWGame::scene and
// TWMain::scene) once those scenes exist. Until a factory is installed, or when
// one returns null, an empty placeholder scene is handed out and a line saying
// so is logged, so routing can be driven and tested on its own.
// Main thread only.
#pragma once

namespace engine {
class Scene;
}

using SceneFactoryFn = engine::Scene* (*)();

// Never null.
engine::Scene* createGameScene();
engine::Scene* createMainScene();

// Null puts the placeholder back.
void setGameSceneFactory(SceneFactoryFn fn);
void setMainSceneFactory(SceneFactoryFn fn);
