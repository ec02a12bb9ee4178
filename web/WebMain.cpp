// The browser host: the game library in a page, drawn with WebGL through the
// window backend's renderer (engine/sdl), SDL2's browser events as the input
// and its Web Audio device as the sound.
//
// Start: the data folder is read back from the browser's storage
// (WebStorage), the page's service settings are fetched (WebFetch), then the
// canvas gets its GL context and the game launches; from there every frame
// runs on requestAnimationFrame. The canvas fills the page (its CSS size) at
// the device's pixel ratio; the picture keeps the game's shape inside it,
// bars on two sides, as in the desktop window.
//
// Input: the first finger is the game's finger (SDL turns it into the left
// mouse button, which the mouse is too), the keys are the desktop host's
// (HostKeys), Escape and the browser's Back are the Back key (BackKey). The
// sound device opens at the first touch, click or key: browsers start sound
// only after the player has done something on the page. The page being hidden
// is the phone's background report (the snapshot of a running game is written
// and copied to the storage), shown again the foreground one; focus alone
// changes nothing, as a phone's browser has none to lose.
//
// Message boxes are the desktop's, drawn inside the game (HostMessageBox), and
// Back on the main menu asks "Quit the game?" as there. A page cannot close
// its tab, so Yes closes the game as a phone closes an app: the background
// report (the music stops, what the game keeps is written and copied to the
// storage), no more frames (nothing runs on the player's battery), and the
// page says the game is closed; a tap there opens it again where it was, the
// foreground report, without loading and launching it anew. While it is
// closed the browser's Back leaves the page, as Back leaves a closed app.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "BackKey.h"
#include "ExternalCodes.h"
#include "HostKeys.h"
#include "HostMessageBox.h"
#include "WebFetch.h"
#include "WebProbe.h"
#include "WebStorage.h"
#include "app/AppDelegate.h"
#include "app/GameScenes.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRegistry.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/sdl/FrameLayout.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "meta/TWHelpLayer.h"

