// The desktop host: starts the game headless (for scripts and tests) or, with
// the window backend, in a window.
#include <fstream>
#include <iostream>

#include "HostOptions.h"
#include "ScriptDriver.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::cerr << "tilewarden: " << error << '\n' << HostOptions::usage();
    return 2;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  if (!options.resourceDir.empty()) files->setResourceRoot(options.resourceDir);
  if (options.hasSeed) engine::seedRandom(options.seed);

  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(engine::Size(options.frameWidth, options.frameHeight));

  int code = 0;
  ScriptDriver driver(nullptr, std::cout);
  if (!options.script.empty()) {
    if (options.script == "-") {
      code = driver.run(std::cin, true);
    } else {
      std::ifstream in(options.script);
      if (!in) {
        std::cerr << "tilewarden: cannot open script " << options.script << '\n';
        return 2;
      }
      code = driver.run(in, false);
    }
  } else {
    std::cout << "Tile Warden: no window backend yet; run with --headless --script FILE\n";
  }
  engine::Director::destroyInstance();
  engine::KeyValueStore::destroyInstance();
  engine::AutoreleasePool::current().drain();
  return code;
}
