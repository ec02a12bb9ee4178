/*
 * Plays the battle's short effects as sprites in one shared batch, and settles what an arriving
 * item brings. The create methods take world-space places, convert them to the batch's space and
 * start or hand back a sprite. A landing is split in two: the show methods play picture and sound,
 * while the callbacks also pass damage, score, coins or healing to the battle link. A flight with
 * a nonzero id lands through track and showArrival, so its callback returns at once; id 0 makes
 * the callback do both halves. Hero and enemy are looked up anew at each use, because the battle
 * line may be gone by then.
 */
#include "battle/TWEffectLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/BattleSceneLink.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseItem.h"
#include "battle/TWBaseRole.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWChessLayer.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextUtf8.h"
#include "frame/GameHelpers.h"
#include "frame/MyEffectNum.h"
#include "frame/PackFiles.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/numLabel.h"
#include "online/NormalConfig.h"

using namespace engine;

namespace {

constexpr const char* kEffectSheet = PackSheets::kEffect.plist;
constexpr const char* kEffectTexture = PackSheets::kEffect.texture;
constexpr const char* kRewardFont = PackFiles::kFont;

// The reward label's height over the board picture's centre, in board heights.
constexpr float kRewardLabelHeightShare = 0.55f;

// Depths inside the effect batch.
constexpr int kAttackDepth = 2;
constexpr int kPraiseDepth = 2;
constexpr int kSparkDepth = 3;

// Score numbers rest a moment where they were earned, then fly.
constexpr const char* kScoreDigits = "effectnum_";
// The widest a flying score stands: a star's pitch less a gap.
constexpr float kScoreWidest = 52.0f;
// Seconds of rest, then points per second of flight. A number 450 points from its target flies for
// 0.5 s and so lands 1.3 s after it was created.
constexpr float kScoreRest = 0.8f;
constexpr float kScoreSpeed = 900.0f;
constexpr float kScorePulseScale = 1.5f;
constexpr float kScorePulseUp = 0.08f;
constexpr float kScorePulseDown = 0.02f;

constexpr float kPraiseGrow = 0.8f;
constexpr float kPraiseStay = 0.5f;

constexpr int kBoomPieces = 20;
constexpr int kClearPieces = 50;
constexpr int kHitCoinSparks = 5;
constexpr float kHitDrop = 10.0f;  // hits burst a little below the role's centre
constexpr float kClearDelay = 0.1f;

// Seconds per frame. Both explosions have six frames, so each lasts 0.9 s when all its frames are
// found.
constexpr float kFrameDelay = 0.15f;
constexpr int kBoomFrames = 6;

// A role that is hit jerks 10 points left and back, three times in 0.3 s.
constexpr int kShakeTag = 0x5EA;
constexpr float kShakeStep = 0.05f;
constexpr float kShakeDistance = 10.0f;
constexpr unsigned kShakeTimes = 3;

constexpr float kCoinWaitBase = 0.45f;
constexpr float kCoinToHero = 0.5f;

constexpr float kHeartGrowTime = 1.0f;
constexpr float kHeartGrowScale = 1.3f;
constexpr float kHeartFade = 0.8f;
constexpr unsigned kHammerBlows = 2;

// The shortest turn step of a spinning spark. The step is drawn as r * 0.03 s;
// a draw close to 0 would otherwise make the spin repeat thousands of times in
// one frame for no visible difference.
constexpr float kMinSpinStep = 1e-4f;

// -1 when a fresh draw exceeds one half, else +1.
float randomSign() { return engine::random().unitFloat() > 0.5f ? -1.0f : 1.0f; }

// The pieces of a burst: how long, how far and how large they go. A star's
// burst and the coins knocked out of a hit enemy share one shape; the
// clear-board burst goes wider and lasts longer.
struct SparkShape {
  // Each r in these formulas is a fresh draw of its own. The base must stay at 0.5 or more,
  // because addSpark fades a piece over its duration less 0.5 s.
  float durationBase;  // duration = base + r s
  float reachX;        // offset = sign * (0.08 + r * reach) * the window's side
  float reachY;
  float scaleBase;  // final scale = base + r * range
  float scaleRange;
};
// On a window 960 wide, a star's piece flies 76.8 points sideways plus up to another 76.8, while a
// clear-board piece flies 76.8 plus up to 360.
constexpr SparkShape kBoomSpark = {0.5f, 0.08f, 0.08f, 0.2f, 0.7f};
constexpr SparkShape kClearSpark = {0.7f, 0.375f, 0.45f, 0.3f, 0.8f};

struct SparkDraw {
  Vec2 offset;
  float duration, scaleTo, scaleTime, spinSign, spinStep;
};

// One piece's draws, always in this order: the two signs, the duration, the
// two reaches, the scale, its time and the spin step.
SparkDraw drawSpark(const SparkShape& shape, Size win) {
  // Each draw has its own statement because the order in which function arguments are evaluated is
  // not fixed in C++. Drawing inside a call could hand the same random numbers to different values
  // on another build.
  const float sx = randomSign();
  const float sy = randomSign();
  const float d = engine::random().unitFloat() + shape.durationBase;
  const float ox =
      sx * (0.08f * win.width + engine::random().unitFloat() * shape.reachX * win.width);
  const float oy =
      sy * (0.08f * win.height + engine::random().unitFloat() * shape.reachY * win.height);
  const float scaleTo = shape.scaleBase + engine::random().unitFloat() * shape.scaleRange;
  const float scaleTime = engine::random().unitFloat() * 0.15f;
  const float spinStep = engine::random().unitFloat() * 0.03f;
  // The horizontal sign doubles as the spin sign, so pieces thrown left and pieces thrown right
  // turn in opposite directions.
  return {Vec2(ox, oy), d, scaleTo, scaleTime, sx, spinStep};
}

BattleSceneLink& link() { return gameSceneBattleLink(); }
TWRoleTimeLayer* liveBattle() { return TWRoleTimeLayer::live(); }

// The effects layer initialised last that has not gone since.
TWEffectLayer* liveLayer = nullptr;

// The frames "pattern" 1..count of the effect sheet; missing ones are reported.
Animation* sheetAnimation(const char* pattern, int count, float delay) {
  // The pattern needs exactly one %d, and the finished name must fit in 64 bytes with its ending
  // zero. A frame that is not found is skipped, which makes the animation shorter but does not
  // stop it.
  std::vector<SpriteFrame*> frames;
  char name[64];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(name, sizeof name, pattern, i);
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name))
      frames.push_back(f);
    else
      logMissingResource("frame", name);
  }
  return Animation::createWithSpriteFrames(frames, delay);
}

