// The driver's part for the daily missions and the login series:
//   missions   opens the missions screen (with its back button) over the main
//              scene, as the main menu's missions button does;
//   series     what the main scene does one second after it is built: opens
//              the series screen when today's reward is still due, else nothing.
// Dump members, null while their screen is not up:
//   "missions": {"values": [6 mission levels], "activity", "marks", "step",
//                "takeEnabled"}
//   "series":   {"day" (today's slot 0..6), "coins" (today's coins), "taken"}
#include <cJSON.h>

#include <string>
#include <vector>

#include "DriverParts.h"
#include "ScriptDriver.h"
#include "engine/Director.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "meta/MissionRules.h"
#include "meta/SeriesRules.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMissionLayer.h"
#include "meta/seriesLoginLayer.h"

namespace {

using Args = const std::vector<std::string>&;

// The main scene when it is up, else whatever runs.
engine::Node* host() {
  if (TWMain* main = TWMainController::getInstance()->mainScene) return main;
  return engine::Director::getInstance()->getRunningScene();
}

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

void install(ScriptDriver& driver) {
  driver.addCommand("missions", [](Args a, std::string& e) {
    engine::Node* parent = a.empty() ? host() : nullptr;
    if (!parent) {
      e = a.empty() ? "no scene is up" : "expected: missions";
      return false;
    }
    TWMissionLayer* layer = TWMissionLayer::create();
    if (!layer) {
      e = "the missions screen could not be built";
      return false;
    }
    layer->addBackButton();
    parent->addChild(layer, 1);
    return true;
  });
  driver.addCommand("series", [](Args a, std::string& e) {
    engine::Node* parent = a.empty() ? host() : nullptr;
    if (!parent) {
      e = a.empty() ? "no scene is up" : "expected: series";
      return false;
    }
    if (!SeriesRules::isSeriesRewardDue()) return true;
    if (seriesLoginLayer* layer = seriesLoginLayer::create())
      parent->addChild(layer, seriesLoginLayer::kZOrder);
    return true;
  });
}

const bool registered = registerDriverPart({"missions", install, [](cJSON* root) {
                                              dumpMissions(root);
                                              dumpSeries(root);
                                            }});

}  // namespace
