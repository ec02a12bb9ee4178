// The SDL sound backend whose device opens after the game has asked for
// sounds (the window host opens it after its first picture): what is still
// asked for then starts, what was stopped does not, what was paused starts
// paused. SDL's dummy driver stands in for a sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/sdl/SdlAudioBackend.h"

namespace {

const std::string kSound = TW_BINARY_DIR "/Resources/Texture/combo_sound1.wav";
const std::string kMusic = TW_BINARY_DIR "/Resources/Texture/game_sound_23.wav";

class LateAudio : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(LateAudio, WhatWasAskedForBeforeTheDeviceOpenedStartsWhenItOpens) {
  engine::SdlAudioBackend audio(false);
  audio.preloadEffect("combo_sound1", kSound);
  audio.playBackgroundMusic("game_sound_23", kMusic, true);
  const unsigned first = audio.playEffect("combo_sound1", kSound, true);
  const unsigned second = audio.playEffect("combo_sound1", kSound, true);
  EXPECT_NE(first, second);
  EXPECT_FALSE(audio.isOpen());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the game sees the music it asked for";

  audio.openDevice();
  ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(audio.currentMusic(), "game_sound_23");
  // The ids handed out before still reach their channels.
  audio.stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.openDevice();  // once only
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(LateAudio, WhatWasStoppedBeforeTheDeviceOpenedStaysSilentAndWhatWasPausedStartsPaused) {
  struct Case {
    const char* what;
    void (*before)(engine::SdlAudioBackend&, unsigned effect);
    int playing, paused, music, musicPaused;
  };
  const Case cases[] = {
      {"the effect stopped", [](engine::SdlAudioBackend& a, unsigned id) { a.stopEffect(id); }, 0,
       0, 1, 0},
      {"all effects stopped", [](engine::SdlAudioBackend& a, unsigned) { a.stopAllEffects(); }, 0,
       0, 1, 0},
      {"effects paused", [](engine::SdlAudioBackend& a, unsigned) { a.pauseAllEffects(); }, 1, 1, 1,
       0},
      {"effects paused and resumed",
       [](engine::SdlAudioBackend& a, unsigned) {
         a.pauseAllEffects();
         a.resumeAllEffects();
       },
       1, 0, 1, 0},
      {"the music stopped", [](engine::SdlAudioBackend& a, unsigned) { a.stopBackgroundMusic(); },
       1, 0, 0, 0},
      {"the music paused", [](engine::SdlAudioBackend& a, unsigned) { a.pauseBackgroundMusic(); },
       1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SdlAudioBackend audio(false);
    audio.playBackgroundMusic("game_sound_23", kMusic, true);
    const unsigned id = audio.playEffect("combo_sound1", kSound, true);
    c.before(audio, id);
    audio.openDevice();
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    EXPECT_EQ(Mix_Playing(-1), c.playing);
    EXPECT_EQ(Mix_Paused(-1), c.paused);
    EXPECT_EQ(Mix_PlayingMusic(), c.music);
    EXPECT_EQ(Mix_PausedMusic(), c.musicPaused);
  }
}

}  // namespace