// The role figure the battle line shows, or null.
TWBaseRole* enemyFigure() {
  // Null has two causes, no live battle line or a line that has no such figure at the moment, so
  // callers test the result each time.
  TWRoleTimeLayer* battle = liveBattle();
  return battle ? battle->getEnemyRole() : nullptr;
}
TWBaseRole* heroFigure() {
  TWRoleTimeLayer* battle = liveBattle();
  return battle ? battle->getMainRole() : nullptr;
}

}  // namespace

TWEffectLayer* TWEffectLayer::create() {
  auto* layer = new TWEffectLayer();
  return autoreleasedIf(layer, layer->init());
}

TWEffectLayer::~TWEffectLayer() {
  // A newer layer may have registered before this one is destroyed. Clearing the pointer without
  // the test would then hide the newer layer from live().
  if (liveLayer == this) liveLayer = nullptr;
}

TWEffectLayer* TWEffectLayer::live() { return liveLayer; }

bool TWEffectLayer::init() {
  if (!Layer::init()) return false;
  // A frame list that fails to load is only logged, since each effect copes with frames it cannot
  // find. The batch below is different: the effects add their sprites to it without a test, so
  // init fails without it.
  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kEffectSheet))
    log("[TWEffectLayer::init] cannot load %s", kEffectSheet);
  effectBatch = SpriteBatchNode::create(kEffectTexture, kBatchCapacity);
  if (!effectBatch) {
    log("[TWEffectLayer::init] cannot load %s", kEffectTexture);
    return false;
  }
  addChild(effectBatch, kBatchDepth);
  // Set only once the batch exists, so live() does not hand out a layer whose init failed for want
  // of it. Nothing after this point makes init fail.
  liveLayer = this;

  // The reward label sits over the board's upper half, hidden until a board
  // ends and the bonus starts counting down.
  // In the board layer's own space: the board may still be sliding in.
  const Size win = winSize();
  const Rect board = TWChessLayer::restingBoardFrame();
  rewardLabel = LabelBMFont::create(rewardText(0), kRewardFont, 0, TextHAlignment::Center);
  if (rewardLabel) {
    rewardLabel->setPosition(
        Vec2(0.5f * win.width, board.origin.y + kRewardLabelHeightShare * board.size.height));
    rewardLabel->setVisible(false);
    addChild(rewardLabel, kRewardLabelDepth);
  } else {
    log("[TWEffectLayer::init] cannot load %s; the bonus shows no label", kRewardFont);
  }
  return true;
}

