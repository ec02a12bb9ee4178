// TWMainLayer: the main menu: start, continue, missions with their badge, hero
// selection, help, best scores, sharing and the folding settings group with
// the sound and music switches; the Back key asks the host whether to quit.
//
// The screens it leads to are opened in one function each (openPropShop,
// openRoleSelect, openMissions, openRank, openNameEntry); the slide-left and
// slide-up transitions that bring them in are slideLeftTo and slideUpTo.
#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "frame/BackHandler.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class NRVMenu;

class TWMainLayer : public engine::Layer, public BackHandler {
 public:
  // Where the buttons stand above the bottom edge (their centre is h/2 + this).
  static constexpr float kBottomRowLift = 100.0f;
  // Pop-in: from scale 0, after the button's delay, to 1 with a bounce.
  static constexpr float kPopInSeconds = 0.8f;
  // The missions button's centre under continue's, in missions heights.
  static constexpr float kMissionsBelowContinue = 1.2f;
  // The hero figure's feet above the HERO button's centre, in its heights:
  // above the button at the top of its pulse (scale 1.2).
  static constexpr float kHeroAboveChange = 0.6f;
  // Tag of the settings items' fold and unfold moves.
  static constexpr int kFoldActionTag = 0x464F4C44;

  static TWMainLayer* create();
  bool init() override;
  ~TWMainLayer() override;

  void startGameButton_CallBack(engine::Ref* sender);
  void enterNewGameButton_CallBack(engine::Ref* sender);
  void cancelNewGameButton_CallBack(engine::Ref* sender);
  void continueGameButton_CallBack(engine::Ref* sender);
  void missionButton_callBack(engine::Ref* sender);
  void changeRoleButton_CallBack(engine::Ref* sender);
  void helpButton_CallBack(engine::Ref* sender);
  void rankButton_CallBack(engine::Ref* sender);
  void socialButton_CallBack(engine::Ref* sender);
  void settingButton_CallBack(engine::Ref* sender);
  void settingButtonTouch_CallBack(engine::Node* item);
  void soundButton_CallBack(engine::Ref* sender);
  void musicButton_CallBack(engine::Ref* sender);
  void menuItemAnimate_CallBack(engine::Node* node);
  // The Back key while the main menu takes touches: the host decides (code "10").
  void keyBackClicked() override;
  // Back with the main menu on top is that key.
  void backPressed() override { keyBackClicked(); }
  // Every frame: the sound and music pictures show the switches as they are.
  void update(float dt) override;

  // True when a mission reward or an activity reward can be taken now (the badge).
  static bool caculateIsRewardDaily();

  // The menu of the main menu's buttons; the screens that slide over the main
  // menu (help, best scores) enable it again when they close.
  NRVMenu* getMenu() const { return menu; }

  // Slide-left: this menu (its buttons off) moves out to the left over 1 s and
  // removes itself; `next` comes in from the right onto the main scene at
  // z-order 1 after 0.5 s. The screen that replaced the menu builds a new
  // TWMainLayer when it goes back.
  void slideLeftTo(engine::Node* next);
  // Slide-up: this menu (its buttons off) moves up out of sight and stays;
  // `next` comes up from below onto the main scene at z-order 1 after 0.5 s.
  void slideUpTo(engine::Node* next);
  // The way back from a slide-up: the buttons take touches again and the menu
  // comes down to its place after 0.5 s, with a bounce, over 1.5 s.
  void returnFromSlideUp();

  bool isSettingsOpen() const { return settingsOpen; }
  // Help, sound and music, in that order.
  const std::vector<engine::RefPtr<engine::MenuItemSprite>>& getSettingItems() const {
    return settingItems;
  }
  engine::MenuItemSprite* getContinueItem() const { return continueItem; }
  engine::MenuItemSprite* getMissionItem() const { return missionItem; }
  // The badge on the missions button, or null when no reward is due.
  engine::Sprite* getMissionBadge() const { return missionBadge; }
  // The pictures of the two switches show the "off" frame.
  bool isSoundPictureOff() const;
  bool isMusicPictureOff() const;

 protected:
  TWMainLayer() = default;

 private:
  void showSwitches();
  // ---- The screens of their own, one function each ----
  // The pre-game prop shop, where a new game starts from.
  void openPropShop();
  // The hero selection.
  void openRoleSelect();
  // Missions and activity rewards.
  void openMissions();
  // The best-score board (the player has a name).
  void openRank();
  // The player-name entry, before the first game or the best-score board.
  // True when it opened (the player goes on from there).
  bool openNameEntry(bool thenRank);

  // The new game's resets (start mode, score, level, no saved game) and the
  // way on to the prop shop.
  void startNewGame();
  // Every button in table order; returns the x of the change-hero button.
  float addButtons(bool hasSave);
  // The selected hero over the change-hero button.
  void addHeroFigure(float x);
  void popIn(engine::Node* item, float delay, bool pulseAfter);

  NRVMenu* menu = nullptr;                   // child
  engine::SpriteBatchNode* batch = nullptr;  // child
  engine::Sprite* soundPicture = nullptr;    // child of the sound button
  engine::Sprite* musicPicture = nullptr;    // child of the music button
  engine::MenuItemSprite* continueItem = nullptr;
  engine::MenuItemSprite* missionItem = nullptr;
  engine::Sprite* missionBadge = nullptr;
  bool settingsOpen = false;
  float heroFeet = 0;
  std::vector<engine::RefPtr<engine::MenuItemSprite>> settingItems;  // retained
};
