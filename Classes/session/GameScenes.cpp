/*
 * Hands TWGame::scene to the frame's factory as its game scene builder.
 */
#include "session/GameScenes.h"

#include "frame/SceneFactory.h"
#include "session/TWGame.h"

void registerGameScenes() { setGameSceneFactory(&TWGame::scene); }