// ---- Places --------------------------------------------------------------------------

Vec2 TWEffectLayer::mainRolePosition() const {
  // The fallback keeps effects usable without a hero figure: coins still have a target and an
  // explosion still has a place.
  if (TWBaseRole* hero = heroFigure()) return worldPosition(hero);
  return TWRoleTimeLayer::mainRolePlace();
}

Vec2 TWEffectLayer::enemyRolePosition() const {
  if (TWBaseRole* enemy = enemyFigure()) return worldPosition(enemy);
  return TWRoleTimeLayer::enemyRolePlace();
}

// ---- Effects -------------------------------------------------------------------------

TWBaseItem* TWEffectLayer::createItemEffect(K_Item_Type kind) {
  TWBaseItem* item = TWBaseItem::create(kind, 1);
  if (item) effectBatch->addChild(item);
  return item;
}

TWBaseItem* TWEffectLayer::createAttackEffect(K_Item_Type kind, int level, Vec2 from, Vec2 to) {
  (void)to;
  TWBaseItem* item = TWBaseItem::create(kind, level);
  if (!item) return nullptr;
  // from is in world space, while a child's position counts in its parent's space. The star gets
  // no movement here, so it stays put until the caller runs an action on it.
  item->setPosition(effectBatch->convertToNodeSpace(from));
  effectBatch->addChild(item, kAttackDepth);
  playSound("game_sound_23.mp3");
  return item;
}

Sprite* TWEffectLayer::createScoreEffect(int score, Vec2 from, Vec2 to) {
  // Only the digits shown are held at 0 or above; the score passed to the flight and to the
  // callback is the caller's own value.
  MyEffectNum* number = MyEffectNum::create(kScoreDigits, std::max(score, 0));
  if (!number) return nullptr;
  number->setAnchorPoint(Vec2(0.0f, 0.5f));
  Vec2 start = effectBatch->convertToNodeSpace(from);
  const Vec2 end = effectBatch->convertToNodeSpace(to);
  // Each number stands centred on its star and no wider than a star's pitch,
  // so the numbers of a big group read one by one.
  const float width = number->getContentSize().width * static_cast<float>(number->getNumCount());
  if (width > kScoreWidest) number->setScale(kScoreWidest / width);
  start.x -= 0.5f * width * number->getScale();
  number->setPosition(start);
  effectBatch->addChild(number);
  // Measured after the shift, along the path the picture really flies. The same rest and flight
  // time go to the run and to the actions below; changing only one of them would make the score
  // land before or after its picture.
  const float flight = start.distance(end) / kScoreSpeed;
  const int id = link().launchScoreFlight(score, static_cast<double>(kScoreRest) + flight);
  track(id, number, Arrival::ScoreNumber);
  // The callback captures the id. With a nonzero id it does nothing, and the number stays up until
  // showArrival removes it; with 0 it removes the number and adds the score itself.
  number->runAction(Sequence::create(DelayTime::create(kScoreRest), MoveTo::create(flight, end),
                                     CallFuncN::create([this, score, id](Node* node) {
                                       updateScoreEffect_CallBack(node, score, id);
                                     })));
  return number;
}

