// The settings group's sound and music pictures follow the switches however
// they change: their own buttons, the host's mute key (F9, Ctrl+M), a script;
// from the next frame on (a key takes no time).
#include <gtest/gtest.h>

#include <string>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

struct Switches {
  std::string sound, music;      // the pictures, "on" | "off"
  int storedSound, storedMusic;  // TWPlaySound, TWPlayMusic: 1 off
};

Switches shown(DriverBot& bot) {
  Dump s = bot.dump();
  if (!s) return {"", "", -1, -1};
  return {stringAt(s.get(), {"main", "sound"}), stringAt(s.get(), {"main", "music"}),
          storedInt(s.get(), "TWPlaySound"), storedInt(s.get(), "TWPlayMusic")};
}

void expectShown(const Switches& got, const char* sound, const char* music, const char* when) {
  EXPECT_EQ(got.sound, sound) << when;
  EXPECT_EQ(got.music, music) << when;
  // Not stored yet counts as on.
  EXPECT_EQ(got.storedSound == 1, std::string(sound) == "off") << when;
  EXPECT_EQ(got.storedMusic == 1, std::string(music) == "off") << when;
}

}  // namespace

TEST_F(DriverTest, TheSettingsPicturesFollowTheSwitchesHoweverTheyChange) {
  DriverProcess d(dir_, 5);
  ASSERT_TRUE(d.started());
  DriverBot bot(d);
  bot.send("set TWGetReward 1 TWNewTeach 1");
  bot.send("launch");
  bot.send("wait 7");
  bot.send("tapframe ui_main_button_exchange.png");
  bot.send("wait 1");
  expectShown(shown(bot), "on", "on", "at first");

  // The host's mute key, with the group open and with it folded.
  bot.send("key F9");
  bot.send("wait 0.02");
  expectShown(shown(bot), "off", "off", "after F9");
  bot.send("tapframe ui_main_button_exchange.png");
  bot.send("wait 1");
  bot.send("key Ctrl+M");
  bot.send("wait 0.02");
  bot.send("tapframe ui_main_button_exchange.png");
  bot.send("wait 1");
  expectShown(shown(bot), "on", "on", "after Ctrl+M with the group folded");

  // The group's own button, then the mute key: both off together.
  bot.send("tapframe ui_main_button_sound.png");
  expectShown(shown(bot), "off", "on", "after the sound button");
  bot.send("key F9");
  bot.send("wait 0.02");
  expectShown(shown(bot), "off", "off", "after F9 with sound off");

  // A script's `set`.
  bot.send("set TWPlayMusic 0");
  bot.send("wait 0.1");
  expectShown(shown(bot), "off", "on", "after set TWPlayMusic 0");
  expectCleanEnd(d);
}
