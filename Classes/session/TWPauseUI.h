// TWPauseUI: the modal pause menu of the game scene. A veil, a panel with a
// help picture scrolling inside the panel's frame, a continue button and a back-to-main button that
// asks for confirmation first. While it is up the game stays paused; leaving
// stores the board snapshot so the game can be continued from the main menu.
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/ScrollViewDelegate.h"
#include "frame/BackHandler.h"

namespace engine {
class Ref;
class ScrollView;
class SpriteBatchNode;
}  // namespace engine

class NRVEatMenu;

class TWPauseUI : public engine::Layer, public engine::ScrollViewDelegate, public BackHandler {
 public:
  static constexpr int kTagAlert = 1015;
  // The two buttons, for scripts that tap them by tag.
  static constexpr int kTagMainButton = 1;
  static constexpr int kTagContinueButton = 2;
  static constexpr int kZAlert = 5;
  static constexpr unsigned char kVeilOpacity = 190;

  static TWPauseUI* create();
  bool init() override;
  ~TWPauseUI() override;

  void continueButton_CallBack(engine::Ref* sender);
  void backMainButton_CallBack(engine::Ref* sender);
  void enterAlertButton_CallBack(engine::Ref* sender);
  void cancelAlertButton_CallBack(engine::Ref* sender);

  // The scroll view's content: the help picture with 10 points above and below.
  engine::Layer* getContainerLayer();

  // The help picture only scrolls; nothing follows it.
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* view) override;

  // Back in the pause menu: continue.
  engine::Node* backButton() override;

  NRVEatMenu* getMenu() const { return menu; }
  engine::ScrollView* getScrollView() const { return scrollView; }

 protected:
  TWPauseUI() = default;

 private:
  NRVEatMenu* menu = nullptr;
  engine::SpriteBatchNode* batch = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Size scrollViewSize;
};