const char* TWEffectLayer::evaluteFrameForCount(int count) {
  // Groups of one and two share the first picture, and from three to seven the picture number is
  // count - 1, so 5 gives effect_evaluate4.png. Eight or more get the seventh, and so would 0 or a
  // negative count.
  switch (count) {
    case 1:
    case 2:
      return "effect_evaluate1.png";
    case 3:
      return "effect_evaluate2.png";
    case 4:
      return "effect_evaluate3.png";
    case 5:
      return "effect_evaluate4.png";
    case 6:
      return "effect_evaluate5.png";
    case 7:
      return "effect_evaluate6.png";
    default:
      return "effect_evaluate7.png";
  }
}

Sprite* TWEffectLayer::createEvaluteEffect(int count, Vec2 at) {
  Sprite* praise = Sprite::createWithSpriteFrameName(evaluteFrameForCount(count));
  if (!praise) return nullptr;
  // Starting from scale 0 lets the bounce grow the picture out of nothing. It then stays and
  // removes itself, 1.3 s after it began, so the caller must not count on the returned sprite for
  // longer.
  praise->setScale(0.0f);
  praise->setPosition(effectBatch->convertToNodeSpace(at));
  effectBatch->addChild(praise, kPraiseDepth);
  praise->runAction(Sequence::create(EaseBounceOut::create(ScaleTo::create(kPraiseGrow, 1.0f)),
                                     DelayTime::create(kPraiseStay), RemoveSelf::create()));
  return praise;
}

void TWEffectLayer::addSpark(Sprite* piece, Vec2 at, Vec2 offset, float duration, float scaleTo,
                             float scaleTime, float delay, float spinSign, float spinStep) {
  piece->setPosition(effectBatch->convertToNodeSpace(at));
  piece->setScale(0.0f);
  effectBatch->addChild(piece, kSparkDepth);
  // The three parts start together and the move is the longest of them in both spark shapes. With
  // a duration of 0.8 s the fade takes 0.3 s, so the piece is already invisible for the last 0.5
  // s, when the eased move has almost stopped.
  FiniteTimeAction* burst =
      Spawn::create(EaseExponentialOut::create(MoveBy::create(duration, offset)),
                    FadeOut::create(duration - 0.5f), ScaleTo::create(scaleTime, scaleTo));
  if (delay > 0)
    piece->runAction(Sequence::create(DelayTime::create(delay), burst, RemoveSelf::create()));
  else
    piece->runAction(Sequence::create(burst, RemoveSelf::create()));
  // The spin runs as a second action because an endless one inside the sequence would keep
  // RemoveSelf from being reached. It ends when the piece is removed. A step of 0.02 s gives 10
  // degrees each time, or 500 degrees a second.
  piece->runAction(
      RepeatForever::create(RotateBy::create(std::max(spinStep, kMinSpinStep), spinSign * 10.0f)));
}

void TWEffectLayer::createBoomEffect(const char* frame, Vec2 at) {
  if (!frame) return;
  for (int i = 0; i < kBoomPieces; ++i) {
    Sprite* piece = Sprite::createWithSpriteFrameName(frame);
    // Every piece uses the same frame, so if one cannot be made the others cannot either and the
    // loop ends.
    if (!piece) return;
    const SparkDraw s = drawSpark(kBoomSpark, winSize());
    addSpark(piece, at, s.offset, s.duration, s.scaleTo, s.scaleTime, 0.0f, s.spinSign, s.spinStep);
  }
}

void TWEffectLayer::createClearAllChessEffect(Vec2 at) {
  const Size win = winSize();
  char frame[32];
  for (int i = 0; i < kClearPieces; ++i) {
    // The cast drops the fraction: a draw of 0.5 gives 3.5 and so star 3. Each piece picks its own
    // colour, which is why a frame that is not found skips one piece and not the rest of the
    // burst.
    std::snprintf(frame, sizeof frame, "effect_star%d.png",
                  static_cast<int>(engine::random().unitFloat() * 5 + 1));
    Sprite* piece = Sprite::createWithSpriteFrameName(frame);
    if (!piece) continue;
    const SparkDraw s = drawSpark(kClearSpark, win);
    addSpark(piece, at, s.offset, s.duration, s.scaleTo, s.scaleTime, kClearDelay, s.spinSign,
             s.spinStep);
  }
}

