// TWPropLayer: the prop shop, the last screen before a new game. Six props
// for coins: magic star, bomb and brush (used by hand on the board), the
// score and life bonuses (spent by themselves when the next game starts),
// and the lottery box, which opens the prop lottery at once. Touching a
// prop's picture shows its description; its buy button shows it and buys one.
//
// Paying: the coins and the stock bought (or, for the box, the day's lottery
// mission mark) are written in one store transaction. Without enough coins nothing
// changes and the main scene's more-games button is pressed for the player.
// While the box is up it covers the screen; a box already open is never
// bought again.
//
// The back and start buttons are added by whoever opens the shop
// (addBackAndStartButtons): start disables both menus and enters the game
// scene, back slides to a new main menu or a new hero shop.
//
// Loads "ui_roleBoard.plist" for its corner glints and drops it again when it
// goes, unless a hero shop still shows it.
#pragma once

#include <array>
#include <string>

#include "engine/Layer.h"
#include "engine/SheetHold.h"
#include "frame/BackHandler.h"

namespace engine {
class LabelTTF;
class MenuItem;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class NRVMenu;
class numLabel;

class TWPropLayer : public engine::Layer, public BackHandler {
 public:
  static constexpr int kProps = 6;
  static constexpr int kStockedProps = 5;
  // The outer menu (back and start), the item menu (prop pictures and buy
  // buttons, each tagged with its prop 1..6) and the lottery box.
  static constexpr int kTagMenu = 1120;
  static constexpr int kTagItemMenu = 1121;
  static constexpr int kTagBackButton = 10;
  static constexpr int kTagStartButton = 11;
  static constexpr int kTagLottery = 1006;
  static constexpr int kZLottery = 8;
  // The start button grows and fades for this long before the game scene is asked for.
  static constexpr float kStartTime = 0.5f;

  enum class Back { ToMainMenu, ToHeroShop };

  static TWPropLayer* create();
  bool init() override;
  ~TWPropLayer() override;

  // The back button (to the main menu or to the hero shop) and the start
  // button, under the panel, in the outer menu. Done once.
  void addBackAndStartButtons(Back back);

  void buyPropButton_CallBack(engine::Ref* sender);
  void buyButton_CallBack(engine::Ref* sender);
  void buyProp6(int) { buyProp(6); }
  void nextButton_CallBack(engine::Ref* sender);
  void gameStartPlayAnimate_CallBack(engine::Node* node);
  void beforeButton_CallBack(engine::Ref* sender);
  void beforeToSelRoleButton_CallBack(engine::Ref* sender);

  // Shows the stored stocks of props 1..5 on their badges again.
  void refreshStocks();

  // The next box bought draws u instead of RANDOMVALUE(0, 100) (tests, the driver).
  void setFixedBoxDraw(float u) {
    hasFixedBoxDraw = true;
    fixedBoxDraw = u;
  }

  // The stock shown on prop n's badge (1..5), -1 for no such badge.
  int getShownStock(int prop) const;
  // The description shown now.
  std::string getDescription() const;
  engine::MenuItem* getPropButton(int prop) const;
  engine::MenuItem* getBuyButton(int prop) const;
  // Back: the back button its opener gave it.
  engine::Node* backButton() override;

  NRVMenu* getMenu() const { return menu; }
  NRVMenu* getItemMenu() const { return itemMenu; }
  engine::Sprite* getPanel() const { return panel; }

 protected:
  TWPropLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  void buyProp(int prop);
  void showDescription(int prop);
  void leaveFor(engine::Layer* next);

  engine::Sprite* panel = nullptr;                     // child
  NRVMenu* menu = nullptr;                             // child
  NRVMenu* itemMenu = nullptr;                         // child of panel
  engine::SpriteBatchNode* numberBatch = nullptr;      // child of panel
  engine::LabelTTF* description = nullptr;             // child of panel
  std::array<numLabel*, kStockedProps> stockLabels{};  // children of panel
  std::array<int, kStockedProps> shownStocks{};
  std::array<engine::MenuItem*, kProps> propButtons{};  // children of itemMenu
  std::array<engine::MenuItem*, kProps> buyButtons{};   // children of itemMenu
  bool buttonsAdded = false;
  bool leaving = false;
  bool hasFixedBoxDraw = false;
  float fixedBoxDraw = 0.0f;
};
