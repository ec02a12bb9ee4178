// TWEffectLayer: the layer of the game scene on which every short-lived picture
// plays: attack stars between hero and enemy, the items that fly out of removed
// stars or in from the screen edge, flying score numbers, praise pictures and
// spark bursts. What flies for the running game (a flight of the run, with its
// id) lands on the run's clock, and the game shows its arrival here; an item
// that flies with no run behind it applies what it brings through its arrival
// handler: damage to the enemy or the hero, coins, healing, score.
//
// Every effect sprite hangs in one batch of "effect.pvr.ccz" (frames from
// "effect.plist", loaded by create). Pausing the layer pauses the layer node
// only, never the sprites in the batch, so whatever is in flight still gets
// there during a pause (and the run, whose clock runs on, lands it).
//
// The other layers are reached through TWGameController and may be missing
// (tests, tools): positions then fall back to fixed places on the screen and
// the consequences that need a missing layer are skipped.
#pragma once

#include <map>
#include <string>

#include "battle/ItemType.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TWBaseItem;

class TWEffectLayer : public engine::Layer {
 public:
  // Depth of the effect batch and of the reward label in the layer.
  static constexpr int kBatchDepth = 5;
  static constexpr int kRewardLabelDepth = 6;
  // Capacity of the effect batch.
  static constexpr unsigned kBatchCapacity = 29;
  // The reward label's text never holds more characters than this.
  static constexpr std::size_t kRewardTextMax = 19;

  // Loads "effect.plist", registers as the controller's effects layer, builds
  // the batch and the hidden reward label. Null when the sheet's texture
  // cannot be loaded.
  static TWEffectLayer* create();
  // The effects layer initialised last that has not gone since; null when
  // none. The game scene's controller hands it out.
  static TWEffectLayer* live();
  bool init() override;
  ~TWEffectLayer() override;

  // ---- Effects ---------------------------------------------------------------
  // An item of the kind (TWBaseItem::create(kind, 1)) in the batch; the caller
  // places and moves it. Null for an unknown kind.
  TWBaseItem* createItemEffect(K_Item_Type kind);
  // An attack star whose look follows the hero level, at from, depth 2, with
  // its throw sound. The caller moves it and names the arrival handler; to is
  // where it is meant for and is not used here.
  TWBaseItem* createAttackEffect(K_Item_Type kind, int level, engine::Vec2 from, engine::Vec2 to);
  // A number of the "effectnum_" digits at from that waits 0.8 s, flies to to
  // at 900 points a second and adds its score to the game when it arrives.
  engine::Sprite* createScoreEffect(int score, engine::Vec2 from, engine::Vec2 to);
  // Praise for a removed group of count stars, bouncing in at at.
  engine::Sprite* createEvaluteEffect(int count, engine::Vec2 at);
  // count coins bursting from from and flying to the hero; a show only.
  void createCoinEffect(int count, engine::Vec2 from);
  // 20 sparks of the given frame bursting from at.
  void createBoomEffect(const char* frame, engine::Vec2 at);
  // The bomb's explosion ("effect_bomb_1.png" .. "effect_bomb_6.png") at at.
  engine::Sprite* createBombEffect(const char* frame, engine::Vec2 at);
  // 50 star sparks of random colours, for a board cleared (almost) to the end.
  void createClearAllChessEffect(engine::Vec2 at);

  // The frame of the praise picture for a group of count stars.
  static const char* evaluteFrameForCount(int count);

  // ---- Flights of the run --------------------------------------------------------
  // How a flight of the run shows its landing.
  enum class Arrival { ScoreNumber, HitOnEnemy, HitOnHero, Coin, Heart, Hammer };
  // The picture of flight `flight` (an id the run gave) and how it lands.
  void track(int flight, engine::Node* picture, Arrival arrival);
  // Flight `flight` has landed on the run's clock (the frame its picture
  // reaches its target): the picture shows it, as its arrival handler would,
  // without changing the game. False when no picture is kept for it.
  bool showArrival(int flight);
  // Pictures of flights kept until they land.
  std::size_t trackedFlights() const { return tracked.size(); }

