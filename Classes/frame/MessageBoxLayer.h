// MessageBoxLayer: the platform's message box drawn inside the game, for a
// host whose own boxes would open outside the game's window and stop its loop
// (the desktop). Modal as the game's dialogs are: a dark veil, a touch blocker
// and, at the window's centre, the dialog picture ("ui_alert.png", a plain box
// of its size when missing) with the title along its top and the message
// under it, wrapped and made smaller until it fits between the title and the
// picture's lower edge; the buttons stand in a row just below the picture,
// tagged 1, 2, ... in the order given. The game runs on underneath.
//
// A button first removes the box, then runs its action. Back presses the
// button named as Back's (the last one unless told). While the box is up the
// keyboard is not the edit box's that had it: that box stops editing and
// takes the keyboard again when the box goes (if it is still on screen).
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"
#include "frame/BackHandler.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class NRVEatMenu;

class MessageBoxLayer : public engine::LayerColor, public BackHandler {
 public:
  // Above every screen of the running scene, with the dialogs' tag, so a
  // script taps its buttons as a dialog's (`tapnode 1015 1`).
  static constexpr int kZOrder = INT_MAX;
  static constexpr int kTag = 1015;
  static constexpr float kMessageFontSize = 24;
  static constexpr float kTitleFontSize = 26;
  static constexpr float kSmallestFontSize = 12;

  struct Button {
    std::string word;
    std::function<void()> action;  // may be empty
  };

  // backIndex: the button Back presses; -1 for the last one.
  static MessageBoxLayer* create(const std::string& title, const std::string& message,
                                 std::vector<Button> buttons, int backIndex = -1);
  // Made and added to the running scene; null (nothing shown) without one.
  static MessageBoxLayer* show(const std::string& title, const std::string& message,
                               std::vector<Button> buttons, int backIndex = -1);

  using engine::LayerColor::init;
  bool init(const std::string& title, const std::string& message, std::vector<Button> buttons,
            int backIndex);

  engine::Node* backButton() override;

  const std::string& getTitle() const { return title; }
  const std::string& getMessage() const { return message; }
  const std::vector<std::string>& getButtonWords() const { return words; }
  engine::Sprite* getPanel() const { return panel; }
  engine::LabelTTF* getTitleLabel() const { return titleLabel; }
  engine::LabelTTF* getMessageLabel() const { return messageLabel; }
  NRVEatMenu* getMenu() const { return menu; }

  // Every touch is claimed and swallowed at INT_MIN; the menu, registered
  // after it at the same priority, is asked first.
  bool touchBegan(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  void onEnter() override;
  void onExit() override;

 protected:
  MessageBoxLayer() = default;

 private:
  void pressed(int index);

  std::string title;
  std::string message;
  std::vector<std::string> words;
  std::vector<std::function<void()>> actions;
  int backIndex = -1;
  bool answered = false;
  engine::RefPtr<engine::EditBox> editing;   // the box to give the keyboard back to
  engine::Sprite* panel = nullptr;           // child
  engine::LabelTTF* titleLabel = nullptr;    // child of panel
  engine::LabelTTF* messageLabel = nullptr;  // child of panel
  NRVEatMenu* menu = nullptr;                // child
};

// The font size at which `label`'s text fits its box (as wrapped there), from
// its own size down to `smallest` in steps of 2; the label is left at it.
float shrinkToFit(engine::LabelTTF* label, float smallest);
