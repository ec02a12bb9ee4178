/*
 * Builds the screen shown when a run has ended. A run not yet revived is first offered a revive
 * against a bomb countdown. Taking it hands control back to the game and closes the layer, while
 * letting it expire leads to the statistics; a run already revived goes to them directly. Before
 * they are drawn the reward is settled once, since a revived run is not finished. A per-frame
 * count then raises score and coins to their totals, a tap skips it, and both ways end with the
 * restart button. The steps are chained by named schedules and delayed actions, so their timings
 * depend on one another.
 */
#include "session/TWGameOverLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"
#include "battle/TWRoleTimeLayer.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/JumpTo.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "online/BestScores.h"
#include "online/ExternalCall.h"
#include "rules/MissionRules.h"
#include "rules/ShopPurse.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"

using namespace engine;

namespace {

constexpr const char* kSheet = PackSheets::kUiGameOver.plist;
constexpr const char* kTexture = PackSheets::kUiGameOver.texture;
constexpr const char* kDigitPrefix = "ui_gameoverNum_";
constexpr const char* kCoinDigitPrefix = "num3_";
constexpr const char* kCoinTexture = PackSheets::kNum.texture;
// Seconds per picture: the six explosion frames last 0.9 s and the three fuse frames 0.45 s for
// each loop.
constexpr float kFrameDelay = 0.15f;
// The restart button asks the host for this once the count is over.
constexpr const char* kCountDoneCode = "8";

// Frames first..last of a "%d" pattern, each shown kFrameDelay.
Animate* frameAnimation(const char* pattern, int first, int last) {
  // Frames the cache does not know are left out, so a partly loaded sheet gives a shorter
  // animation. With none found the result is null, and callers have to check before running it.
  std::vector<SpriteFrame*> frames;
  char name[64];
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (int i = first; i <= last; ++i) {
    std::snprintf(name, sizeof name, pattern, i);
    if (SpriteFrame* f = cache->spriteFrameByName(name)) frames.push_back(f);
  }
  if (frames.empty()) return nullptr;
  return Animate::create(Animation::createWithSpriteFrames(frames, kFrameDelay));
}

// Looked up at each use and not stored, because the slot is cleared when the game goes. Null is a
// normal result here: the layer can be built on its own.
TWGame* game() { return TWGameController::getInstance()->getGame(); }

}  // namespace

TWGameOverLayer* TWGameOverLayer::create() {
  TWGameOverLayer* layer = new TWGameOverLayer();
  return autoreleasedIf(layer, layer->init());
}

TWGameOverLayer::~TWGameOverLayer() {
  // The layer alone holds the id of the counting sound, so a sound still playing has to be stopped
  // before that id is lost.
  stopStatisticsSound();
  // Its sheet goes with it unless another screen still holds it (`sheets`).
}

// Amount added per frame of the count. From 10 upwards it is a hundredth of the target, so large
// and small totals take about equally long: 250 rises by 2.5 in about a hundred frames. Below 10
// that would crawl, so the step is 2 and a total of 9 is reached in five frames. A target of 0 is
// passed on the first step.
float TWGameOverLayer::countStep(int target) {
  const float hundredth = static_cast<float>(target) / 100.0f;
  return hundredth < 0.1f ? 2.0f : hundredth;
}

std::string TWGameOverLayer::getPhase() const {
  // The open offer is tested first because phase describes only the count, which does not move
  // while the offer stands.
  if (reviveOffered) return "revive";
  switch (phase) {
    case Phase::Score:
      return "score";
    case Phase::Coins:
      return "coins";
    case Phase::Done:
      break;
  }
  return "done";
}