namespace {

// The pack, preloaded with the page; its fonts beside the pictures.
constexpr const char* kResourceRoot = "/Resources";
constexpr const char* kSansRegular = "/Resources/fonts/LiberationSans-Regular.ttf";
constexpr const char* kSansBold = "/Resources/fonts/LiberationSans-Bold.ttf";

// The seed of the page's address (?seed=N, for a repeatable test), else a fresh one.
EM_JS(int, pageSeed, (), {
  const s = new URLSearchParams(location.search).get("seed");
  return s !== null && /^[0-9]{1,9}$/.test(s) ? Number(s) : -1;
});

// The page tells the first picture and each frame's time (bench-web reads them).
EM_JS(void, reportFrame, (double began, double milliseconds, int first), {
  const t = Module.twTimes || (Module.twTimes = {frames: [], stamps: []});
  if (first) {
    // Drawn now, on the page by the next frame.
    t.firstFrame = performance.now();
    requestAnimationFrame(function() { t.firstPicture = performance.now(); });
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
  if (t.frames.length < 100000) {
    t.frames.push(milliseconds);
    t.stamps.push(began);
  }
});

// The browser's Back: the page keeps one entry of its own in the history, and
// going back from it is the Back key (the entry is put back at once). A reload
// finds its entry already there. While the game is closed Back goes on back,
// out of the page (or nowhere, when the page was the tab's first).
EM_JS(void, watchHistoryBack, (), {
  if (!(history.state && history.state.tilewarden)) history.pushState({tilewarden: 1}, "");
  window.addEventListener("popstate", function() {
    if (Module.twClosed) {
      history.back();
      return;
    }
    history.pushState({tilewarden: 1}, "");
    _twBackPressed();
  });
});

// The page's "closed" cover (index.html) shown or taken away; opened again,
// the page puts back its history entry if Back has gone past it.
EM_JS(void, showClosed, (int on), {
  Module.twClosed = !!on;
  const cover = document.getElementById("closed");
  if (cover) cover.style.display = on ? "" : "none";
  if (!on && !(history.state && history.state.tilewarden)) history.pushState({tilewarden: 1}, "");
});

// The pack's files are made in the page's memory in one go, in no set order:
// each premultiplied form is dated after its picture's header, so that the
// renderer takes it for what it is, the picture's current pixels.
EM_JS(void, dateFastForms, (const char* folder), {
  const walk = function(dir) {
    FS.readdir(dir).forEach(function(name) {
      if (name === "." || name === "..") return;
      const path = dir + "/" + name;
      if (FS.isDir(FS.stat(path).mode)) walk(path);
      else if (name.endsWith(".pma")) FS.utime(path, Date.now() + 1000, Date.now() + 1000);
    });
  };
  walk(UTF8ToString(folder));
});

EM_JS(int, pageWidth, (), { return Math.max(1, Math.floor(window.innerWidth)); });
EM_JS(int, pageHeight, (), { return Math.max(1, Math.floor(window.innerHeight)); });

// A phone's on-screen keyboard opens only for a text field the player
// touched: while the game's edit box is active the page keeps a hidden field
// focused, focuses it again at every touch, and what is typed there comes to
// the game as text (twTypeText) or as Backspace; a real keyboard's keys reach
// SDL as ever, so their text is not taken twice.
EM_JS(void, wantText, (int on), {
  const field = document.getElementById("text");
  Module.twTextWanted = !!on;
  if (!field) return;
  if (on) {
    field.value = "";
    field.focus({preventScroll: true});
  } else {
    field.blur();
  }
});

class Page {
 public:
  explicit Page(SDL_Window* window)
      : window_(window),
        input_({[] {}, [this] { background(); }, [this] { foreground(); },
                [this](int w, int h) { resized(w, h); }, nullptr}) {
    SDL_GetWindowSize(window_, &width_, &height_);
  }

  bool start() {
    if (!renderer_.isValid()) {
      engine::log("web: the WebGL shaders do not build");
      return false;
    }
    engine::GlRenderer::installLabelHook();
    setQuitAction([this] { close(); });
    sound_ = new engine::SdlAudioBackend(false);
    engine::AudioEngine::getInstance()->setBackend(std::unique_ptr<engine::AudioBackend>(sound_));
    engine::Director* director = engine::Director::getInstance();
    // The design size follows the page's shape, as it follows a phone's screen.
    director->setFrameSize(
        engine::Size(static_cast<float>(width_), static_cast<float>(height_)));
    director->setRenderer(&renderer_);
    if (!delegate_.applicationDidFinishLaunching()) {
      engine::log("web: the game did not launch");
      return false;
    }
    layout();
    web::installProbe(&delegate_, [this](engine::Vec2 design) { return toPage(design); });
    last_ = emscripten_get_now();
    return true;
  }

  void frame() {
    const double began = emscripten_get_now();
    pumpEvents();
    engine::Director* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    const double elapsed = (began - last_) / 1000.0;
    last_ = began;
    layout();
    const unsigned long drawnBefore = renderer_.frameCount();
    // Never more than one frame interval: a stall slows the game instead of making it jump.
    director->drawFrame(elapsed >= interval || elapsed <= 0 ? interval : elapsed);
    if (renderer_.frameCount() != drawnBefore) {
      reportFrame(began, emscripten_get_now() - began, firstFrame_ ? 1 : 0);
      firstFrame_ = false;
    }
  }

  void pressBack() {
    if (!closed_) pressBackKey();
  }

  // Yes to the quit question: the game closed, the page still open.
  void close() {
    if (closed_) return;
    closed_ = true;
    background();
    // The frame that answered ends; none follows until the game is opened again.
    emscripten_pause_main_loop();
    showClosed(1);
  }

  void reopen() {
    if (!closed_) return;
    closed_ = false;
    showClosed(0);
    // Keys and touches on the closed page were not meant for the game.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    foreground();
    last_ = emscripten_get_now();
    emscripten_resume_main_loop();
  }

 private:
  void pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
      if (pointer || e.type == SDL_KEYDOWN) sound_->openDevice();
      if (e.type == SDL_MOUSEBUTTONDOWN) hostPointerUsed();
      if (e.type == SDL_WINDOWEVENT) {
        // Visibility, not focus, is the phone's background.
        const Uint8 what = e.window.event;
        if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_FOCUS_GAINED) continue;
        if (what == SDL_WINDOWEVENT_HIDDEN) e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        if (what == SDL_WINDOWEVENT_SHOWN) e.window.event = SDL_WINDOWEVENT_RESTORED;
      }
      if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool moves =
            k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_UP || k == SDLK_DOWN || k == SDLK_TAB;
        if ((!e.key.repeat || moves) && hostKeyPressed(engine::hostKeyName(e.key.keysym))) continue;
        if (!e.key.repeat && (k == SDLK_ESCAPE || k == SDLK_AC_BACK)) {
          pressBackKey();
          continue;
        }
      }
      input_.handle(e);
    }
    input_.syncTextInput();
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (typing != typing_) {
      typing_ = typing;
      wantText(typing ? 1 : 0);
    }
  }

  void resized(int width, int height) {
    width_ = width;
    height_ = height;
    layout();
  }

  // The picture keeps the design's shape in the canvas (engine/sdl/FrameLayout.h).
  void layout() {
    int pw = width_, ph = height_;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    box_ = engine::layOutFrame(width_, height_, pw, ph, renderer_, input_);
  }

  // A design point in the page's CSS pixels (the canvas fills the page).
  engine::Vec2 toPage(engine::Vec2 design) const {
    const engine::Size d = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(box_.x + design.x * box_.width / d.width,
                        box_.y + (d.height - design.y) * box_.height / d.height);
  }

  void background() {
    delegate_.applicationDidEnterBackground();
    web::flushStorage();
  }
  void foreground() { delegate_.applicationWillEnterForeground(); }

  SDL_Window* window_;
  engine::GlRenderer renderer_;
  engine::SdlInput input_;
  engine::SdlAudioBackend* sound_ = nullptr;  // owned by the audio engine
  AppDelegate delegate_;
  int width_ = 1, height_ = 1;  // the canvas, in CSS pixels
  engine::LetterboxRect box_;
  double last_ = 0;
  bool firstFrame_ = true;
  bool typing_ = false;
  bool closed_ = false;  // Yes to the quit question, until the tap that opens it again
};