void TWEffectLayer::createCoinEffect(int count, Vec2 from) {
  const Size win = winSize();
  // All coins leave together, after one shared pause.
  const float wait = engine::random().unitFloat() + kCoinWaitBase;
  const Vec2 start = effectBatch->convertToNodeSpace(from);
  // The hero's place is read once, at launch; coins in flight do not follow a hero who moves
  // afterwards.
  const Vec2 hero = effectBatch->convertToNodeSpace(mainRolePosition());
  for (int i = 0; i < count; ++i) {
    TWBaseItem* coin = TWBaseItem::create(K_Item_Coin, 1);
    if (!coin) return;
    coin->setPosition(start);
    effectBatch->addChild(coin);
    const float sx = randomSign();
    const float sy = randomSign();
    const float ox = sx * (0.08f * win.width + engine::random().unitFloat() * 0.08f * win.width);
    const float oy = sy * (0.08f * win.height + engine::random().unitFloat() * 0.08f * win.height);
    const float d = engine::random().unitFloat() + 0.5f;
    const float grow = engine::random().unitFloat() * 0.25f;
    // The shared wait lies between 0.45 and 1.45 s. The burst lasts d, since growing takes at most
    // 0.25 s and d is at least 0.5 s; the last leg is always 0.5 s. Because d differs from coin to
    // coin, they leave together but reach the hero one after another.
    coin->runAction(
        Sequence::create(DelayTime::create(wait),
                         Spawn::create(EaseExponentialOut::create(MoveBy::create(d, Vec2(ox, oy))),
                                       ScaleTo::create(grow, 1.0f)),
                         MoveTo::create(kCoinToHero, hero), RemoveSelf::create()));
  }
}

Sprite* TWEffectLayer::createBombEffect(const char* frame, Vec2 at) {
  Sprite* bomb = frame ? Sprite::createWithSpriteFrameName(frame) : nullptr;
  if (!bomb) return nullptr;
  bomb->setPosition(effectBatch->convertToNodeSpace(at));
  effectBatch->addChild(bomb);
  // The given frame is only the first look; the animation then replaces it with its own frames,
  // whatever frame was passed in.
  bomb->runAction(Sequence::create(
      Animate::create(sheetAnimation("effect_bomb_%d.png", kBoomFrames, kFrameDelay)),
      RemoveSelf::create()));
  return bomb;
}

void TWEffectLayer::attackBoomAt(Vec2 at) {
  Sprite* boom = Sprite::createWithSpriteFrameName("effect_attack_boom1.png");
  if (!boom) return;
  boom->setPosition(effectBatch->convertToNodeSpace(at));
  effectBatch->addChild(boom);
  boom->runAction(Sequence::create(
      Animate::create(sheetAnimation("effect_attack_boom%d.png", kBoomFrames, kFrameDelay)),
      RemoveSelf::create()));
}

void TWEffectLayer::shakeRole(Node* role) {
  if (!role) return;
  // A second hit during a shake would start from the jerked place and walk
  // the figure away from where it stands; the running shake is enough.
  if (role->getActionByTag(kShakeTag)) return;
  const Vec2 home = role->getPosition();
  // Both moves go to absolute places, so the figure ends exactly at home. The tag set below is
  // what lets the test above find a running shake; without it, shakes would overlap.
  Action* shake = Repeat::create(
      Sequence::create(MoveTo::create(kShakeStep, Vec2(home.x - kShakeDistance, home.y)),
                       MoveTo::create(kShakeStep, home)),
      kShakeTimes);
  shake->setTag(kShakeTag);
  role->runAction(shake);
}

// ---- Arrival handlers -----------------------------------------------------------------

void TWEffectLayer::track(int flight, Node* picture, Arrival arrival) {
  if (flight != 0 && picture) tracked[flight] = Tracked{picture, arrival};
}

