/*
 * Builds one tutorial step as up to three stacked children, a dark veil with a pulsing hole, a
 * text panel and a finger, and decides for each new touch whether the game below may have it. init
 * stores the step number and loads the sprite sheet before buildStep runs, since the lookups by
 * frame name depend on both. buildStep reads the scene's places once to lay the children out,
 * while allowedArea works its answer out afresh on every call, so the touch filter follows buttons
 * that have moved since.
 */
#include "session/TWTeachLayer.h"

#include <algorithm>
#include <cmath>

#include "board/TWChessLayer.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EaseCurve.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/PackSheets.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"

using engine::Rect;
using engine::Vec2;

namespace {

constexpr const char* kFingerFrame = "ui_game_helpFinger.png";
// Used twice, for the chooser's size in livePlaces and as the stencil in addVeil, so the measured
// picture and the hole come from one frame.
constexpr const char* kChooserFrame = "ui_game_prop_board.png";
// Loaded as a picture of its own, unlike the two names above, which are looked up in the sheet's
// frames.
constexpr const char* kPanelPicture = "ui_teach_alert.png";

// A node's bounding box in window coordinates.
Rect worldBox(const engine::Node* node, const engine::Node* space) {
  const Rect box = node->boundingBox();
  if (!space) return box;
  // `space` has to be the node whose coordinates the box is in. Two opposite corners are converted
  // and sorted again, so a mirrored parent still gives a positive size: corners (300, 40) and
  // (240, 100) become origin (240, 40), size 60 × 60.
  const Vec2 a = space->convertToWorldSpace(box.origin);
  const Vec2 b = space->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect buttonBox(const engine::Node* button) {
  return button ? worldBox(button, button->getParent()) : Rect();
}

engine::Size frameSize(const char* name) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
  return frame ? frame->getOriginalSize() : engine::Size();
}

}  // namespace

TWTeachLayer* TWTeachLayer::create(int step) {
  auto* layer = new TWTeachLayer();
  return engine::autoreleasedIf(layer, layer->init(step));
}

bool TWTeachLayer::init(int step_) {
  if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 0))) return false;
  setName("teach");
  step = step_;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist);
  switch (step) {
    case 1:
      initStep1();
      break;
    case 2:
      initStep2();
      break;
    case 3:
      initStep3();
      break;
    case 4:
      initStep4();
      break;
    case 5:
      initStep5();
      break;
    case 6:
      initStep6();
      break;
    case 7:
      initStep7();
      break;
    case 8:
      initStep8();
      break;
    case 9:
      initStep9();
      break;
    // An unknown step still falls through to the touch setup and returns true, so the caller gets
    // a layer and not a failure.
    default:
      engine::log("TWTeachLayer: no step %d; the layer shows nothing and lets nothing through",
                  step);
      break;
  }
  setTouchEnabled(true);
  return true;
}

// The steps differ only in their tables' rows.
void TWTeachLayer::initStep1() { buildStep(); }
void TWTeachLayer::initStep2() { buildStep(); }
void TWTeachLayer::initStep3() { buildStep(); }
void TWTeachLayer::initStep4() { buildStep(); }
void TWTeachLayer::initStep5() { buildStep(); }
void TWTeachLayer::initStep6() { buildStep(); }
void TWTeachLayer::initStep7() { buildStep(); }
void TWTeachLayer::initStep8() { buildStep(); }
void TWTeachLayer::initStep9() { buildStep(); }

TeachSteps::ScenePlaces TWTeachLayer::livePlaces() {
  TeachSteps::ScenePlaces places;
  places.win = engine::Director::getInstance()->getWinSize();
  places.board = TWChessLayer::liveBoardBox();
  // Without a HUD the three button boxes keep their default value. panelSize is left unset here
  // too; addPanel measures the panel itself.
  if (TWGameUI* hud = TWGameController::getInstance()->getGameUI()) {
    places.magicStarButton = buttonBox(hud->getMagicStarButton());
    places.bombButton = buttonBox(hud->getBombButton());
    places.brushButton = buttonBox(hud->getBrushButton());
  }
  places.fingerHeight = frameSize(kFingerFrame).height;
  places.chooserSize = frameSize(kChooserFrame);
  return places;
}

void TWTeachLayer::buildStep() {
  const TeachSteps::ScenePlaces places = livePlaces();
  addVeil(TeachSteps::holeOf(step, places));
  // The panel may cover the spot's edge; the finger stays on top of it.
  if (TeachSteps::hasPanel(step)) {
    addPanel(TeachSteps::textOf(step), TeachSteps::panelPlace(step, places),
             TeachSteps::panelBouncesInAndOut(step));
  }
  // The stacking comes from the depths given to addChild (veil 0, panel 1, finger 2), not from the
  // order of these calls.
  if (TeachSteps::hasFinger(step)) addFinger(TeachSteps::fingerPlace(step, places));
}

