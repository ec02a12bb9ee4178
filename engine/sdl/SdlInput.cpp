/*
 * Routes each SDL event to the touch dispatcher, the scroll views, the key table or the active
 * edit box, and tells the host through whichever reports are set. Pointer positions lose the
 * picture's origin and pass through the director before anything in the engine sees them.
 * fingerDown_ pairs each press with one end or cancel, and background_ keeps the background and
 * foreground reports alternating. syncTextInput runs apart from the events and follows the active
 * edit box.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/KeyInput.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"

namespace engine {

std::string hostKeyName(const SDL_Keysym& key) {
  std::string name = SDL_GetKeyName(key.sym);
  // Ctrl is tested first and hides Shift: Ctrl+Shift+Tab gives "Ctrl+Tab", and Shift+M gives plain
  // "M".
  if (key.mod & KMOD_CTRL) return "Ctrl+" + name;
  if ((key.mod & KMOD_SHIFT) && key.sym == SDLK_TAB) return "Shift+" + name;
  return name;
}

namespace {

Vec2 designPoint(int x, int y) {
  return Director::getInstance()->convertToGL(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

}  // namespace

void SdlInput::touch(int phase, int x, int y) {
  // Positions on the bars are not clamped: with an origin of 100, a press at x 40 becomes -60
  // before conversion.
  const Vec2 p = designPoint(x - originX_, y - originY_);
  if (phase == 0)
    touches()->touchBegan(p);
  else if (phase == 1)
    touches()->touchMoved(p);
  else
    touches()->touchEnded(p);
  if (reports_.touched) reports_.touched(phase, p.x, p.y);
}

void SdlInput::goBackground() {
  // Minimising can bring a focus loss as well; the second event stops here.
  if (background_) return;
  background_ = true;
  // A finger cannot stay down while the game is away.
  if (fingerDown_) {
    // Cleared so that the button's later release is ignored and the cancelled touch gets no second
    // end.
    fingerDown_ = false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    touches()->touchCancelled(designPoint(x - originX_, y - originY_));
  }
  if (reports_.background) reports_.background();
}

void SdlInput::goForeground() {
  if (!background_) return;
  background_ = false;
  if (reports_.foreground) reports_.foreground();
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (reports_.quit) reports_.quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
        fingerDown_ = true;
        touch(0, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (fingerDown_) touch(1, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      // The wheel scrolls the scroll view under the pointer.
#if SDL_VERSION_ATLEAST(2, 26, 0)
      const int x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
      // Before 2.26 the wheel event carries no pointer position, so the current one is asked for.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
#endif
      // A sideways turn only is none; a turn past what a recording's `wheel`
      // line takes is cut to it.
      if (e.wheel.y == 0) break;
      const int turned = std::max(-ScrollView::kMaxWheelNotches,
                                  std::min(ScrollView::kMaxWheelNotches, e.wheel.y));
      // SDL marks a turn as flipped when its sign is reversed, so a flipped y of 2 becomes -2
      // notches.
      const float notches =
          static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned);
      const Vec2 p = designPoint(x - originX_, y - originY_);
      ScrollView::wheelAt(Director::getInstance()->getRunningScene(), p, notches);
      if (reports_.wheeled) reports_.wheeled(p.x, p.y, notches);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
        fingerDown_ = false;
        touch(2, e.button.x, e.button.y);
      }
      break;
    case SDL_KEYDOWN: {
      // By name, through the table the driver's `key` uses too.
      Key key;
      if (keyFromName(SDL_GetKeyName(e.key.keysym.sym), &key)) pressKey(key, e.key.repeat != 0);
      break;
    }
    case SDL_TEXTINPUT:
      if (EditBox* box = EditBox::getActive()) box->insertText(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // SDL sends this for a resize by the user and by a program call alike;
        // SDL_WINDOWEVENT_RESIZED falls to the default, so one change is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (reports_.resized) reports_.resized(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (focusReports_) goBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (focusReports_) goForeground();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // Closing the last window normally makes SDL send SDL_QUIT too, so the host's quit
          // report must bear being called twice.
          if (reports_.quit) reports_.quit();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlInput::syncTextInput() {
  EditBox* box = EditBox::getActive();
  const bool want = box != nullptr;
  // SDL starts with text input on; the first call puts it in the right state.
  if (textInputKnown_ && want == textInput_) return;
  // Until this is set textInput_ is only a default, and trusting it would leave SDL's text input
  // running with no box active.
  textInputKnown_ = true;
  textInput_ = want;
  if (want) {
    // An input method (Chinese, Japanese) shows its candidates by the box.
    const Size size = box->getContentSize();
    const Vec2 topLeft =
        Director::getInstance()->convertToUI(box->convertToWorldSpace(Vec2(0, size.height)));
    const Vec2 bottomRight =
        Director::getInstance()->convertToUI(box->convertToWorldSpace(Vec2(size.width, 0)));
    // The box's own y grows up, so its top is at size.height; in window coordinates y grows down,
    // and bottom minus top gives a positive height.
    SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                  static_cast<int>(bottomRight.x - topLeft.x),
                  static_cast<int>(bottomRight.y - topLeft.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine
