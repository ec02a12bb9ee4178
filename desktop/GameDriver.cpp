/*
 * Lets a text script drive the game and read its state as JSON. A command checks its words first;
 * when it refuses them it puts the reason in the error string and returns false. The two tap
 * commands only work out a point and pass it to the driver's own tap command. The dump reads live
 * objects through board() and game(), which give null outside the game scene, and writes null
 * members in their place, so a reader finds the same names there too.
 */
#include "GameDriver.h"

#include <cJSON.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverParts.h"
#include "ScriptDriver.h"
#include "battle/TWBaseRole.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "frame/GameHelpers.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "rules/LotteryTable.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWGameOverLayer.h"
#include "session/TWGameUI.h"
#include "session/TWPropLotteryLayer.h"

namespace {

using Args = const std::vector<std::string>&;

// Takes the whole word or nothing: strtol leaves end at the first character it cannot use, so
// "12x" stops at the x and is refused. The empty check is needed because "" would otherwise pass
// as 0. out is written only on success.
bool parseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The lower bound is a subtraction because 2147483648 alone does not fit a 32-bit long.
  if (*end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

// The controller's layers are only meaningful while the game scene is up.
bool gameUp() { return UserData::getInstance()->getSceneFlag() == 2; }

TWChessLayer* board() {
  return gameUp() ? TWGameController::getInstance()->getChessLayer() : nullptr;
}
TWGame* game() { return gameUp() ? TWGameController::getInstance()->getGame() : nullptr; }

void addRole(cJSON* obj, const char* name, const Role_Struct& r) {
  cJSON* o = cJSON_AddObjectToObject(obj, name);
  cJSON_AddNumberToObject(o, "id", r.roleID);
  cJSON_AddNumberToObject(o, "maxLevel", r.maxLevel);
  cJSON_AddNumberToObject(o, "level", r.level);
  cJSON_AddNumberToObject(o, "life", r.life);
  cJSON_AddNumberToObject(o, "attack", r.attack);
  cJSON_AddNumberToObject(o, "skill", r.skill);
}

// Writes the cells column by column, so board[c][r] is column c, row r, with 0 for an empty cell.
// A star in column 3, row 5 with both a coin and a heart adds [3,5,"coin"] and [3,5,"heart"] to
// attach; a plain star adds nothing.
void dumpBoard(cJSON* root) {
  TWChessLayer* layer = board();
  if (!layer) {
    for (const char* k : {"board", "attach", "selection", "touch"}) cJSON_AddNullToObject(root, k);
    return;
  }
  cJSON* cols = cJSON_AddArrayToObject(root, "board");
  // Filled in the same pass as the cells but owned by nobody until it is added to root after the
  // loop, so an early return in between would leak it.
  cJSON* attach = cJSON_CreateArray();
  for (int c = 0; c < 10; ++c) {
    cJSON* col = cJSON_CreateArray();
    for (int r = 0; r < 10; ++r) {
      TWBaseChess* s = layer->getBoardCell(c, r);
      cJSON_AddItemToArray(col, cJSON_CreateNumber(s ? s->getChessType() : 0));
      if (!s) continue;
      const std::pair<bool, const char*> flags[] = {{s->getIsAddCoin(), "coin"},
                                                    {s->getIsAddHeart(), "heart"},
                                                    {s->getIsAddHammer(), "hammer"}};
      for (const auto& f : flags) {
        if (!f.first) continue;
        cJSON* a = cJSON_CreateArray();
        cJSON_AddItemToArray(a, cJSON_CreateNumber(c));
        cJSON_AddItemToArray(a, cJSON_CreateNumber(r));
        cJSON_AddItemToArray(a, cJSON_CreateString(f.second));
        cJSON_AddItemToArray(attach, a);
      }
    }
    cJSON_AddItemToArray(cols, col);
  }
  cJSON_AddItemToObject(root, "attach", attach);
  cJSON* sel = cJSON_AddArrayToObject(root, "selection");
  for (TWBaseChess* s : layer->getSameColorArray()) {
    cJSON* p = cJSON_CreateArray();
    cJSON_AddItemToArray(p, cJSON_CreateNumber(s->getColIndex()));
    cJSON_AddItemToArray(p, cJSON_CreateNumber(s->getRowIndex()));
    cJSON_AddItemToArray(sel, p);
  }
  // Whether a tap selects now: the switch alone says true while the level's
  // start blocker still eats every tap.
  TWGame* g = game();
  cJSON_AddBoolToObject(root, "touch",
                        g ? g->boardTakesTouches() : layer->isTouchSwitchOn());
}

// The HUD comes last because its missing case returns early: a member added after it would be lost
// whenever there is no HUD.
void dumpGame(cJSON* root) {
  TWGame* g = game();
  if (!g) {
    for (const char* k : {"game", "hero", "enemy", "gameOver", "lottery", "hud"})
      cJSON_AddNullToObject(root, k);
    return;
  }
  cJSON* o = cJSON_AddObjectToObject(root, "game");
  cJSON_AddNumberToObject(o, "level", g->getMissionLv());
  cJSON_AddNumberToObject(o, "goal", g->getMissionGoal());
  cJSON_AddNumberToObject(o, "score", g->getScore());
  cJSON_AddNumberToObject(o, "heroLife", g->getRoleLife());
  cJSON_AddNumberToObject(o, "heroMaxLife", g->getRoleMaxLife());
  cJSON_AddNumberToObject(o, "rewardCoin", g->getRewardCoin());
  cJSON_AddBoolToObject(o, "isPass", g->getIsPass());
  cJSON_AddBoolToObject(o, "isRunning", g->getIsRunning());
  cJSON_AddNumberToObject(o, "reviveCount", g->getReviveCount());
  cJSON* m = cJSON_AddObjectToObject(o, "missionStar");
  cJSON_AddNumberToObject(m, "kind", g->getMissionStarKind());
  cJSON_AddNumberToObject(m, "num", g->getMissionStarNum());
  cJSON_AddBoolToObject(m, "done", g->getMissionStarDone());

  cJSON* hero = cJSON_AddObjectToObject(root, "hero");
  addRole(hero, "activeRole", g->getActiveRole());

  TWRoleTimeLayer* battle = TWGameController::getInstance()->getRoleTimeLayer();
  // The enemy is reported from start step 2 on, and only with a battle layer. level, maxLife and
  // interval come from the base record; life, countdown and damage come from the current one, so a
  // reader can compare the two.
  if (battle && g->getStartStep() >= 2) {
    const Enemy_Struct& base = g->getEnemyBase();
    const Enemy_Struct& now = g->getEnemyNow();
    cJSON* e = cJSON_AddObjectToObject(root, "enemy");
    cJSON_AddNumberToObject(e, "id", now.id);
    cJSON_AddNumberToObject(e, "level", base.level);
    cJSON_AddNumberToObject(e, "life", now.life);
    cJSON_AddNumberToObject(e, "maxLife", base.life);
    cJSON_AddNumberToObject(e, "countdown", now.interval);
    cJSON_AddNumberToObject(e, "interval", base.interval);
    cJSON_AddNumberToObject(e, "damage", now.damage);
    TWBaseRole* enemy = battle->getEnemyRole();
    cJSON_AddBoolToObject(e, "ready", enemy && enemy->getIsAttack());
  } else {
    cJSON_AddNullToObject(root, "enemy");
  }

  // The cast gives null both when no child has the tag and when the child is of another type;
  // either way gameOver is dumped as null.
  auto* over = dynamic_cast<TWGameOverLayer*>(g->getChildByTag(TWGame::kTagGameOver));
  if (over) {
    cJSON* o2 = cJSON_AddObjectToObject(root, "gameOver");
    cJSON_AddStringToObject(o2, "phase", over->getPhase().c_str());
    cJSON_AddNumberToObject(o2, "countdown", over->getCountdown());
    cJSON_AddNumberToObject(o2, "shownScore", over->getShownScore());
    cJSON_AddNumberToObject(o2, "shownCoins", over->getShownCoins());
  } else {
    cJSON_AddNullToObject(root, "gameOver");
  }

  TWPropLotteryLayer* lottery = TWPropLotteryLayer::findIn(g);
  // A lottery layer that has no result yet is dumped as null, the same as no layer.
  if (lottery && lottery->getResult() != LotteryTable::kNoResult) {
    cJSON* l = cJSON_AddObjectToObject(root, "lottery");
    cJSON_AddNumberToObject(l, "result", lottery->getResult());
  } else {
    cJSON_AddNullToObject(root, "lottery");
  }

  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  if (!hud) {
    cJSON_AddNullToObject(root, "hud");
    return;
  }
  cJSON* h = cJSON_AddObjectToObject(root, "hud");
  cJSON_AddNumberToObject(h, "magicStar", hud->getMagicStarCount());
  cJSON_AddNumberToObject(h, "bomb", hud->getBombCount());
  cJSON_AddNumberToObject(h, "brush", hud->getBrushCount());
  engine::LabelBMFont* expected = hud->getExpectedScoreLabel();
  // Visibility decides, not the text: a hidden label is dumped as null whatever string it holds.
  if (expected && expected->isVisible())
    cJSON_AddStringToObject(h, "expected", expected->getString().c_str());
  else
    cJSON_AddNullToObject(h, "expected");
  if (hud->getIsUseBomb())
    cJSON_AddStringToObject(h, "armed", "bomb");
  else if (hud->getIsUseLuckyStar())
    cJSON_AddStringToObject(h, "armed", "magicStar");
  else
    cJSON_AddNullToObject(h, "armed");
}

}  // namespace

// The tap handlers capture driver by reference and call back into it, so it must stay alive and in
// place for as long as its commands can run.
void installGameCommands(ScriptDriver& driver) {
  driver.addCommand("scene", [](Args a, std::string& e) {
    int tag = 0;
    if (a.size() != 1 || !parseInt(a[0], tag) || (tag != 1 && tag != 2)) {
      e = "expected: scene 1|2";
      return false;
    }
    changeSceneByTag(tag);
    return true;
  });
  driver.addCommand("mode", [](Args a, std::string& e) {
    if (a.size() == 1 && a[0] == "new") {
      UserData::getInstance()->setStartMode(1);
    } else if (a.size() == 1 && a[0] == "continue") {
      UserData::getInstance()->setStartMode(2);
    } else if (a.size() == 1 && a[0] == "teach") {
      // The next game fills the teaching board (the in-memory tutorial flag only).
      UserData::getInstance()->setNewTeach(0);
    } else {
      e = "expected: mode new|continue|teach";
      return false;
    }
    return true;
  });
  // set KEY VALUE [KEY VALUE ...]: every pair is checked before anything is
  // written, and all are written in one store commit.
  driver.addCommand("set", [](Args a, std::string& e) {
    // An odd count is refused here, so a[i + 1] below cannot run past the end: set A 1 B has three
    // words and fails.
    if (a.empty() || a.size() % 2 != 0) {
      e = "expected: set KEY VALUE [KEY VALUE ...]";
      return false;
    }
    struct Pair {
      const UserDataKey* key;
      int number;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < a.size(); i += 2) {
      const UserDataKey* key = findUserDataKey(a[i].c_str());
      if (!key) {
        e = "unknown key '" + a[i] + "'";
        return false;
      }
      int v = 0;
      // A String key skips the number check and leaves v at 0; its text is read again from the
      // arguments in the second loop.
      if (key->type != UserDataType::String && !parseInt(a[i + 1], v)) {
        e = a[i] + " takes a whole number";
        return false;
      }
      pairs.push_back({key, v});
    }
    // Opened after the checks, so a refused line never starts a transaction, and before the first
    // write, so the saves below all come between it and the commit.
    UserDataTransaction transaction;
    UserData* ud = UserData::getInstance();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      // pairs[i] was made from words 2i and 2i + 1: the second pair, i = 1, has its key in a[2]
      // and its value in a[3].
      const std::string& name = a[2 * i];
      const Pair& p = pairs[i];
      if (p.key->type == UserDataType::String) {
        saveUserData_String(name.c_str(), a[2 * i + 1].c_str(), p.key->guarded);
        continue;
      }
      saveUserData(name.c_str(), p.number, p.key->guarded);
      // A value UserData keeps in memory too follows, as the screens that write it do.
      ud->followStored(name.c_str(), p.number);
    }
    transaction.commit();
    return true;
  });
  // Writes straight to the key-value store, past the key table and its type check, so a key that
  // set would refuse is accepted here. Unlike set, it does not call followStored.
  driver.addCommand("setraw", [](Args a, std::string& e) {
    if (a.size() < 1) {
      e = "expected: setraw KEY TEXT";
      return false;
    }
    std::string text;
    // The words after the key are joined with one space, so setraw K a b stores "a b". With the
    // key alone the loop does not run and an empty text is stored.
    for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    engine::KeyValueStore::getInstance()->setStringForKey(a[0], text);
    return true;
  });
  driver.addCommand("tapcell", [&driver](Args a, std::string& e) {
    int c = 0, r = 0;
    if (a.size() != 2 || !parseInt(a[0], c) || !parseInt(a[1], r) || c < 0 || c > 9 || r < 0 ||
        r > 9) {
      e = "expected: tapcell C R with C and R in 0..9";
      return false;
    }
    TWChessLayer* layer = board();
    if (!layer) {
      e = "no board is up";
      return false;
    }
    const engine::Vec2 p = layer->cellCentreInWorld(c, r);
    // The tap command's result and error text become this command's own.
    return driver.runLine("tap " + std::to_string(p.x) + " " + std::to_string(p.y), e);
  });
  driver.addCommand("tapnode", [&driver](Args a, std::string& e) {
    if (a.empty()) {
      e = "expected: tapnode TAG [TAG ...]";
      return false;
    }
    engine::Node* node = engine::Director::getInstance()->getRunningScene();
    // Each tag is looked for under the node the previous one found: tapnode 5 7 finds 5 in the
    // scene, then 7 under it. This tells apart nodes that share a tag under different parents.
    for (const std::string& t : a) {
      int tag = 0;
      if (!parseInt(t, tag)) {
        e = "tapnode takes whole-number tags";
        return false;
      }
      node = node ? findVisibleByTag(node, tag) : nullptr;
      if (!node) {
        // A press that already left its screen (a scene change starts at once)
        // finds nothing: say what is up instead.
        e = "no node with tag " + t + " on that path; the screen on top is \"" + screenOnTop() +
            "\"";
        return false;
      }
    }
    const engine::Size s = node->getContentSize();
    // The centre is taken in the node's own space and then converted: a node of 100 by 40 gives
    // (50, 20) before its place in the scene is applied.
    const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    return driver.runLine("tap " + std::to_string(p.x) + " " + std::to_string(p.y), e);
  });
  installDriverParts(driver);
  driver.setDumpExtension([](cJSON* root) {
    cJSON_AddStringToObject(root, "screen", screenOnTop().c_str());
    dumpBoard(root);
    dumpGame(root);
    dumpDriverParts(root);
  });
  // Passed as a function, so the driver gets the flag as it stands when it asks.
  driver.setSceneFlag([] { return UserData::getInstance()->getSceneFlag(); });
}
