// The window host: the game in an SDL2 window drawn with OpenGL. Interactive
// play runs the director on the measured frame time (never more than one
// frame interval, so a stall slows the game instead of making it jump); a
// script plays on the virtual clock and the window shows the state after every
// command that moved time.
#include "WindowHost.h"

#ifdef TW_HAVE_WINDOW

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HostOptions.h"
#include "ScriptDriver.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/GlTextureStore.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// The host's default frame is the phone's 640 × 960; on a desktop the window
// opens smaller with the same portrait aspect.
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 720;

class Host {
 public:
  Host(engine::Application* app, engine::SdlWindow& window, engine::GlRenderer& renderer)
      : app_(app),
        window_(window),
        renderer_(renderer),
        input_({[this] { quit_ = true; }, [this] { background(); }, [this] { foreground(); },
                [this](int w, int h) { resized(w, h); }}) {}

  engine::SdlInput& input() { return input_; }
  bool quitRequested() const { return quit_; }

  // The window's size becomes the director's frame; the viewport follows the
  // drawable (which may have more pixels than the window has coordinates).
  void resized(int width, int height) {
    engine::Director::getInstance()->setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    int pw = width, ph = height;
    window_.drawableSize(pw, ph);
    renderer_.setViewport(pw, ph);
  }

  void pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.handle(e);
    input_.syncTextInput();
  }

  // Draws the running scene as it stands, without moving the clock.
  void render() {
    renderer_.beginFrame();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
      scene->visit(&renderer_, engine::AffineTransform::identity());
    renderer_.endFrame();
  }

  void show() {
    render();
    window_.swap();
  }

  bool shot(const std::string& path, std::string& error) {
    render();
    const std::vector<unsigned char> pixels = renderer_.readPixels();
    const bool ok = engine::SdlWindow::savePng(path, pixels, renderer_.viewportWidth(),
                                               renderer_.viewportHeight(), error);
    window_.swap();
    return ok;
  }

  // The game ends the way a phone ends it: it is sent to the background
  // first (which writes the snapshot of a running game).
  void finish() {
    if (!input_.isInBackground() && app_) app_->applicationDidEnterBackground();
  }

 private:
  void background() {
    if (app_) app_->applicationDidEnterBackground();
  }
  void foreground() {
    if (app_) app_->applicationWillEnterForeground();
  }

  engine::Application* app_;
  engine::SdlWindow& window_;
  engine::GlRenderer& renderer_;
  engine::SdlInput input_;
  bool quit_ = false;
};

// The game was launched beside the window's opening (`launched` tells how that went).
int playInteractively(Host& host, engine::Application* app, bool launched,
                      engine::GlRenderer& renderer, engine::SdlWindow& window) {
  engine::Director* director = engine::Director::getInstance();
  director->setRenderer(&renderer);
  if (app && !launched) {
    std::cerr << "tilewarden: the game did not launch\n";
    director->setRenderer(nullptr);
    return 1;
  }
  const bool reportFirstFrame = std::getenv("TW_BENCH_FIRST_FRAME") != nullptr;
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  // The first frame is drawn at once, as one frame interval.
  Uint64 last =
      SDL_GetPerformanceCounter() - static_cast<Uint64>(director->getAnimationInterval() * ticks);
  while (!host.quitRequested() && !director->isEnded()) {
    host.pumpEvents();
    if (host.quitRequested()) break;
    const double interval = director->getAnimationInterval();
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
    if (elapsed < interval) {
      SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
      elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
    }
    last = SDL_GetPerformanceCounter();
    const unsigned long drawnBefore = renderer.frameCount();
    director->drawFrame(elapsed < interval ? elapsed : interval);
    // A stopped director draws nothing; the window keeps its last picture.
    if (renderer.frameCount() != drawnBefore) {
      window.swap();
      // bench/run-bench times the first picture from the process's start.
      if (reportFirstFrame) {
        std::cout << "first frame" << std::endl;
        break;
      }
    }
  }
  host.finish();
  director->setRenderer(nullptr);
  return 0;
}

