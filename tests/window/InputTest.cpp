// SDL events as the game sees them: the left button as the one finger in
// design points, the wheel scrolling the scroll view under the pointer (each
// turn passed on for a recording), Escape
// as Back, typed text into the active edit box, and the
// window's focus as background and foreground reports, once each way.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/EditBox.h"
#include "engine/KeyInput.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInput.h"

namespace window_test {
namespace {

using engine::Vec2;

// Each callback appends one line to `events`, such as "began 20,680", so a test can compare a
// whole sequence of touches and back presses in order with one vector.
struct Recorder : engine::TouchDelegate, engine::KeypadDelegate {
  std::vector<std::string> events;
  bool touchBegan(engine::Touch* t) override { return note("began", t); }
  void touchMoved(engine::Touch* t) override { note("moved", t); }
  void touchEnded(engine::Touch* t) override { note("ended", t); }
  void touchCancelled(engine::Touch* t) override { note("cancelled", t); }
  void keyBackClicked() override { events.push_back("back"); }
  // The location is cut to whole points, which keeps the expected strings exact. The constant true
  // is for touchBegan, whose answer accepts every touch; the void callbacks drop it.
  bool note(const char* what, engine::Touch* t) {
    events.push_back(std::string(what) + " " +
                     std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                     std::to_string(static_cast<int>(t->getLocation().y)));
    return true;
  }
};

// The value-initialised event leaves every field not set here at zero, so a test depends only on
// what it passes in. The same holds for the other event builders.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event key(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class WindowInput : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check the lines below would run with no window ready.
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Director* d = engine::Director::getInstance();
    // The window is half the design size: a pixel is two points.
    d->setFrameSize(engine::Size(240, 360));
    d->setDesignResolutionSize(480, 720, engine::ResolutionPolicy::ExactFit);
    d->getTouchDispatcher()->addTargetedDelegate(&recorder_, 0, true);
    d->getKeypadDispatcher()->addDelegate(&recorder_);
  }
  // The dispatchers were given the address of a member, so it is taken out before the fixture
  // goes. A SetUp that stopped early may have left no director, and asking for one with
  // getInstance could create it.
  void TearDown() override {
    if (engine::Director* d = engine::Director::getInstanceIfExists()) {
      d->getTouchDispatcher()->removeDelegate(&recorder_);
      d->getKeypadDispatcher()->removeDelegate(&recorder_);
    }
    WindowTest::TearDown();
  }

  engine::SdlInput makeInput() {
    engine::SdlInput::Reports r;
    r.quit = [this] { reports_.push_back("quit"); };
    r.background = [this] { reports_.push_back("background"); };
    r.foreground = [this] { reports_.push_back("foreground"); };
    r.resized = [this](int w, int h) {
      reports_.push_back("resized " + std::to_string(w) + "x" + std::to_string(h));
    };
    r.wheeled = [this](float x, float y, float notches) {
      char text[64];
      std::snprintf(text, sizeof text, "wheel %g %g %g", static_cast<double>(x),
                    static_cast<double>(y), static_cast<double>(notches));
      reports_.push_back(text);
    };
    return engine::SdlInput(r);
  }

  Recorder recorder_;
  std::vector<std::string> reports_;
};

// Window pixels count down from the top, design points up from the bottom. Pixel 10,20 doubles to
// 20,40 and becomes 20,680, since 720 - 40 = 680; the release at 30,350 becomes 60,20. The right
// button and the motions before and after the press must leave no trace.
TEST_F(WindowInput, LeftButtonIsTheFingerInDesignPoints) {
  engine::SdlInput input = makeInput();
  input.handle(motion(5, 5));  // no button: nothing
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  input.handle(motion(30, 40));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 350));
  input.handle(motion(60, 60));
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"began 20,680", "moved 60,640", "ended 60,20"}));
  EXPECT_FALSE(input.isFingerDown());
}

