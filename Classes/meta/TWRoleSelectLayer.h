// TWRoleSelectLayer: the hero shop. One card of eight at a time, paged by a
// swipe of more than 50 points or by the two arrows, wrapping from hero 8 to
// hero 1 and back. A card shows the hero, its name, description, level and
// maximum, the three figure bars (life, attack, skill), its attack item now
// and five levels on, and one button: buy (not owned) or upgrade (owned,
// below the maximum). Paging to an owned hero selects it for the next game.
//
// Paying: the coins and what they bought (the hero, or its next level) are
// written in one store transaction; a price above the coins held shows the
// shortage alert and changes nothing, so coins never go below zero. The
// alert covers the screen while it is up, so presses meanwhile reach nothing.
//
// Levels are read when the layer is made; a stored level outside
// 1..maximum (a damaged store) is logged and shown and priced as the nearest
// level in range, and stored only when the player upgrades.
//
// The back and start buttons are added by whoever opens the screen
// (addBackAndStartButtons): back slides to a new main menu, start asks
// whether a saved game may go, resets the run and slides to the prop shop.
#pragma once

#include <array>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/SheetHold.h"
#include "engine/Sprite.h"
#include "frame/BackHandler.h"

namespace engine {
class MenuItem;
class Node;
class SpriteBatchNode;
class Touch;
}  // namespace engine

class NRVMenu;

class TWRoleSelectLayer : public engine::Layer, public BackHandler {
 public:
  static constexpr int kHeroes = 8;
  // Tags: the layer's menu (arrows 1 and 2, back and start), a card 1002 + n
  // (its inner node the same), and on a card the ones below.
  static constexpr int kTagMenu = 1110;
  static constexpr int kTagLeftArrow = 1;
  static constexpr int kTagRightArrow = 2;
  static constexpr int kTagBackButton = 10;
  static constexpr int kTagStartButton = 11;
  static constexpr int kTagCardBase = 1002;
  static constexpr int kTagLevel = 100;
  static constexpr int kTagBars[3] = {101, 104, 107};
  static constexpr int kTagFills[3] = {102, 105, 108};
  static constexpr int kTagFigures[3] = {103, 106, 109};
  static constexpr int kTagNextMark = 110;
  static constexpr int kTagLevelNow = 111;
  static constexpr int kTagUpgradeMark = 112;
  static constexpr int kTagLockedMark = 113;
  static constexpr int kTagLevelNext = 114;
  static constexpr int kTagMaxMark = 115;
  static constexpr int kTagMaxItemMark = 116;
  static constexpr int kTagButtonMenu = 117;
  static constexpr int kTagPricePicture = 119;
  static constexpr int kTagPrice = 120;
  static constexpr int kTagItemNow = 121;
  static constexpr int kTagItemLater = 122;
  static constexpr int kTagHero = 124;
  static constexpr int kTagFirstPip = 123;

  // Seconds of the page turn, of an alert, of the upgrade button popping in
  // after a purchase (it takes no press meanwhile).
  static constexpr float kPageTime = 0.3f;
  static constexpr float kAlertTime = 2.4f;
  static constexpr float kUpgradePopIn = 1.0f;

  static TWRoleSelectLayer* create();
  bool init() override;
  ~TWRoleSelectLayer() override;

  // The back button (to the main menu) and the start button, under the
  // panel, in this layer's menu. Done once; later calls do nothing.
  void addBackAndStartButtons();

  void backToMainButton_CallBack(engine::Ref* sender);
  void gameStartButton_CallBack(engine::Ref* sender);
  void enterNewGameButton_CallBack(engine::Ref* sender);
  void cancelNewGameButton_CallBack(engine::Ref* sender);
  // The arrows: tag 1 the previous hero, tag 2 the next.
  void directionMenu_CallBack(engine::Ref* sender);
  // direction >= 0 shows the previous hero, below 0 the next.
  void adjustScrollView(float direction);
  // Redraws the current card's pips, bars and level numbers (the argument is unused).
  void refreshRoleInfo_CallBack(int hero);
  // The upgrade and buy buttons, by the tag n (1..8) of the pressed item.
  void updateRoleMenu_CallBack(engine::Ref* sender);
  void buyRoleMenu_CallBack(engine::Ref* sender);

  // Paging by swipe; claims every touch without swallowing it, asked before
  // its own menus (registered again once they have entered), so a swipe
  // that starts on a button pages too; the button then takes no press.
  void onEnter() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;

  // What the current card shows.
  struct CardState {
    int hero = 0;
    bool owned = false;
    int level = 0;
    int maxLevel = 0;
    // The price on the button (hero price or upgrade price); 0 with no button.
    int price = 0;
    bool buttonShown = false;
    bool maxMarksShown = false;
    // The three bar numbers: life, attack and skill at the level.
    int figures[3] = {0, 0, 0};
  };
  CardState cardState() const;
  int getCurrentRole() const { return currentRole; }
  // The level hero n (1..8) is shown and priced at.
  int getRoleLevel(int hero) const;
  bool isOwned(int hero) const;
  engine::Node* getCard(int hero) const;
  engine::Node* getPanel() const { return panel; }
  // Back: the back button its opener gave it.
  engine::Node* backButton() override;

  NRVMenu* getMenu() const { return menu; }

 protected:
  TWRoleSelectLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  void buildPanel();
  void buildCard(int hero);
  void showCardFigures(int hero, bool animate);
  void setButton(int hero, bool buy);
  void showPips(int hero);
  void setDot(int hero, bool current);
  void showShortage();
  void updateRole(int hero);
  void buyRole(int hero, engine::Ref* sender);
  void leaveForPropShop();
  void setAllMenusEnabled(bool on);
  engine::Node* cardInner(int hero) const;

  NRVMenu* menu = nullptr;                        // child
  engine::Sprite* panel = nullptr;                // child
  engine::SpriteBatchNode* panelBatch = nullptr;  // child of panel
  engine::RefPtr<engine::Sprite> dotCurrent;      // retained for its frame
  engine::RefPtr<engine::Sprite> dotOther;        // retained for its frame
  int currentRole = 1;
  std::array<int, kHeroes> roleLevels{};
  std::array<bool, kHeroes> owned{};
  engine::Vec2 touchStart;
  bool buttonsAdded = false;
  bool leaving = false;
};
