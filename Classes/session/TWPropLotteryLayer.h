// TWPropLotteryLayer: the treasure box. It jumps onto the darkened screen,
// opens with a flash and shows one prize of the lottery table: one of the five
// props, or one of heroes 3 to 8 for a single game. Then it applies the prize
// and closes itself. It has no button; it blocks every touch below it for its
// whole life (about 6.7 s).
//
// It is opened in two places, both as a child at z-order 8: in the game scene
// by hero 6's lucky box at the start of a game, and in the prop shop of the
// main scene. What a prize does depends on UserData's scene flag:
//   - game scene (2): props 1..3 go to the stock and the HUD's counter (shown
//     capped at 5); props 4 and 5 go to the stock and the battle line spends
//     them at once; a hero comes onto the field at its maximum level for the
//     rest of the game; closing lets the game go on
//     (TWGame::closeLuckyBoxLayer_CallBack).
//   - anywhere else: props go to the stock; a hero becomes the selected hero
//     in memory only, so the next game is played with it at its stored level.
//     A box opened there was bought, so it also marks the day's lottery
//     mission (TWMissionAch_3), as soon as it is created. The prop shop draws
//     and stores a bought box's prize with its charge (setBoughtPrize): such a
//     box only shows its prize and applies nothing.
// Every layer of the game scene is reached through TWGameController and may
// be missing; what needs a missing layer is skipped.
//
// Loads "ui_lottery.plist" at initialisation; the destructor drops those
// frames and the texture "ui_lottery.pvr.ccz" again.
#pragma once

#include <functional>
#include <utility>

#include "engine/Layer.h"
#include "engine/SheetHold.h"
#include "frame/BackHandler.h"

namespace engine {
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TWPropLotteryLayer : public engine::Layer, public BackHandler {
 public:
  static constexpr int kZOrder = 8;
  static constexpr int kBlockDepth = -3;
  static constexpr unsigned char kVeilOpacity = 190;
  static constexpr unsigned kBatchCapacity = 29;
  // The HUD never shows more than this many of a prop.
  static constexpr int kHudCountCap = 5;

  // Arrival: 1.5 s of jumping plus three opening frames of 0.15 s.
  static constexpr float kJumpTime = 1.5f;
  static constexpr int kJumps = 4;
  static constexpr float kOpenFrameDelay = 0.15f;
  static constexpr float kArrivalTime = kJumpTime + 3 * kOpenFrameDelay;
  // The prize card: 0.75 s wait, 0.5 s grow, 1 s shown, 2 s to the top, 0.5 s.
  static constexpr float kCardTime = 0.75f + 0.5f + 1.0f + 2.0f + 0.5f;
  // From creation to the prize being applied and the layer gone.
  static constexpr float kLifeTime = kArrivalTime + kCardTime;

  // The touch eater, the veil, and the box jumping in. Null when the sheet
  // or its texture is missing.
  static TWPropLotteryLayer* create();
  bool init() override;
  ~TWPropLotteryLayer() override;

  // The box has arrived and opened: draws and shows the prize.
  void BoxOpen_CallBack(engine::Node* sender);
  // The prize card for the current result: the card picture with the prize
  // picture at its centre, fading in after 1 s.
  engine::Sprite* computeLottery();
  // The card has settled: applies the prize, lets the game go on (game scene)
  // and removes the layer.
  void BoxAnimateFinished_CallBack(engine::Node* sender);
  // Applies the current result as described above; nothing before the draw.
  void processProp();

  // Back: once the prize card is up, the prize is applied and the box closes
  // at once, as at the end of its show; before, nothing (the draw is still to come).
  void backPressed() override;

  // The lottery among parent's children (it has no tag), or null.
  static TWPropLotteryLayer* findIn(const engine::Node* parent);

  // The prize number 1..11, or -1 (LotteryTable::kNoResult) before the draw.
  int getResult() const { return result; }
  // The next draw takes u instead of RANDOMVALUE(0, 100) (tests, the driver).
  void setFixedDraw(float u);
  // The prize was drawn and applied when the box was bought (the prop shop
  // stores it with the charge): the box shows it and applies nothing more.
  void setBoughtPrize(int prize) { boughtPrize = prize; }
  // Called with the result once the prize has been applied, or for a bought
  // box shown (the prop shop refreshes its stock labels with it).
  void setPrizeListener(std::function<void(int result)> listener) {
    prizeListener = std::move(listener);
  }

  engine::SpriteBatchNode* getBatch() const { return batch; }
  engine::Sprite* getBox() const { return box; }
  // The prize card once shown, else null.
  engine::Sprite* getCard() const { return card; }

 protected:
  TWPropLotteryLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  void processPropInGame(int prop, int hero, int stock);

  int result = -1;
  int boughtPrize = -1;
  bool hasFixedDraw = false;
  float fixedDraw = 0.0f;
  std::function<void(int)> prizeListener;
  engine::SpriteBatchNode* batch = nullptr;  // child of the layer
  engine::Sprite* box = nullptr;             // child of batch
  engine::Sprite* card = nullptr;            // child of batch
};