bool TWGameOverLayer::init() {
  if (!Layer::init()) return false;
  setName("gameOver");
  setTouchPriority(EatTouchLayer::kTouchPriority);
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  // Must come before the first frameSprite call for this screen's own pictures, which are looked
  // up by frame name.
  sheets.hold(kSheet);
  // The game scene has these already; a layer built on its own still draws.
  cache->addSpriteFramesWithFile(PackSheets::kUiGame.plist);
  cache->addSpriteFramesWithFile(PackSheets::kEffect.plist);
  cache->addSpriteFramesWithFile(PackSheets::kNum.plist);
  cache->addSpriteFramesWithFile(PackSheets::kPeople.plist);

  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity))) {
    veil->setScale(0.0f);
    veil->runAction(ScaleTo::create(0.2f, 1.0f));
    addChild(veil, kZVeil);
  }
  if (EatTouchLayer* eat = EatTouchLayer::create()) addChild(eat, kZVeil);
  batch = SpriteBatchNode::create(kTexture, SpriteBatchNode::kDefaultCapacity);
  if (batch) {
    addChild(batch, kZBatch);
  } else {
    log("TWGameOverLayer: no texture %s; the screen draws without its batch", kTexture);
  }
  // The menu starts empty; the revive and restart buttons join it later. Giving up here when it is
  // missing is what lets the button code below use it unchecked.
  menu = NRVEatMenu::menuWithItem(nullptr);
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu, kZMenu);

  // The panel drops in from above while it fades in.
  panel = frameSprite("ui_gameover_bg.png");
  panel->setPosition(0.5f * W, 0.65f * H);
  panel->setOpacity(0);
  // The panel rests after 1.3 s (0.5 s wait, 0.8 s drop) and is opaque after 1.5 s. The titles at
  // 2.0 s and 2.2 s and the figure at 3.3 s are timed to follow it, so a change here shifts what
  // they land on.
  panel->runAction(Sequence::create(
      DelayTime::create(0.5f),
      Spawn::create(MoveTo::create(0.8f, Vec2(0.5f * W, 0.5f * H)), FadeIn::create(1.0f))));
  addToBatch(panel, kZPanel);
  const Size ps = panel->getContentSize();

  Sprite* title1 = frameSprite("ui_gameoverTitle_1.png");
  title1->setAnchorPoint(Vec2(0.0f, 0.5f));
  // Anchored at its left edge, the title starts one full width left of the screen and so is just
  // out of sight. The second title mirrors this with a right anchor and a start at W plus its
  // width.
  title1->setPosition(-title1->getContentSize().width, 0.7f * H);
  title1->runAction(Sequence::create(
      DelayTime::create(2.0f),
      EaseBounceOut::create(JumpTo::create(
          1.0f, Vec2(0.5f * W - 0.5f * ps.width, 0.5f * H + 0.5f * ps.height), 0.2f * H, 1))));
  addToBatch(title1, kZTitle);

  Sprite* title2 = frameSprite("ui_gameoverTitle_2.png");
  const Size t2 = title2->getContentSize();
  title2->setAnchorPoint(Vec2(1.0f, 0.5f));
  title2->setPosition(W + t2.width, 0.7f * H);
  title2->runAction(Sequence::create(
      DelayTime::create(2.2f),
      EaseBounceOut::create(JumpTo::create(
          1.0f, Vec2(0.5f * W + 0.45f * ps.width, 0.5f * H + 0.5f * ps.height - 0.25f * t2.height),
          0.2f * H, 1))));
  addToBatch(title2, kZTitle);

  // The sad figure peeks over the panel's top edge, from behind it.
  Sprite* people = frameSprite("ui_gameover_people.png");
  const Size pp = people->getContentSize();
  people->setPosition(0.5f * ps.width, 0.5f * ps.height);
  // Kept invisible until its own move begins, as it would otherwise show through the panel while
  // that is still fading in.
  people->setOpacity(0);
  // Measured in the panel's coordinates, with the figure's lowest 10 units left behind the edge.
  // For a panel 400 high and a figure 100 high the centre ends at 440 and the bottom at 390.
  const Vec2 peek(0.5f * ps.width, ps.height + 0.5f * pp.height - 10.0f);
  people->runAction(Sequence::create(DelayTime::create(3.3f),
                                     CallFunc::create([people] { people->setOpacity(255); }),
                                     EaseBounceOut::create(MoveTo::create(0.55f, peek))));
  panel->addChild(people, kZPeople);

  TWGame* g = game();
  const int score = g ? g->getScore() : 0;
  // One revive per run: once the count is above zero the offer is skipped. The sound is then set
  // for 1.2 s and the statistics for 2.0 s, by which time the panel has come to rest.
  if (!g || g->getReviveCount() == 0) {
    createReviveOffer();
  } else {
    scheduleOnce(
        "createStatisticsLayer", [this](float) { createStatisticsLayer(); }, 2.0f);
    scheduleOnce(
        "playStatisticsSound", [this](float) { playStatisticsSound(); }, 1.2f);
  }

  // One run, one entry: a revived run that ends again moves its own entry.
  const int roleLv = g ? g->getComputedRole().level : 0;
  const BestScores::Entry entry{score, TWGame::heroInPlay(), roleLv};
  if (g) {
    // The run remembers its slot and entry so that a second ending can find them again. If the
    // slot is unchanged and the new score is not higher, the remembered entry stays: after 500 in
    // slot 2, ending again with 500 in slot 2 keeps the first one. A higher score or another slot
    // replaces it.
    GameRun& run = g->run();
    const int before = run.bestScoreSlot;
    const int slot = BestScores::record(entry, before, run.bestScoreEntry);
    const bool kept = slot == before && before > 0 && entry.score <= run.bestScoreEntry.score;
    run.bestScoreSlot = slot;
    if (!kept) run.bestScoreEntry = entry;
  } else {
    BestScores::record(entry.score, entry.roleId, entry.roleLv);
  }
  return true;
}

