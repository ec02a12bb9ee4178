// Interruptions of a game through the headless driver: the application sent
// to the background (or the pause menu left) at awkward moments, and what a
// continued game then finds.
#include <gtest/gtest.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

class DriverInterruptions : public DriverTest {};

// Leaving a game and starting the next one: the background report comes
// while the new game scene is still building its layers (the battle line
// comes 1.1 s after the scene, with the board's slide), when the controller
// must not lead to a layer of the game that has gone.
TEST_F(DriverInterruptions, BackgroundWhileTheNextGameIsBuildingWritesNoStaleLayer) {
  for (const char* delay : {"0.2", "0.5", "0.9", "1.3", "1.6", "2.4"}) {
    SCOPED_TRACE(delay);
    const std::string dir = makeTempDir("bg");
    DriverProcess d(dir, 7);
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
    bot.send("tapnode 101");
    bot.send("wait 0.5");
    bot.send("tapnode 1000 1");
    bot.send("wait 0.5");
    bot.send("tapnode 1015 1");
    bot.send("wait 1.5");
    bot.send("mode new");
    bot.send("scene 2");
    bot.send(std::string("wait ") + delay);
    bot.send("background");
    bot.send("foreground");
    bot.send("wait 3");
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr) << "the driver died: " << d.errors();
    EXPECT_EQ(intAt(s.get(), {"scene"}), 2);
    EXPECT_EQ(stringAt(s.get(), {"screen"}), "game");
    EXPECT_EQ(d.finish(), 0) << d.errors();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}

}  // namespace