Page* g_page = nullptr;

void runFrame() { g_page->frame(); }

// The canvas gets a WebGL 1 context (OpenGL ES 2.0) with a stencil for the
// clipping nodes, sized by the page's CSS at the device's pixel ratio.
void openCanvas() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::log("web: SDL cannot start: %s", SDL_GetError());
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const int cssWidth = pageWidth(), cssHeight = pageHeight();
  SDL_Window* window =
      SDL_CreateWindow("Tile Warden", 0, 0, cssWidth, cssHeight,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    engine::log("web: no WebGL context: %s", SDL_GetError());
    return;
  }
  SDL_GL_MakeCurrent(window, context);
  g_page = new Page(window);  // the context stays current for the page's life
  if (!g_page->start()) return;
  watchHistoryBack();
  // requestAnimationFrame drives the frames.
  emscripten_set_main_loop(&runFrame, 0, 0);
}

void settingsRead() { openCanvas(); }

void storageOpened() {
  engine::FileUtils::getInstance()->setWritablePath(web::dataFolder());
  web::fetchPageSettings(kResourceRoot, &settingsRead);
}

}  // namespace

// Text from the page's hidden field (a phone's keyboard): one SDL text event
// per UTF-8 piece that fits one, or Backspace for an empty one.
extern "C" EMSCRIPTEN_KEEPALIVE void twTypeText(const char* text) {
  if (!SDL_IsTextInputActive()) return;
  const std::string t = text ? text : "";
  if (t.empty()) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&e);
    return;
  }
  size_t at = 0;
  while (at < t.size()) {
    // Whole characters only, within SDL's 32 bytes.
    size_t end = at;
    while (end < t.size()) {
      size_t next = end + 1;
      while (next < t.size() && (static_cast<unsigned char>(t[next]) & 0xC0) == 0x80) ++next;
      if (next - at >= SDL_TEXTINPUTEVENT_TEXT_SIZE) break;
      end = next;
    }
    if (end == at) break;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    t.copy(e.text.text, end - at, at);
    SDL_PushEvent(&e);
    at = end;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void twBackPressed() {
  if (g_page) g_page->pressBack();
}

// The tap on the page's "closed" cover.
extern "C" EMSCRIPTEN_KEEPALIVE void twOpenAgain() {
  if (g_page) g_page->reopen();
}

int main() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setResourceRoot(kResourceRoot);
  dateFastForms(kResourceRoot);
  const int fromPage = pageSeed();
  const std::uint32_t seed =
      fromPage >= 0 ? static_cast<std::uint32_t>(fromPage) : std::random_device()();
  engine::seedRandom(seed);
  engine::log("web: random seed %u (replay with ?seed=%u)", static_cast<unsigned>(seed),
              static_cast<unsigned>(seed));
  engine::FontRegistry::setSystemFonts({kSansRegular, kSansBold, ""});
  engine::Director* director = engine::Director::getInstance();
  engine::HttpClient::setSharedScheduler(director->getScheduler());
  web::installFetchTransport();
  registerGameScenes();
  TWHelpLayer::setHostNotes(hostKeysHelp());
  watchExternalCodes();
  // The desktop's boxes and quit question, in the game; Yes closes it (Page::close).
  installInGameMessageBoxes();
  web::openStorage(&storageOpened);
  // The page lives on after main: the frames run on requestAnimationFrame.
  emscripten_exit_with_live_runtime();
  return 0;
}
