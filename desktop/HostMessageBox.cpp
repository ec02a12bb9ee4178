/*
 * Shows the engine's message boxes, and the quit question that code "10" asks for, as layers
 * inside the game. Yes looks up the quit action when it is pressed, so setQuitAction may be called
 * before or after the handlers are installed.
 */
#include "HostMessageBox.h"

#include <string>
#include <utility>

#include "ExternalCodes.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "frame/MessageBoxLayer.h"

namespace {

std::function<void()>& quitAction() {
  static std::function<void()> quit;
  return quit;
}

void showBox(const std::string& message, const std::string& title) {
  MessageBoxLayer::show(title, message, {{"OK", nullptr}});
}

// Only the same question already up stops a new one; a box with another message does not.
void askToQuit(const std::string& code) {
  if (code != "10") return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // One question at a time.
  if (auto* up = scene ? dynamic_cast<MessageBoxLayer*>(scene->getChildByTag(MessageBoxLayer::kTag))
                       : nullptr;
      up && up->getMessage() == "Quit the game?")
    return;
  MessageBoxLayer::show("Tile Warden", "Quit the game?",
                        {{"No", nullptr},
                         {"Yes",
                          [] {
                            // With no action set, Yes runs nothing.
                            if (quitAction()) quitAction()();
                          }}},
                        0);
}

}  // namespace

void installInGameMessageBoxes() {
  engine::setMessageBoxHandler(&showBox);
  setExternalCodeHandler(&askToQuit);
}

void setQuitAction(std::function<void()> quit) { quitAction() = std::move(quit); }
