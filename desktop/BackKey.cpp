/*
 * Turns a Back press into a touch at the centre of the button gameButton() picks, or hands it to
 * the keypad dispatcher when there is none.
 */
#include "BackKey.h"

#include "DriverParts.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"
#include "session/TWPauseUI.h"

namespace {

// The button Back stands for in a game, or null when there is none to press.
engine::Node* gameButton() {
  if (UserData::getInstance()->getSceneFlag() != 2) return nullptr;
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  if (!hud || !hud->isVisible()) return nullptr;
  // An open pause menu decides alone: without a visible continue button the result is null, and
  // the HUD's pause button is not tried.
  if (engine::Node* pause = hud->getChildByTag(TWGameUI::kTagPauseUI))
    return findVisibleByTag(pause, TWPauseUI::kTagContinueButton);
  return findVisibleByTag(hud, TWGameUI::kTagPause);
}

}  // namespace

bool pressBackKey() {
  engine::Director* director = engine::Director::getInstance();
  if (engine::Node* button = gameButton()) {
    const engine::Size s = button->getContentSize();
    const engine::Vec2 p = button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    director->getTouchDispatcher()->touchBegan(p);
    director->getTouchDispatcher()->touchEnded(p);
    // True even if something above the button took the touch.
    return true;
  }
  director->getKeypadDispatcher()->dispatchBack();
  return false;
}
