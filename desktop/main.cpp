// The desktop host: starts the game headless (for scripts and tests) or, with
// the window backend, in a window.
#include <fstream>
#include <iostream>

#include "GameDriver.h"
#include "HostOptions.h"
#include "ScriptDriver.h"
#include "WindowHost.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Random.h"
#include "frame/AppDelegate.h"
#include "frame/GameShutdown.h"
#include "meta/FirstRunDefaults.h"
#include "online/ServiceSettings.h"
#include "session/GameScenes.h"

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::cerr << "tilewarden: " << error << '\n' << HostOptions::usage();
    return 2;
  }
#ifdef TW_HAVE_WINDOW
  if (!options.headless) startLoadingWindow();
#endif
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  if (!options.resourceDir.empty()) files->setResourceRoot(options.resourceDir);
  if (options.hasSeed) engine::seedRandom(options.seed);
  if (!options.serviceAddress.empty()) setServiceAddressOverride(options.serviceAddress);

  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(engine::Size(options.frameWidth, options.frameHeight));
  engine::HttpClient::setSharedScheduler(director->getScheduler());

  int code = 0;
  registerGameScenes();
  AppDelegate delegate;
  engine::Application* app = &delegate;
  ScriptDriver driver(app, std::cout);
  installGameCommands(driver);
  // Without a launch line the driver still has what the launch would set up.
  delegate.prepare();
  // A script's `set` lines come after the first-run defaults, which the logo
  // would otherwise write over them at launch; it then finds them written.
  if (!options.script.empty()) writeFirstRunDefaults();
  std::ifstream file;
  std::istream* script = nullptr;
  const bool interactive = options.script == "-";
  if (interactive) {
    script = &std::cin;
  } else if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::cerr << "tilewarden: cannot open script " << options.script << '\n';
      return 2;
    }
    script = &file;
  }
  if (options.headless) {
    if (script)
      code = driver.run(*script, interactive);
    else
      std::cerr << "tilewarden: --headless needs --script FILE (or - for standard input)\n";
  } else {
#ifdef TW_HAVE_WINDOW
    code = runWindow(options, app, &driver, script, interactive);
#else
    std::cerr << "tilewarden: built without the window backend; use --headless --script FILE\n";
    code = 2;
#endif
  }
  releaseGameSingletons();
  return code;
}
