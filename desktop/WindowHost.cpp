// The window host: the game in an SDL2 window drawn with OpenGL. Interactive
// play runs the director on the measured frame time (never more than one
// frame interval, so a stall slows the game instead of making it jump); a
// script plays on the virtual clock and the window shows the state after every
// command that moved time.
#include "WindowHost.h"

#ifdef TW_HAVE_WINDOW

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BackKey.h"
#include "DriverParts.h"
#include "HostKeys.h"
#include "HostMessageBox.h"
#include "HostOptions.h"
#include "HostReport.h"
#include "ScriptDriver.h"
#include "SessionRecorder.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/KeyInput.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/sdl/FrameLayout.h"
#include "engine/sdl/GlTextureStore.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/fontconfig/SystemFonts.h"
#include "meta/TWLogo.h"
#include "meta/TWMain.h"

namespace {

// The host's default frame is the phone's 640 × 960; on a desktop the window
// opens smaller with the same portrait aspect.
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 720;

// The renderer with the host's ring drawn over the game at the end of every frame.
class HostRenderer : public engine::GlRenderer {
 public:
  void endFrame() override {
    drawKeyMarker();
    GlRenderer::endFrame();
    if (afterFrame_) afterFrame_();
  }
  // Called after every frame the director draws; null for none.
  void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

 private:
  void quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
    const engine::Vec2 points[] = {a, b, c, d};
    drawPolygon(points, 4, kRing, engine::AffineTransform::identity());
  }

  // A ring in the cell's size round the cursor, a frame round a focused button.
  void drawKeyMarker() {
    engine::Rect box;
    if (!keyMarkerBox(box)) return;
    int column = 0, row = 0;
    const float t = 4;
    if (keyCursorCell(column, row)) {
      const engine::Vec2 c(box.midX(), box.origin.y + box.size.height / 2);
      const float outer = std::min(box.size.width, box.size.height) / 2, inner = outer - t;
      const int n = 32;
      for (int i = 0; i < n; ++i) {
        const float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
        const engine::Vec2 u0(std::cos(a0), std::sin(a0)), u1(std::cos(a1), std::sin(a1));
        quad(engine::Vec2(c.x + u0.x * inner, c.y + u0.y * inner),
             engine::Vec2(c.x + u0.x * outer, c.y + u0.y * outer),
             engine::Vec2(c.x + u1.x * outer, c.y + u1.y * outer),
             engine::Vec2(c.x + u1.x * inner, c.y + u1.y * inner));
      }
      return;
    }
    const float x0 = box.origin.x - t, y0 = box.origin.y - t;
    const float x1 = box.maxX() + t, y1 = box.origin.y + box.size.height + t;
    quad({x0, y0}, {x1, y0}, {x1, y0 + t}, {x0, y0 + t});
    quad({x0, y1 - t}, {x1, y1 - t}, {x1, y1}, {x0, y1});
    quad({x0, y0}, {x0 + t, y0}, {x0 + t, y1}, {x0, y1});
    quad({x1 - t, y0}, {x1, y0}, {x1, y1}, {x1 - t, y1});
  }

  static constexpr engine::Color4F kRing{1.f, 0.92f, 0.3f, 0.95f};
  std::function<void()> afterFrame_;
};

// The main scene's sheets and pictures, prepared while the logo is up: a
// sheet or a picture a frame is read and parsed on this thread (a fraction of
// a millisecond each), the pictures' pixels are read on a thread of their own,
// then one is given to the GPU a frame; so the frame that builds the main
// menu finds them all ready instead of doing it at once. What the steps load
// stays in the engine's caches as the main scene's own loading would leave it.
class MainScenePreparation {
 public:
  MainScenePreparation() = default;
  MainScenePreparation(const MainScenePreparation&) = delete;
  MainScenePreparation& operator=(const MainScenePreparation&) = delete;
  ~MainScenePreparation() {
    if (reading_.joinable()) reading_.join();
  }

