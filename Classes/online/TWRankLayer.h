// TWRankLayer: the best-score board. Ten bars in a vertical scroll view, best
// run first, each with its place (01 to 10), the player's name, the score,
// the head of the hero the run was played with and that hero's level. The
// rows are read once, when the board is built; the game-over screen writes
// the table (BestScores) and this screen only reads it.
//
// It comes up from below over the main menu, which moves out upwards with
// its buttons off, and goes down again when its back button is pressed,
// bringing the main menu back. The opener gives it that back button
// (addBackButton); openOnRunningScene() is the whole opening for a screen
// other than the main menu (the name entry, the hero shop).
#pragma once

#include <functional>
#include <vector>

#include "engine/Layer.h"
#include "engine/ScrollViewDelegate.h"
#include "frame/BackHandler.h"
#include "online/RankRows.h"

namespace engine {
class LabelTTF;
class Ref;
class ScrollView;
class Sprite;
}  // namespace engine

class MyEffectNum;
class NRVEatMenu;
class TimeNumLabel;

class TWRankLayer : public engine::Layer, public engine::ScrollViewDelegate, public BackHandler {
 public:
  // The pictures of one bar, for those who read the board as it is shown.
  struct RowNodes {
    engine::Sprite* bar = nullptr;
    TimeNumLabel* place = nullptr;
    engine::LabelTTF* name = nullptr;
    MyEffectNum* score = nullptr;  // null when its digit frames are missing
    MyEffectNum* level = nullptr;  // likewise
    engine::Sprite* head = nullptr;
    engine::Sprite* levelCaption = nullptr;
  };

  // Room for the name between its place in the bar and the score; a longer
  // name is drawn smaller to fit, never cut.
  static constexpr float kNameX = 150.0f;
  static constexpr float kNameGap = 8.0f;
  // The level's number and its caption "LV" in the bar, right of the head.
  static constexpr float kLevelX = 446.0f;
  static constexpr float kLevelCaptionX = 417.0f;
  // Between the title and what is above and below it.
  static constexpr float kTitleGap = 6.0f;
  // The centre of the hero's head (an 80-point round picture) in the bar: it
  // stands up out of the top of the bar, and its lower edge stays clear of
  // the score's digits under it.
  static constexpr float kHeadX = 354.0f;
  static constexpr float kHeadY = 92.0f;
  // How far the tallest head stands out of the top of its bar (0 when none
  // does or the frames are missing): the room left above row 1 in the
  // scrolled content, so that its head shows whole under the view's top edge.
  static float headOverhang(float barHeight);

  // A slot no run has filled (score 0) shows only its place: no name, score,
  // head or level.
  static bool isEmptySlot(const S_GAMERANK& row);

  // What the board asks of the main scene it opens over, which the main
  // menu installs (each part may be empty: nothing is there to ask).
  struct Backdrop {
    // The lowest point of the bars kept at the top of the screen (coins, best
    // score); the title goes under it. False: no such bars.
    std::function<bool(float& bottom)> topBarsBottom;
    // The main menu moves up and away over 0.5 s, its buttons off.
    std::function<void()> slideAway;
    // The main menu comes back.
    std::function<void()> comeBack;
  };
  static void setBackdrop(Backdrop backdrop);

  static TWRankLayer* create();
  bool init() override;
  ~TWRankLayer() override;
  // The board built last that has not gone since; null when none.
  static TWRankLayer* current();

  // The ten rows: slots 1 to 10 of the stored table with the stored name.
  static RankRows::Rows computeRank();
  // The bars in the container (row 1 headOverhang() under its top), the
  // container and the scroll view sized, the view at its top.
  void createRankInfo();
  void closeLayerButton_CallBack(engine::Ref* sender);

  // The back button, rotated a quarter turn, centred at (W/2, lift × its height),
  // drawn over the rows; the rows' view moves up to begin above it.
  void addBackButton(float lift);
  // The rows' view ends under the title (shorter on a short screen) and shows row 1.
  void fitRowsUnderTitle();

  // The opening for screens other than the main menu: the main menu (when
  // there is one) moves up and away with its buttons off; the board is added
  // to the running scene at z-order 7 with its back button at half a button's
  // height, waits 0.5 s and comes up over 1 s. Null when it cannot be built.
  static TWRankLayer* openOnRunningScene();

  // The rows only scroll; nothing follows them.
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* view) override;

  // Back: the back button its opener gave it.
  engine::Node* backButton() override;

  NRVEatMenu* getMenu() const { return menu; }
  engine::ScrollView* getScrollView() const { return scrollView; }
  engine::Layer* getContainer() const { return container; }
  const std::vector<RowNodes>& getRowNodes() const { return rowNodes; }

 protected:
  TWRankLayer() = default;

 private:
  void addRow(int index, const S_GAMERANK& row, float barHeight, float top);

  NRVEatMenu* menu = nullptr;                // child
  engine::ScrollView* scrollView = nullptr;  // child
  engine::Layer* container = nullptr;        // child of the scroll view
  engine::Sprite* title = nullptr;           // child
  std::vector<RowNodes> rowNodes;
};
