// loginLayer: the one-time entry of the player's name, a modal layer with one
// text field over a dimmed screen. Nothing below it takes a touch while it is
// open. The screen that opens it adds the two buttons that close it or
// confirm the name (openFor builds the three ways it is opened).
//
// Confirming an empty field shows "The name not null！~" and keeps the layer
// open; so does a name the name rules refuse (PlayerName). Otherwise the name,
// cut to what a row of the board holds, and the flag that one was entered are
// stored together and the layer goes. Closing stores nothing.
#pragma once

#include <string>

#include "engine/EditBoxDelegate.h"
#include "engine/Layer.h"
#include "frame/BackHandler.h"

namespace engine {
class EditBox;
class Ref;
class Touch;
}  // namespace engine

class NRVEatMenu;

class loginLayer : public engine::Layer, public engine::EditBoxDelegate, public BackHandler {
 public:
  static constexpr int kFieldTag = 1000;
  static constexpr int kZOrder = 5;
  // The openers' buttons in the menu.
  static constexpr int kTagCloseButton = 1;
  static constexpr int kTagConfirmButton = 2;
  // Between the field's left edge and its text.
  static constexpr float kFieldTextInset = 20;

  // Who opens the entry decides its buttons and its entrance:
  // RankButton  the main menu's ranking button: back and enter, enter goes on
  //             to the best-score board; shown at once;
  // MainStart   the main menu's start button: back and enter;
  // HeroStart   the hero screen's start button: no and yes.
  // The last two pop in after 0.25 s.
  enum class Opener { RankButton, MainStart, HeroStart };

  static loginLayer* create();
  bool init() override;

  // Builds the entry with the opener's buttons and adds it to the running
  // scene at z-order 5; null (logged) when it cannot be built.
  static loginLayer* openFor(Opener opener);

  void saveButton_CallBack(engine::Ref* sender);
  void loginButton_CallBack(engine::Ref* sender);
  void closeButton_CallBack(engine::Ref* sender);

  // The field's notifications. A text that has grown past what a name may
  // hold is cut back at once, so the field shows what confirming would store.
  void editBoxEditingDidBegin(engine::EditBox* box) override;
  void editBoxEditingDidEnd(engine::EditBox* box) override;
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;

  // Every touch that begins is claimed and swallowed.
  bool touchBegan(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  // The field takes the keyboard as soon as the entry is up.
  void onEnter() override;

  // Back: the close button.
  engine::Node* backButton() override;

  engine::EditBox* getField() const { return field; }
  NRVEatMenu* getMenu() const { return menu; }

 protected:
  loginLayer() = default;

 private:
  // Steps 1 and 2 of confirming; true when the name was stored and the layer went.
  bool confirm();

  engine::EditBox* field = nullptr;  // child
  NRVEatMenu* menu = nullptr;        // child
};