void TWGameOverLayer::addToBatch(Sprite* sprite, int z, int tag) {
  // Only sprites of the sheet's texture may go into the batch; a frame that
  // fell back to an empty sprite goes beside it.
  if (batch && sprite->getTexture() && sprite->getTexture() == batch->getTexture()) {
    batch->addChild(sprite, z, tag);
  } else {
    // The requested z is dropped here, since it orders sprites inside the batch; beside it the
    // sprite takes the batch's own depth. The tag is kept, so a tagged sprite may be found in
    // either parent.
    addChild(sprite, kZBatch, tag);
  }
}

Vec2 TWGameOverLayer::bombPlace(int i) const {
  if (!heroFigure) return Vec2();
  const Vec2 p = heroFigure->getPosition();
  const Size s = heroFigure->getContentSize();
  // One bomb on each side of the crying hero, clear of it, so that neither
  // bomb nor its digit is hidden behind the figure.
  const float bombW = frameSprite("ui_gameoverBomb1.png")->getContentSize().width;
  // Distance between centres: half the figure, half the bomb and the gap. A figure 100 wide and a
  // bomb 40 wide give 70 plus kBombGap, to the left for index 0 and to the right for index 1.
  const float side = 0.5f * s.width + 0.5f * bombW + kBombGap;
  return Vec2(p.x + (i == 0 ? -side : side), p.y - 0.2f * s.height);
}

