// SdlInput: turns SDL's events into the engine's. The left mouse button is the
// one finger (down, drag, up, in design points through the director), the
// wheel scrolls the scroll view under the pointer (ScrollView::wheelAt, at most
// ScrollView::kMaxWheelNotches a turn, a turn of none ignored); Escape
// is the Back key; typed text, Backspace and Return go to the active edit box,
// with SDL's text input running only while one is active (keys go by their
// SDL name through engine/KeyInput, the table the driver's `key` uses). Window events become
// the host's reports: closing asks to quit, minimising or losing focus is the
// background report and restoring the foreground one (once each way), a new
// size is passed on.
#pragma once

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Keysym;

namespace engine {

// The SDL name of a key as the host's keys know it: a held Ctrl (or Shift
// before Tab) comes first, joined by '+' ("Ctrl+M", "Shift+Tab", "Left").
std::string hostKeyName(const SDL_Keysym& key);

class SdlInput {
 public:
  struct Reports {
    std::function<void()> quit;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void(int width, int height)> resized;  // window coordinates
    // A finger step passed on (0 down, 1 move, 2 up), in design points.
    std::function<void(int phase, float x, float y)> touched;
    // A wheel turn passed on: the notches (positive away from the user) at a design point.
    std::function<void(float x, float y, float notches)> wheeled;
  };

  explicit SdlInput(Reports reports) : reports_(std::move(reports)) {}

  void handle(const SDL_Event& event);
  // Starts or stops SDL's text input as an edit box becomes active or stops
  // being so; call once a frame.
  void syncTextInput();
  // Focus and minimising are ignored while off (a script plays on its own clock).
  void setFocusReports(bool on) { focusReports_ = on; }

  // Where the picture's top-left corner is in the window (a letterbox's bars
  // before it); the director's frame is the picture's size.
  void setFrameOrigin(int x, int y) { originX_ = x, originY_ = y; }

  bool isInBackground() const { return background_; }
  bool isFingerDown() const { return fingerDown_; }

 private:
  void goBackground();
  void goForeground();
  void touch(int phase, int x, int y);

  Reports reports_;
  bool fingerDown_ = false;
  bool background_ = false;
  bool focusReports_ = true;
  bool textInput_ = false;
  bool textInputKnown_ = false;
  int originX_ = 0, originY_ = 0;
};

}  // namespace engine
