// TWUseLuckyStarLayer: the magic star's colour chooser. Once the player has
// tapped the star to repaint, the board opens it on the HUD (depth 8, tag
// 1003): a panel above the board with the five colours, and a close button
// when the tutorial is behind the player. A colour button calls the handler
// it was given (the board's ClickStarButton_CallBack) with the button, whose
// tag is the colour; the close button puts the magic star back unused.
// Underneath, a touch blocker keeps the board and the HUD from the touch while
// the chooser is open. In the tutorial game only colour 5 can be chosen and
// the chooser cannot be closed.
#pragma once

#include "engine/Layer.h"
#include "frame/BackHandler.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class NRVEatMenu;
class TWChessLayer;

class TWUseLuckyStarLayer : public engine::Layer, public BackHandler {
 public:
  using Handler = void (TWChessLayer::*)(engine::Node* button);

  static constexpr int kTag = 1003;
  static constexpr int kZOrder = 8;
  static constexpr int kZBlocker = -3;
  static constexpr int kZFinger = -1;
  static constexpr int kColourCount = 5;
  // The only colour the tutorial game offers.
  static constexpr int kTutorialColour = 5;
  // The close button in the menu (the colours are tagged 1..5).
  static constexpr int kTagCloseButton = 6;

  // Null when the panel's picture is missing.
  static TWUseLuckyStarLayer* create(TWChessLayer* target, Handler handler);
  bool initWithTarget(TWChessLayer* target, Handler handler);

  // Puts the magic star back: nothing is charged, the star stays as it was,
  // the HUD's lucky-star mode and its dimming layer go, and the chooser
  // flattens and removes itself.
  void closelayerButton_CallBack(engine::Ref* sender);

  // Back: the close button (none in the tutorial game, where Back does nothing).
  engine::Node* backButton() override;

  engine::Sprite* getPanel() const { return panel; }
  NRVEatMenu* getMenu() const { return menu; }
  // The button of colour 1..5, or null.
  engine::MenuItemSprite* getColourButton(int colour) const;
  // Null in the tutorial game.
  engine::MenuItemSprite* getCloseButton() const { return closeButton; }

 protected:
  TWUseLuckyStarLayer() = default;

 private:
  TWChessLayer* target = nullptr;  // not retained: the board outlives the chooser
  Handler handler = nullptr;
  engine::Sprite* panel = nullptr;  // child
  NRVEatMenu* menu = nullptr;       // child of the panel
  engine::MenuItemSprite* colourButtons[kColourCount] = {};
  engine::MenuItemSprite* closeButton = nullptr;
  bool closing = false;
};