void TWGameOverLayer::createReviveOffer() {
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  const int hero = TWGame::heroInPlay();
  reviveOffered = true;

  heroFigure = TWBaseRole::create(hero);
  heroFigure->setPosition(0.5f * W, 0.5f * H);
  heroFigure->setVisible(false);
  // The figure's own running animation is stopped first, so that the crying loop is the only one
  // setting the overlay's frames.
  if (Sprite* overlay = heroFigure->getOverlay()) {
    overlay->stopAllActions();
    overlay->setOpacity(255);
    if (Animate* cry = Animate::create(heroFigure->getAnimation(TWBaseRole::RoleAnimation::Cry))) {
      overlay->runAction(RepeatForever::create(cry));
    }
  }
  heroFigure->runAction(Sequence::create(DelayTime::create(1.6f), Show::create()));
  addChild(heroFigure, kZHero, kTagHero);

  Sprite* picture = frameSprite("ui_game_button_revive.png");
  reviveButton =
      MenuItemSprite::create(picture, picture, [this](Ref* s) { reviveButton_CallBack(s); });
  const float h = reviveButton->getContentSize().height;
  reviveButton->setPosition(0.5f * W, -h);
  // The button comes to rest 1.75 s after the offer opens. The callback follows 0.3 s later and
  // starts the explosions, which lead on to the bombs and the countdown.
  reviveButton->runAction(Sequence::create(
      DelayTime::create(1.0f), EaseBackOut::create(MoveTo::create(0.75f, Vec2(0.5f * W, 1.5f * h))),
      DelayTime::create(0.3f), CallFunc::create([this] { reviveButtonMoveFinished_CallBack(); })));
  // The pulse runs as a separate action because it never ends; placed in the sequence above it
  // would keep the callback from being reached.
  reviveButton->runAction(
      RepeatForever::create(Sequence::create(EaseBounceOut::create(ScaleTo::create(0.7f, 1.1f)),
                                             EaseBounceIn::create(ScaleTo::create(0.6f, 1.0f)))));
  menu->addChild(reviveButton, 0, kTagReviveButton);

  // A hero with a free revive gets neither price nor balance. Otherwise the price hangs on the
  // button's picture and so moves and pulses with it.
  if (!RoleTables::heroPower(hero).freeRevive) {
    Sprite* coin = frameSprite("ui_gameover_coin.png");
    coin->setPosition(56.0f, 80.0f);
    coin->setScale(0.9f);
    picture->addChild(coin);
    if (MyEffectNum* price = MyEffectNum::create(kCoinDigitPrefix, kRevivePrice)) {
      const Size cs = coin->getContentSize();
      price->setPosition(1.5f * cs.width, 0.5f * cs.height);
      coin->addChild(price);
    }
    addBalance(0.5f * W, 0.5f * h);
  }
}

void TWGameOverLayer::addBalance(float x, float y) {
  // What the player holds, under the price: a coin and the count, centred.
  balance = Node::create();
  Sprite* coin = frameSprite("ui_gameover_coin.png");
  coin->setScale(0.7f);
  numLabel* count = numLabel::create(PackSheets::kNum.texture, kCoinDigitPrefix);
  if (!balance || !count) return;
  count->setAnchPos(Vec2(0.0f, 0.5f));
  // The number has to be set before its width is read, because the centring depends on its digits.
  // With a coin 28 wide after scaling, digits 48 wide and a gap of, say, 4, the row is 80 wide:
  // the coin's centre lies at -26 and the digits begin at -8.
  count->setNum(readUserData(UserKey::CoinNum));
  const float coinW = 0.7f * coin->getContentSize().width;
  const float width = coinW + kBalanceGap + count->getNumContentSize().width;
  coin->setPosition(-0.5f * width + 0.5f * coinW, 0.0f);
  count->setPos(Vec2(-0.5f * width + coinW + kBalanceGap, 0.0f));
  balance->addChild(coin);
  balance->addChild(count);
  balance->setPosition(x, y);
  balance->setVisible(false);
  // Appears at 1.75 s, just as the revive button above it arrives.
  balance->runAction(Sequence::create(DelayTime::create(1.75f), Show::create()));
  addChild(balance, kZMenu, kTagBalance);
  balanceLabel = count;
}

