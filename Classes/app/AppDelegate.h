// AppDelegate: the game's answer to the host's three reports.
//
// Launch: the online service settings, the teaching database copied to the
// writable folder on the first launch, the platform bridge, a design
// resolution with the screen's aspect and at least 640 × 960 points, the
// "Texture" search path, no depth test, 60 frames a second, then the logo
// scene, which writes the first-run defaults and leads to the main scene.
// Changes the store's file did not take are tried again every second of play.
// Background: the director and its frame animation stop, the music pauses, a
// running game writes its board snapshot and the store its kept changes. Foreground: all of it resumes; the
// game is not put into its pause menu.
#pragma once

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "frame/PackFiles.h"

using SnapshotWriterFn = void (*)();

// The game scene installs the writer of its board snapshot (the live game's
// writeSaveStarInfo); going to the background while the scene flag is 2 calls
// it. Null (the default) writes nothing.
void setSnapshotWriter(SnapshotWriterFn fn);

class AppDelegate : public engine::Application {
 public:
  static constexpr const char* kDatabaseFile = PackFiles::kTeachDatabase;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Everything launch sets up except the first scene: services, database copy,
  // bridge, design resolution, search path, depth test and frame interval.
  // Runs once; launch calls it if nobody did. The headless driver calls it at
  // start, so a script's `set` lines come after it.
  void prepare();

  // The design size for a device frame (fw, fh): with sx = 640 / fw and
  // sy = 960 / fh in double precision, (640, fh·sx) when sx > sy, else
  // (fw·sy, 960). A zero or negative frame gives 640 × 960.
  static engine::Size designSizeForFrame(engine::Size frame);

 protected:
  // Hands the service base address, application id and signing key (from the
  // deployment's settings file, the environment and the host's command line)
  // to the service configuration.
  virtual void configureServices();
  // Creates the analytics and platform-bridge singletons (the bridge's thread
  // is the engine thread from then on) and sends its start-up notification.
  virtual void createBridgeSingletons();

 private:
  bool prepared = false;
};
