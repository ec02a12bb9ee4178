#include "engine/Director.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}  // namespace

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

Director* Director::getInstanceIfExists() { return g_director; }

void Director::destroyInstance() {
  if (!g_director) return;
  Director* d = g_director;
  if (d->running_) {
    d->running_->onExitTransitionDidStart();
    d->running_->onExit();
    d->running_->cleanup();
    d->running_->release();
    d->running_ = nullptr;
  }
  safeRelease(d->next_);
  d->next_ = nullptr;
  AutoreleasePool::current().drain();
  d->scheduler_->unscheduleAll();
  d->scheduler_->update(0);  // lets the scheduler release its targets
  d->actionManager_->removeAllActions();
  AutoreleasePool::current().drain();
  g_director = nullptr;
  delete d;
  // The caches belong to the engine session that ends here.
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  BMFontConfiguration::purgeCache();
  AutoreleasePool::current().drain();
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {}

Director::~Director() {
  scheduler_->unscheduleAll();
  delete scheduler_;
  delete actionManager_;
  delete touchDispatcher_;
  delete keypadDispatcher_;
}

void Director::runWithScene(Scene* scene) {
  if (!scene || running_) {
    replaceScene(scene);
    return;
  }
  replaceScene(scene);
  setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  safeRelease(next_);
  next_ = scene;
}

void Director::setNextScene() {
  Scene* next = next_;
  next_ = nullptr;
  Scene* old = running_;
  const bool fromTransition = old && old->isTransition();
  const bool toTransition = next->isTransition();
  // A transition makes its outgoing scene exit itself, and hands over an incoming
  // scene that has already entered.
  if (old && !toTransition) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  if (toTransition) {
    // The transition takes the scene still running as its outgoing scene.
    next->onEnter();
    running_ = next;
  } else {
    running_ = next;
    // A scene handed over by a transition entered during the transition.
    if (!fromTransition || !next->isRunning()) next->onEnter();
  }
  next->onEnterTransitionDidFinish();
  // A transition holds its own reference to the outgoing scene.
  if (old) old->release();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setFrameSize(Size pixels) {
  if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  design_ = Size(width, height);
  policy_ = policy;
}

Vec2 Director::convertToGL(Vec2 pixel) const {
  // Exact fit: each axis scales on its own.
  const float sx = design_.width / frame_.width;
  const float sy = design_.height / frame_.height;
  return Vec2(pixel.x * sx, (frame_.height - pixel.y) * sy);
}

Vec2 Director::convertToUI(Vec2 design) const {
  const float sx = frame_.width / design_.width;
  const float sy = frame_.height / design_.height;
  return Vec2(design.x * sx, frame_.height - design.y * sy);
}

void Director::drawFrame(double dt) {
  totalTime_ += dt;
  ++frames_;
  if (next_) setNextScene();
  if (animating_) {
    if (!paused_) {
      // Timers first, then actions: an action started by a timer takes its
      // first step in the same frame.
      scheduler_->update(static_cast<float>(dt));
      actionManager_->update(static_cast<float>(dt));
    }
    // Drawing only feeds the renderer (the tree sorts its children when asked),
    // so with nobody to see the picture the frame skips it.
    if (running_ && renderer_) {
      renderer_->beginFrame();
      running_->visit(renderer_, AffineTransform::identity());
      renderer_->endFrame();
    }
  }
  AutoreleasePool::current().drain();
}

void Director::advance(double seconds) {
  // A count of frames that no long can hold would wrap; such a span is no wait.
  const double count = seconds / interval_;
  if (!(count >= 0.0) || count > 1e12) {
    log("Director: advance by %g seconds ignored", seconds);
    return;
  }
  const long frames = std::lround(count);
  for (long i = 0; i < frames && !ended_; ++i) drawFrame(interval_);
}

}  // namespace engine
