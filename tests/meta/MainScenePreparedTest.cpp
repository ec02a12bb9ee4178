// The sheets and pictures a host prepares for the main scene during the logo
// (the window does) are all the main scene and its shops load: with them
// loaded first, building the main menu and opening the hero shop and the prop
// shop adds no picture of their own.
#include <gtest/gtest.h>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "meta/TWPropLayer.h"
#include "tests/meta/MainMenuFixture.h"

namespace {

class MainScenePrepared : public MainMenuFixture {};

}  // namespace

TEST_F(MainScenePrepared, TheMainSceneAndItsShopsLoadNoPictureBeyondThePreparedOnes) {
  saveUserData_String("tarselname", "Warden", false);
  for (const std::string& sheet : TWMain::preparedSheets())
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
  for (const std::string& picture : TWMain::preparedPictures())
    EXPECT_NE(engine::TextureCache::getInstance()->addImage(picture), nullptr) << picture;
  const std::size_t prepared = engine::TextureCache::getInstance()->textureCount();

  ASSERT_NE(runMainMenu(), nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), prepared) << "the main menu";
  ASSERT_TRUE(tapFrame("ui_main_button_change.png"));
  advance(2);
  ASSERT_NE(TWMainController::getInstance()->roleLayer, nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), prepared) << "the hero shop";
  TWPropLayer* props = TWPropLayer::create();
  ASSERT_NE(props, nullptr);
  TWMainController::getInstance()->mainScene->addChild(props, 1);
  advance(2);
  EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), prepared) << "the prop shop";
}
