// The driver's part for the modal dialog on top: `dump.dialog` is its kind,
// text and buttons (each with its tag in the dialog's menu, for
// `tapnode 1015 TAG` or `tapnode 1003 TAG`), null when none is up. Kinds:
// "newGame" (the new-game question, main menu and hero shop), "leaveGame"
// (the pause menu's leave confirmation), "alert" (a toast, no buttons),
// "message" (the platform message box, with its `title`) and "colourChooser"
// (the magic star's colours 1..5 and, outside the tutorial, "close").
#include <cJSON.h>

#include <string>
#include <utility>
#include <vector>

#include "DriverParts.h"
#include "board/TWUseLuckyStarLayer.h"
#include "engine/Director.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "frame/AlertDialog.h"
#include "frame/MessageBoxLayer.h"
#include "frame/NRVEatMenu.h"

namespace {

bool isDialog(engine::Node* node) {
  return dynamic_cast<AlertDialog*>(node) || dynamic_cast<MessageBoxLayer*>(node) ||
         dynamic_cast<TWUseLuckyStarLayer*>(node);
}

// The last visible dialog in drawing order: the one the player sees on top.
void lastDialog(engine::Node* node, engine::Node*& found) {
  if (!node->isVisible()) return;
  if (isDialog(node)) found = node;
  for (engine::Node* child : node->getChildren()) lastDialog(child, found);
}

}  // namespace

engine::Node* findDialogOnTop() {
  engine::Node* found = nullptr;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    lastDialog(scene, found);
  return found;
}

namespace {

using Buttons = std::vector<std::pair<int, std::string>>;

void addButton(Buttons& buttons, engine::Node* item, int tag, const std::string& name) {
  if (item && item->isVisible()) buttons.push_back({tag, name});
}

void dump(cJSON* root) {
  engine::Node* found = findDialogOnTop();
  if (!found) {
    cJSON_AddNullToObject(root, "dialog");
    return;
  }
  cJSON* d = cJSON_AddObjectToObject(root, "dialog");
  Buttons buttons;
  if (auto* alert = dynamic_cast<AlertDialog*>(found)) {
    cJSON_AddStringToObject(d, "kind", alert->getKind().c_str());
    cJSON_AddStringToObject(d, "text", alert->getMessage().c_str());
    if (NRVEatMenu* menu = alert->getMenu()) {
      addButton(buttons, menu->getChildByTag(AlertDialog::kTagFirstButton),
                AlertDialog::kTagFirstButton, "yes");
      addButton(buttons, menu->getChildByTag(AlertDialog::kTagSecondButton),
                AlertDialog::kTagSecondButton, "no");
    }
  } else if (auto* box = dynamic_cast<MessageBoxLayer*>(found)) {
    cJSON_AddStringToObject(d, "kind", "message");
    cJSON_AddStringToObject(d, "title", box->getTitle().c_str());
    cJSON_AddStringToObject(d, "text", box->getMessage().c_str());
    const std::vector<std::string>& words = box->getButtonWords();
    for (std::size_t i = 0; i < words.size(); ++i) {
      const int tag = static_cast<int>(i) + 1;
      addButton(buttons, box->getMenu() ? box->getMenu()->getChildByTag(tag) : nullptr, tag,
                words[i]);
    }
  } else if (auto* chooser = dynamic_cast<TWUseLuckyStarLayer*>(found)) {
    cJSON_AddStringToObject(d, "kind", "colourChooser");
    cJSON_AddStringToObject(d, "text", "");
    for (int c = 1; c <= TWUseLuckyStarLayer::kColourCount; ++c) {
      engine::MenuItem* item = chooser->getColourButton(c);
      if (item && item->isEnabled()) addButton(buttons, item, c, "colour" + std::to_string(c));
    }
    addButton(buttons, chooser->getCloseButton(), TWUseLuckyStarLayer::kTagCloseButton, "close");
  }
  cJSON* list = cJSON_AddArrayToObject(d, "buttons");
  for (const auto& b : buttons) {
    cJSON* o = cJSON_CreateObject();
    cJSON_AddNumberToObject(o, "tag", b.first);
    cJSON_AddStringToObject(o, "name", b.second.c_str());
    cJSON_AddItemToArray(list, o);
  }
}

const bool registered = registerDriverPart({"dialog", nullptr, dump});

}  // namespace
