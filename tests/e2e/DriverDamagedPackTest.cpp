// A pack whose dialog picture and game sprite sheet are damaged: the pause
// menu's buttons and its leave dialog fall back to plain shapes, and the
// player can still leave the game and have it saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverDamagedPack : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    pack_ = makeTempDir("pack");
    ASSERT_EQ(std::system(("cp -r '" TW_BINARY_DIR "/Resources/.' '" + pack_ + "'").c_str()), 0);
  }
  void TearDown() override {
    std::system(("rm -rf '" + pack_ + "'").c_str());
    DriverTest::TearDown();
  }
  void damage(const char* file, const std::string& bytes) {
    std::ofstream(pack_ + "/Texture/" + file, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string pack_;
};

}  // namespace

TEST_F(DriverDamagedPack, ThePauseMenuStillLeavesAndSavesWithPlainButtons) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"dialog picture", "ui_alert.png", std::string("\x89PNG\r\n\x1a\n garbage", 17)},
      {"sprite sheet", "ui_game.plist", "<?xml version=\"1.0\"?><plist><dict><key>frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    damage(c.file, c.bytes);
    {
      DriverProcess d(dir_, 7, pack_);
      ASSERT_TRUE(d.started());
      DriverBot bot(d);
      ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
      bot.send("tapnode 101");  // pause
      bot.send("wait 0.5");
      bot.send("tapnode 1000 1");  // the main-menu button
      bot.send("wait 0.5");
      Dump asked = bot.dump();
      ASSERT_NE(asked, nullptr) << d.errors();
      bot.send("tapnode 1015 1");  // yes, leave
      bot.send("wait 1");
      Dump s = bot.dump();
      ASSERT_NE(s, nullptr) << d.errors();
      EXPECT_NE(intAt(s.get(), {"scene"}), 2) << "the game was left";
      EXPECT_EQ(storedInt(s.get(), "TWIsSave"), 1);
      struct stat st;
      EXPECT_EQ(stat((dir_ + "/saveData.dat").c_str(), &st), 0) << "the board's snapshot";
      EXPECT_EQ(d.finish(), 0) << d.errors();
    }
    TearDown();
  }
}
