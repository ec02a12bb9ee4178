// TWRoleTimeLayer: the battle strip of the game scene. The hero stands on the
// left above the star board, the enemy on the right, each with a life bar; the
// enemy's name plate hangs under the HUD's level plate. The layer brings the
// hero in, spends and shows the bonus props bought before the game, brings the
// enemies in one after another and swaps the hero when the in-game lottery
// hands out another one. The game scene keeps the numbers (lives, the enemy's
// records); this layer writes the enemy's records when a new enemy comes and
// runs the enemy's attack timer for the game scene's once-a-second tick.
//
// Every other layer of the scene is reached through TWGameController and may
// be missing (tests, tools): positions then fall back to the stand-in board
// of TWChessLayer::restingBoardFrame, and the parts that need the missing
// layer (items, records) are skipped.
#pragma once

#include <cstdint>

#include "battle/RoleStruct.h"
#include "battle/RoleTables.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TWBaseRole;

class TWRoleTimeLayer : public engine::Layer {
 public:
  // Every role stands at this scale.
  static constexpr float kRoleScale = 0.9f;
  // Seconds a role takes to walk onto its place.
  static constexpr float kEntryTime = 1.5f;
  // Tags of the bonus-prop pictures on this layer and of the veil.
  static constexpr int kScorePropIconTag = 1021;
  static constexpr int kLifePropIconTag = 1022;
  static constexpr int kVeilTag = 1023;
  static constexpr float kVeilTime = 4.0f;

  // Loads "people_animate.plist", registers as the controller's battle layer,
  // brings in the hero and the first enemy. Null when the sheet or its texture
  // cannot be loaded.
  static TWRoleTimeLayer* create();
  // The battle line initialised last that has not gone since; null when none.
  // The game scene's controller hands it out.
  static TWRoleTimeLayer* live();
  bool init() override;
  ~TWRoleTimeLayer() override;

  // The dying enemy has gone: the next one walks in, and the game scene's
  // enemy records get its figures (level one higher).
  void changeEnemyRole();
  // The enemy has arrived: its attack timer runs and the hero's removals hit it.
  void changeEnemyAttackState();
  // The hero walks off to the left; the selected hero in UserData is already
  // the new one.
  void changeMainRole();
  // The old hero has gone: the new one walks in.
  void changeMainRole_CallBack();
  // Spends one of each bonus prop the player holds and shows it flying in.
  void displayAdditionProp();

  // One tick of the running game's clock (GameRun::advance) with this
  // layer's enemy; returns true when the enemy threw an attack on it.
  bool updateEnemyAttackTimer();
  // The enemy throws its attack at the hero: its figure attacks and the
  // attack star flies, taking the enemy's damage off the hero when it lands.
  void launchEnemyAttack();

  virtual bool getIsScoreAdd() const { return IsScoreAdd; }
  virtual void setIsScoreAdd(bool on) { IsScoreAdd = on; }
  virtual bool getIsLifeAdd() const { return IsLifeAdd; }
  virtual void setIsLifeAdd(bool on) { IsLifeAdd = on; }
  virtual int getEnemyID() const { return EnemyID; }

  // The first enemy of a continued game, from the saved game's keys
  // (RoleTables::continuedEnemyFromSave).
  static RoleTables::ContinuedEnemy savedEnemy();

  // Nothing to do: enemy attacks stop because the game scene's tick stops.
  void pause();
  void resume();

  // ---- Figures and bars, driven by the game scene ---------------------------
  TWBaseRole* getMainRole() const { return mainRole; }
  TWBaseRole* getEnemyRole() const { return enemyRole; }
  // The bar inside the hero's life-bar frame; its horizontal scale is the
  // share of life left.
  engine::Sprite* getMainRoleLife() const { return mainRoleLife; }
  void setMainRoleLifeScale(float share);
  void setEnemyRoleLifeScale(float share);
  float getMainRoleLifeScale() const;
  float getEnemyRoleLifeScale() const;
  engine::Sprite* getEnemyNamePlate() const { return enemyName; }
  engine::SpriteBatchNode* getRoleBatch() const { return roleBatch; }

  // ---- Places on the battle line (this layer's space = world space) ---------
  // The battle line runs at 0.58 of the board picture's height; the hero
  // stands 0.2 board widths left of its centre, the enemy as far right
  // (TWChessLayer::restingBoardFrame, the live board's or the fallback).
  static float battleLineY();
  static engine::Vec2 mainRolePlace();
  static engine::Vec2 enemyRolePlace();

 protected:
  TWRoleTimeLayer() = default;

 private:
  TWBaseRole* createMainRoleEntering();
  TWBaseRole* createEnemyEntering(int id);
  // A bar frame inside role with the bar in it; returns the bar.
  engine::Sprite* addLifeBar(TWBaseRole* role);
  void showEnemyName(int id);
  // Flies one bonus prop in: its icon above the pause button (iconLift
  // button heights up), the item from one screen edge to mid-screen and on
  // to the icon.
  void showAdditionProp(int kind, int iconTag, const char* iconFrame, float iconLift,
                        bool fromRight, float firstWait, float stopX);

  bool IsScoreAdd = false;
  bool IsLifeAdd = false;
  int32_t EnemyID = 2;
  engine::SpriteBatchNode* roleBatch = nullptr;  // child of the layer
  TWBaseRole* mainRole = nullptr;                // children of roleBatch
  TWBaseRole* enemyRole = nullptr;
  engine::Sprite* mainRoleLife = nullptr;  // inside the roles' bar frames
  engine::Sprite* enemyRoleLife = nullptr;
  engine::Sprite* enemyName = nullptr;  // child of roleBatch
};
