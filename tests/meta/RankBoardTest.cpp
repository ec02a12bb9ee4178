// The best-score board as the main menu's ranking button opens it once a name
// is stored: ten bars best first, scrolled to the top, the stored runs with
// their heroes and levels, a long name drawn to fit, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MainMenuFixture.h"
#include "engine/LabelTTF.h"
#include "engine/ScrollView.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVEatMenu.h"
#include "frame/NRVMenu.h"
#include "frame/TimeNumLabel.h"
#include "online/BestScores.h"
#include "online/TWRankLayer.h"

namespace {

// Stores a player name before the menu is built, then offers two helpers: one opens the board by
// way of the ranking button and waits until it rests, the other tells which sprite frame a node
// shows.
class RankBoard : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    saveUserData("logintarsel", 1, false);
    saveUserData_String("tarselname", "Warden", false);
  }

  // Waits 1.6 seconds so that the slide is over and positions are final. The result may be null if
  // no board opened, so tests assert on it before use.
  TWRankLayer* openBoard() {
    runMainMenu();
    EXPECT_TRUE(tapFrame("ui_main_button_rank1.png"));
    advance(1.6);
    return TWRankLayer::current();
  }

  // Asks the cache for the name first, so a null sprite or an unknown frame yields false without a
  // lookup of a frame that is not there.
  static bool shows(const engine::Sprite* s, const std::string& frame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    return s && cache->hasSpriteFrame(frame) &&
           s->isFrameDisplayed(cache->spriteFrameByName(frame));
  }
};

}  // namespace

TEST_F(RankBoard, AFreshInstallShowsTenEmptyRowsNumberedAndNothingElse) {
  TWMainLayer* menu = runMainMenu();
  // Taps the button itself in place of the helper, because the parent and the disabled menu are
  // checked while the board is still sliding in.
  ASSERT_TRUE(tapFrame("ui_main_button_rank1.png"));
  TWRankLayer* rank = TWRankLayer::current();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->getParent(), TWMainController::getInstance()->mainScene)
      << "slid up over the menu";
  EXPECT_FALSE(menu->getMenu()->isEnabled());
  advance(1.6);
  EXPECT_EQ(rank->getPosition(), engine::Vec2(0, 0));

  const auto& rows = rank->getRowNodes();
  ASSERT_EQ(rows.size(), 10u);
  // Starts above any bar, so row 1 passes and each later row must lie strictly lower than the one
  // before.
  float lastY = 1e9f;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    ASSERT_NE(rows[i].place, nullptr);
    EXPECT_EQ(rows[i].place->getNum(), static_cast<int>(i + 1));
    // No run: no name, score, head or level (not the player's name with 0).
    EXPECT_EQ(rows[i].name, nullptr);
    EXPECT_EQ(rows[i].score, nullptr);
    EXPECT_EQ(rows[i].level, nullptr);
    EXPECT_EQ(rows[i].head, nullptr);
    EXPECT_EQ(rows[i].levelCaption, nullptr);
    EXPECT_EQ(rows[i].bar->getChildrenCount(), 1u) << "the place alone";
    EXPECT_LT(rows[i].bar->getPositionY(), lastY) << "best first, from the top down";
    lastY = rows[i].bar->getPositionY();
  }

  // Scrolled to the top; scrolling down reaches the last bar.
  engine::ScrollView* view = rank->getScrollView();
  const float viewH = view->getViewSize().height;
  const float contentH = rank->getContainer()->getContentSize().height;
  ASSERT_GT(contentH, viewH);
  // The offset places the content's lower edge against the view's. With a view of 600 and content
  // of 1000 it is -400, which brings the two upper edges together and shows row 1.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, viewH - contentH);
  EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Vertical);
  // The last bar's lower edge, its centre less half its height, lies above the content's bottom,
  // so an offset of 0 shows the bar whole.
  EXPECT_GT(rows.back().bar->getPositionY() - 0.5f * rows.back().bar->getContentSize().height, 0);
}

TEST_F(RankBoard, TheStoredRunsShowWithTheirHeroesAndLevels) {
  // The lower score is recorded first, so the order on the board must come from the scores and not
  // from the time of recording. The arguments are score, hero and level.
  BestScores::record(1234, 3, 2);
  BestScores::record(56789, 8, 41);
  TWRankLayer* rank = openBoard();
  ASSERT_NE(rank, nullptr);
  const auto& rows = rank->getRowNodes();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_TRUE(shows(rows[0].head, "ui_people8_head.png"));
  // 56789 has five digits, and the number node itself displays the first of them, which is why the
  // next check looks for a 5. Likewise level 41 shows a 4.
  EXPECT_EQ(rows[0].score->getNumCount(), 5);
  EXPECT_TRUE(shows(rows[0].score, "num3_5.png"));
  EXPECT_TRUE(shows(rows[0].level, "num2_4.png"));
  EXPECT_TRUE(shows(rows[1].head, "ui_people3_head.png"));
  EXPECT_EQ(rows[1].score->getNumCount(), 4);
  EXPECT_TRUE(shows(rows[1].score, "num3_1.png"));
  EXPECT_TRUE(shows(rows[1].level, "num2_2.png"));
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i].score, nullptr) << "empty";
}

