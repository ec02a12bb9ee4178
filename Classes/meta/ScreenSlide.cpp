/*
 * Moves one screen out and the next one in along the same direction, and sets the buttons under a
 * panel. leave and come are meant to be called with the same side: the coming screen starts its
 * move half a second into the other's exit, so the two overlap.
 */
#include "meta/ScreenSlide.h"

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "meta/MainMenuLayout.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"

using namespace engine;

namespace ScreenSlide {

void leave(Layer* leaving, Side side) {
  if (!leaving) return;
  const float W = Director::getInstance()->getWinSize().width;
  // RemoveSelf has to come last, or the screen would vanish before it had moved.
  leaving->runAction(Sequence::create(
      EaseBackIn::create(MoveTo::create(kLeaveTime, Vec2(static_cast<float>(side) * W, 0.0f))),
      RemoveSelf::create()));
}

bool come(Layer* coming, Side side, Node* fallbackParent) {
  if (!coming) return false;
  Node* parent = TWMainController::getInstance()->mainScene;
  if (!parent) parent = fallbackParent;
  if (!parent) {
    log("ScreenSlide: no main scene to show the next screen on");
    return false;
  }
  const float W = Director::getInstance()->getWinSize().width;
  // With Left and a window 640 wide, the leaving screen ends at x = -640 while this one starts at
  // +640 and settles at 0.
  coming->setPosition(-static_cast<float>(side) * W, 0.0f);
  parent->addChild(coming, kScreenZOrder);
  coming->runAction(Sequence::create(DelayTime::create(kComeWait),
                                     EaseBackInOut::create(MoveTo::create(kComeTime, Vec2()))));
  return true;
}

// The panel's position is taken as its centre, so its anchor must be there.
void placeUnderPanel(const Node* panel, MenuItem* back, MenuItem* start) {
  if (!panel) return;
  if (back)
    back->setPosition(MainMenuLayout::backButtonUnderPanel(
        panel->getPosition(), panel->getContentSize(), back->getContentSize()));
  if (start)
    start->setPosition(MainMenuLayout::startButtonUnderPanel(
        panel->getPosition(), panel->getContentSize(), start->getContentSize()));
}

}  // namespace ScreenSlide