TEST_F(WindowInput, ALetterboxedWindowMapsTheFingerThroughTheSameBox) {
  // A 440 x 360 window shows the 240 x 360 picture with bars of 100 on each
  // side; the finger is told where it is on the picture, and reported as such.
  engine::SdlInput::Reports r;
  // Declared before the input, because the callback writes to it by reference.
  std::vector<std::string> told;
  r.touched = [&told](int phase, float x, float y) {
    told.push_back(std::to_string(phase) + " " + std::to_string(static_cast<int>(x)) + "," +
                   std::to_string(static_cast<int>(y)));
  };
  engine::SdlInput input(r);
  const engine::LetterboxRect box = engine::letterbox(440, 360, 480, 720);
  ASSERT_EQ(box.x, 100);
  ASSERT_EQ(box.width, 240);
  // The origin is taken off before scaling: window x 110 is 10 on the picture and so 20 points,
  // and 340 is the picture's right edge, 240 pixels or 480 points.
  input.setFrameOrigin(box.x, box.y);
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 110, 20));
  input.handle(motion(130, 40));
  input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 340, 360));
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"began 20,680", "moved 60,640", "ended 480,0"}));
  EXPECT_EQ(told, (std::vector<std::string>{"0 20,680", "1 60,640", "2 480,0"}));
}

// The smaller of the two scales wins. For 900 x 720 it is 720 / 960 = 0.75, giving a width of 480
// and a left bar of (900 - 480) / 2 = 210. For 3 x 1000 the height of 4.5 comes out as 5, and the
// 497.5 above it as 497.
TEST(Letterbox, KeepsTheDesignShapeCentredWithBarsOnTwoSides) {
  const struct {
    int w, h;
    float dw, dh;
    engine::LetterboxRect box;
  } cases[] = {
      {480, 720, 640, 960, {0, 0, 480, 720}},     // the same shape: no bars
      {900, 720, 640, 960, {210, 0, 480, 720}},   // wide: bars left and right
      {480, 1000, 640, 960, {0, 140, 480, 720}},  // tall: bars above and below
      {481, 720, 640, 960, {0, 0, 480, 720}},     // an odd pixel goes to the right bar
      {100, 100, 0, 960, {0, 0, 100, 100}},       // no design yet: the whole window
      {0, 0, 640, 960, {0, 0, 1, 1}},             // a window of nothing
      {3, 1000, 640, 960, {0, 497, 3, 5}},        // very narrow: never less than a pixel
  };
  for (const auto& c : cases) {
    const engine::LetterboxRect b = engine::letterbox(c.w, c.h, c.dw, c.dh);
    EXPECT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
    EXPECT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
    EXPECT_EQ(b.width, c.box.width) << c.w << "x" << c.h;
    EXPECT_EQ(b.height, c.box.height) << c.w << "x" << c.h;
  }
}

TEST_F(WindowInput, TheWheelScrollsTheScrollViewUnderThePointer) {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  engine::Director::getInstance()->advance(1.0 / 60);
  engine::Layer* content = engine::Layer::create();
  content->setContentSize(engine::Size(200, 600));
  engine::ScrollView* view = engine::ScrollView::create(engine::Size(200, 200), content);
  view->setContentSize(content->getContentSize());
  view->setDirection(engine::ScrollView::Direction::Vertical);
  view->setPosition(100, 100);  // design points: window pixels (50..150, 260..310)
  view->setContentOffset(Vec2(0, -400));
  view->setTouchEnabled(true);
  scene->addChild(view);
  engine::SdlInput input = makeInput();
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;  // two notches towards the user: further down
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = 100;
  e.wheel.mouseY = 280;
  input.handle(e);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -400 + 2 * engine::ScrollView::kWheelStep));
  e.wheel.mouseX = 10;  // off the view: nothing
  input.handle(e);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -400 + 2 * engine::ScrollView::kWheelStep));
  EXPECT_TRUE(recorder_.events.empty()) << "the wheel is no touch";
}

// Every turn the window takes is passed on (what a recording writes), at the
// pointer's design point, flipped wheels turned back, a sideways turn not at
// all, and a turn past what the driver takes cut to it.
TEST_F(WindowInput, WheelTurnsAreReportedInDesignPointsAndNotches) {
  struct Case {
    int mouseX, mouseY, y;
    Uint32 direction;
    const char* report;  // null: none
  };
  const Case cases[] = {
      {100, 280, -2, SDL_MOUSEWHEEL_NORMAL, "wheel 200 160 -2"},
      {10, 10, 1, SDL_MOUSEWHEEL_NORMAL, "wheel 20 700 1"},  // over nothing: still a turn
      {100, 280, 3, SDL_MOUSEWHEEL_FLIPPED, "wheel 200 160 -3"},
      {100, 280, 0, SDL_MOUSEWHEEL_NORMAL, nullptr},
      {100, 280, 5000, SDL_MOUSEWHEEL_NORMAL, "wheel 200 160 1000"},
      {100, 280, -5000, SDL_MOUSEWHEEL_NORMAL, "wheel 200 160 -1000"},
  };
  engine::SdlInput input = makeInput();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    reports_.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = c.y == 0 ? 2 : 0;
    e.wheel.y = c.y;
    e.wheel.direction = c.direction;
    e.wheel.mouseX = c.mouseX;
    e.wheel.mouseY = c.mouseY;
    input.handle(e);
    if (c.report)
      EXPECT_EQ(reports_, std::vector<std::string>{c.report});
    else
      EXPECT_TRUE(reports_.empty());
  }
}

