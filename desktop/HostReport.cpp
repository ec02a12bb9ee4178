/*
 * Prints progress lines by comparing the game's state after each frame with what was last seen.
 * The two helpers read the state afresh from the engine and session singletons; afterFrame keeps
 * the memory in screen_ and touches_ and prints only on a change. Each line ends in std::endl,
 * which flushes it to the reader at once.
 */
#include "HostReport.h"

#include <cstdlib>
#include <iostream>

#include "DriverParts.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "frame/UserData.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"

namespace {

// The screen on top once it has come to rest, else "".
std::string restingScreen() {
  engine::Director* director = engine::Director::getInstance();
  if (dynamic_cast<engine::TransitionScene*>(director->getRunningScene())) return "";
  const std::string name = screenOnTop();
  const engine::Node* screen = findVisibleScreen(name);
  if (!screen || screen->numberOfRunningActions() > 0) return "";
  return name;
}

bool boardTakesTouches() {
  if (UserData::getInstance()->getSceneFlag() != 2) return false;
  const TWGame* game = TWGameController::getInstance()->getGame();
  return game && game->boardTakesTouches();
}

}  // namespace

bool HostReport::wanted() { return std::getenv("TW_REPORT_SCREENS") != nullptr; }

void HostReport::afterFrame() {
  const std::string screen = restingScreen();
  if (!screen.empty() && screen != screen_) std::cout << "screen " << screen << std::endl;
  // A moving screen does not clear the name, so leaving rest and settling on the same screen
  // prints nothing.
  if (!screen.empty()) screen_ = screen;
  const bool touches = boardTakesTouches();
  if (touches && !touches_) std::cout << "board takes touches" << std::endl;
  touches_ = touches;
}

void HostReport::recorded(const std::string& line) {
  std::cout << "recorded " << line << std::endl;
}
