// The desktop host: starts the game headless (for scripts and tests) or, with
// the window backend, in a window.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>

#include "DumpAccount.h"
#include "ExternalCodes.h"
#include "GameDriver.h"
#include "HostKeys.h"
#include "HostMessageBox.h"
#include "HostOptions.h"
#include "InstallPaths.h"
#include "ScriptDriver.h"
#include "SessionRecorder.h"
#include "WindowHost.h"
#include "app/AppDelegate.h"
#include "app/GameScenes.h"
#include "app/GameShutdown.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WriteSteps.h"
#include "engine/fontconfig/SystemFonts.h"
#include "meta/FirstRunDefaults.h"
#include "meta/TWHelpLayer.h"
#include "online/ServiceSettings.h"

namespace {

// The demo's data folder: made fresh for it and removed after it, so that the
// demo never reads or changes the player's own progress.
struct DemoFolder {
  std::string path;
  bool make(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tilewarden-demo.XXXXXX";
    if (!::mkdtemp(&pattern[0])) {
      error = "cannot make a folder for the demo under " + pattern + ": " + std::strerror(errno);
      return false;
    }
    path = pattern;
    return true;
  }
  ~DemoFolder() {
    if (!path.empty()) removeTree(path);
  }
  static void removeTree(const std::string& dir) {
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string child = dir + "/" + name;
        struct stat st;
        if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
          removeTree(child);
        } else {
          ::unlink(child.c_str());
        }
      }
      ::closedir(d);
    }
    ::rmdir(dir.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    // One line; the usage is for --help.
    std::cerr << "tilewarden: " << error << " (tilewarden --help lists the options)\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << HostOptions::usage() << '\n' << HostOptions::help();
    return 0;
  }
  if (options.showVersion) {
    std::cout << HostOptions::version() << '\n';
    return 0;
  }
  // The pack named, else the build folder's or the installed one.
  if (options.resourceDir.empty()) {
    const char* named = std::getenv("TW_RESOURCE_DIR");
    options.resourceDir = named && *named ? named : installedResourceRoot();
  }
  DemoFolder demoFolder;
  if (options.demo) {
    if (options.resourceDir.empty()) {
      std::cerr << "tilewarden: no resource pack beside the program or installed with it\n";
      return 2;
    }
    options.script = options.resourceDir + "/demo.tw";
    if (!demoFolder.make(error)) {
      std::cerr << "tilewarden: " << error << '\n';
      return 2;
    }
    options.dataDir = demoFolder.path;
  }
  if (!options.check(error)) {
    std::cerr << "tilewarden: " << error << '\n';
    return 2;
  }
  // The default data folder (--data-dir was checked above): a session that
  // could keep nothing does not start as if it could.
  if (options.dataDir.empty()) {
    const std::string problem = engine::FileUtils::getInstance()->writableFolderProblem();
    if (!problem.empty()) {
      std::cerr << "tilewarden: " << problem << " (--data-dir DIR names another)\n";
      return 2;
    }
  }
#ifdef TW_HAVE_WINDOW
  if (!options.headless) startLoadingWindow();
#endif
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  if (!options.resourceDir.empty()) files->setResourceRoot(options.resourceDir);
  // One line, so that a player's report can be replayed with --seed.
  const std::uint32_t seed = options.seedToUse();
  engine::seedRandom(seed);
  engine::log("tilewarden: random seed %u (replay with --seed %u)", static_cast<unsigned>(seed),
              static_cast<unsigned>(seed));
  engine::installSystemFonts();
  if (!options.serviceAddress.empty()) setServiceAddressOverride(options.serviceAddress);
  if (options.killAtWriteStep > 0) engine::killAtWriteStep(options.killAtWriteStep);

  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(engine::Size(options.frameWidth, options.frameHeight));
  engine::HttpClient::setSharedScheduler(director->getScheduler());

  int code = 0;
  registerGameScenes();
  // The help page lists the keys this host plays with.
  TWHelpLayer::setHostNotes(hostKeysHelp());
  watchExternalCodes();
  AppDelegate delegate;
  engine::Application* app = &delegate;
  // Message boxes and the quit question inside the game; headless, Yes to
  // the question ends the run as closing the window would.
  installInGameMessageBoxes();
  setQuitAction([app] {
    app->applicationDidEnterBackground();
    engine::Director::getInstance()->end();
  });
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
  DumpAccount account;
  if (options.account)
    driver.setDumpFormatter([&account](const std::string& json) { return account.line(json); });
  // The recording starts here, where a replay's first line (its seed) runs.
  SessionRecorder recorder;
  if (!options.record.empty()) {
    const std::uint32_t seed = options.hasSeed ? options.seed : std::random_device()();
    if (!recorder.open(options.record, seed, error)) {
      std::cerr << "tilewarden: " << error << '\n';
      return 2;
    }
    driver.setRecorder(&recorder);
  }
  if (options.headless) {
    code = driver.run(*script, interactive);
  } else {
#ifdef TW_HAVE_WINDOW
    code = runWindow(options, app, &driver, script, interactive,
                     recorder.isOpen() ? &recorder : nullptr);
#else
    std::cerr << "tilewarden: built without the window backend; use --headless --script FILE\n";
    code = 2;
#endif
  }
  driver.setRecorder(nullptr);
  if (!recorder.finish(error)) {
    std::cerr << "tilewarden: " << error << '\n';
    if (code == 0) code = 1;
  }
  releaseGameSingletons();
  return code;
}