  // One step after a frame while the logo is the screen on top.
  void step(engine::GlRenderer& renderer) {
    if (done_ || screenOnTop() != "logo") return;
    const std::vector<std::string>& sheets = TWMain::preparedSheets();
    const std::vector<std::string>& pictures = TWMain::preparedPictures();
    if (sheet_ < sheets.size()) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheets[sheet_++]);
      return;
    }
    if (picture_ < pictures.size()) {
      if (engine::Texture2D* t =
              engine::TextureCache::getInstance()->addImage(pictures[picture_++]))
        pending_.push_back(t);
      return;
    }
    if (!reading_.joinable()) {
      // The sheets' pictures too; then their pixels, off this thread.
      engine::SpriteFrameCache::getInstance()->forEachFrame(
          [this](const std::string&, const engine::SpriteFrame* frame) {
            engine::Texture2D* t = frame->getTexture();
            const auto same = [t](const engine::RefPtr<engine::Texture2D>& p) {
              return p.get() == t;
            };
            if (t && std::none_of(pending_.begin(), pending_.end(), same)) pending_.push_back(t);
          });
      std::vector<engine::Texture2D*> textures;
      for (const auto& t : pending_) textures.push_back(t.get());
      reading_ = std::thread([this, textures] {
        for (engine::Texture2D* t : textures) engine::GlTextureStore::readAhead(t);
        read_ = true;
      });
      return;
    }
    if (!read_) return;
    if (!pending_.empty()) {
      renderer.textures().lookup(pending_.back().get());
      pending_.pop_back();
      return;
    }
    done_ = true;
  }

 private:
  size_t sheet_ = 0, picture_ = 0;
  bool done_ = false;
  // Held until given to the GPU, so the reading thread's textures stay.
  std::vector<engine::RefPtr<engine::Texture2D>> pending_;
  std::thread reading_;
  std::atomic<bool> read_{false};
};

// fontconfig takes several milliseconds to start, which the first text label
// would otherwise spend on a frame: it starts on a thread of its own as the
// window host starts, and what it found goes to FontRegistry on the main
// thread once it is done (a label made before then looks the fonts up itself).
class FontsAhead {
 public:
  FontsAhead() : thread_([this] {
      files_ = engine::findSystemFonts();
      found_ = true;
    }) {}
  ~FontsAhead() { install(); }
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

  // Gives FontRegistry the files, waiting for the lookup if need be; once.
  void install() {
    if (!thread_.joinable()) return;
    thread_.join();
    engine::installSystemFonts(files_);
  }
  // The same, only when the lookup is done (a frame never waits for it).
  void installIfFound() {
    if (found_) install();
  }

 private:
  engine::SystemFontFiles files_;
  std::atomic<bool> found_{false};
  std::thread thread_;
};

// bench/run-bench's window tour: with TW_BENCH_FRAME_TIMES=FILE a script draws
// and shows every frame the director runs, and FILE gets, one a line, the
// milliseconds from each frame's picture to the next one's: the frame's own
// work with whatever the script's commands did before it (a tap's handler, a
// new screen), as a player's frame would hold them; then, after a space, the
// CPU time this thread spent in those milliseconds (what a busy machine's
// other programs do not lengthen; the GL driver's own threads not counted).
class FrameTimes {
 public:
  explicit FrameTimes(const char* path) : path_(path ? path : "") {}
  bool on() const { return !path_.empty(); }
  void frameShown() {
    const Uint64 now = SDL_GetPerformanceCounter();
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuMs = static_cast<double>(cpu.tv_sec) * 1000.0 + cpu.tv_nsec / 1e6;
    if (last_ != 0)
      times_.push_back({static_cast<double>(now - last_) * 1000.0 /
                            static_cast<double>(SDL_GetPerformanceFrequency()),
                        cpuMs - lastCpuMs_});
    last_ = now;
    lastCpuMs_ = cpuMs;
  }
  void write() const {
    if (!on()) return;
    std::ofstream out(path_);
    for (const auto& t : times_) out << t.first << ' ' << t.second << '\n';
  }

 private:
  std::string path_;
  std::vector<std::pair<double, double>> times_;  // wall, this thread's CPU
  Uint64 last_ = 0;
  double lastCpuMs_ = 0;
};

