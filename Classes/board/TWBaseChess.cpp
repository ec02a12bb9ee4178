/*
 * Makes the star sprites and swaps their pictures. A star is built in two steps, the pictures of
 * its colour first and its kind second, and keeps two hidden sprites that serve only as holders of
 * the normal and selected frames. Selecting, unselecting and the test for the selected look all go
 * through these holders, so a repaint refills them as well as the visible sprite. Attachments are
 * a flag plus a child sprite, which a change of frame does not touch.
 */
#include "board/TWBaseChess.h"

#include "board/StarKinds.h"
#include "engine/EaseCurve.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

const char* kCoinFrame = "game_star_8_1.png";
const char* kHeartFrame = "game_star_6_1.png";
const char* kHammerFrame = "game_star_7_1.png";

}  // namespace

TWBaseChess* TWBaseChess::create(K_chess_Type kind) {
  TWBaseChess* star = nullptr;
  switch (static_cast<int>(kind)) {
    case 2:
      star = new TWChess2();
      break;
    case 3:
      star = new TWChess3();
      break;
    case 4:
      star = new TWChess4();
      break;
    case 5:
      star = new TWChess5();
      break;
    default:
      star = new TWChess1();
      break;  // 1, and any kind the board does not know
  }
  // The order matters for a kind outside 1..5: 7 builds a TWChess1 with the pictures of colour 1,
  // then initBase stores 7, so the board groups it by 7.
  const bool ok = star->initAttribute() && star->initBase(kind);
  if (!ok) engine::log("TWBaseChess: cannot make a star of kind %d", static_cast<int>(kind));
  return engine::autoreleasedIf(star, ok);
}

TWBaseChess::~TWBaseChess() {
  // Balances the retains of initColour; the holders are not children of the star, so the node tree
  // does not release them.
  engine::safeRelease(selectFrame);
  engine::safeRelease(normalFrame);
}

bool TWBaseChess::initBase(K_chess_Type kind) {
  chessType = kind;
  return true;
}

std::string TWBaseChess::normalFrameName(int colour) {
  return "game_star_" + std::to_string(colour) + "_1.png";
}

std::string TWBaseChess::selectFrameName(int colour) {
  return "game_star_" + std::to_string(colour) + "_2.png";
}

bool TWBaseChess::initColour(int colour) {
  if (!initWithSpriteFrameName(normalFrameName(colour))) return false;
  engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(normalFrameName(colour));
  engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(selectFrameName(colour));
  // Leaves before the members change, so a missing frame never leaves a mixed pair of holders.
  if (!normal || !selected) return false;
  normal->retain();
  selected->retain();
  engine::safeRelease(normalFrame);
  engine::safeRelease(selectFrame);
  normalFrame = normal;
  selectFrame = selected;
  return true;
}

void TWBaseChess::setSelect() {
  if (selectFrame) setDisplayFrame(selectFrame->displayFrame());
  runAction(
      engine::Sequence::create(engine::EaseBounceIn::create(engine::ScaleTo::create(0.1f, 1.5f)),
                               engine::ScaleTo::create(0.08f, 1.0f)));
}

void TWBaseChess::setUnSelect() {
  if (normalFrame) setDisplayFrame(normalFrame->displayFrame());
}

// Compares the frame on display instead of keeping a flag, so it turns false after a repaint too.
bool TWBaseChess::isShowingSelectFrame() const {
  return selectFrame && isFrameDisplayed(selectFrame->displayFrame());
}

void TWBaseChess::addAttachmentPicture(const char* frameName) {
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);
  if (!picture) return;  // logged by the frame cache; the flag still pays the item
  const engine::Size size = getContentSize();
  // A child's position counts from the star's lower left corner, so half the size is the centre.
  picture->setPosition(size.width / 2, size.height / 2);
  addChild(picture);
}

void TWBaseChess::attachCoin() {
  setIsAddCoin(true);
  addAttachmentPicture(kCoinFrame);
}

void TWBaseChess::attachHeart() {
  setIsAddHeart(true);
  addAttachmentPicture(kHeartFrame);
}

void TWBaseChess::attachHammer() {
  setIsAddHammer(true);
  addAttachmentPicture(kHammerFrame);
}

void TWBaseChess::repaint(int kind) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  engine::SpriteFrame* normal = cache->spriteFrameByName(normalFrameName(kind));
  engine::SpriteFrame* selected = cache->spriteFrameByName(selectFrameName(kind));
  // Both frames must exist before either is used; otherwise the star would rest in one colour and
  // light up in another.
  if (normal && selected) {
    setDisplayFrame(normal);
    if (normalFrame) normalFrame->setDisplayFrame(normal);
    if (selectFrame) selectFrame->setDisplayFrame(selected);
  }
  // The object keeps its C++ class, so a TWChess2 repainted with 4 is still a TWChess2; grouping
  // and snapshots read chessType.
  chessType = static_cast<K_chess_Type>(kind);
}
