// GameRun: the running game as one plain value (no engine): the level and its
// goal, the score, the hero's and the enemy's records with their lives and the
// enemy's countdown, the run's hero, the colour mission's stars, the prize
// coins won so far, the props this game may still use, the tutorial step and
// where the scene's start-up stands.
//
// The game scene (TWGame) holds one; its layers read it and animate what
// changed. advance() and the moves below change it, so the level loop's clock
// and the enemy's countdown are tested without a scene.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/RoleStruct.h"
#include "board/SaveStarInfo.h"
#include "online/BestScores.h"

struct GameRun {
  // The enemy's countdown falls by one every this many seconds of play.
  static constexpr float kEnemyTick = 1.0f;

  // The scene's start-up: 1 until the board has slid in, 2 until the battle
  // line has come, then 3.
  int32_t startStep = 1;
  int32_t level = 1;  // the level in play, within the level table
  float goal = 0.0f;  // the score it asks for
  int32_t score = 0;  // the score that has landed on the HUD
  // What is on its way and lands later: a score for the HUD (a flying number,
  // a hammer), an attack on the enemy or on the hero (its damage), a coin or a
  // heart for the hero (their worth is drawn when they land, so 0 here), and
  // the end-of-board bonus while it waits for its number to fly (it counts as
  // under way, and lands as the score its number carries), and a killed
  // enemy's way out (the next enemy comes when it ends); with when it lands,
  // on the run's clock.
  enum class FlightKind { Score, HitOnEnemy, HitOnHero, Coin, Heart, Bonus, EnemyOut };
  struct Flight {
    int32_t id = 0;
    FlightKind kind = FlightKind::Score;
    int32_t value = 0;
    double arrivesAt = 0.0;
  };
  std::vector<Flight> flights;
  int32_t nextFlightId = 1;
  // Seconds the game scene's pictures have moved: it runs through a pause of
  // the game (what flies then lands when it gets there), as the pictures of
  // what flies do. In double, so that hours of frames keep it to the frame.
  double clock = 0.0;
  float heroLife = 0.0f;
  float heroMaxLife = 0.0f;
  // The hero of this run: the selected one, the one a continued game was saved
  // with, or one won in this game's lottery (TWSelRole stays as it is).
  int32_t hero = 0;
  Role_Struct activeRole;    // the hero's numbers in play (a lottery hero's too)
  Role_Struct computedRole;  // the run hero's numbers at its stored level
  Enemy_Struct enemyBase;    // the enemy's fixed record
  Enemy_Struct enemyNow;     // its life now and the countdown to its next attack
  int32_t rewardCoin = 0;    // coins won in this game, paid at its end
  bool isPass = false;       // the level's goal is reached
  bool isRunning = false;    // the level is in play (from the go signal to its end)
  int32_t reviveCount = 0;
  int32_t missionStarKind = 0;  // today's colour, 0 when none is drawn
  int32_t missionStarNum = 0;   // stars of that colour removed today
  bool missionStarDone = false;
  int32_t teachStep = 0;
  // Where this run stands in the best-score table since its last game-over
  // screen (slot 0: not yet on it), so that a revived run keeps one entry.
  int32_t bestScoreSlot = 0;
  BestScores::Entry bestScoreEntry;

  // ---- Props of this game ------------------------------------------------------
  // The props, numbered as their stored stock (TWProp1Num..TWProp3Num).
  enum class Prop { MagicStar = 1, Bomb = 2, Brush = 3 };
  // A game never gets more than this many of a prop from the stored stock.
  static constexpr int kPropLimitPerGame = 5;
  // How many of each prop this game may still use. The HUD shows them; using
  // a prop also takes one off the stored stock (outside the tutorial), so a
  // button can use no more than the smaller of the two.
  struct PropCounts {
    int32_t magicStar = 0;
    int32_t bomb = 0;
    int32_t brush = 0;
    bool fromSave = false;  // a continued game's saved counts, not min(stock, 5)

    // What a game starts with: a continued game goes on with the counts it
    // was saved with (even above five), a new one takes its stock up to five
    // of each. The tutorial (a continued one starts over) lends one of each
    // prop it teaches, so that a player whose stock or saved count is spent is
    // not stuck on a step only a prop can end.
    static PropCounts atStart(bool continued, bool tutorial, int magicStarStored,
                              int bombStored, int brushStored);
    int count(Prop prop) const;
    void setCount(Prop prop, int n);
    // The prop may be used: one is left this game, and one is in the stored
    // stock (the tutorial lends it).
    bool mayUse(Prop prop, int stock, bool tutorial) const;
    // How many of it the button can use: the count in the tutorial, else no
    // more than the stock.
    int usable(Prop prop, int stock, bool tutorial) const;
    // One is used: the count falls by one. False (nothing changes) when none
    // was left.
    bool use(Prop prop);
  };
  PropCounts props;
  // A prop of this game is used; whether one was left.
  bool useProp(Prop prop) { return props.use(prop); }
  // Seconds of play of this level that have not made a whole tick yet.
  float levelClock = 0.0f;