void TWGameOverLayer::reviveButtonMoveFinished_CallBack() {
  for (int i = 0; i < 2; ++i) {
    Sprite* blast = frameSprite("effect_bomb_1.png");
    blast->setPosition(bombPlace(i));
    if (Animate* frames = frameAnimation("effect_bomb_%d.png", 1, 6)) {
      blast->runAction(Sequence::create(frames, RemoveSelf::create()));
    } else {
      // Without frames the plain sprite stays for the same 0.9 s, so the timing is unchanged.
      blast->runAction(Sequence::create(DelayTime::create(6 * kFrameDelay), RemoveSelf::create()));
    }
    addChild(blast, kZExplosion);
  }
  // The bombs are placed after 0.4 s, while the 0.9 s explosion still covers the spot, so they
  // seem to come out of it.
  scheduleOnce(
      "createBomb", [this](float) { createBomb_CallBack(); }, 0.4f);
}

void TWGameOverLayer::createBomb_CallBack() {
  // The offer may have been withdrawn during the delay; without this check bombs and a new
  // countdown would appear over the statistics.
  if (!reviveOffered) return;
  for (int i = 0; i < 2; ++i) {
    const Vec2 at = bombPlace(i);
    Sprite* bomb = frameSprite("ui_gameoverBomb1.png");
    bomb->setPosition(at);
    if (Animate* fuse = frameAnimation("ui_gameoverBomb%d.png", 1, 3)) {
      bomb->runAction(RepeatForever::create(fuse));
    }
    addToBatch(bomb, kZBomb, kTagBomb + i);

    Sprite* digit = frameSprite("ui_gameover_3.png");
    digit->setPosition(at + Vec2(0.0f, 30.0f));
    digit->runAction(RepeatForever::create(
        Sequence::create(EaseExponentialInOut::create(ScaleTo::create(0.7f, 1.2f)),
                         EaseBounceInOut::create(ScaleTo::create(0.7f, 1.0f)))));
    addToBatch(digit, kZCountdownDigit);
    digits[i] = digit;
  }
  // The countdown begins only now, with the bombs in place, so the time taken by the button's
  // arrival is not charged to the player.
  schedule(
      "cutDownTime", [this](float dt) { cutDownTime_CallBack(dt); }, kCountdownInterval);
}

void TWGameOverLayer::showCountdownDigit(int value) {
  char name[32];
  std::snprintf(name, sizeof name, "ui_gameover_%d.png", value);
  SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
  // With no picture for the value, the digits keep the one they show and the countdown itself is
  // unaffected.
  if (!frame) return;
  for (Sprite* d : digits) {
    if (d) d->setDisplayFrame(frame);
  }
}

void TWGameOverLayer::cutDownTime_CallBack(float) {
  --countdown;
  // Zero is still shown and lasts a full interval. From 1, the next tick shows 0 and the one after
  // makes it -1, which ends the offer.
  if (countdown >= 0) {
    playSound("game_sound_24.mp3");
    showCountdownDigit(countdown);
    return;
  }
  expireRevive();
}

// Takes down everything the offer put up and nulls the pointers, since the removed nodes must not
// be used again. Clearing reviveOffered also makes a late button tap or bomb callback do nothing.
void TWGameOverLayer::removeReviveOffer() {
  reviveOffered = false;
  unschedule("cutDownTime");
  unschedule("createBomb");
  if (heroFigure) heroFigure->removeFromParent();
  heroFigure = nullptr;
  for (Sprite*& d : digits) {
    if (d) d->removeFromParent();
    d = nullptr;
  }
  for (int i = 0; i < 2; ++i) {
    // A bomb sits in the batch or directly on this layer, depending on what addToBatch chose, so
    // both parents are searched.
    if (batch) batch->removeChildByTag(kTagBomb + i);
    removeChildByTag(kTagBomb + i);
  }
  if (reviveButton) reviveButton->removeFromParent();
  reviveButton = nullptr;
  if (balance) balance->removeFromParent();
  balance = nullptr;
  balanceLabel = nullptr;
}

