#include "app/GameScenes.h"

#include "app/AppDelegate.h"
#include "frame/SceneFactory.h"
#include "meta/TWMain.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"

namespace {

// Going to the background during a game stores the live game's board.
void writeLiveGameSnapshot() {
  if (TWGame* game = TWGameController::getInstance()->getGame()) game->writeSaveStarInfo();
}

}  // namespace

void registerGameScenes() {
  setGameSceneFactory(&TWGame::scene);
  setMainSceneFactory(&TWMain::scene);
  setSnapshotWriter(&writeLiveGameSnapshot);
}
