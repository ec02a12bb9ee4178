// AlertDialog: the game's message box, a full-window colour layer that blocks
// every touch beneath it.
//
// With buttons: a dark veil (10, 10, 10 at opacity 190), the background
// picture at the window centre with the message in it, and two buttons just
// below the background's bottom edge: the second one flush with its left
// edge, the first one flush with its right edge. Callers add it with z-order 5
// and tag kTag, and each button callback removes the child kTag first.
//
// Without buttons (a toast): a transparent layer, the background and the
// centred message; showToast() adds it, unfolds it, keeps it up for two
// seconds, folds it up vertically and removes it, 2.4 s in all.
//
// Touches: the dialog claims and swallows every touch at INT_MIN; its own menu
// (an NRVEatMenu at the same priority, registered after it) is asked first, so
// the buttons work and every other touch ends at the dialog.
//
// Back answers the dialog's second button ("no"); a toast it folds away at
// once. A dialog carries its kind ("newGame", "leaveGame", "alert" for a
// toast), so scripts can tell which question is up.
#pragma once

#include <climits>
#include <string>

#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "frame/BackHandler.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class NRVEatMenu;

class AlertDialog : public engine::LayerColor, public BackHandler {
 public:
  static constexpr int kTouchPriority = INT_MIN;
  // Where callers put dialogs and pop-ups on their layer.
  static constexpr int kZOrder = 5;
  static constexpr int kTag = 1015;
  // The buttons in the dialog's menu, for scripts that tap them by tag.
  static constexpr int kTagFirstButton = 1;
  static constexpr int kTagSecondButton = 2;

  using Callback = engine::MenuItem::Callback;

  // Two buttons: frames of the shared sprite-frame cache, each bound to its
  // callback (which receives the pressed item). A missing background picture
  // or button frame is logged and replaced by a plain box of the shipped
  // picture's size (a button's with the word "Yes" or "No"), so the dialog
  // still works.
  static AlertDialog* create(const std::string& backgroundFile, const std::string& message,
                             const std::string& firstButtonFrame,
                             const std::string& secondButtonFrame, Callback first, Callback second);
  // The same with member callbacks of a target:
  // AlertDialog::create(this, "ui_alert.png", text, "ui_main_button_yes.png",
  //                     "ui_main_button_no.png", &TWMainLayer::enterNewGameButton_CallBack,
  //                     &TWMainLayer::cancelNewGameButton_CallBack).
  // The dialog does not keep the target alive: it is the layer the dialog is shown on.
  template <class T>
  static AlertDialog* create(T* target, const std::string& backgroundFile,
                             const std::string& message, const std::string& firstButtonFrame,
                             const std::string& secondButtonFrame, void (T::*first)(engine::Ref*),
                             void (T::*second)(engine::Ref*)) {
    return create(backgroundFile, message, firstButtonFrame, secondButtonFrame, bind(target, first),
                  bind(target, second));
  }
  // No button. A missing background picture is replaced as above.
  static AlertDialog* create(const std::string& backgroundFile, const std::string& message);

  // A button-less dialog on `parent` at z-order 5 with tag kTag, shown as a
  // toast: scale 0 → 1 over 0.2 s, 2 s up, folded to (1, 0) over 0.2 s, then
  // removed. Returns it, or null (nothing added) when it cannot be made.
  static AlertDialog* showToast(engine::Node* parent, const std::string& message,
                                const std::string& backgroundFile = "ui_alert.png");

  using engine::LayerColor::init;
  virtual bool init(const std::string& backgroundFile, const std::string& message,
                    const std::string& firstButtonFrame, const std::string& secondButtonFrame,
                    Callback first, Callback second);
  virtual bool init(const std::string& backgroundFile, const std::string& message);

  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  // Swallowing, at INT_MIN.
  void registerWithTouchDispatcher() override;

  // Back: the second button, or, for a toast, its removal now.
  void backPressed() override;
  engine::Node* backButton() override;

  // What the dialog asks ("alert" for a toast until a caller says more).
  const std::string& getKind() const { return kind; }
  void setKind(const std::string& k) { kind = k; }
  const std::string& getMessage() const { return message; }

  // The buttons' menu (null without buttons) and the background picture.
  NRVEatMenu* getMenu() const { return menu; }
  engine::Sprite* getBackground() const { return background; }

 protected:
  AlertDialog() = default;

 private:
  template <class T>
  static Callback bind(T* target, void (T::*fn)(engine::Ref*)) {
    if (!target || !fn) return nullptr;
    return [target, fn](engine::Ref* sender) { (target->*fn)(sender); };
  }
  // Veil, touch blocker, background and message; the menu when withButtons.
  bool initCommon(engine::Color4B veil, const std::string& backgroundFile,
                  const std::string& message, bool withButtons);

  NRVEatMenu* menu = nullptr;            // child
  engine::Sprite* background = nullptr;  // child
  std::string kind = "alert";
  std::string message;
};
