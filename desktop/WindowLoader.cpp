// The window host lives in libtilewarden_window.so beside the program (or in
// the installed library folder, see InstallPaths.h), so
// that a headless run loads no SDL or GL library: runWindow loads it (or
// waits for startLoadingWindow, which loads it on a thread of its own while
// the game sets up) and hands over. The module stays loaded to the end of the process (SDL
// and the GL driver keep state of their own until then).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <thread>

#include "InstallPaths.h"
#include "WindowHost.h"
#include "engine/sdl/LeakSuppressions.h"

namespace {

using RunWindow = int (*)(const HostOptions&, engine::Application*, ScriptDriver*, std::istream*,
                          bool, SessionRecorder*);

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker reads its suppressions from the program, not from a module
// loaded later.
extern "C" const char* __lsan_default_suppressions() { return engine::windowLeakSuppressions(); }
#endif

namespace {

struct Loading {
  std::string module;
  void* handle = nullptr;
  std::string error;
  std::thread thread;
  // A program that ends before it opens the window still waits for the load.
  ~Loading() {
    if (thread.joinable()) thread.join();
  }
};

Loading& loading() {
  static Loading l;
  return l;
}

void load(Loading& l) {
  l.module = windowModulePath();
  l.handle = ::dlopen(l.module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!l.handle) {
    const char* e = ::dlerror();
    l.error = e ? e : "unknown error";
  }
}

}  // namespace

void startLoadingWindow() {
  Loading& l = loading();
  if (!l.thread.joinable() && !l.handle) l.thread = std::thread([&l] { load(l); });
}

int runWindow(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
              std::istream* script, bool interactive, SessionRecorder* recorder) {
  Loading& l = loading();
  if (l.thread.joinable())
    l.thread.join();
  else if (!l.handle)
    load(l);
  void* handle = l.handle;
  const std::string& module = l.module;
  if (!handle) {
    std::cerr << "tilewarden: cannot load the window backend (" << l.error
              << "); use --headless --script FILE\n";
    return 2;
  }
  auto run = reinterpret_cast<RunWindow>(::dlsym(handle, "tilewardenRunWindow"));
  if (!run) {
    std::cerr << "tilewarden: " << module << " has no window host; use --headless --script FILE\n";
    return 2;
  }
  return run(options, app, driver, script, interactive, recorder);
}
