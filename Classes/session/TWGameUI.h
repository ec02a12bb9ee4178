// TWGameUI: the game scene's heads-up display. Best score, level goal, score
// and level number along the top; the expected score of the selected group
// above the board; the pause button at the board's top-left corner; the three
// prop buttons (magic star, bomb, brush) on the right edge with their badges.
//
// It decides when a prop may be used and counts it in the run (GameRun's
// props of this game, which it shows and the save takes): the brush fires at once,
// bomb and magic star only arm the board (getIsUseBomb / getIsUseLuckyStar),
// which places them, charges them and clears the flag. Each game may use at
// most five of each prop, however many are stored (a continued game takes its
// counts from the saved ones instead, even above five).
#pragma once

#include <string>

#include "engine/Layer.h"
#include "frame/BackHandler.h"
#include "session/GameRun.h"

namespace engine {
class LabelBMFont;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class NRVMenu;
class numLabel;

class TWGameUI : public engine::Layer, public BackHandler {
 public:
  // Tags of the prop buttons in the HUD menu, of the badge label inside each,
  // and of the children added to the HUD.
  static constexpr int kTagMagicStar = 100;
  static constexpr int kTagBomb = 102;
  static constexpr int kTagBrush = 103;
  static constexpr int kTagPause = 101;  // for scripts that tap it by tag
  static constexpr int kTagBadgeLabel = 120;
  // The badge picture under it, and the room it leaves around a wide count.
  static constexpr int kTagBadge = 121;
  static constexpr float kBadgeRim = 8.0f;
  static constexpr int kTagPauseUI = 1000;
  static constexpr int kTagPropClip = 1012;
  static constexpr int kTagPropHelp = 1014;
  static constexpr int kZPauseUI = 6;
  static constexpr int kZPropClip = 8;
  // A game never gets more than this many of a prop from the stored stock.
  static constexpr int kPropLimitPerGame = GameRun::kPropLimitPerGame;
  // The expected-score text keeps at most this many characters.
  static constexpr int kExpectedScoreMaxChars = 19;

  // Registers itself as the controller's HUD.
  static TWGameUI* create();
  bool init() override;
  ~TWGameUI() override;

  // Armed props, read and cleared by the board's tap.
  virtual bool getIsUseBomb() const;
  virtual void setIsUseBomb(bool on);
  virtual bool getIsUseLuckyStar() const;
  virtual void setIsUseLuckyStar(bool on);

  // Puts an armed bomb or magic star back unused (nothing is charged): the
  // flag, the dimming layer, and a colour chooser still open with its star.
  // A second press of the armed prop's button, the pause button and the end
  // of a board do so.
  void disarmProps();
  // While a prop is armed, the touches its dimming layer lets through besides
  // the board's: those on the pause button and on the armed prop's button.
  bool takesTouchWhileArmed(engine::Vec2 world) const;
  // A prop starts only on a settled board: not during a removal or a prop's
  // own show, nor once the board has ended (no board at all: always).
  bool boardTakesProps() const;
  // A prop button pressed: the refusal sound while the board takes no prop
  // (false), else the press sound (true).
  bool acceptPropPress() const;

  // Button handlers. A prop refused because the board is busy answers with
  // "menu_sound2.mp3".
  void useProp_magicStar_CallBack(engine::Ref* sender);
  void useProp_bomb_CallBack(engine::Ref* sender);
  void useProp_brush_CallBack(engine::Ref* sender);
  void pauseButton_CallBack(engine::Ref* sender);

  // ---- What the game scene shows here -----------------------------------------
  void setScore(int score);
  void setGoal(int goal);
  void setLevel(int level);
  void setBest(int best);
  // "ExpectedScore", a line break and n, cut to 19 characters, shown.
  void showExpectedScore(int n);
  void hideExpectedScore();
  // caption, a line break and n, cut to 19 characters (UTF-8 code points).
  static std::string expectedScoreText(const std::string& caption, int n);

  // ---- Prop counts of this game -------------------------------------------------
  // They are the run's (TWGame's GameRun); a HUD shown without a game scene
  // keeps them itself. A new count redraws its button's badge with what the
  // button can use now.
  int getMagicStarCount() const { return props().magicStar; }
  void setMagicStarCount(int n);
  int getBombCount() const { return props().bomb; }
  void setBombCount(int n);
  int getBrushCount() const { return props().brush; }
  void setBrushCount(int n);
  // A prop placed on the board is used: one less this game (never below 0),
  // and its badge redrawn.
  void spendProp(GameRun::Prop prop);
  // The counts were the saved game's (a continued game), not min(stock, 5).
  bool countsFromSave() const { return props().fromSave; }
  // The badge (child 120) of the prop button with tag 100, 102 or 103.
  void setPropBadge(int buttonTag, int n);
  numLabel* getPropBadge(int buttonTag) const;

  // ---- Nodes the other layers anchor to ------------------------------------------
  // Back during a game: the pause button.
  engine::Node* backButton() override;

  NRVMenu* getMenu() const { return menu; }
  numLabel* getScoreLabel() const { return scoreLabel; }
  numLabel* getBestLabel() const { return bestLabel; }
  numLabel* getGoalLabel() const { return goalLabel; }
  numLabel* getLevelLabel() const { return levelLabel; }
  engine::Sprite* getLevelPlate() const { return levelPlate; }
  engine::LabelBMFont* getExpectedScoreLabel() const { return expectedScoreLabel; }
  engine::MenuItemSprite* getPauseButton() const { return pauseButton; }
  engine::MenuItemSprite* getMagicStarButton() const { return magicStarButton; }
  engine::MenuItemSprite* getBombButton() const { return bombButton; }
  engine::MenuItemSprite* getBrushButton() const { return brushButton; }

 protected:
  TWGameUI() = default;

 private:
  engine::MenuItemSprite* makePropButton(const char* frame, int tag, int count,
                                         void (TWGameUI::*handler)(engine::Ref*));
  // Bomb and magic star: arm the board and dim everything but the board.
  void armProp(const char* helpFrame);
  void readPropCounts();
  GameRun::PropCounts& props();
  const GameRun::PropCounts& props() const;
  void setCount(GameRun::Prop prop, int n);

  NRVMenu* menu = nullptr;
  engine::SpriteBatchNode* hudBatch = nullptr;
  engine::SpriteBatchNode* digitBatch = nullptr;
  numLabel* bestLabel = nullptr;
  numLabel* goalLabel = nullptr;
  numLabel* scoreLabel = nullptr;
  numLabel* levelLabel = nullptr;
  engine::Sprite* levelPlate = nullptr;
  engine::LabelBMFont* expectedScoreLabel = nullptr;
  engine::MenuItemSprite* pauseButton = nullptr;
  engine::MenuItemSprite* magicStarButton = nullptr;
  engine::MenuItemSprite* bombButton = nullptr;
  engine::MenuItemSprite* brushButton = nullptr;
  GameRun::PropCounts ownProps;  // without a game scene
  bool IsUseBomb = false;
  bool IsUseLuckyStar = false;
};
