// The driver's part for the main scene: `coins` (the coin bar's number) and
// `main` (the main menu's settings group, continue, badge and the pictures of
// the two switches) in a dump while they are up, and `tapframe FRAME [N]`,
// which taps a visible node by the name of its picture.
#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DriverParts.h"
#include "ScriptDriver.h"
#include "engine/Director.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame/UserData.h"
#include "frame/numLabel.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"

namespace {

using Args = const std::vector<std::string>&;

// The main scene's layers are only meaningful while it is up.
bool mainUp() { return UserData::getInstance()->getSceneFlag() == 1; }

struct Hit {
  engine::Node* node;
  engine::Vec2 centre;
};

// Every visible sprite below `node` (hidden ones and their children are not
// seen) for which `drawnWith` holds; one inside another that holds is part of
// it (a star's own copy of its picture), not a node of its own.
template <class Pred>
void collect(engine::Node* node, const Pred& drawnWith, std::vector<Hit>& out) {
  if (!node->isVisible()) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    if (drawnWith(sprite)) {
      const engine::Size s = sprite->getContentSize();
      out.push_back({sprite, sprite->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2))});
      return;
    }
  }
  for (engine::Node* child : node->getChildren()) collect(child, drawnWith, out);
}

// Reading order: the top row first, then left to right; centres within half a
// point of each other count as one row.
void sortReadingOrder(std::vector<Hit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (std::fabs(a.centre.y - b.centre.y) > 0.5f) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
}

// The visible nodes drawn with the sheet frame `name`, or else with the
// picture file `name`; false when neither is known.
bool nodesDrawnWith(const std::string& name, std::vector<Hit>& hits) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return false;
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  if (frames->hasSpriteFrame(name)) {
    const engine::SpriteFrame* frame = frames->spriteFrameByName(name);
    collect(
        scene, [frame](engine::Sprite* s) { return s->isFrameDisplayed(frame); }, hits);
    return true;
  }
  if (engine::Texture2D* texture = engine::TextureCache::getInstance()->textureForKey(name)) {
    collect(
        scene, [texture](engine::Sprite* s) { return s->getTexture() == texture; }, hits);
    return true;
  }
  return false;
}

void dumpMain(cJSON* root) {
  TWMainController* c = TWMainController::getInstance();
  numLabel* coins = mainUp() && c->mainScene ? c->mainScene->getCoinLabel() : nullptr;
  if (coins)
    cJSON_AddNumberToObject(root, "coins", coins->getNum());
  else
    cJSON_AddNullToObject(root, "coins");

  TWMainLayer* menu = mainUp() ? c->mainLayer : nullptr;
  if (!menu) {
    cJSON_AddNullToObject(root, "main");
    return;
  }
  cJSON* m = cJSON_AddObjectToObject(root, "main");
  cJSON_AddBoolToObject(m, "settingsOpen", menu->isSettingsOpen());
  engine::MenuItemSprite* cont = menu->getContinueItem();
  cJSON_AddBoolToObject(m, "continue", cont && cont->isVisible());
  cJSON_AddBoolToObject(m, "badge", menu->getMissionBadge() != nullptr);
  cJSON_AddStringToObject(m, "sound", menu->isSoundPictureOff() ? "off" : "on");
  cJSON_AddStringToObject(m, "music", menu->isMusicPictureOff() ? "off" : "on");
}

void install(ScriptDriver& driver) {
  driver.addCommand("tapframe", [&driver](Args a, std::string& e) {
    if (a.empty() || a.size() > 2) {
      e = "expected: tapframe FRAME [N]";
      return false;
    }
    int n = 1;
    if (a.size() == 2) {
      char* end = nullptr;
      const long v = std::strtol(a[1].c_str(), &end, 10);
      if (a[1].empty() || *end != '\0' || v < 1 || v > 100000) {
        e = "tapframe takes N from 1";
        return false;
      }
      n = static_cast<int>(v);
    }
    std::vector<Hit> hits;
    if (!nodesDrawnWith(a[0], hits)) {
      e = "no frame or picture named " + a[0];
      return false;
    }
    if (static_cast<int>(hits.size()) < n) {
      e = std::to_string(hits.size()) + " visible node(s) drawn with " + a[0] +
          "; the screen on top is \"" + screenOnTop() + "\"";
      return false;
    }
    sortReadingOrder(hits);
    const engine::Vec2 p = hits[static_cast<size_t>(n - 1)].centre;
    return driver.runLine("tap " + std::to_string(p.x) + " " + std::to_string(p.y), e);
  });
}

const bool registered = registerDriverPart({"main", install, dumpMain});

}  // namespace
