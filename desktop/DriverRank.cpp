// The driver's view of the name entry and the best-score board: `login` (the
// field's text, whether it is being edited) while the name entry is up, and
// `rank` (the ten rows as the board draws them: place, name, score, hero and
// level, each read back from the pictures and labels of its bar) while the
// board is up.
#include <cJSON.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DriverParts.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/MyEffectNum.h"
#include "frame/TimeNumLabel.h"
#include "online/TWRankLayer.h"
#include "online/loginLayer.h"

namespace {

// The digit a sprite shows with the digit frames of `prefix`, or -1.
int digitShown(const engine::Sprite* sprite, const std::string& prefix) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  for (int d = 0; d <= 9; ++d) {
    const std::string frame = prefix + std::to_string(d) + ".png";
    if (cache->hasSpriteFrame(frame) && sprite->isFrameDisplayed(cache->spriteFrameByName(frame)))
      return d;
  }
  return -1;
}

// The number a MyEffectNum draws: its own digit, then its children left to right; -1 when a
// digit cannot be read.
long long numberShown(const MyEffectNum* number, const std::string& prefix) {
  if (!number) return -1;
  std::vector<const engine::Sprite*> digits = {number};
  std::vector<const engine::Sprite*> rest;
  for (engine::Node* child : number->getChildren())
    if (auto* s = dynamic_cast<const engine::Sprite*>(child)) rest.push_back(s);
  std::stable_sort(rest.begin(), rest.end(), [](const engine::Sprite* a, const engine::Sprite* b) {
    return a->getPositionX() < b->getPositionX();
  });
  digits.insert(digits.end(), rest.begin(), rest.end());
  long long value = 0;
  for (const engine::Sprite* s : digits) {
    const int d = digitShown(s, prefix);
    if (d < 0) return -1;
    value = value * 10 + d;
  }
  return value;
}

int heroShown(const engine::Sprite* head) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  for (int hero = 1; head && hero <= 8; ++hero) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "ui_people%d_head.png", hero);
    if (cache->hasSpriteFrame(frame) && head->isFrameDisplayed(cache->spriteFrameByName(frame)))
      return hero;
  }
  return 0;
}

// What the label draws: the text of its runs (a character no font has shows as U+FFFD).
std::string textShown(const engine::LabelTTF* label) {
  std::string out;
  if (!label) return out;
  for (const engine::LabelTTF::Line& line : label->lines())
    for (const engine::LabelTTF::Run& run : line.runs) out += run.text;
  return out;
}

void dumpLogin(cJSON* root) {
  auto* login = dynamic_cast<loginLayer*>(findVisibleScreen("login"));
  engine::EditBox* field = login ? login->getField() : nullptr;
  if (!field) {
    cJSON_AddNullToObject(root, "login");
    return;
  }
  cJSON* l = cJSON_AddObjectToObject(root, "login");
  cJSON_AddStringToObject(l, "text", field->getText().c_str());
  cJSON_AddBoolToObject(l, "editing", field->isEditing());
}

void dumpRank(cJSON* root) {
  TWRankLayer* rank = TWRankLayer::current();
  if (!rank || !rank->isVisible() || !rank->getParent()) {
    cJSON_AddNullToObject(root, "rank");
    return;
  }
  cJSON* r = cJSON_AddObjectToObject(root, "rank");
  cJSON* rows = cJSON_AddArrayToObject(r, "rows");
  for (const TWRankLayer::RowNodes& n : rank->getRowNodes()) {
    cJSON* row = cJSON_CreateObject();
    cJSON_AddNumberToObject(row, "place", n.place ? n.place->getNum() : -1);
    cJSON_AddStringToObject(row, "name", textShown(n.name).c_str());
    cJSON_AddNumberToObject(row, "score", static_cast<double>(numberShown(n.score, "num3_")));
    cJSON_AddNumberToObject(row, "hero", heroShown(n.head));
    cJSON_AddNumberToObject(row, "level", static_cast<double>(numberShown(n.level, "num2_")));
    cJSON_AddItemToArray(rows, row);
  }
}

const bool registered = registerDriverPart({"rank", nullptr, [](cJSON* root) {
                                              dumpLogin(root);
                                              dumpRank(root);
                                            }});

}  // namespace
