/*
 * Takes two scenes through one hand-over, driven by update: elapsed time is turned into t,
 * switchScenes runs once at the switch point, progress follows it, and finish passes the incoming
 * scene to the director. The flags started_, switched_ and finished_ let each stage happen once.
 * Touch dispatch, turned off in onEnter, is turned on again by finish or by an early onExit.
 */
#include "engine/TransitionScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {
// Frame steps of 1/60 s do not add up exactly; a point reached within this
// margin counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* in) {
  TransitionScene* t = new TransitionScene();
  return autoreleasedIf(t, t->initWithDuration(duration, in));
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
  if (!in) {
    log("TransitionScene: no incoming scene");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = std::max(0.f, duration);
  in_ = in;
  return true;
}

TransitionScene::~TransitionScene() {
  // Handed over, the incoming scene belongs to the director. If something else
  // took its place, it must still leave properly.
  Director* d = Director::getInstanceIfExists();
  // After an early end in_ is already null, so only a completed hand-over passes this test.
  if (finished_ && in_ && in_->isRunning() && (!d || d->getRunningScene() != in_.get()))
    exitScene(in_.get());
}

void TransitionScene::exitScene(Scene* s) {
  // Keeps a scene that never entered, or has already left, from getting exit callbacks.
  if (!s || !s->isRunning()) return;
  s->onExitTransitionDidStart();
  s->onExit();
  s->cleanup();
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (started_) return;
  started_ = true;
  Director* d = Director::getInstance();
  Scene* running = d->getRunningScene();
  if (running && running != this && running != in_.get()) out_ = running;
  d->getTouchDispatcher()->setDispatchEvents(false);
  elapsed_ = 0;
  scheduleUpdate();
  progress(0);
}

void TransitionScene::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // A zero duration switches and finishes in the first update.
  double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
  // t = 0.9999995 becomes exactly 1, so the last progress call gets the end value.
  if (t >= 1 - kTimeEpsilon) t = 1;
  if (!switched_ && t >= switchPoint() - kTimeEpsilon) switchScenes();
  progress(static_cast<float>(t));
  if (t >= 1) finish();
}

void TransitionScene::switchScenes() {
  switched_ = true;
  // The local reference keeps the outgoing scene alive through its exit callbacks after out_ is
  // cleared.
  RefPtr<Scene> out = out_;
  out_ = nullptr;
  exitScene(out.get());
  if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::finish() {
  finished_ = true;
  unscheduleUpdate();
  Director* d = Director::getInstance();
  d->getTouchDispatcher()->setDispatchEvents(true);
  d->replaceScene(in_.get());
}

void TransitionScene::onExit() {
  Scene::onExit();
  // After finish, this exit is part of the planned replacement, and the incoming scene must keep
  // running.
  if (finished_) return;
  // Ended before its time: nothing will take the scenes over.
  finished_ = true;
  unscheduleUpdate();
  if (Director* d = Director::getInstanceIfExists())
    d->getTouchDispatcher()->setDispatchEvents(true);
  RefPtr<Scene> out = out_;
  out_ = nullptr;
  exitScene(out.get());
  exitScene(in_.get());
  in_ = nullptr;
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  Scene* shown = switched_ ? in_.get() : out_.get();
  if (shown) shown->visit(renderer, parentToWorld);
  Scene::visit(renderer, parentToWorld);
}

}  // namespace engine
