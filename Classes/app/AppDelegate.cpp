#include "app/AppDelegate.h"

#include "board/SaveStarInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "frame/GameHelpers.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "meta/TWLogo.h"
#include "online/NormalAnalytics.h"
#include "online/NormalCrossTool.h"
#include "online/ServiceConfig.h"
#include "online/ServiceSettings.h"
#include "rules/MissionRules.h"

namespace {
SnapshotWriterFn snapshotWriter = nullptr;

// How often changes the store's file did not take are tried again.
constexpr float kStoreRetryInterval = 1.0f;

// A write the file refused (full disk, locked by another program) is kept in
// memory and is not waited for; it is tried again on the director's clock.
void scheduleStoreRetry(engine::Director* director) {
  engine::Node* owner = engine::Node::create();
  director->getScheduler()->schedule(
      owner, "write kept user data", [](float) { writeKeptUserData(); }, kStoreRetryInterval);
}
}  // namespace

void setSnapshotWriter(SnapshotWriterFn fn) { snapshotWriter = fn; }

engine::Size AppDelegate::designSizeForFrame(engine::Size frame) {
  if (frame.width <= 0 || frame.height <= 0) return engine::Size(640, 960);
  const double fw = frame.width;
  const double fh = frame.height;
  const double sx = 640.0 / fw;
  const double sy = 960.0 / fh;
  if (sx > sy) return engine::Size(640, static_cast<float>(fh * sx));
  return engine::Size(static_cast<float>(fw * sy), 960);
}

void AppDelegate::configureServices() {
  const ServiceSettings settings = loadServiceSettings();
  ServiceConfig* config = ServiceConfig::getInstance();
  config->setupServiceAddress(settings.serviceAddress);
  config->setupSecretKey(settings.secretKey);
  config->setupAppID(settings.appId);
}

void AppDelegate::createBridgeSingletons() {
  NormalAnalytics::getInstance();
  NormalCrossTool::getInstance()->sendNotificationForIOS();
}

void AppDelegate::prepare() {
  if (prepared) return;
  prepared = true;
  configureServices();

  // The packaged database sits in the "Texture" folder of the resources, so
  // the search path has to be in place before the first-launch copy.
  engine::FileUtils::getInstance()->setSearchPaths({"Texture"});
  if (!isExistFile(kDatabaseFile) && !copyData(kDatabaseFile)) {
    // The tutorial reads its board from the copy; without it the tutorial
    // finds no board and the rest of the game is unaffected.
    engine::log("launch: %s not copied; the tutorial board will be missing", kDatabaseFile);
  }

  // A save cut short by the end of the last run is finished or dropped.
  recoverSaveStarInfo();

  // A share the host reports done achieves the day's share mission.
  NormalCrossTool::setShareDoneAction(&MissionRules::markShareMissionDone);
  createBridgeSingletons();

  engine::Director* director = engine::Director::getInstance();
  const engine::Size design = designSizeForFrame(director->getFrameSize());
  director->setDesignResolutionSize(design.width, design.height,
                                    engine::ResolutionPolicy::ExactFit);
  director->setDepthTest(false);
  director->setAnimationInterval(1.0 / 60);
  scheduleStoreRetry(director);
}

bool AppDelegate::applicationDidFinishLaunching() {
  prepare();
  // The logo writes the first-run defaults and hands over to the main scene.
  engine::Director::getInstance()->runWithScene(TWLogo::scene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director* director = engine::Director::getInstance();
  director->pause();
  director->stopAnimation();
  engine::AudioEngine::getInstance()->pauseBackgroundMusic();
  if (UserData::getInstance()->getSceneFlag() == 2 && snapshotWriter) snapshotWriter();
  // A game in the background may be ended by the system at any moment.
  writeKeptUserData();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::getInstance();
  director->resume();
  director->startAnimation();
  engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
