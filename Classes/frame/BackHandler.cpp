#include "frame/BackHandler.h"

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

namespace {

// Depth first in drawing order (children by z, then arrival); an invisible
// node hides everything under it.
void lastHandler(engine::Node* node, BackHandler*& found) {
  if (!node->isVisible()) return;
  if (auto* handler = dynamic_cast<BackHandler*>(node)) found = handler;
  for (engine::Node* child : node->getChildren()) lastHandler(child, found);
}

}  // namespace

void BackHandler::backPressed() { pressAtCentre(backButton()); }

BackHandler* backHandlerOnTop() {
  BackHandler* found = nullptr;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    lastHandler(scene, found);
  return found;
}

bool pressBack() {
  BackHandler* handler = backHandlerOnTop();
  if (!handler) {
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchBack();
    return false;
  }
  // The handler may close itself; it stays alive until it has returned.
  engine::RefPtr<engine::Node> keep(dynamic_cast<engine::Node*>(handler));
  handler->backPressed();
  return true;
}

void pressAtCentre(engine::Node* node) {
  if (!node) return;
  engine::RefPtr<engine::Node> keep(node);
  const engine::Size s = node->getContentSize();
  const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->touchBegan(p);
  touches->touchEnded(p);
}
