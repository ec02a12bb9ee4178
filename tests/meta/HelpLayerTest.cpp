// The help pages: they come up over the main menu showing the top of the
// picture, scroll within it, and the back button brings the menu back, even
// when pressed while the pages are still coming up.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "engine/LabelTTF.h"
#include "engine/ScrollView.h"
#include "frame/GamePanelLayout.h"
#include "frame/NRVEatMenu.h"
#include "frame/NRVMenu.h"
#include "meta/TWHelpLayer.h"

namespace {

class HelpPages : public MainMenuFixture {
 protected:
  TWHelpLayer* openHelp(TWMainLayer* menu) {
    EXPECT_TRUE(tapFrame("ui_main_button_exchange.png"));
    advance(0.6);
    EXPECT_TRUE(tapFrame("ui_main_button_help.png"));
    for (engine::Node* child : TWMainController::getInstance()->mainScene->getChildren())
      if (auto* help = dynamic_cast<TWHelpLayer*>(child)) return help;
    (void)menu;
    return nullptr;
  }
};

}  // namespace

TEST_F(HelpPages, OpenShowingTheTopOfThePictureWithTheMenuMovedAway) {
  TWMainLayer* menu = runMainMenu();
  TWHelpLayer* help = openHelp(menu);
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(menu->getMenu()->isEnabled());
  advance(1.6);
  EXPECT_EQ(help->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, win().height));

  engine::ScrollView* view = help->getScrollView();
  ASSERT_NE(view, nullptr);
  const float viewH = view->getViewSize().height;
  const float contentH = view->getContainer()->getContentSize().height;
  ASSERT_GT(contentH, viewH) << "the pack's picture is taller than the panel";
  EXPECT_FLOAT_EQ(view->getContentOffset().y, viewH - contentH);
  EXPECT_FLOAT_EQ(view->minContainerOffset().y, viewH - contentH);
  EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Vertical);

  // The back button sits below the text, on the screen.
  ASSERT_EQ(help->getMenu()->getChildrenCount(), 1u);
  const engine::Node* back = help->getMenu()->getChildren().front();
  const engine::Rect box = back->boundingBox();
  EXPECT_LE(box.maxY(), view->convertToWorldSpace(engine::Vec2(0, 0)).y);
  EXPECT_GE(box.minY(), 0.0f);
}

TEST_F(HelpPages, BackWhileStillComingUpClosesAndTheMenuComesBack) {
  TWMainLayer* menu = runMainMenu();
  TWHelpLayer* help = openHelp(menu);
  ASSERT_NE(help, nullptr);
  advance(0.7);  // halfway up
  ASSERT_TRUE(tapFrame("ui_main_button_back.png"));
  EXPECT_TRUE(menu->getMenu()->isEnabled());
  advance(0.5);
  for (engine::Node* child : TWMainController::getInstance()->mainScene->getChildren())
    EXPECT_EQ(dynamic_cast<TWHelpLayer*>(child), nullptr) << "the pages went";
  advance(1.6);
  EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(TWMainController::getInstance()->mainLayer, menu);
}

TEST_F(HelpPages, TheTextScrollsInsideTheFrameAndTheKeysReadLikeTheRest) {
  const std::string before = TWHelpLayer::getHostNotes();
  TWHelpLayer::setHostNotes("Keys\nP, Esc: pause and continue");
  TWMainLayer* menu = runMainMenu();
  TWHelpLayer* help = openHelp(menu);
  ASSERT_NE(help, nullptr);
  advance(1.6);
  engine::ScrollView* view = help->getScrollView();
  ASSERT_NE(view, nullptr);
  // Inside the panel's gold frame and clear of its corner studs.
  const engine::Size panel = view->getParent()->getContentSize();
  EXPECT_EQ(panel, engine::Size(GamePanelLayout::kWidth, GamePanelLayout::kHeight));
  EXPECT_EQ(view->getPosition(),
            engine::Vec2(GamePanelLayout::kFrameSide, GamePanelLayout::kFrameEnds));
  EXPECT_EQ(view->getViewSize(), engine::Size(panel.width - 2 * GamePanelLayout::kFrameSide,
                                              panel.height - 2 * GamePanelLayout::kFrameEnds));
  EXPECT_TRUE(view->isClippingToBounds());
  // The picture fits the view's width; the keys' notes are set as its body text is.
  engine::LabelTTF* notes = nullptr;
  for (engine::Node* child : view->getContainer()->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) notes = label;
    EXPECT_LE(child->boundingBox().size.width, view->getViewSize().width);
  }
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->getFontName(), "Arial Bold");
  EXPECT_EQ(notes->getFontSize(), 19.0f);
  EXPECT_TRUE(notes->isStrokeEnabled());
  TWHelpLayer::setHostNotes(before);
}
