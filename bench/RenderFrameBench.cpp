// Frames of the game as it is played: the game launched and run on the
// virtual clock until a level's board and HUD are up, then
// - BM_HeadlessGameFrame: one director frame with no renderer, as the
//   headless host runs it (time, heap allocations per frame);
// - BM_RenderGameFrame: the running scene drawn through the GL renderer into a
//   480 × 720 window (CPU time, draw calls, quads, and the heap allocations of
//   a frame, the GL driver's included).
// Allocations are counted by replacing malloc and its kin for the whole
// process (operator new allocates through malloc). The window benchmark needs
// a display (bench/run-bench starts a private Xvfb) and reports an error
// without one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameScenes.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRegistry.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/fontconfig/SystemFonts.h"
#include "frame/GameHelpers.h"
#include "frame/UserDataStore.h"

#ifdef TW_HAVE_WINDOW
#include "engine/sdl/GlApi.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#endif

namespace {
std::atomic<long> g_allocations{0};
}

// The sanitizers bring their own allocator; there nothing is counted.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  void* p = memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

// The pack sits beside the bench folder: build/bench/.. /Resources.
std::string resourceRoot() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "Resources";
  std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/')) + "/../Resources";
}

// The game from launch to a level's board with its HUD, in a temporary
// writable folder; torn down when it goes.
class RunningGame {
 public:
  RunningGame() {
    if (!::mkdtemp(dir_)) return;
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(dir_);
    engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    engine::FontRegistry::setSystemFonts(engine::findSystemFonts());
    // A player past the tutorial, so the frame is an ordinary game's.
    saveUserData("TWNewTeach", 1, true);
    engine::seedRandom(7);
    director_ = engine::Director::getInstance();
    director_->setFrameSize(engine::Size(480, 720));
    registerGameScenes();
    app_.applicationDidFinishLaunching();
    // The logo gives way to the main menu; then a game, through the loading
    // scene and the fade until the board takes touches and the HUD is in.
    director_->advance(6);
    changeSceneByTag(2);
    director_->advance(10);
    ok_ = director_->getRunningScene() != nullptr;
  }
  ~RunningGame() {
    engine::Director::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::AutoreleasePool::current().drain();
    engine::setLogSink(nullptr);
    std::system(("rm -rf '" + std::string(dir_) + "'").c_str());
  }
  bool ok() const { return ok_; }
  engine::Director* director() const { return director_; }

 private:
  char dir_[32] = "/tmp/tw-render-bench-XXXXXX";
  AppDelegate app_;
  engine::Director* director_ = nullptr;
  bool ok_ = false;
};

void BM_HeadlessGameFrame(benchmark::State& state) {
  RunningGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not come up");
    return;
  }
  engine::Director* director = game.director();
  const double dt = director->getAnimationInterval();
  director->advance(1);  // every buffer of a steady frame has grown
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    director->drawFrame(dt);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_HeadlessGameFrame)->Unit(benchmark::kMicrosecond);

#ifdef TW_HAVE_WINDOW

void BM_RenderGameFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (bench/run-bench starts a private Xvfb)");
    return;
  }
  engine::SdlWindow::Options options;
  options.vsync = false;
  std::string error;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  {
    RunningGame game;
    auto renderer = std::make_unique<engine::GlRenderer>();
    engine::GlRenderer::installLabelHook();
    int w = 0, h = 0;
    window->drawableSize(w, h);
    renderer->setViewport(w, h);
    engine::Scene* scene = game.director()->getRunningScene();
    if (!game.ok() || !scene || !renderer->isValid()) {
      state.SkipWithError("the game did not come up");
    } else {
      auto frame = [&] {
        renderer->beginFrame();
        scene->visit(renderer.get(), engine::AffineTransform::identity());
        renderer->endFrame();
        // Keeps the GL queue from growing without bound; the driver's work
        // for the frame is then inside the measured time too.
        glFinish();
      };
      for (int i = 0; i < 10; ++i) frame();  // the pictures are uploaded, the caches full
      const long before = g_allocations.load();
      long frames = 0;
      for (auto _ : state) {
        frame();
        ++frames;
      }
      const long allocations = g_allocations.load() - before;
      state.counters["draw_calls"] = static_cast<double>(renderer->drawCalls());
      state.counters["quads"] = static_cast<double>(renderer->quads());
      state.counters["polygons"] = static_cast<double>(renderer->polygons());
      state.counters["window_allocs_per_frame"] =
          frames ? static_cast<double>(allocations) / frames : 0;
    }
    engine::LabelTTF::setDrawHook(nullptr);
    renderer.reset();
  }
}

#else

void BM_RenderGameFrame(benchmark::State& state) {
  state.SkipWithError("built without the window backend");
}

#endif

}  // namespace

BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
