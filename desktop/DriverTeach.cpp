// The tutorial's guide in the driver: `dump` gains `teach` while a step is
// shown, {"step": n, "rect": [x, y, w, h]} with the window rectangle whose
// inside lets a touch through (design points, origin bottom left; null in
// step 9, which lets nothing through), and null between steps.
#include <cJSON.h>

#include "DriverParts.h"
#include "frame/UserData.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWTeachLayer.h"

namespace {

TWTeachLayer* shownStep() {
  if (UserData::getInstance()->getSceneFlag() != 2) return nullptr;
  TWGame* game = TWGameController::getInstance()->getGame();
  return game ? dynamic_cast<TWTeachLayer*>(game->getChildByTag(TWGame::kTagTeach)) : nullptr;
}

void dumpTeach(cJSON* root) {
  TWTeachLayer* layer = shownStep();
  if (!layer) {
    cJSON_AddNullToObject(root, "teach");
    return;
  }
  cJSON* teach = cJSON_AddObjectToObject(root, "teach");
  cJSON_AddNumberToObject(teach, "step", layer->getStep());
  const engine::Rect area = layer->allowedArea();
  if (area.size.width <= 0 || area.size.height <= 0) {
    cJSON_AddNullToObject(teach, "rect");
    return;
  }
  cJSON* rect = cJSON_AddArrayToObject(teach, "rect");
  for (float v : {area.origin.x, area.origin.y, area.size.width, area.size.height})
    cJSON_AddItemToArray(rect, cJSON_CreateNumber(v));
}

const bool registered = registerDriverPart({"teach", nullptr, dumpTeach});

}  // namespace
