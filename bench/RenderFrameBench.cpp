// One rendered frame of the game as it is played: the game launched and run
// on the virtual clock until its board is up, then the running scene drawn
// through the GL renderer into a 480 × 720 window (Xvfb in CI). Reports the CPU
// time per frame and the frame's GL draw calls. Without a display, or in a
// build without the window backend, the benchmark skips.
#include <benchmark/benchmark.h>

#ifdef TW_HAVE_WINDOW

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/fontconfig/SystemFonts.h"
#include "engine/sdl/GlApi.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "frame/AppDelegate.h"
#include "session/GameScenes.h"

namespace {

// The pack sits beside the bench folder: build/bench/.. /Resources.
std::string resourceRoot() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "Resources";
  std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/')) + "/../Resources";
}

void BM_RenderGameFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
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
  char dir[] = "/tmp/tw-render-bench-XXXXXX";
  if (!::mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::setLogSink([](const std::string&) {});
  engine::FileUtils::getInstance()->setWritablePath(dir);
  engine::FileUtils::getInstance()->setResourceRoot(resourceRoot());
  engine::FontRegistry::setSystemFonts(engine::findSystemFonts());
  engine::seedRandom(7);
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(
      engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
  registerGameScenes();
  {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // Through the loading scene and the fade until the board stands.
    director->advance(9);
    auto renderer = std::make_unique<engine::GlRenderer>();
    engine::GlRenderer::installLabelHook();
    int w = 0, h = 0;
    window->drawableSize(w, h);
    renderer->setViewport(w, h);
    engine::Scene* scene = director->getRunningScene();
    if (!scene || !renderer->isValid()) {
      state.SkipWithError("the game did not come up");
    } else {
      for (auto _ : state) {
        renderer->beginFrame();
        scene->visit(renderer.get(), engine::AffineTransform::identity());
        renderer->endFrame();
        // Keeps the GL queue from growing without bound; the driver's work
        // for the frame is then inside the measured time too.
        glFinish();
      }
      state.counters["draw_calls"] = static_cast<double>(renderer->drawCalls());
      state.counters["quads"] = static_cast<double>(renderer->quads());
      state.counters["polygons"] = static_cast<double>(renderer->polygons());
    }
    engine::LabelTTF::setDrawHook(nullptr);
    renderer.reset();
    engine::Director::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::AutoreleasePool::current().drain();
  }
  engine::setLogSink(nullptr);
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

}  // namespace

BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMicrosecond);

#else

static void BM_RenderGameFrame(benchmark::State& state) {
  state.SkipWithError("built without the window backend");
}
BENCHMARK(BM_RenderGameFrame);

#endif

BENCHMARK_MAIN();
