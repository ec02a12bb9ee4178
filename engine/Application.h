// Application: the three reports the host gives the game. The host calls them
// on the main thread; the game's delegate implements them.
#pragma once

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // The window (or the headless director) is ready; the game sets itself up.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
