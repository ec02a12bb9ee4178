// TransitionScene: a scene that runs the hand-over from the running scene to a
// new one over `duration` seconds of the director's clock.
//
// Order of events, for a transition started by replaceScene(transition):
// - The transition enters: the scene running at that moment becomes the
//   outgoing scene (the transition holds it), and touch dispatch is switched
//   off so that neither scene reacts while pictures move.
// - Every frame progress(t) runs with t = elapsed / duration in [0, 1].
// - At t = switchPoint() the outgoing scene exits (onExitTransitionDidStart,
//   onExit, cleanup) and the incoming scene enters (onEnter).
// - At t = 1 touch dispatch comes back and the transition asks the director to
//   replace it by the incoming scene. On that hand-over (the next frame) the
//   director does not enter the incoming scene again; it only calls its
//   onEnterTransitionDidFinish.
// A transition ended early (replaced or the director destroyed) exits whichever
// scene it had entered. The scenes are drawn by the transition, under its own
// children, and are not its children.
#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  static TransitionScene* create(float duration, Scene* in);
  // Fails for a null incoming scene.
  virtual bool initWithDuration(float duration, Scene* in);
  ~TransitionScene() override;

  bool isTransition() const override { return true; }
  float getDuration() const { return duration_; }
  Scene* getInScene() const { return in_.get(); }
  // Null before the transition entered and after the outgoing scene left.
  Scene* getOutScene() const { return out_.get(); }
  bool isSwitched() const { return switched_; }
  bool isFinished() const { return finished_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

 protected:
  TransitionScene() = default;
  // Where in [0, 1] the incoming scene takes the outgoing scene's place.
  virtual float switchPoint() const { return 0; }
  virtual void progress(float t) { (void)t; }

 private:
  void switchScenes();
  void finish();
  static void exitScene(Scene* s);

  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  float duration_ = 0;
  double elapsed_ = 0;
  bool started_ = false;
  bool switched_ = false;
  bool finished_ = false;
};

}  // namespace engine
