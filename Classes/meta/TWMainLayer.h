// TWMainLayer: the main menu: start, continue, missions with their badge, hero
// selection, help, best scores, sharing and the folding settings group with
// the sound and music switches; the Back key asks the host whether to quit.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class NRVMenu;

class TWMainLayer : public engine::Layer {
 public:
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

  // True when a mission reward or an activity reward can be taken now (the badge).
  static bool caculateIsRewardDaily();

  // The menu of the main menu's buttons; the screens that slide over the main
  // menu (help, best scores) enable it again when they close.
  NRVMenu* getMenu() const { return menu; }

 private:
  NRVMenu* menu = nullptr;
};
