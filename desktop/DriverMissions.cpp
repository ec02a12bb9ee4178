// The driver's part for the daily missions and the login series (opened by
// the main menu's missions button and by the main scene a second after it is
// built while today's reward is due). Dump members, null while their screen
// is not up:
//   "missions": {"values": [6 mission levels], "activity", "marks", "step",
//                "takeEnabled"}
//   "series":   {"day" (today's slot 0..6), "coins" (today's coins), "taken"}
#include <cJSON.h>

#include <string>

#include "DriverParts.h"
#include "engine/MenuItemSprite.h"
#include "meta/SeriesRules.h"
#include "meta/TWMissionLayer.h"
#include "meta/seriesLoginLayer.h"

namespace {

void dumpMissions(cJSON* root) {
  auto* layer = dynamic_cast<TWMissionLayer*>(findVisibleScreen("missions"));
  if (!layer) {
    cJSON_AddNullToObject(root, "missions");
    return;
  }
  cJSON* m = cJSON_AddObjectToObject(root, "missions");
  cJSON* values = cJSON_AddArrayToObject(m, "values");
  for (int v : layer->getShownValues()) cJSON_AddItemToArray(values, cJSON_CreateNumber(v));
  cJSON_AddNumberToObject(m, "activity", layer->getShownActivity());
  cJSON_AddNumberToObject(m, "marks", layer->getShownMarks());
  cJSON_AddNumberToObject(m, "step", layer->getShownStep());
  engine::MenuItemSprite* take = layer->getTakeButton();
  cJSON_AddBoolToObject(m, "takeEnabled", take && take->isEnabled());
}

void dumpSeries(cJSON* root) {
  auto* layer = dynamic_cast<seriesLoginLayer*>(findVisibleScreen("series"));
  if (!layer) {
    cJSON_AddNullToObject(root, "series");
    return;
  }
  cJSON* s = cJSON_AddObjectToObject(root, "series");
  cJSON_AddNumberToObject(s, "day", layer->getDay());
  cJSON_AddNumberToObject(s, "coins", SeriesRules::seriesCoins(layer->getDay() + 1));
  cJSON_AddBoolToObject(s, "taken", layer->isTaken());
}

const bool registered = registerDriverPart({"missions", nullptr, [](cJSON* root) {
                                              dumpMissions(root);
                                              dumpSeries(root);
                                            }});

}  // namespace