void TWGameOverLayer::expireRevive() {
  removeReviveOffer();
  // The statistics are created at once here and their count starts after 0.8 s, so the sound joins
  // 0.4 s into it. A very short count can be over by then, which playStatisticsSound checks.
  scheduleOnce(
      "playStatisticsSound", [this](float) { playStatisticsSound(); }, 1.2f);
  playSound("game_sound_3.mp3");
  createStatisticsLayer();
}

void TWGameOverLayer::reviveButton_CallBack(Ref*) {
  // A second tap must not pay or revive twice, and a tap after the offer has expired must not
  // revive at all.
  if (reviveTaken || !reviveOffered) return;
  playSound("game_sound_12.mp3");
  if (RoleTables::heroPower(TWGame::heroInPlay()).freeRevive) {
    if (TWRoleTimeLayer* battle = TWGameController::getInstance()->getRoleTimeLayer()) {
      if (TWBaseRole* hero = battle->getMainRole()) {
        hero->playWinAnimate();
        hero->playWinSound();
      }
    }
  } else {
    // Not enough, or the store could not take the payment: the countdown
    // goes on and the player may still let it run out.
    if (ShopPurse::pay(kRevivePrice, nullptr) != ShopPurse::Paid::Yes) {
      playSound("menu_sound2.mp3");
      return;
    }
  }
  // Set only after the payment went through, so a refused one leaves the button usable. The
  // countdown is stopped as well: the layer takes 0.2 s to close, and an expiry in that time would
  // settle a run that goes on.
  reviveTaken = true;
  unschedule("cutDownTime");
  unschedule("createBomb");
  menu->setEnabled(false);
  if (TWGame* g = game()) g->gameRevive();
  closeLayer();
}

void TWGameOverLayer::settleGame() {
  // Pays out once per layer; a repeat would credit the coins again.
  if (gameSettled) return;
  gameSettled = true;
  // The payout and the missions it advances reach the store in one commit.
  UserDataTransaction tx;
  TWGame* g = game();
  if (g) {
    // The reward has to be calculated before it is read and credited. Score and coins are copied
    // into the layer, and the count and the skip work from these copies. Without a game both keep
    // their starting values.
    g->caculateReward();
    finalScore = g->getScore();
    finalCoins = g->getRewardCoin();
    g->updateCoin(finalCoins);
  }
  UserData::getInstance()->stopMusic();

  MissionRules::settleGame(finalScore, g ? g->getMissionStarNum() : 0);
  tx.commit();
}

void TWGameOverLayer::createStatisticsLayer() {
  // Nothing may be settled once a revive has been taken, and the labels must not be built twice.
  if (statisticsBuilt || reviveTaken) return;
  statisticsBuilt = true;
  // Settling comes before the count is scheduled and touches are switched on, because both the
  // count and a skipping tap use the final totals it fixes.
  settleGame();
  buildStatistics();
  // An interval of 0 means every frame; the first step waits 0.8 s so that the zeros can be seen.
  schedule(
      "updateStatistics", [this](float dt) { updateStatistics(dt); }, 0.0f, Scheduler::kForever,
      0.8f);
  setTouchEnabled(true);
}