void TWTeachLayer::addVeil(const TeachSteps::Hole& hole) {
  if (hole.shape == TeachSteps::HoleShape::None) return;
  engine::Node* shape = nullptr;
  if (hole.shape == TeachSteps::HoleShape::Picture) {
    stencilSprite = engine::Sprite::createWithSpriteFrameName(kChooserFrame);
    if (!stencilSprite) {
      engine::log("TWTeachLayer: \"%s\" missing; step %d is veiled without a hole", kChooserFrame,
                  step);
      // An empty sprite stands in so that the position, the pulse and the clipping node below
      // still have a node to work on.
      stencilSprite = engine::Sprite::create();
    }
    shape = stencilSprite;
  } else {
    engine::DrawNode* polygon = engine::DrawNode::create();
    // The points are relative to the centre, so the node is moved there afterwards and the pulse
    // shrinks the hole around its own middle. The fill only marks the stencil; its colour is not
    // seen.
    polygon->drawPolygon(hole.points.data(), static_cast<int>(hole.points.size()),
                         engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));
    shape = polygon;
  }
  shape->setPosition(hole.centre);
  const TeachSteps::Pulse pulse = TeachSteps::holePulse(hole.shape);
  // ScaleBy multiplies the current scale and ScaleTo returns to exactly 1, so each round goes 1,
  // 0.95, 1 and rounding errors cannot build up.
  shape->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleBy::create(pulse.down, TeachSteps::kHoleScale),
                               engine::ScaleTo::create(pulse.up, 1.0f))));

  clipper = engine::ClippingNode::create(shape);
  if (!clipper) return;
  // Inverted, the veil is drawn everywhere except on the stencil; otherwise only the spot itself
  // would be dark.
  clipper->setInverted(true);
  if (hole.shape == TeachSteps::HoleShape::Picture)
    clipper->setAlphaThreshold(kPictureAlphaThreshold);
  // An opacity of 170 out of 255 leaves about a third of the game's brightness showing through.
  clipper->addChild(engine::LayerColor::create(engine::Color4B(10, 10, 10, kVeilOpacity)));
  addChild(clipper, 0);
}

void TWTeachLayer::addFinger(Vec2 place) {
  finger = engine::Sprite::createWithSpriteFrameName(kFingerFrame);
  if (!finger) {
    engine::log("TWTeachLayer: \"%s\" missing; step %d points at nothing", kFingerFrame, step);
    return;
  }
  finger->setPosition(place);
  finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleBy::create(0.25f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
  addChild(finger, 2);
}

void TWTeachLayer::addPanel(const TeachSteps::StepText& text, Vec2 place, bool bounceInAndOut) {
  panel = engine::Sprite::create(kPanelPicture);
  if (!panel) {
    engine::log("TWTeachLayer: \"%s\" missing; step %d has no text", kPanelPicture, step);
    return;
  }
  const engine::Size size = panel->getContentSize();
  // Only the window and the panel's size are filled in, because the size is known only once the
  // picture has loaded.
  TeachSteps::ScenePlaces places;
  places.win = engine::Director::getInstance()->getWinSize();
  places.panelSize = size;
  panel->setPosition(TeachSteps::panelStart(places));
  addChild(panel, 1);

  // The text box is a share of the panel: a factor of 0.8 on a 400 × 200 panel would give 320 ×
  // 160.
  engine::LabelTTF* label =
      engine::LabelTTF::create(text.text, "Arial", text.fontSize, size * text.boxFactor,
                               engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  if (label) {
    label->setFontFillColor(engine::Color3B(255, 255, 255));
    label->enableStroke(engine::Color3B(255, 255, 255), 0.5f);
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    // As the panel's child the label drops with it, and its position counts from the panel's
    // corner.
    panel->addChild(label);
  }

  engine::ActionInterval* drop = engine::MoveTo::create(TeachSteps::kPanelDrop, place);
  // The casts give both branches one pointer type, which the conditional operator needs.
  engine::ActionInterval* eased =
      bounceInAndOut ? static_cast<engine::ActionInterval*>(engine::EaseBounceInOut::create(drop))
                     : static_cast<engine::ActionInterval*>(engine::EaseBounceOut::create(drop));
  // The panel comes to rest 1.25 s after the action starts: 0.25 s of waiting and 1 s of falling.
  panel->runAction(
      engine::Sequence::create(engine::DelayTime::create(TeachSteps::kPanelDelay), eased));
}

Rect TWTeachLayer::allowedArea() const {
  // The picture's box as it pulses, in the clipping node's space.
  if (step == 4 && stencilSprite) return worldBox(stencilSprite, clipper);
  return TeachSteps::allowedArea(step, livePlaces());
}

void TWTeachLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                             true);
}

bool TWTeachLayer::touchBegan(engine::Touch* touch) {
  // Refused, the touch goes on to the game below; claimed, it ends here.
  return !TeachSteps::letsThrough(allowedArea(), touch->getLocation());
}

// The choice is made once, when a touch begins. Claimed touches end in these empty handlers, since
// claiming them is all it takes to keep them from the game.
void TWTeachLayer::touchMoved(engine::Touch* touch) { (void)touch; }
void TWTeachLayer::touchEnded(engine::Touch* touch) { (void)touch; }
void TWTeachLayer::touchCancelled(engine::Touch* touch) { (void)touch; }
