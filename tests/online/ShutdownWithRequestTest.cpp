// Ending the game with a configuration request in flight: the HTTP client is
// stopped before the director and its scheduler go, so no finished transfer
// can be posted into a scheduler that no longer exists.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "app/GameShutdown.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using loopback::LoopbackHttpServer;
using loopback::Reply;

namespace {

// Records, as the scene is torn down, whether an HTTP client could still
// deliver into the director's scheduler.
class ExitWatcher : public engine::Node {
 public:
  static bool clientAtExit;
  void onExit() override {
    clientAtExit = engine::HttpClient::getInstance() != nullptr;
    engine::Node::onExit();
  }
};
bool ExitWatcher::clientAtExit = true;

class Target : public engine::Ref {};

class ShutdownWithRequest : public OnlineFixture {};

}  // namespace

TEST_F(ShutdownWithRequest, TheClientIsStoppedBeforeTheSceneAndTheSchedulerGo) {
  LoopbackHttpServer server(Reply{200, "", true, true});  // never answers
  ASSERT_TRUE(server.started());
  configure(server.base());
  engine::Scene* scene = engine::Scene::create();
  auto* watcher = new ExitWatcher();
  scene->addChild(watcher);
  watcher->release();
  director()->runWithScene(scene);
  advance(1.0 / 60);

  auto* receiver = new Target();
  int calls = 0;
  ASSERT_TRUE(requestRemoteConfiguration(
      receiver, [&calls](engine::HttpClient*, engine::HttpResponse*) { ++calls; }));
  ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
  EXPECT_EQ(receiver->referenceCount(), 2u);

  ExitWatcher::clientAtExit = true;
  releaseGameSingletons();
  EXPECT_FALSE(ExitWatcher::clientAtExit) << "a client outlived the director's scheduler";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(receiver->referenceCount(), 1u) << "the pending request let go of its receiver";
  receiver->release();
}