class Host {
 public:
  Host(engine::Application* app, engine::SdlWindow& window, engine::GlRenderer& renderer,
       SessionRecorder* recorder)
      : app_(app),
        window_(window),
        renderer_(renderer),
        recorder_(recorder),
        input_({[this] { quit_ = true; }, [this] { background(); }, [this] { foreground(); },
                [this](int w, int h) { resized(w, h); },
                [this](int phase, float x, float y) {
                  static const char* const verbs[] = {"down", "move", "up"};
                  record(pointCommand(verbs[phase], x, y));
                },
                [this](float x, float y, float notches) { record(wheelCommand(x, y, notches)); }}) {}

  engine::SdlInput& input() { return input_; }
  bool quitRequested() const { return quit_; }
  // Ends the run as closing the window does.
  void requestQuit() { quit_ = true; }
  engine::SdlWindow& window() { return window_; }
  void record(const std::string& command) {
    if (!recorder_) return;
    recordTyped();
    recorder_->input(command);
    if (report_) report_->recorded(command);
  }
  // The lines a test waits for (null: none).
  void setReport(HostReport* report) { report_ = report; }
  bool recording() const { return recorder_ != nullptr; }

  void resized(int width, int height) {
    width_ = width;
    height_ = height;
    layout();
  }

  // The picture keeps the design's shape (engine/sdl/FrameLayout.h).
  void layout() {
    int pw = width_, ph = height_;
    window_.drawableSize(pw, ph);
    engine::layOutFrame(width_, height_, pw, ph, renderer_, input_);
  }

  void pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_MOUSEBUTTONDOWN) hostPointerUsed();
      // What is typed into an edit box: one `type` line for the text of one
      // frame's events.
      if (e.type == SDL_TEXTINPUT && recorder_ && engine::EditBox::getActive())
        typed_ += e.text.text;
      if (e.type == SDL_KEYDOWN) {
        // Held keys repeat only for moving the cursor or the focus.
        const SDL_Keycode k = e.key.keysym.sym;
        const bool moves =
            k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_UP || k == SDLK_DOWN || k == SDLK_TAB;
        const std::string name = engine::hostKeyName(e.key.keysym);
        if (!e.key.repeat || moves) {
          if (hostKeyPressed(name)) {
            record("key " + name);
            continue;
          }
        }
      }
      // Escape is the Back key; the host gives it its meaning in a game.
      const bool back = e.type == SDL_KEYDOWN && !e.key.repeat &&
                        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
      if (e.type == SDL_KEYDOWN) recordEditKey(e.key);
      if (back)
        pressBackKey();
      else
        input_.handle(e);
    }
    recordTyped();
    input_.syncTextInput();
  }

  // Draws the running scene as it stands, without moving the clock.
  void render() {
    layout();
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
    const bool ok = engine::SdlWindow::savePng(path, pixels, renderer_.drawableWidth(),
                                               renderer_.drawableHeight(), error);
    window_.swap();
    return ok;
  }

  // The game ends the way a phone ends it: it is sent to the background
  // first (which writes the snapshot of a running game).
  void finish() {
    if (input_.isInBackground() || !app_) return;
    record("background");
    app_->applicationDidEnterBackground();
  }

 private:
  void background() {
    record("background");
    if (app_) app_->applicationDidEnterBackground();
  }
  void foreground() {
    record("foreground");
    if (app_) app_->applicationWillEnterForeground();
  }

  // The driver's `type` and an edit box's keys run a frame after them; so do
  // their lines in the recording.
  void recordTyped() {
    if (typed_.empty() || !recorder_) return;
    recorder_->inputWithAFrame(typeCommand(typed_));
    if (report_) report_->recorded(typeCommand(typed_));
    typed_.clear();
  }

  // A key the host left to the engine while an edit box is being edited
  // (Backspace, Return, Escape); a held Backspace deletes again, the others
  // act once a press.
  void recordEditKey(const SDL_KeyboardEvent& key) {
    if (!recorder_ || !engine::EditBox::getActive()) return;
    const char* name = SDL_GetKeyName(key.keysym.sym);
    engine::Key k;
    if (!engine::keyFromName(name, &k) || (key.repeat && k != engine::Key::Backspace)) return;
    recordTyped();
    recorder_->inputWithAFrame(std::string("key ") + name);
    if (report_) report_->recorded(std::string("key ") + name);
  }

  engine::Application* app_;
  engine::SdlWindow& window_;
  engine::GlRenderer& renderer_;
  SessionRecorder* recorder_;
  HostReport* report_ = nullptr;
  std::string typed_;  // typed in this frame, not yet recorded
  engine::SdlInput input_;
  bool quit_ = false;
  int width_ = 1, height_ = 1;  // the window, in its coordinates
};