bool TWEffectLayer::showArrival(int flight) {
  auto it = tracked.find(flight);
  if (it == tracked.end()) return false;
  // The entry is copied and erased before anything is shown. The copy holds a reference, so the
  // picture outlives its removal from the batch inside the show method, and a second call with the
  // same id finds nothing and returns false.
  const Tracked t = it->second;
  tracked.erase(it);
  Node* picture = t.picture.get();
  switch (t.arrival) {
    case Arrival::ScoreNumber:
      showScoreNumber(picture);
      break;
    case Arrival::HitOnEnemy:
      showHitOnEnemy(picture);
      break;
    case Arrival::HitOnHero:
      showHitOnHero(picture);
      break;
    case Arrival::Coin:
      picture->removeFromParent();
      break;
    case Arrival::Heart:
      showHeart(picture);
      break;
    case Arrival::Hammer:
      showHammer(picture);
      break;
  }
  return true;
}

void TWEffectLayer::showHitOnEnemy(Node* item) {
  if (item) item->removeFromParent();
  const Size win = winSize();
  // The explosion and the coins play even with no enemy figure, at the fallback place; only the
  // shake and the cry need the figure.
  const Vec2 at = enemyRolePosition() - Vec2(0.0f, kHitDrop);

  // The coins knocked out of the enemy are only a show; none is counted.
  for (int i = 0; i < kHitCoinSparks; ++i) {
    // These coins use the star burst's shape and remove themselves at its end, like any other
    // spark.
    TWBaseItem* coin = TWBaseItem::create(K_Item_Coin, 1);
    if (!coin) break;
    const SparkDraw s = drawSpark(kBoomSpark, win);
    addSpark(coin, at, s.offset, s.duration, s.scaleTo, s.scaleTime, 0.0f, s.spinSign, s.spinStep);
  }
  attackBoomAt(at);

  if (TWBaseRole* enemy = enemyFigure()) {
    shakeRole(enemy);
    enemy->playCryAnimate();
  }
  playSound("game_sound_3.mp3");
}

void TWEffectLayer::showHitOnHero(Node* item) {
  if (item) item->removeFromParent();
  attackBoomAt(mainRolePosition() - Vec2(0.0f, kHitDrop));
  if (TWBaseRole* hero = heroFigure()) {
    shakeRole(hero);
    hero->playCryAnimate();
  }
  playSound("game_sound_3.mp3");
}

void TWEffectLayer::showHammer(Node* item) {
  playSound("game_sound_8.mp3");
  if (item) {
    auto* hammer = dynamic_cast<TWBaseItem*>(item);
    Animation* blow = hammer ? hammer->getItemAnimation() : nullptr;
    // An animation without frames would give the blows nothing to play, so the hammer is then
    // removed at once. Otherwise it strikes twice and removes itself, while the star burst below
    // starts with the first blow.
    if (blow && blow->frameCount() > 0)
      item->runAction(Sequence::create(Repeat::create(Animate::create(blow), kHammerBlows),
                                       RemoveSelf::create()));
    else
      item->removeFromParent();
  }
  Vec2 at = enemyRolePosition();
  TWBaseRole* enemy = enemyFigure();
  // Raises the burst by half the figure's height as shown: a content height of 200 at a vertical
  // scale of 0.5 lifts it 50 points. Without a figure the fallback place is used as it is.
  if (enemy) at.y += 0.5f * enemy->getContentSize().height * enemy->getScaleY();
  createBoomEffect("effect_star2.png", at);
  // The hammer scores; the enemy only cries.
  if (enemy) enemy->playCryAnimate();
}

void TWEffectLayer::showHeart(Node* item) {
  if (item)
    item->runAction(Sequence::create(Spawn::create(ScaleTo::create(kHeartGrowTime, kHeartGrowScale),
                                                   FadeOut::create(kHeartFade)),
                                     RemoveSelf::create()));
  playSound("game_sound_9.mp3");
}

void TWEffectLayer::showScoreNumber(Node* number) {
  if (number) number->removeFromParent();
  // The label swells to 1.5 and returns to 1.0 within 0.1 s. Both scales are absolute, so numbers
  // landing close together do not make the label grow step by step.
  link().runOnScoreLabel(Sequence::create(ScaleTo::create(kScorePulseUp, kScorePulseScale),
                                          ScaleTo::create(kScorePulseDown, 1.0f)));
}