TEST_F(RankBoard, TheTitleStandsUnderTheTopBarsAndTheLevelHasItsCaption) {
  BestScores::record(4321, 2, 12);
  TWRankLayer* rank = openBoard();
  ASSERT_NE(rank, nullptr);
  const engine::Node* title = findFrame("ui_main_rank_title.png");
  ASSERT_NE(title, nullptr);
  const engine::Rect t = title->boundingBox();
  const float bars = TWMainController::getInstance()->mainScene->getTopBarsBottom();
  EXPECT_LT(bars, win().height - 50.0f) << "the bars and the best score's number";
  // Compares edges: the title's top must lie at least the gap below the bars. The 0.01 absorbs
  // float rounding in this and the similar checks.
  EXPECT_LE(t.maxY(), bars - TWRankLayer::kTitleGap + 0.01f);
  // The same gap is required again between the title's lower edge and the top of the rows' view.
  engine::ScrollView* view = rank->getScrollView();
  EXPECT_LE(view->getPositionY() + view->getViewSize().height,
            t.minY() - TWRankLayer::kTitleGap + 0.01f);
  EXPECT_FLOAT_EQ(view->getContentOffset().y,
                  view->getViewSize().height - rank->getContainer()->getContentSize().height)
      << "row 1 at the top";

  // In the bar: head, "LV", the level's digits, left to right without touching.
  const TWRankLayer::RowNodes& row = rank->getRowNodes()[0];
  ASSERT_NE(row.levelCaption, nullptr);
  ASSERT_NE(row.level, nullptr);
  EXPECT_TRUE(shows(row.levelCaption, "ui_main_rank_lv.png"));
  EXPECT_LE(row.head->boundingBox().maxX(), row.levelCaption->boundingBox().minX());
  EXPECT_LE(row.levelCaption->boundingBox().maxX(), row.level->boundingBox().minX());
}

TEST_F(RankBoard, RowOnesHeadShowsWholeUnderTheViewsTopAndEveryHeadClearsItsScore) {
  // Fills all ten rows with falling scores, 99999 down to 99990. The heroes run 2 to 8, then 1, 2
  // and 3, so every one of the eight heads is measured at least once.
  for (int slot = 1; slot <= 10; ++slot) BestScores::record(100000 - slot, 1 + slot % 8, slot);
  TWRankLayer* rank = openBoard();
  ASSERT_NE(rank, nullptr);
  const auto& rows = rank->getRowNodes();
  ASSERT_EQ(rows.size(), 10u);
  engine::ScrollView* view = rank->getScrollView();
  const engine::Rect shown = view->viewRectInWorld();
  // A bounding box is given in the parent's coordinates, so the parent's transform takes it to the
  // world, where heads, digits and the view can be compared.
  const auto inWorld = [](const engine::Node* n) {
    return n->getParent()->nodeToWorldTransform().apply(n->boundingBox());
  };
  // The head stands out of the top of its bar; the content leaves room for
  // row 1's above it, and the view at its top shows it all.
  ASSERT_NE(rows[0].head, nullptr);
  const float barH = rows[0].bar->getContentSize().height;
  EXPECT_GT(rows[0].head->boundingBox().maxY(), barH) << "the head stands out of the bar";
  // The overhang the layer computes from the bar's height must equal what the placed head really
  // shows, since room reserved from a wrong figure would cut the head off.
  EXPECT_FLOAT_EQ(TWRankLayer::headOverhang(barH), rows[0].head->boundingBox().maxY() - barH);
  // The bar's lower edge plus the head's top inside the bar gives the top in content coordinates:
  // a bar of height 100 centred at 900 with a head reaching 120 ends at 970.
  const float headTop =
      rows[0].bar->getPositionY() - 0.5f * barH + rows[0].head->boundingBox().maxY();
  EXPECT_LE(headTop, rank->getContainer()->getContentSize().height + 0.01f);
  const engine::Rect head = inWorld(rows[0].head);
  EXPECT_LE(head.maxY(), shown.maxY() + 0.01f) << "under the view's top edge";
  EXPECT_GE(head.minY(), shown.minY());
  for (const TWRankLayer::RowNodes& row : rows) {
    ASSERT_NE(row.head, nullptr);
    ASSERT_NE(row.score, nullptr);
    // The score's digits are its first digit and the rest beside it.
    float scoreTop = inWorld(row.score).maxY();
    // The further digits are children of the first one, so their boxes are turned into world
    // coordinates with the score's own transform, not its parent's. The highest top of them all
    // counts.
    for (const engine::Node* digit : row.score->getChildren())
      scoreTop =
          std::max(scoreTop, row.score->nodeToWorldTransform().apply(digit->boundingBox()).maxY());
    EXPECT_GE(inWorld(row.head).minY(), scoreTop) << "the head's lower edge over the score";
  }
}