void TWGameOverLayer::buildStatistics() {
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  // Where the panel comes to rest; it is there long before the statistics.
  const float px = 0.5f * W;
  // The rows are placed from the resting centre by shares of the panel's height. On a panel 400
  // high, the stage lies 120 above it, the score title 40 above, the score bar 40 below and the
  // coin bar 120 below.
  const float py = 0.5f * H;
  const float ph = panel ? panel->getContentSize().height : 0.0f;

  Sprite* stage = frameSprite("ui_gameover_stage.png");
  const float stageW = stage->getContentSize().width;
  stage->setPosition(px - 0.3f * stageW, py + 0.3f * ph);
  addToBatch(stage, kZStatistics);
  stageLabel = numLabel::create(kTexture, kDigitPrefix);
  if (stageLabel) {
    stageLabel->setPos(Vec2(px + 0.45f * stageW, py + 0.3f * ph));
    addChild(stageLabel, kZLabels);
  }
  TWGame* g = game();
  shownStage = g ? g->getCurMissionLv() : 0;
  if (stageLabel) stageLabel->setNum(shownStage);

  Sprite* scoreTitle = frameSprite("ui_gameover_score.png");
  scoreTitle->setPosition(px, py + 0.1f * ph);
  addToBatch(scoreTitle, kZStatistics);

  Sprite* scoreBar = frameSprite("ui_gameover_statisticsBg.png");
  scoreBar->setPosition(0.5f * W, py - 0.1f * ph);
  addToBatch(scoreBar, kZStatistics);
  scoreLabel = numLabel::create(kTexture, kDigitPrefix);
  if (scoreLabel) {
    scoreLabel->setPos(Vec2(px, scoreBar->getPositionY()));
    addChild(scoreLabel, kZLabels);
  }

  Sprite* coinBar = frameSprite("ui_gameover_statisticsBg.png");
  coinBar->setPosition(0.5f * W, py - 0.3f * ph);
  addToBatch(coinBar, kZStatistics);
  Sprite* coin = frameSprite("ui_gameover_coin.png");
  coin->setPosition(0.5f * coin->getContentSize().width, 0.5f * coinBar->getContentSize().height);
  coinBar->addChild(coin);
  coinsLabel = numLabel::create(kCoinTexture, kCoinDigitPrefix);
  if (coinsLabel) {
    coinsLabel->setPos(coinBar->getPosition());
    addChild(coinsLabel, kZLabels);
  }
  setShownScore(0);
  setShownCoins(0);
}

void TWGameOverLayer::playStatisticsSound() {
  // A count already over (or skipped) has nothing left to accompany.
  if (phase == Phase::Done) return;
  // An earlier sound is stopped before its id is overwritten, as it could not be stopped
  // afterwards.
  stopStatisticsSound();
  if (UserData::getInstance()->getSoundOff() != 0) return;
  statisticsSoundId = AudioEngine::getInstance()->playEffect("game_sound_22.mp3", true);
}

void TWGameOverLayer::stopStatisticsSound() {
  // An id of 0 stands for no sound, so this can be called from every ending path, repeatedly too.
  if (statisticsSoundId == 0) return;
  AudioEngine::getInstance()->stopEffect(statisticsSoundId);
  statisticsSoundId = 0;
}

void TWGameOverLayer::setShownScore(int v) {
  shownScore = v;
  if (scoreLabel) scoreLabel->setNum(v);
}

void TWGameOverLayer::setShownCoins(int v) {
  shownCoins = v;
  if (coinsLabel) coinsLabel->setNum(v);
}

void TWGameOverLayer::updateStatistics(float) {
  switch (phase) {
    case Phase::Score:
      // The running value keeps its fraction and only the display is cut to a whole number. For a
      // score of 30 the step is 0.3, so the label shows 0 three times and then 1 at 1.2.
      countValue += countStep(finalScore);
      if (countValue >= static_cast<float>(finalScore)) {
        // The exact total is set at the end, as the last step may overshoot. The running value
        // returns to zero because the coins are counted with the same variable.
        setShownScore(finalScore);
        countValue = 0.0f;
        phase = Phase::Coins;
      } else {
        setShownScore(static_cast<int>(countValue));
      }
      break;
    case Phase::Coins:
      countValue += countStep(finalCoins);
      if (countValue >= static_cast<float>(finalCoins)) {
        setShownCoins(finalCoins);
        countValue = 0.0f;
        phase = Phase::Done;
      } else {
        setShownCoins(static_cast<int>(countValue));
      }
      break;
    // Reached one frame after the coins are complete. The tag check keeps the button and the host
    // request from being issued a second time.
    case Phase::Done: {
      unschedule("updateStatistics");
      setTouchEnabled(false);
      stopStatisticsSound();
      if (!menu->getChildByTag(kTagRestartButton)) {
        showRestartButton(1.5f);
        requestExternalCall(kCountDoneCode);
      }
      break;
    }
  }
}

