// The game suites' common set-up: every singleton ended before and after each
// test, a fresh writable folder (with the settings folder, XDG_CONFIG_HOME,
// inside it: never the player's own), the generated resource pack on the
// search path "Texture", captured log lines and a fixed seed. Suites derive from it
// and keep their own helpers; a suite whose draws were tuned to a seed passes
// it to the constructor.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameShutdown.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "session/TWGameController.h"

class GameTestFixture : public ::testing::Test {
 protected:
  explicit GameTestFixture(uint32_t seed = 1) : seed_(seed) {}

  void SetUp() override {
    releaseGameSingletons();
    char pattern[] = "/tmp/tw-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    files()->setWritablePath(dir_);
    const char* config = getenv("XDG_CONFIG_HOME");
    hadConfigHome_ = config != nullptr;
    if (config) configHome_ = config;
    setenv("XDG_CONFIG_HOME", (dir_ + "/.config").c_str(), 1);
    files()->setResourceRoot(TW_BINARY_DIR "/Resources");
    files()->setSearchPaths({"Texture"});
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    engine::seedRandom(seed_);
  }

  void TearDown() override {
    releaseGameSingletons();
    engine::setLogSink(nullptr);
    if (hadConfigHome_)
      setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    if (dir_.empty()) return;
    // Write-failure tests leave read-only entries behind.
    const std::string command = "chmod -R u+w '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "'";
    EXPECT_EQ(system(command.c_str()), 0) << "the writable folder " << dir_ << " stayed";
    dir_.clear();
  }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static TWGameController* controller() { return TWGameController::getInstance(); }
  static engine::HeadlessAudio* audio() { return engine::AudioEngine::getInstance()->headless(); }
  static void advance(double seconds) { director()->advance(seconds); }
  static engine::Size win() { return director()->getWinSize(); }
  // Names of the effects played since the recorder was last cleared, in order.
  static std::vector<std::string> playedEffects() {
    std::vector<std::string> names;
    for (const auto& e : audio()->eventsOfKind("effect")) names.push_back(e.name);
    return names;
  }

  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::vector<std::string> log_;

 private:
  uint32_t seed_;
  std::string configHome_;
  bool hadConfigHome_ = false;
};
