#include "app/GameShutdown.h"

#include "app/AppDelegate.h"
#include "board/DBController.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRegistry.h"
#include "engine/HttpClient.h"
#include "engine/JniHelper.h"
#include "engine/KeyValueStore.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "meta/TWMainController.h"
#include "online/CryptoHelper.h"
#include "online/NormalAnalytics.h"
#include "online/NormalConfig.h"
#include "online/NormalCrossTool.h"
#include "online/ServiceConfig.h"
#include "online/ServiceSettings.h"
#include "session/TWGameController.h"

void releaseGameSingletons() {
  // The HTTP client goes first: its worker posts finished transfers to the
  // director's scheduler, so it must be stopped while that scheduler still
  // exists, and no client may be bound to it again while the director goes.
  // Pending requests release their targets here, on the main thread.
  engine::HttpClient::destroyInstance();
  engine::HttpClient::setSharedScheduler(nullptr);
  // Before the director: the host's deliveries from other threads hand work to
  // the director's scheduler while the bridge is there.
  NormalCrossTool::releaseInstance();
  NormalAnalytics::releaseInstance();

  // The scene's exit and cleanup run here and may still use everything below;
  // the director also takes the sprite-frame and texture caches with it.
  engine::Director::destroyInstance();
  // A scene's exit may have asked for the bridge again.
  NormalCrossTool::releaseInstance();

  TWGameController::releaseInstance();
  TWMainController::releaseInstance();
  UserData::releaseInstance();
  DBController::releaseInstance();
  NormalConfig::purge();
  setGameSceneFactory(nullptr);
  setMainSceneFactory(nullptr);
  setSnapshotWriter(nullptr);

  ServiceConfig::destroyInstance();
  CryptoHelper::destroyInstance();
  setServiceAddressOverride("");
  engine::AudioEngine::destroyInstance();
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::destroyInstance();
  engine::JniHelper::reset();

  // Labels released by the pool may still refer to fonts; fonts go after it.
  engine::AutoreleasePool::current().drain();
  engine::FontRegistry::destroyInstance();
  engine::BMFontConfiguration::purgeCache();
}