TEST_F(WindowInput, EscapeIsTheBackKeyOncePerPress) {
  engine::SdlInput input = makeInput();
  input.handle(key(SDLK_ESCAPE));
  // A held key repeats its key-down event; counting those would send Back again and again from one
  // press.
  input.handle(key(SDLK_ESCAPE, true));
  input.handle(key(SDLK_a));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"back"}));
}

TEST_F(WindowInput, FocusAndMinimisingReportBackgroundAndForegroundOnceEachWay) {
  engine::SdlInput input = makeInput();
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in front: nothing
  // The finger is still down when the focus goes, so the game must be told that the touch is over.
  input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(input.isInBackground());
  input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(reports_, (std::vector<std::string>{"background", "foreground"}));
  // Stops the test before the index below could run past the end.
  ASSERT_EQ(recorder_.events.size(), 2u);
  // Only the start of the line is compared, so the place of the cancelled touch is left open.
  EXPECT_EQ(recorder_.events[1].rfind("cancelled", 0), 0u) << "the finger is lifted for the game";
}

// A script's result must not depend on which window the desktop puts in front, so both background
// events are dropped here while the size and the quit still come through.
TEST_F(WindowInput, ScriptsIgnoreFocusButNotClosingOrResizing) {
  engine::SdlInput input = makeInput();
  input.setFocusReports(false);
  input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  SDL_Event resize = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  resize.window.data1 = 300;
  resize.window.data2 = 500;
  input.handle(resize);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.handle(quit);
  EXPECT_EQ(reports_, (std::vector<std::string>{"resized 300x500", "quit"}));
}

TEST_F(WindowInput, TypingGoesToTheActiveEditBox) {
  engine::SdlInput input = makeInput();
  engine::RefPtr<engine::EditBox> box = engine::EditBox::create(engine::Size(200, 40));
  // SDL's text input follows the edit box only when this is called, so it comes before each check
  // of SDL_IsTextInputActive.
  input.syncTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no box, no text input";
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
  // If this text were kept for later, the box would end with "aba" and not "a".
  input.handle(text);  // nobody is editing
  box->beginEditing();
  input.syncTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  input.handle(text);
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xe6\x98\x9f");  // 星
  input.handle(text);
  // The first backspace must remove all three bytes of the star character, the second the "b".
  input.handle(key(SDLK_BACKSPACE));
  input.handle(key(SDLK_BACKSPACE));
  EXPECT_EQ(box->getText(), "a");
  input.handle(key(SDLK_RETURN));
  EXPECT_FALSE(box->isEditing());
  input.syncTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInput, KeysGoByTheirSdlNamesThroughTheDriversTable) {
  // Every name of the table is SDL's own name of a key ("Enter" is our alias of Return).
  for (const engine::KeyName& k : engine::keyNames()) {
    if (std::string(k.name) == "Enter") continue;
    const SDL_Keycode code = SDL_GetKeyFromName(k.name);
    EXPECT_NE(code, SDLK_UNKNOWN) << k.name;
    // SDL looks names up without regard to case, so the way back also catches a name with the
    // wrong capitals.
    EXPECT_STREQ(SDL_GetKeyName(code), k.name);
  }
  engine::SdlInput input = makeInput();
  engine::RefPtr<engine::EditBox> box = engine::EditBox::create(engine::Size(200, 40));
  box->beginEditing();
  input.handle(key(SDLK_KP_ENTER));
  EXPECT_FALSE(box->isEditing()) << "the keypad's Enter is Return";
  // The box is closed by now, so this shows the Back key only while nobody is editing; its repeat
  // is dropped as for Escape.
  input.handle(key(SDLK_AC_BACK));
  input.handle(key(SDLK_AC_BACK, true));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"back"}));
}

}  // namespace
}  // namespace window_test
