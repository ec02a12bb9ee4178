// Role_Struct: the figures of one hero, as the game scene keeps them
// (computed once per scene, copied into the record the battle reads).
// Enemy_Struct: the five figures of the enemy on the field, used both for its
// fixed values (maximum life, attack interval) and for its running ones
// (current life, seconds to the next attack).
// Plain data; no engine.
#pragma once

#include <cstdint>

struct Role_Struct {
  int32_t roleID = 0;    // 1..8, also selects the figure class
  int32_t maxLevel = 0;  // highest level the hero shop sells
  int32_t level = 0;     // current level
  int32_t life = 0;      // added to the hero's maximum life in a mission
  int32_t attack = 0;    // added to the damage of every attack thrown
  int32_t skill = 0;     // score bonus for every group removed
};

inline bool operator==(const Role_Struct& a, const Role_Struct& b) {
  return a.roleID == b.roleID && a.maxLevel == b.maxLevel && a.level == b.level &&
         a.life == b.life && a.attack == b.attack && a.skill == b.skill;
}
inline bool operator!=(const Role_Struct& a, const Role_Struct& b) { return !(a == b); }

struct Enemy_Struct {
  int32_t id = 0;        // enemy role id 1..8
  int32_t level = 0;     // ordinal of the enemy within the game, from 1
  float life = 0.0f;     // maximum life (fixed record) or current life (running record)
  int32_t interval = 0;  // attack interval (fixed) or countdown to the next attack (running)
  int32_t damage = 0;    // life points the hero loses per hit
};

inline bool operator==(const Enemy_Struct& a, const Enemy_Struct& b) {
  return a.id == b.id && a.level == b.level && a.life == b.life && a.interval == b.interval &&
         a.damage == b.damage;
}
inline bool operator!=(const Enemy_Struct& a, const Enemy_Struct& b) { return !(a == b); }
