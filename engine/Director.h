// Director: owns the running scene, the clock and the frame loop.
//
// The clock is virtual: the host calls drawFrame(dt) once per frame (the window
// host with the measured frame time clamped to the frame interval, the headless
// host through advance(seconds), which runs whole frames of the frame
// interval). One frame: pending scene change, scheduled calls then actions
// (unless paused), drawing (when a renderer is set), then the autorelease pool drains.
// A paused director stops scheduled calls and actions but still takes touches.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

class Director {
 public:
  static Director* getInstance();
  static Director* getInstanceIfExists();
  // Ends the running scene and frees every engine singleton owned here.
  static void destroyInstance();

  void runWithScene(Scene* scene);
  // Takes effect at the start of the next frame; the old scene exits and is released.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }
  // True while a replacement waits for the next frame.
  bool isSceneChangePending() const { return next_ != nullptr; }

  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { interval_ = seconds > 0 ? seconds : 1.0 / 60; }
  double getAnimationInterval() const { return interval_; }
  void setDepthTest(bool on) { depthTest_ = on; }
  bool isDepthTest() const { return depthTest_; }

  // The device frame (window) in pixels, and the design resolution mapped onto it.
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  // The window in design points (the design size under exact fit).
  Size getWinSize() const { return design_; }
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // A window pixel (origin top left) to design points (origin bottom left).
  Vec2 convertToGL(Vec2 pixel) const;
  // Design points back to window pixels (origin top left).
  Vec2 convertToUI(Vec2 design) const;

  // One frame of dt seconds.
  void drawFrame(double dt);
  // Headless: advances the virtual clock by whole frames of the frame interval
  // until `seconds` have passed (rounded to the nearest frame).
  void advance(double seconds);
  // Virtual seconds since the director was created.
  double getTotalTime() const { return totalTime_; }
  std::uint64_t getFrameCount() const { return frames_; }

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
  KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }

  // Not owned. Null skips drawing altogether (the headless host); a test that
  // counts what a frame draws installs a NullRenderer.
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* getRenderer() const { return renderer_; }

  // Asks the host to end the program after this frame.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

 private:
  Director();
  ~Director();
  void setNextScene();

  Scheduler* scheduler_;
  ActionManager* actionManager_;
  TouchDispatcher* touchDispatcher_;
  KeypadDispatcher* keypadDispatcher_;
  Renderer* renderer_ = nullptr;
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;
  bool paused_ = false;
  bool animating_ = true;
  bool depthTest_ = false;
  bool ended_ = false;
  double interval_ = 1.0 / 60;
  double totalTime_ = 0;
  std::uint64_t frames_ = 0;
  Size frame_{640, 960};
  Size design_{640, 960};
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
