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
#include "frame/PackSheets.h"

namespace {

using namespace e2e;

// A copy of the build's pack and a data folder, removed at the end.
struct DamagedPack {
  DamagedPack() : pack(makeTempDir("pack")), data(makeTempDir("data")) {
    copied = !pack.empty() && !data.empty() &&
             std::system(("cp -r '" TW_BINARY_DIR "/Resources/.' '" + pack + "'").c_str()) == 0;
  }
  ~DamagedPack() { std::system(("rm -rf '" + pack + "' '" + data + "'").c_str()); }
  void damage(const char* file, const std::string& bytes) const {
    std::ofstream(pack + "/Texture/" + file, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string pack;
  std::string data;
  bool copied = false;
};

class DriverDamagedPack : public DriverTest {};

}  // namespace

TEST_F(DriverDamagedPack, ThePauseMenuStillLeavesAndSavesWithPlainButtons) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"dialog picture", "ui_alert.png", std::string("\x89PNG\r\n\x1a\n garbage", 17)},
      {"sprite sheet", PackSheets::kUiGame.plist,
       "<?xml version=\"1.0\"?><plist><dict><key>frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamagedPack folders;
    ASSERT_TRUE(folders.copied);
    folders.damage(c.file, c.bytes);
    {
      DriverProcess d(folders.data, 7, {"--resources", folders.pack});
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
      EXPECT_EQ(stat((folders.data + "/saveData.dat").c_str(), &st), 0) << "the board's snapshot";
      EXPECT_EQ(d.finish(), 0) << d.errors();
    }
  }
}