  // The enemy on the field has lost its life and is on its way out (until
  // the next one's records replace it): hits and its attacks are over.
  bool isEnemyDying() const;

  // What the scene says about the field when time passes: the board has
  // ended (the enemy waits for the next one), the enemy's figure stands
  // ready to attack (it has walked in, and neither it nor the hero has died).
  struct Field {
    bool boardOver = false;
    bool enemyReady = false;
  };

  // dt seconds of play pass. While the level is in play the level clock runs,
  // and each whole tick of it the enemy's countdown falls by one when the
  // enemy may attack (the hero alive, the enemy not dying, its figure ready,
  // the board not over); at 0 the enemy attacks and the countdown starts
  // again from its interval. Returns how many attacks start now; each takes
  // enemyNow.damage off the hero when it lands.
  int advance(float dt, const Field& field);

  // ---- The level loop -----------------------------------------------------------
  // A new level starts its clock afresh.
  void startLevel();
  // The go signal: the level is in play and not yet passed.
  void go();
  // The score once everything under way has landed. Levels are judged and
  // games saved by it, however long a flight takes on the screen.
  int scoreWithFlights() const { return score + scoreInFlight(); }
  bool goalReachedWithFlights() const;
  // The board has ended and its end has been waited for: the level is no
  // longer in play, and it is passed when the score with what is still under
  // way reaches the goal. Whether it is passed.
  bool endLevel();

  // ---- Flights -----------------------------------------------------------------
  // Something starts on its way, to land `seconds` from now; its id.
  int launch(FlightKind kind, int value, double seconds);
  int launchScore(int value, double seconds) { return launch(FlightKind::Score, value, seconds); }
  // Within this of its arrival a flight has arrived: a frame's rounding must
  // not hold it back to the next frame.
  static constexpr double kArrivalSlack = 1e-6;
  // dt seconds pass on the run's clock: what has got there comes off
  // `flights` and is returned in the order it arrives (at the same moment, in
  // the order it left). Each is then landed with land(). The bonus waiting for
  // its number never arrives by itself.
  std::vector<Flight> advanceFlights(double dt);
  // Flight id goes without landing (the bonus handed to its number, a flight
  // whose picture has gone); its value, 0 for an id not under way.
  int endFlight(int id);
  // The scores under way, together.
  int scoreInFlight() const;
  // How many flights of a kind are under way.
  int flightsOf(FlightKind kind) const;

  // ---- Moves of play --------------------------------------------------------------
  // A group of groupSize stars is removed with the enemy ready: the hero's
  // attack leaves for it, (attack + 5·n²) of damage landing `seconds` from now
  // (the hero's factor against enemies comes off as it lands); its flight.
  int attackEnemy(int groupSize, double seconds);
  // The enemy attacks: its damage now leaves for the hero; its flight.
  int attackHero(double seconds);
  // A removed star of today's colour counts for the colour mission, until
  // the mission is done.
  void countMissionStar(int kind);
  // A new enemy comes on the field: its numbers are the enemy's base and
  // present ones.
  void meetEnemy(const Enemy_Struct& numbers) { enemyBase = enemyNow = numbers; }

  // ---- Moves: what lands at the end of a flight --------------------------------
  enum class EnemyHit {
    Hurt,    // life is left
    Killed,  // this hit took the last of it: the enemy is dying
    Missed   // the enemy was dying already; nothing changes
  };
  // What a flight did when it landed.
  struct Landing {
    EnemyHit enemyHit = EnemyHit::Missed;  // an attack on the enemy
    bool heroDown = false;  // an attack on the hero took the last of its life
    int worth = 0;          // a coin: coins won; a heart: life points healed
  };
  // A flight that has arrived lands: a score on the HUD, an attack on the
  // enemy or the hero, a coin (its worth drawn with coinDraw, uniform in
  // [0, 1)) or a heart (its worth is the run hero's).
  Landing land(const Flight& flight, float coinDraw);
  // A score lands on the HUD: the score becomes trunc(score + v), and reaching
  // the goal passes the level.
  void landScore(float v);
  // An enemy's attack lands on the hero: its life falls by damage, never
  // below 0. True when the hero has no life left.
  bool hitHero(float damage);
  // A heart reaches the hero: n life points, up to the maximum.
  void healHero(int n);
  // The hero's attack lands on the enemy: damage times the run hero's
  // factor against enemies comes off its life. A kill gives a hurt hero
  // some life back, and the enemy's way out starts: the next enemy comes
  // kEnemyOutTime later (the EnemyOut flight).
  EnemyHit hitEnemy(float damage);
  static constexpr double kEnemyOutTime = 1.5;
  // The hero is revived after a game over: the revive is counted, the hero's
  // life is full again, the enemy's countdown starts over from its interval,
  // and the level waits for its go signal (the scene gives it again).
  void revive();

  // What a save of this run holds besides the board: the score with what is
  // under way (a removal under way has taken its stars off the board
  // already), the hero's life and the run's hero, and the enemy on the field
  // or, when it is dying, the one its death leads to (saved at 0 life it
  // would come back unhittable), and the prop counts of this game.
  SaveGameNumbers saveNumbers() const;
};