// The game was launched beside the window's opening (`launched` tells how that went).
// `sound`'s device opens after the first picture.
int playInteractively(Host& host, engine::Application* app, bool launched, HostRenderer& renderer,
                      engine::SdlWindow& window, engine::SdlAudioBackend* sound,
                      FontsAhead& fonts) {
  engine::Director* director = engine::Director::getInstance();
  director->setRenderer(&renderer);
  MainScenePreparation preparation;
  renderer.setAfterFrame([&preparation, &renderer] { preparation.step(renderer); });
  host.record("launch");
  if (app && !launched) {
    std::cerr << "tilewarden: the game did not launch\n";
    director->setRenderer(nullptr);
    return 1;
  }
  const bool reportFirstFrame = std::getenv("TW_BENCH_FIRST_FRAME") != nullptr;
  const bool reporting = HostReport::wanted();
  HostReport report;
  if (reporting) host.setReport(&report);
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
    host.layout();
    // A recorded session runs on whole frames, so that its replay meets every input at its frame.
    director->drawFrame(host.recording() || elapsed >= interval ? interval : elapsed);
    // A stopped director draws nothing; the window keeps its last picture.
    if (renderer.frameCount() != drawnBefore) {
      window.swap();
      // bench/run-bench times the first picture from the process's start.
      if (reportFirstFrame) {
        std::cout << "first frame" << std::endl;
        break;
      }
      if (sound) sound->openDevice();
      fonts.installIfFound();
      if (reporting) report.afterFrame();
    }
  }
  host.finish();
  host.setReport(nullptr);
  renderer.setAfterFrame(nullptr);
  director->setRenderer(nullptr);
  return 0;
}

