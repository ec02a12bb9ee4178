// DriverBot: what the end-to-end tests share on top of DriverProcess: reading
// a dump (numbers, flags, the board, the store), starting a game at a level
// with a hero, and a player that removes the largest group until the board
// ends. Every dump taken through the bot keeps the sound effects it reports,
// with the level then shown, so a test can read the order of a whole game's
// sounds afterwards.
#pragma once

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "board/BoardGrid.h"
#include "board/BoardRules.h"

namespace e2e {

struct DumpFree {
  void operator()(cJSON* j) const { cJSON_Delete(j); }
};
// One parsed dump; null when the driver died.
using Dump = std::unique_ptr<cJSON, DumpFree>;

// The member at the end of a path of object keys, or null.
inline const cJSON* at(const cJSON* obj, std::initializer_list<const char*> path) {
  const cJSON* v = obj;
  for (const char* k : path) v = cJSON_GetObjectItemCaseSensitive(v, k);
  return v;
}

inline int intAt(const cJSON* obj, std::initializer_list<const char*> path) {
  const cJSON* v = at(obj, path);
  return cJSON_IsNumber(v) ? v->valueint : -99999;
}

inline bool boolAt(const cJSON* obj, std::initializer_list<const char*> path) {
  return cJSON_IsTrue(at(obj, path));
}

inline std::string stringAt(const cJSON* obj, std::initializer_list<const char*> path) {
  const cJSON* v = at(obj, path);
  return cJSON_IsString(v) ? v->valuestring : std::string();
}

// A member that is there and null (a subject that is not up).
inline bool nullAt(const cJSON* obj, std::initializer_list<const char*> path) {
  return cJSON_IsNull(at(obj, path));
}

// The store's text under KEY; `missing` when the key is not stored.
inline std::string storedText(const cJSON* dump, const char* key, const char* missing = "") {
  const cJSON* v =
      cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(dump, "store"), key);
  return cJSON_IsString(v) ? v->valuestring : missing;
}

// A stored whole number; -1 when the key is not stored.
inline int storedInt(const cJSON* dump, const char* key) {
  const std::string text = storedText(dump, key, "-1");
  return std::atoi(text.c_str());
}

inline BoardGrid boardOf(const cJSON* dump) {
  BoardGrid g;
  const cJSON* cols = cJSON_GetObjectItemCaseSensitive(dump, "board");
  if (!cJSON_IsArray(cols)) return g;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      const cJSON* k = cJSON_GetArrayItem(cJSON_GetArrayItem(cols, c), r);
      g.kind[c][r] = cJSON_IsNumber(k) ? k->valueint : -1;
    }
  return g;
}

// The dump's member as compact JSON text, for comparing whole members.
inline std::string jsonOf(const cJSON* dump, const char* member) {
  char* text = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(dump, member));
  std::string out = text ? text : "";
  cJSON_free(text);
  return out;
}

// The first cell of the largest removable group, or column -1 when none is left.
inline BoardCell largestGroup(const BoardGrid& g, size_t* size) {
  BoardCell best{-1, -1};
  *size = 0;
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < 10; ++r) {
      if (!g.kind[c][r]) continue;
      const auto group = BoardRules::floodGroup(g, BoardCell{c, r});
      if (group.size() >= 2 && group.size() > *size) {
        *size = group.size();
        best = BoardCell{c, r};
      }
    }
  return best;
}

inline std::string cellArgs(int c, int r) { return std::to_string(c) + " " + std::to_string(r); }

class DriverBot {
 public:
  // A sound effect as a dump reported it, with the level the dump showed.
  struct Heard {
    std::string name;
    int level;
  };

  explicit DriverBot(DriverProcess& d) : d_(d) {}

  void send(const std::string& line) { d_.send(line); }

  Dump dump() {
    Dump s(d_.dump());
    if (!s) return s;
    const int level = intAt(s.get(), {"game", "level"});
    const cJSON* sounds = cJSON_GetObjectItemCaseSensitive(s.get(), "sounds");
    const cJSON* name = nullptr;
    cJSON_ArrayForEach(name, sounds) {
      if (cJSON_IsString(name)) heard_.push_back(Heard{name->valuestring, level});
    }
    return s;
  }

  // Every effect heard through this bot's dumps, in order.
  const std::vector<Heard>& heard() const { return heard_; }
  int timesHeard(const std::string& name) const {
    int n = 0;
    for (const Heard& h : heard_) n += h.name == name ? 1 : 0;
    return n;
  }

  // Dumps every `step` seconds until `done` holds, at most `tries` times; the
  // dump that satisfied it, or null (with a failure) when none did.
  Dump waitFor(const std::function<bool(const cJSON*)>& done, double step, int tries,
               const char* what) {
    for (int i = 0; i < tries; ++i) {
      Dump s = dump();
      if (!s) {
        ADD_FAILURE() << "driver died waiting for " << what << ": " << d_.errors();
        return s;
      }
      if (done(s.get())) return s;
      send("wait " + std::to_string(step));
    }
    ADD_FAILURE() << "never saw " << what;
    return nullptr;
  }

  // Sets up a player with the hero at the given hero level, the settings
  // lines ("set KEY VALUE"), launches, enters the game scene and waits until the board takes
  // touches (the dump's `touch`: 1.1 s after the go signal, when the level's
  // touch blocker goes, and with it the HUD's buttons too); `untilHud` waits
  // 1.2 s more.
  void startAt(int level, int hero = 1, const std::vector<std::string>& settings = {},
               bool untilHud = false) {
    send("set TWSelRole " + std::to_string(hero) + " TWRole" + std::to_string(hero) +
         "_LV 1 TWNewTeach 1 TWMissionLv " + std::to_string(level) + " TWScore 0");
    for (const std::string& line : settings) send(line);
    send("launch");
    // Straight into the game, past the logo and the main menu.
    send("scene 2");
    send("wait 8");
    Dump s = waitFor([](const cJSON* j) { return boolAt(j, {"touch"}); }, 0.5, 30, "the go signal");
    ASSERT_NE(s, nullptr) << "the board never took touches";
    if (untilHud) send("wait 1.2");
  }

  // Removes the largest group until none is left; the last dump (the ended
  // board), or null when the driver died or the board did not end.
  Dump playBoardOut() {
    for (int move = 0; move < 150; ++move) {
      Dump s = dump();
      if (!s) {
        ADD_FAILURE() << "driver died: " << d_.errors();
        return s;
      }
      size_t size = 0;
      const BoardCell cell = largestGroup(boardOf(s.get()), &size);
      if (cell.column < 0) return s;
      if (!boolAt(s.get(), {"touch"})) {
        send("wait 0.5");
        continue;
      }
      removeGroupAt(cell.column, cell.row);
    }
    ADD_FAILURE() << "the board did not end within 150 moves";
    return nullptr;
  }

  // Lights up the group at (c, r), removes it and lets the board settle.
  void removeGroupAt(int c, int r) {
    const std::string tap = "tapcell " + cellArgs(c, r);
    send(tap);  // highlight
    send(tap);  // remove
    send("wait 1.5");
  }

 private:
  DriverProcess& d_;
  std::vector<Heard> heard_;
};

// A fresh data folder per test, removed afterwards.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("e2e");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // The driver ends cleanly and the pack and the code agreed: not one frame
  // or file was looked up in vain.
  static void expectCleanEnd(DriverProcess& d) {
    EXPECT_EQ(d.finish(), 0) << d.errors();
    EXPECT_EQ(d.errors().find("missing resource:"), std::string::npos) << d.errors();
  }

  std::string dir_;
};

}  // namespace e2e