TEST_F(RankBoard, ANameOfSixteenWideCharactersIsDrawnSmallerToStayClearOfTheScore) {
  std::string wide;
  // Each character takes three bytes in UTF-8, so the name is 16 characters but 48 bytes long.
  for (int i = 0; i < 16; ++i) wide += u8"\u661f";
  // Replaces the short name from SetUp, and has to do so before the board opens and builds its
  // rows.
  saveUserData_String("tarselname", wide.c_str(), false);
  BestScores::record(999999, 2, 3);
  TWRankLayer* rank = openBoard();
  ASSERT_NE(rank, nullptr);
  for (const TWRankLayer::RowNodes& row : rank->getRowNodes()) {
    if (!row.score) continue;  // the empty slots show no name
    ASSERT_NE(row.name, nullptr);
    EXPECT_EQ(row.name->getString(), wide) << "never cut";
    // The content size ignores the scale, so it is multiplied in to get the drawn width. The name
    // is measured from its left end, the score below from its centre.
    const float right =
        row.name->getPositionX() + row.name->getContentSize().width * row.name->getScaleX();
    const float scoreLeft = row.score->getPositionX() - 0.5f * row.score->getContentSize().width;
    EXPECT_LE(right, scoreLeft - TWRankLayer::kNameGap + 0.01f);
    // The name must really have been shrunk; otherwise the gap check above could pass with a name
    // that fitted anyway.
    EXPECT_LT(row.name->getScaleX(), 1.0f);
  }
}

TEST_F(RankBoard, TheBackButtonIsDrawnOverTheRowsAndTheyBeginAboveIt) {
  // The board can be opened by the menu's button or directly on the running scene, and the same
  // layout must hold for both.
  for (const bool fromMainMenu : {true, false}) {
    SCOPED_TRACE(fromMainMenu ? "from the main menu" : "on the running scene");
    TWRankLayer* rank = nullptr;
    if (fromMainMenu) {
      rank = openBoard();
    } else {
      runMainMenu();
      rank = TWRankLayer::openOnRunningScene();
      advance(1.6);
    }
    ASSERT_NE(rank, nullptr);
    ASSERT_EQ(rank->getMenu()->getChildrenCount(), 1u);
    const engine::Node* back = rank->getMenu()->getChildren().front();
    // The higher order keeps the button on top of rows that scroll past it.
    EXPECT_GT(rank->getMenu()->getZOrder(), rank->getScrollView()->getZOrder());
    EXPECT_LE(back->boundingBox().maxY(), rank->getScrollView()->getPositionY() + 0.01f);
    EXPECT_GE(back->boundingBox().minY(), -0.01f) << "the turned button whole on the screen";
    EXPECT_LE(rank->getScrollView()->getPositionY() + rank->getScrollView()->getViewSize().height,
              findFrame("ui_main_rank_title.png")->boundingBox().minY())
        << "the rows stay clear of the title";
    // Takes the board away so that the second pass measures one it opened itself.
    rank->removeFromParent();
  }
}

TEST_F(RankBoard, TouchesOutsideItsBackButtonReachNothingBelow) {
  ASSERT_NE(openBoard(), nullptr);
  // Codes recorded while the menu and the board opened would otherwise hide whether the tap below
  // got through.
  codes().clear();
  // The main scene's more-games button still shows at the top, under the veil.
  ASSERT_TRUE(tapFrame("ui_main_button_moreGames.png"));
  EXPECT_TRUE(codes().empty());
}

TEST_F(RankBoard, BackSlidesTheBoardAwayAndBringsTheMenuBack) {
  TWRankLayer* rank = openBoard();
  ASSERT_NE(rank, nullptr);
  TWMainLayer* menu = TWMainController::getInstance()->mainLayer;
  audio()->clear();
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"menu_sound_3.mp3"});
  // Checked before any time passes: the menu takes presses again from the moment of the tap, not
  // from the end of the slide.
  EXPECT_TRUE(menu->getMenu()->isEnabled());
  advance(0.5);
  EXPECT_EQ(TWRankLayer::current(), nullptr) << "gone, and the pointer with it";
  // Lets the remaining movement finish, so the menu is measured at rest.
  advance(2);
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
}
