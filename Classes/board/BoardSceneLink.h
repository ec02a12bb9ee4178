// BoardSceneLink: what the star board asks of the rest of the game scene, in
// the board's own words: the HUD's prop modes and counters, the scores and
// praise the effects layer shows, the hero's attack and skill bonus, the items
// a removed star carries off, and the game's end-of-board judgement. The game
// scene's side is session/GameSceneBoardLink (gameSceneBoardLink()); a board
// test may give the board a fake instead (TWChessLayer::setSceneLink).
//
// Any part of the scene may be missing (tests, tools): a call whose layer is
// not there does nothing, and a question about it answers "no".
#pragma once

#include <string>
#include <vector>

#include "board/BoardRules.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}
class TWBaseChess;

class BoardSceneLink {
 public:
  virtual ~BoardSceneLink() = default;

  // ---- HUD: the props' modes and counters -----------------------------------
  virtual bool bombArmed() const = 0;
  virtual void disarmBomb() = 0;
  virtual bool magicStarArmed() const = 0;
  // The HUD's menu on or off (off for good once the board is over).
  virtual void setMenuEnabled(bool on) = 0;
  // The dimming layer under an armed prop goes.
  virtual void removePropClip() = 0;
  // A button of the HUD that still answers while a prop is armed (the pause
  // button, the armed prop's own) is at this point of the world.
  virtual bool hudTakesTouch(engine::Vec2 at) const = 0;
  // The bomb went off: the HUD's count falls by one when it was charged, and
  // its badge shows the smaller of stored and the HUD's count.
  virtual void bombUsed(bool charged, int stored) = 0;
  // A colour was chosen: the magic star's count falls by one, its badge shows
  // the smaller of stored and that count, and magic-star mode ends.
  virtual void magicStarUsed(int stored) = 0;
  // No chooser could be shown: magic-star mode ends, the prop unused.
  virtual void magicStarPutBack() = 0;
  // Where the prop pop-ups go (the HUD); null without one.
  virtual engine::Node* propHost() = 0;
  // Where the brush show goes (the effects layer); null without one.
  virtual engine::Node* brushShowHost() = 0;

  // ---- The game: guide, expected score, missions, judgement -----------------
  virtual void teachGuide() = 0;
  // The HUD's expected score for the selection (none below two stars).
  virtual void tipScore(const std::vector<TWBaseChess*>& selection) = 0;
  // A removed star of that kind counts for the colour mission.
  virtual void countColourMission(int kind) = 0;
  // A prop acted on the board (the bomb went off, the brush or the magic
  // star was used): the day's prop mission is done.
  virtual void propUsed() = 0;
  // The hero of the game in play.
  virtual int heroInPlay() const = 0;
  // A score (the end-of-board bonus) will fly in `seconds`: from now it counts
  // as under way for the game's judgement and save; its flight id (0 without
  // a game). scoreComingEnded: it flies now as a flying score of its own, or
  // will not come.
  virtual int scoreComing(int value, float seconds) = 0;
  virtual void scoreComingEnded(int flight) = 0;
  // What the hero in play brings to every new board.
  virtual BoardRules::HeroAttachment heroAttachment() const = 0;
  // The board is over: the game is told and any armed prop is disarmed.
  virtual void boardEnded() = 0;
  // The score with everything still in flight has reached the level's goal.
  virtual bool goalReached() const = 0;
  // The game judges the level five seconds from now.
  virtual void scheduleGameOver() = 0;

  // ---- Battle -----------------------------------------------------------------
  // The hero attacks the enemy for a group of n, when both are ready.
  virtual void launchAttack(int groupSize) = 0;
  // The skill bonus of one removal and where it starts (the hero, else the
  // screen's centre); false without a game.
  virtual bool skillBonus(int& value, engine::Vec2& from) const = 0;
  // The score prop is on: star scores pay 1.1 times.
  virtual bool scorePropActive() const = 0;

  // ---- Effects ------------------------------------------------------------------
  // A flying score from a point in world space to the HUD's score.
  virtual void flyScore(int value, engine::Vec2 from) = 0;
  virtual void showPraise(int groupSize) = 0;
  virtual void showBurst(const std::string& frame, engine::Vec2 at) = 0;
  // The reward label shown with a value, or only given a new one.
  virtual void showRewardLabel(int value) = 0;
  virtual void setRewardLabelValue(int value) = 0;
  virtual void showClearBoardEffect() = 0;
  // The coin, heart and hammer a removed star carries, flying off from at.
  virtual void sendItems(const TWBaseChess& star, engine::Vec2 at) = 0;
  // The bomb item sitting at a point of the world; null without effects.
  virtual engine::Node* placeBombItem(engine::Vec2 at) = 0;
  virtual void showBombBlast(engine::Vec2 at) = 0;
};

// The game scene's side of the link: every call reaches the layer it needs
// through TWGameController. Defined in session/GameSceneBoardLink.cpp.
BoardSceneLink& gameSceneBoardLink();