int playScript(Host& host, ScriptDriver* driver, std::istream& script, bool interactive,
               HostRenderer& renderer) {
  engine::Director* director = engine::Director::getInstance();
  FrameTimes frameTimes(std::getenv("TW_BENCH_FRAME_TIMES"));
  MainScenePreparation preparation;
  if (frameTimes.on()) {
    // Every frame shown, as a player's window shows them, the logo's
    // preparation steps among them.
    renderer.setAfterFrame([&host, &frameTimes, &preparation, &renderer] {
      preparation.step(renderer);
      host.window().swap();
      frameTimes.frameShown();
    });
    director->setRenderer(&renderer);
  }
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
  // The window takes a new size, as a player's drag of its edge gives it.
  driver->addCommand("resize", [&host](const std::vector<std::string>& args, std::string& error) {
    int size[2] = {0, 0};
    for (size_t i = 0; i < args.size() && i < 2; ++i) {
      char* end = nullptr;
      const long v = std::strtol(args[i].c_str(), &end, 10);
      size[i] = !args[i].empty() && *end == '\0' && v > 0 && v <= 16384 ? static_cast<int>(v) : 0;
    }
    if (args.size() != 2 || size[0] == 0 || size[1] == 0) {
      error = "expected: resize WIDTH HEIGHT (1 to 16384)";
      return false;
    }
    SDL_SetWindowSize(host.window().handle(), size[0], size[1]);
    host.pumpEvents();
    int w = size[0], h = size[1];
    host.window().size(w, h);
    host.resized(w, h);
    host.show();
    return true;
  });
  // A key goes into SDL's own event queue and comes out of it as a pressed key would.
  driver->addCommand("key", [&host](const std::vector<std::string>& args, std::string& error) {
    std::string name;
    for (const std::string& w : args) name += (name.empty() ? "" : " ") + w;
    std::string base = name;
    Uint16 mod = KMOD_NONE;
    static const std::pair<const char*, Uint16> modifiers[] = {{"ctrl+", KMOD_LCTRL},
                                                               {"shift+", KMOD_LSHIFT}};
    for (const auto& m : modifiers) {
      if (base.size() > std::strlen(m.first) &&
          SDL_strncasecmp(base.c_str(), m.first, std::strlen(m.first)) == 0) {
        base = base.substr(std::strlen(m.first));
        mod = static_cast<Uint16>(mod | m.second);
      }
    }
    const SDL_Keycode code = SDL_GetKeyFromName(base.c_str());
    if (name.empty() || !isHostKeyName(name) || code == SDLK_UNKNOWN) {
      error = name.empty() ? "expected: key NAME" : "unknown key '" + name + "'";
      return false;
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    e.key.keysym.mod = mod;
    if (SDL_PushEvent(&e) < 0) {
      error = std::string("the key could not be sent: ") + SDL_GetError();
      return false;
    }
    host.pumpEvents();
    return true;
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
    if (director->getFrameCount() != framesBefore && !frameTimes.on()) host.show();
    if (director->isEnded()) break;
  }
  host.finish();
  if (frameTimes.on()) {
    director->setRenderer(nullptr);
    renderer.setAfterFrame(nullptr);
    frameTimes.write();
  }
  return code;
}

int runWindowHere(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
                  std::istream* script, bool interactive, SessionRecorder* recorder) {
  engine::SdlWindow::Options wo;
  wo.width = options.hasFrame ? options.frameWidth : kDefaultWidth;
  wo.height = options.hasFrame ? options.frameHeight : kDefaultHeight;
  wo.vsync = script == nullptr;
  // Until the logo's first frame the window shows the logo's colour.
  wo.firstColour = TWLogo::kBackground;
  wo.icon = engine::FileUtils::getInstance()->getResourceRoot() + "/Texture/app_icon.png";
  // Before any thread of ours starts, as it may set the environment for SDL.
  engine::SdlEvents events;
  // Play by hand: the game launches on a thread of its own while the window
  // opens (starting the GL driver takes most of the time to the first
  // picture). Until the join only that thread touches the game, and this one
  // only SDL and GL. Real sound comes first, as the launch may ask for some;
  // its device opens after the first picture (which opening it would delay by
  // a frame or more) and then starts what was asked. A script's dumps list the
  // sounds played, which only the headless recorder knows, so real sound is
  // for play by hand.
  FontsAhead fonts;
  std::thread launching;
  bool launched = false;
  engine::SdlAudioBackend* sound = nullptr;
  if (!script) {
    sound = new engine::SdlAudioBackend(false);
    engine::AudioEngine::getInstance()->setBackend(std::unique_ptr<engine::AudioBackend>(sound));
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
    HostRenderer renderer;
    joinLaunch();
    if (!renderer.isValid()) {
      std::cerr << "tilewarden: the OpenGL shaders do not build on " << window->glVersion() << '\n';
      return 1;
    }
    engine::GlRenderer::installLabelHook();
    Host host(app, *window, renderer, script ? nullptr : recorder);
    // Message boxes are drawn inside the game (HostMessageBox); Yes to the
    // quit question closes the window.
    setQuitAction([&host] { host.requestQuit(); });
    int w = wo.width, h = wo.height;
    window->size(w, h);
    host.resized(w, h);
    if (script) {
      // A script's labels may come at once.
      fonts.install();
      code = playScript(host, driver, *script, interactive, renderer);
    } else {
      code = playInteractively(host, app, launched, renderer, *window, sound, fonts);
    }
    setQuitAction(nullptr);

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
                                   ScriptDriver* driver, std::istream* script, bool interactive,
                                   SessionRecorder* recorder) {
  return runWindowHere(options, app, driver, script, interactive, recorder);
}

#endif
