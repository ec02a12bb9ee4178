// The driver's view of what scrolls: `scroll`, the content offset [x, y] of
// every shown scroll view of the screen on top (the help page's text, the
// best-score board's rows), in drawing order; null when that screen has none.
// A finger's drag or the wheel moves it.
#include <cJSON.h>

#include <string>
#include <vector>

#include "DriverParts.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"

namespace {

void shownScrollViews(engine::Node* node, std::vector<engine::ScrollView*>& found) {
  if (!node->isVisible()) return;
  if (auto* view = dynamic_cast<engine::ScrollView*>(node)) found.push_back(view);
  for (engine::Node* child : node->getChildren()) shownScrollViews(child, found);
}

void dumpScroll(cJSON* root) {
  std::vector<engine::ScrollView*> views;
  if (engine::Node* screen = findVisibleScreen(screenOnTop())) shownScrollViews(screen, views);
  if (views.empty()) {
    cJSON_AddNullToObject(root, "scroll");
    return;
  }
  cJSON* list = cJSON_AddArrayToObject(root, "scroll");
  for (const engine::ScrollView* view : views) {
    const engine::Vec2 offset = view->getContentOffset();
    cJSON* pair = cJSON_CreateArray();
    cJSON_AddItemToArray(pair, cJSON_CreateNumber(offset.x));
    cJSON_AddItemToArray(pair, cJSON_CreateNumber(offset.y));
    cJSON_AddItemToArray(list, pair);
  }
}

const bool registered = registerDriverPart({"scroll", nullptr, dumpScroll});

}  // namespace