void TWEffectLayer::removeAttackEffectToEnemyRole_CallBack(Node* item, int damage, int flight) {
  // The test comes before both the show and the damage. A flight of the run gets its picture from
  // showArrival, so going on here would play the hit and count the damage a second time.
  if (flight != 0) return;
  showHitOnEnemy(item);
  link().hitEnemy(static_cast<float>(damage));
}

void TWEffectLayer::removeAttackEffectToMainRole_CallBack(Node* item, int damage, int flight) {
  if (flight != 0) return;
  showHitOnHero(item);
  link().hitHero(static_cast<float>(damage));
}

void TWEffectLayer::CoinItem_CallBack(Node* item, int flight) {
  if (flight != 0) return;
  if (item) item->removeFromParent();
  // Drawn before the checks, so a coin uses up one random number whether or not a reward follows.
  // The reward needs both a mission level and an active hero; otherwise the coin just disappears.
  const float r = engine::random().unitFloat();
  Role_Struct hero;
  int level = 0;
  if (link().missionLevel(level) && link().activeRole(hero))
    link().addRewardCoin(RoleTables::coinItemReward(level, hero.level, r));
}

void TWEffectLayer::HammerItem_CallBack(Node* item) {
  Role_Struct hero;
  // With no active hero the score is 0, but the hammer still strikes and the call to addScore is
  // still made.
  const float score = link().activeRole(hero) ? RoleTables::hammerScore(hero.attack) : 0.0f;
  showHammer(item);
  link().addScore(score);
}

void TWEffectLayer::HammerItem_CallBack(Node* item, int flight) {
  if (flight != 0) return;
  // Picks the overload without a flight, which applies the score unconditionally. The flight
  // parameter has no default in this pair, unlike in the other handlers; giving it one would make
  // this call ambiguous.
  HammerItem_CallBack(item);
}

void TWEffectLayer::heartItem_CallBack(Node* item, int flight) {
  if (flight != 0) return;
  showHeart(item);
  Role_Struct hero;
  if (link().activeRole(hero)) link().healHero(RoleTables::heartHealAmount(hero));
}

void TWEffectLayer::beerAndChickenItem_CallBack(Node* item) {
  if (!item) return;
  // The tag has to hold the item's kind for the right sound to play. An item with another tag is
  // removed silently.
  if (item->getTag() == K_Item_Beer)
    playSound("game_sound_5.mp3");
  else if (item->getTag() == K_Item_Chicken)
    playSound("game_sound_6.mp3");
  item->removeFromParent();
}

void TWEffectLayer::updateScoreEffect_CallBack(Node* number, int score, int flight) {
  if (flight != 0) return;
  showScoreNumber(number);
  link().addScore(static_cast<float>(score));
}

void TWEffectLayer::removeFromParent_CallBack(Node* node) {
  if (node) node->removeFromParent();
}

// ---- Reward label ------------------------------------------------------------------------

std::string TWEffectLayer::rewardText(int value) {
  char text[64];
  // The value comes after the caption and the cut takes from the end, so a long caption leaves
  // less room for the digits. Keep the caption short when changing it.
  std::snprintf(text, sizeof text, "%s\n%d",
                NormalConfig::getInstance()->stringFromKey("RewardScore").c_str(), value);
  std::string s(text);
  // Cut at a character boundary: the caption may be Chinese.
  s.resize(engine::utf8CutBefore(s, kRewardTextMax));
  return s;
}

void TWEffectLayer::setRewardLabelValue(int value) {
  // Does nothing when the font could not be loaded, so the board can count down its bonus without
  // checking for a label.
  if (rewardLabel) rewardLabel->setString(rewardText(value));
}

void TWEffectLayer::setRewardLabelVisible(bool visible) {
  if (rewardLabel) rewardLabel->setVisible(visible);
}

// ---- Pause -----------------------------------------------------------------------------------

void TWEffectLayer::pause() { pauseSchedulerAndActions(); }

void TWEffectLayer::resume() { resumeSchedulerAndActions(); }