  // ---- Arrival handlers (end of an item's flight) ----------------------------
  // With a flight of the run (not 0) each does nothing: the run lands it and
  // showArrival shows it. With 0 (nothing behind it) the handler shows the
  // arrival and hands what it brings to the game (BattleSceneLink).
  // The hero's attack star hits the enemy for damage (before the hero's factor).
  void removeAttackEffectToEnemyRole_CallBack(engine::Node* item, int damage, int flight = 0);
  // The enemy's attack star hits the hero for exactly damage life points.
  void removeAttackEffectToMainRole_CallBack(engine::Node* item, int damage, int flight = 0);
  // A coin reaches the hero: the game's reward grows.
  void CoinItem_CallBack(engine::Node* item, int flight = 0);
  // A hammer reaches the enemy: score, never damage.
  void HammerItem_CallBack(engine::Node* item);
  // The same for a hammer launched as a score flight of the run
  // (BattleSceneLink::launchScoreFlight): that flight's score lands.
  void HammerItem_CallBack(engine::Node* item, int flight);
  // A heart reaches the hero: healing up to the maximum.
  void heartItem_CallBack(engine::Node* item, int flight = 0);
  // The beer (tag 4) or the chicken (tag 5) reaches its icon.
  void beerAndChickenItem_CallBack(engine::Node* item);
  // A score number reaches the score label: the game's score grows by score
  // and its flight of the run (0: none) is over.
  void updateScoreEffect_CallBack(engine::Node* number, int score, int flight = 0);
  // Removes an effect sprite from the batch.
  void removeFromParent_CallBack(engine::Node* node);

  // ---- Reward label (filled by the board at the end of a board) ---------------
  engine::LabelBMFont* getRewardLabel() const { return rewardLabel; }
  // The label's text: the "RewardScore" caption, a line break and value, cut
  // to kRewardTextMax characters.
  void setRewardLabelValue(int value);
  void setRewardLabelVisible(bool visible);
  // The text setRewardLabelValue would show.
  static std::string rewardText(int value);

  engine::SpriteBatchNode* getEffectBatch() const { return effectBatch; }

  // Pause or resume this layer node's own scheduled calls and actions; the
  // sprites in the batch go on.
  void pause();
  void resume();

 protected:
  TWEffectLayer() = default;

 private:
  // Hero and enemy positions in world space, with fallbacks when the battle
  // line is missing.
  engine::Vec2 mainRolePosition() const;
  engine::Vec2 enemyRolePosition() const;
  // One piece of the bursts of createBoomEffect, createClearAllChessEffect and
  // the coin sparks of a hit: from at (world space) by offset, fading and
  // growing, turning by spinSign * 10 degrees every spinStep seconds.
  void addSpark(engine::Sprite* piece, engine::Vec2 at, engine::Vec2 offset, float duration,
                float scaleTo, float scaleTime, float delay, float spinSign, float spinStep);
  // The arrival of each kind, as the player sees it.
  void showHitOnEnemy(engine::Node* item);
  void showHitOnHero(engine::Node* item);
  void showHammer(engine::Node* item);
  void showHeart(engine::Node* item);
  void showScoreNumber(engine::Node* number);
  // The explosion of an attack star at a role's foot.
  void attackBoomAt(engine::Vec2 at);
  // Three quick shakes of a role around where it stands.
  static void shakeRole(engine::Node* role);

  engine::SpriteBatchNode* effectBatch = nullptr;  // child of the layer
  engine::LabelBMFont* rewardLabel = nullptr;      // child of the layer; may be null
  struct Tracked {
    engine::RefPtr<engine::Node> picture;
    Arrival arrival;
  };
  std::map<int, Tracked> tracked;  // by flight id, until it lands
};
