/*
 * Darkens all but the board and filters touches while a prop waits to be placed. init() clips a
 * black layer with a stencil cut from the board's rectangle, and touchBegan() decides for each
 * touch-down whether to claim it. The hole is fixed when the layer is built, whereas the touch
 * test asks for the board's rectangle afresh each time.
 */
#include "board/TWUsePropClipLayer.h"

#include "board/TWChessLayer.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

TWUsePropClipLayer* TWUsePropClipLayer::create() {
  auto* layer = new TWUsePropClipLayer();
  return engine::autoreleasedIf(layer, layer->init());
}

bool TWUsePropClipLayer::init() {
  if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 0))) return false;

  // The hole is where the board picture stands now; the HUD that holds this
  // layer rests at the origin once it has slid in.
  const engine::Rect board = TWChessLayer::liveBoardBox();
  engine::DrawNode* stencil = engine::DrawNode::create();
  const engine::Vec2 corners[4] = {
      engine::Vec2(board.minX(), board.minY()), engine::Vec2(board.maxX(), board.minY()),
      engine::Vec2(board.maxX(), board.maxY()), engine::Vec2(board.minX(), board.maxY())};
  // The polygon only marks an area for the clipper; its white fill is not what the player sees.
  stencil->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));

  clipper = engine::ClippingNode::create(stencil);
  if (!clipper) return false;
  // Inverted, the clipper draws its child outside the stencil; without this the veil would cover
  // the board alone.
  clipper->setInverted(true);
  clipper->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilOpacity)));
  addChild(clipper);

  setTouchEnabled(true);
  return true;
}

void TWUsePropClipLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                             true);
}

bool TWUsePropClipLayer::touchBegan(engine::Touch* touch) {
  const engine::Rect board = TWChessLayer::liveBoardBox();
  const engine::Vec2 p = touch->getLocation();
  const bool onBoard =
      p.x > board.minX() && p.x < board.maxX() && p.y > board.minY() && p.y < board.maxY();
  // The pause button and the armed prop's own button still answer.
  const TWChessLayer* live = TWChessLayer::live();
  // Asked before the board test counts, since these buttons may lie outside the board. With no
  // live board the scene's link answers instead.
  if ((live ? live->link() : gameSceneBoardLink()).hudTakesTouch(p)) return false;
  // True claims the touch. The bounds are strict, so on a board spanning x from 0 to 400 a touch
  // at exactly 400 is claimed.
  return !onBoard;
}

void TWUsePropClipLayer::touchMoved(engine::Touch* touch) { (void)touch; }
void TWUsePropClipLayer::touchEnded(engine::Touch* touch) { (void)touch; }
void TWUsePropClipLayer::touchCancelled(engine::Touch* touch) { (void)touch; }