void TWGameOverLayer::jumpToAllScore() {
  unschedule("updateStatistics");
  // The sound may still be waiting for its start, so the pending call is cancelled as well as a
  // sound already playing.
  unschedule("playStatisticsSound");
  setTouchEnabled(false);
  stopStatisticsSound();
  phase = Phase::Done;
  countValue = 0.0f;
  setShownScore(finalScore);
  setShownCoins(finalCoins);
  if (!menu->getChildByTag(kTagRestartButton)) {
    showRestartButton(1.0f);
    requestExternalCall(kCountDoneCode);
  }
}

// A count run to its end brings the button in at the height where it rests
// (1.5 heights up); a skipped one a little lower (1 height).
void TWGameOverLayer::showRestartButton(float startHeights) {
  const float W = Director::getInstance()->getWinSize().width;
  Sprite* picture = frameSprite("ui_game_button_restart.png");
  MenuItemSprite* restart =
      MenuItemSprite::create(picture, picture, [this](Ref* s) { restartButton_CallBack(s); });
  const Size s = restart->getContentSize();
  restart->setPosition(-s.width, startHeights * s.height);
  // The button is in place 1.5 s after the count ends. Its start lies one full width left of the
  // screen, so it is not seen before it moves.
  restart->runAction(
      Sequence::create(DelayTime::create(0.7f),
                       EaseBackIn::create(MoveTo::create(0.8f, Vec2(0.5f * W, 1.5f * s.height)))));
  // The tag is how both ending paths detect that the button exists and how backButton finds it.
  menu->addChild(restart, 0, kTagRestartButton);
}

void TWGameOverLayer::restartButton_CallBack(Ref*) {
  // The menu doubles as the lock: the first tap disables it, so a further one cannot reset the run
  // and change the scene again.
  if (!menu->isEnabled()) return;
  menu->setEnabled(false);
  playSound("menu_sound_2.mp3");
  // The run is over: no score carried, mission 1 next, nothing to continue.
  {
    // The three values belong together and are committed as one, before the scene change is
    // requested. A mix, such as a cleared score with the old level, would describe a run that
    // never was.
    UserDataTransaction tx;
    saveUserData(UserKey::Score, 0);
    saveUserData(UserKey::MissionLv, 1);
    saveUserData(UserKey::IsSave, 0);
    tx.commit();
  }
  closeLayer();
  changeSceneByTag(1);
}

void TWGameOverLayer::closeLayer() {
  // Squeezes the layer flat in 0.2 s and then removes it. It lives on for that time, so callers
  // first shut off whatever could still act.
  runAction(Sequence::create(ScaleTo::create(0.2f, 1.0f, 0.0f), RemoveSelf::create()));
}

// A tap anywhere skips the count. Touches are enabled only from the building of the statistics
// until the count ends, so a tap during the revive offer does not end up here.
bool TWGameOverLayer::touchBegan(Touch*) {
  jumpToAllScore();
  return true;
}

void TWGameOverLayer::touchMoved(Touch*) {}

void TWGameOverLayer::touchEnded(Touch*) {}

void TWGameOverLayer::touchCancelled(Touch*) {}

void TWGameOverLayer::registerWithTouchDispatcher() {
  // The final argument makes the layer swallow the touches it claims, so a skipping tap is not
  // passed on to what lies below.
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
      this, EatTouchLayer::kTouchPriority, true);
}

Node* TWGameOverLayer::backButton() {
  // Null until the restart button has been added, hence during the whole revive offer and the
  // count.
  return menu ? menu->getChildByTag(kTagRestartButton) : nullptr;
}
