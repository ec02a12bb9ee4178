// GameSceneBoardLink: the game scene's side of BoardSceneLink. Every call
// looks up the layer it needs (HUD, effects layer, battle line, game) in
// TWGameController and skips its part when that layer is not there, so a
// board in a scene of its own (tests, tools) still plays.
#pragma once

#include "board/BoardSceneLink.h"

class GameSceneBoardLink final : public BoardSceneLink {
 public:
  bool bombArmed() const override;
  void disarmBomb() override;
  bool magicStarArmed() const override;
  void setMenuEnabled(bool on) override;
  void removePropClip() override;
  bool hudTakesTouch(engine::Vec2 at) const override;
  void bombUsed(bool charged, int stored) override;
  void magicStarUsed(int stored) override;
  void magicStarPutBack() override;
  engine::Node* propHost() override;
  engine::Node* brushShowHost() override;

  void teachGuide() override;
  void tipScore(const std::vector<TWBaseChess*>& selection) override;
  void countColourMission(int kind) override;
  void propUsed() override;
  int heroInPlay() const override;
  int scoreComing(int value, float seconds) override;
  void scoreComingEnded(int flight) override;
  BoardRules::HeroAttachment heroAttachment() const override;
  void boardEnded() override;
  bool goalReached() const override;
  void scheduleGameOver() override;

  void launchAttack(int groupSize) override;
  bool skillBonus(int& value, engine::Vec2& from) const override;
  bool scorePropActive() const override;

  void flyScore(int value, engine::Vec2 from) override;
  void showPraise(int groupSize) override;
  void showBurst(const std::string& frame, engine::Vec2 at) override;
  void showRewardLabel(int value) override;
  void setRewardLabelValue(int value) override;
  void showClearBoardEffect() override;
  void sendItems(const TWBaseChess& star, engine::Vec2 at) override;
  engine::Node* placeBombItem(engine::Vec2 at) override;
  void showBombBlast(engine::Vec2 at) override;

 private:
  // The HUD's score label in world space, or near the top of the screen.
  engine::Vec2 scoreLabelPosition() const;
};
