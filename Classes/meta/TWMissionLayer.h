// TWMissionLayer: the daily missions screen, slid in from the main menu. It
// shows the six missions with their bars and progress texts, the activity
// with its five marks, and the next activity reward with its take button,
// which pulses once the activity is reached and is disabled before. A take
// pays the reward (coins fly to the main scene's coin label; a prop goes to
// its stock), shows the reward's text for two seconds and offers the next.
// Back slides the screen out to the right and a new main menu in.
//
// The rules (targets, activity, reward table, texts) are MissionRules'; this
// layer shows them. While it lives, TWMainController's missionLayer points
// to it. Loads "ui_mission.plist" and "ui_roleBoard.plist"; the destructor
// drops the mission frames and texture again.
#pragma once

#include <array>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/SheetHold.h"
#include "frame/BackHandler.h"
#include "rules/MissionRules.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class NRVMenu;
class numLabel;

class TWMissionLayer : public engine::Layer, public BackHandler {
 public:
  static constexpr int kZMenu = 3;
  // The take button in the menu, for scripts (tapnode 1401).
  static constexpr int kTagTakeButton = 1401;
  // The back button, centred under the panel.
  static constexpr int kTagBackButton = 1402;
  // The coin on its way to the main scene's coin label.
  static constexpr int kTagFlyingCoin = 1403;

  static TWMissionLayer* create();
  bool init() override;
  ~TWMissionLayer() override;
  // A coin still in flight when the screen goes: the coin label shows its
  // total at once, so it never stays behind the stored coins.
  void onExit() override;

  // The activity of the stored missions.
  int caculateActivity();
  // The reward picture and the take button for `step` at `activity`.
  void displayActivity(int activity, int step);
  // The take button: pays the shown step's reward once.
  void getMissionRewardButton_CallBack(engine::Ref* sender);
  // The end of the coin's flight: the main scene's coin label shows coinTotal.
  void playAnimate_CallBack(engine::Node* node, int coinTotal);
  // Back to the main menu.
  void beforeButton_CallBack(engine::Ref* sender);
  // Removes the dialog (tag 1015).
  void alertCloseButton_CallBack(engine::Ref* sender);

  // The back button ("ui_main_button_back.png", bound to beforeButton_CallBack)
  // centred under the panel, in the menu; the main menu adds it when it opens
  // the screen. Returns it, or null when the frame is missing.
  engine::MenuItemSprite* addBackButton();

  // What the screen shows: the missions as read at build, the activity, the
  // marks and the step of the offered reward.
  const MissionRules::MissionValues& getShownValues() const { return shownValues; }
  int getShownActivity() const { return shownActivity; }
  int getShownMarks() const { return MissionRules::activityMarks(shownActivity); }
  int getShownStep() const { return shownStep; }
  // 1 once a coin reward was taken.
  int getRewardKind() const { return rewardKind; }

  // Back: the back button.
  engine::Node* backButton() override;

  NRVMenu* getMenu() const { return menu; }
  engine::Sprite* getPanel() const { return panel; }
  engine::Sprite* getMissionBoard() const { return missionBoard; }
  engine::Node* getRewardPicture() const { return rewardPicture; }
  // The take button (or the disabled "all taken" item at step 5).
  engine::MenuItemSprite* getTakeButton() const { return takeButton; }
  numLabel* getActivityLabel() const { return activityLabel; }

 protected:
  TWMissionLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  void buildGlints(const engine::Size& panelSize);
  void buildActivityMarks(int activity);
  void buildNumberTexts();
  void buildMissionRows();
  // The mission board's point p in this layer's (the menu's) coordinates.
  engine::Vec2 boardPointInLayer(engine::Vec2 p) const;
  // A coin from `from` (this layer's space) to the main scene's coin label.
  void flyCoin(engine::Vec2 from, int coinTotal);

  MissionRules::MissionValues shownValues{};
  int shownActivity = 0;
  int shownStep = 0;
  int rewardKind = 0;
  // The total a flying coin carries to the coin label, -1 when none flies.
  int coinInFlight = -1;
  NRVMenu* menu = nullptr;                       // child
  engine::Sprite* panel = nullptr;               // child
  engine::SpriteBatchNode* batch = nullptr;      // child of panel
  engine::Sprite* missionBoard = nullptr;        // child of batch
  engine::Node* rewardPicture = nullptr;         // child of panel
  engine::MenuItemSprite* takeButton = nullptr;  // child of menu
  numLabel* activityLabel = nullptr;             // child of panel
};