int playScript(Host& host, ScriptDriver* driver, std::istream& script, bool interactive) {
  engine::Director* director = engine::Director::getInstance();
  // Commands run on the virtual clock with nothing drawn; the window shows
  // the result of each one. Focus changes are not the script's.
  host.input().setFocusReports(false);
  driver->addCommand("shot", [&host](const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
      error = "expected: shot FILE";
      return false;
    }
    return host.shot(args[0], error);
  });
  host.show();
  std::string line;
  int number = 0;
  int code = 0;
  while (!host.quitRequested() && std::getline(script, line)) {
    ++number;
    const std::uint64_t framesBefore = director->getFrameCount();
    std::string error;
    if (!driver->runLine(line, error)) {
      std::cout.flush();
      std::cerr << "script line " << number << ": " << error << ": " << line << '\n';
      code = 2;
      break;
    }
    if (interactive) std::cout.flush();
    host.pumpEvents();
    if (director->getFrameCount() != framesBefore) host.show();
    if (director->isEnded()) break;
  }
  host.finish();
  return code;
}

int runWindowHere(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
                  std::istream* script, bool interactive) {
  engine::SdlWindow::Options wo;
  wo.width = options.hasFrame ? options.frameWidth : kDefaultWidth;
  wo.height = options.hasFrame ? options.frameHeight : kDefaultHeight;
  wo.vsync = script == nullptr;
  // Play by hand: the game launches on a thread of its own while the window
  // opens (starting the GL driver takes most of the time to the first
  // picture). Until the join only that thread touches the game, and this one
  // only SDL and GL. Real sound comes first, as the launch may play some; a
  // script's dumps list the sounds played, which only the headless recorder
  // knows, so real sound is for play by hand.
  std::thread launching;
  bool launched = false;
  if (!script) {
    engine::AudioEngine::getInstance()->setBackend(
        std::unique_ptr<engine::AudioBackend>(new engine::SdlAudioBackend()));
    engine::Director::getInstance()->setFrameSize(
        engine::Size(static_cast<float>(wo.width), static_cast<float>(wo.height)));
    if (app) {
      // The pictures the launch names are read on its thread too.
      engine::TextureCache::getInstance()->setLoadHook(&engine::GlTextureStore::readAhead);
      launching =
          std::thread([app, &launched] { launched = app->applicationDidFinishLaunching(); });
    }
  }
  auto joinLaunch = [&launching] {
    if (!launching.joinable()) return;
    launching.join();
    engine::TextureCache::getInstance()->setLoadHook(nullptr);
  };
  std::string error;
  std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(wo, error);
  if (!window) {
    joinLaunch();
    std::cerr << "tilewarden: cannot open a window (" << error
              << "); use --headless --script FILE\n";
    return 1;
  }
  int code = 0;
  {
    engine::GlRenderer renderer;
    joinLaunch();
    if (!renderer.isValid()) {
      std::cerr << "tilewarden: the OpenGL shaders do not build on " << window->glVersion() << '\n';
      return 1;
    }
    engine::GlRenderer::installLabelHook();
    engine::setMessageBoxHandler([&window](const std::string& message, const std::string& title) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                               window->handle());
    });
    Host host(app, *window, renderer);
    int w = wo.width, h = wo.height;
    window->size(w, h);
    host.resized(w, h);
    if (script)
      code = playScript(host, driver, *script, interactive);
    else
      code = playInteractively(host, app, launched, renderer, *window);

    engine::setMessageBoxHandler(nullptr);
    engine::LabelTTF::setDrawHook(nullptr);
    engine::GlTextureStore::dropReadAhead();
    if (!script) engine::AudioEngine::getInstance()->setBackend(nullptr);
    // Textures keep tokens of this window's GL copies; drop what the game
    // still holds before the context goes.
    engine::Director::getInstance()->setRenderer(nullptr);
  }
  return code;
}

}  // namespace

// What desktop/WindowLoader.cpp calls once it has loaded this module.
extern "C" int tilewardenRunWindow(const HostOptions& options, engine::Application* app,
                                   ScriptDriver* driver, std::istream* script, bool interactive) {
  return runWindowHere(options, app, driver, script, interactive);
}

#endif
