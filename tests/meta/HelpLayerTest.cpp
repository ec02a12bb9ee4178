// The help pages: they come up over the main menu showing the top of the
// picture, scroll within it, and the back button brings the menu back, even
// when pressed while the pages are still coming up.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "engine/ScrollView.h"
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
