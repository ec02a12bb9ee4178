// The online tests' common set-up: the game fixture (fresh folder, captured
// log, every singleton ended around each test), the shared HTTP client bound
// to the director's scheduler as the host binds it, loopback traffic never
// sent through a proxy, and the local time zone fixed to UTC.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/HttpClient.h"
#include "online/ServiceConfig.h"
#include "tests/engine/PlatformTestSupport.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedTimeZone.h"

class OnlineFixture : public GameTestFixture {
 protected:
  static constexpr const char* kAppId = "0123456789abcdef01234567";
  static constexpr const char* kKey = "K3y-n0t-f0r-l0g!";  // 16 characters

  void SetUp() override {
    GameTestFixture::SetUp();
    engine::HttpClient::setSharedScheduler(director()->getScheduler());
  }

  static void configure(const std::string& address, const std::string& appId = kAppId,
                        const std::string& key = kKey) {
    ServiceConfig* c = ServiceConfig::getInstance();
    c->setupServiceAddress(address);
    c->setupAppID(appId);
    c->setupSecretKey(key);
  }

  // Runs frames (the main thread's job) until `done` or about 20 s of real
  // time, which only bounds a broken test; the virtual clock decides nothing.
  static bool pumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      advance(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static bool pumpUntilAnswered() {
    return pumpUntil([] { return ServiceConfig::getInstance()->pendingRequests() == 0; });
  }

  platform_test::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
  platform_test::ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1"};
  ScopedTimeZone zone{"UTC0"};
};
