#include "frame/UserDataStore.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextUtf8.h"
#include "frame/Md5.h"

namespace {

// "atoi" of the stored text: leading blanks, a sign, digits, anything after is
// ignored. A tampered text too long for an int is clamped instead of wrapping.
int decimalValue(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The stored text of a key, reset to resetText when it is guarded and its
// digest says it was changed behind the game's back.
std::string readChecked(const char* key, bool guarded, const char* resetText) {
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  const std::string text = store->getStringForKey(key);
  if (!guarded) return text;
  const std::string digestKey = userDataDigestKey(key);
  const std::string digest = store->getStringForKey(digestKey);
  if (digest.empty() || digest == Md5::hex(text)) return text;

  // Tampering is never silent in the log, though the player is not told.
  engine::log("user data: %s holds \"%s\" but %s does not match it; reset to \"%s\"", key,
              text.c_str(), digestKey.c_str(), resetText);
  UserDataTransaction tx;
  store->setStringForKey(key, resetText);
  store->setStringForKey(digestKey, Md5::hex(std::string(resetText)));
  tx.commit();
  return resetText;
}

void saveText(const char* key, const std::string& text, bool guarded) {
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  // A value and its digest are one commit: a kill between them would leave a
  // mismatch that resets the value on the next read.
  UserDataTransaction tx;
  store->setStringForKey(key, text);
  if (guarded) store->setStringForKey(userDataDigestKey(key), Md5::hex(text));
  tx.commit();
}

bool validKey(const char* key, const char* what) {
  if (key != nullptr && key[0] != '\0') return true;
  engine::log("user data: %s without a key ignored", what);
  return false;
}

}  // namespace

UserDataTransaction::UserDataTransaction() {
  engine::KeyValueStore::getInstance()->beginTransaction();
}

UserDataTransaction::~UserDataTransaction() { rollback(); }

bool UserDataTransaction::commit() {
  if (!open_) return false;
  open_ = false;
  return engine::KeyValueStore::getInstance()->commitTransaction();
}

bool UserDataTransaction::commitOrDiscard() {
  if (!open_) return false;
  open_ = false;
  return engine::KeyValueStore::getInstance()->commitTransactionOrDiscard();
}

void UserDataTransaction::rollback() {
  if (!open_) return;
  open_ = false;
  engine::KeyValueStore::getInstance()->rollbackTransaction();
}

std::string userDataDigestKey(const char* key) { return std::string(key ? key : "") + "_MD5"; }

int readUserData(const char* key, bool guarded) {
  if (!validKey(key, "read")) return 0;
  return decimalValue(readChecked(key, guarded, "0"));
}

int readUserDataInRange(const char* key, bool guarded) {
  if (!validKey(key, "read")) return 0;
  const std::string text = readChecked(key, guarded, "0");
  const int value = decimalValue(text);
  const UserDataKey* entry = findUserDataKey(key);
  if (entry == nullptr || entry->type != UserDataType::Integer) return value;
  const int clamped = std::min(std::max(value, entry->min), entry->max);
  if (clamped != value && !text.empty()) {
    engine::log("user data: %s holds %d, outside %d..%d; read as %d", key, value, entry->min,
                entry->max, clamped);
  }
  return clamped;
}

void saveUserData(const char* key, int value, bool guarded) {
  if (!validKey(key, "save")) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  saveText(key, text, guarded);
}

std::string readUserData_String(const char* key, bool guarded) {
  if (!validKey(key, "read")) return std::string();
  return readChecked(key, guarded, "");
}

void saveUserData_String(const char* key, const char* value, bool guarded) {
  if (!validKey(key, "save")) return;
  std::string text = value ? value : "";
  if (text.size() > kUserDataStringMax) {
    // The cut falls before a character, not inside it.
    const size_t cut = engine::utf8CutBefore(text, kUserDataStringMax);
    engine::log("user data: %s is %zu bytes, more than the %zu kept; stored its first %zu bytes",
                key, text.size(), kUserDataStringMax, cut);
    text.resize(cut);
  }
  saveText(key, text, guarded);
}

// ---- Key catalogue ------------------------------------------------------------

const std::vector<UserDataKey>& userDataCatalogue() {
  using T = UserDataType;
  static const std::vector<UserDataKey> catalogue = {
      {"TWCoinNum", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWScore", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWMaxScore", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWDayScore", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWMissionLv", T::Integer, true, 0, 0, 1, kUserDataLevelMax},
      {"TWSelRole", T::Integer, false, 0, 0},
      {"TWRole%d_LV", T::Integer, true, 1, 8, 0, 100},
      {"TWRole%dBuy", T::Integer, true, 1, 8, 0, 1},
      {"TWFirstGame", T::Integer, false, 0, 0},
      {"TWFirstRole", T::Integer, false, 0, 0},
      {"TWProp%dNum", T::Integer, true, 1, 5, 0, kUserDataCountMax},
      {"TWNewTeach", T::Integer, true, 0, 0},
      {"TWPlaySound", T::Integer, false, 0, 0},
      {"TWPlayMusic", T::Integer, false, 0, 0},
      {"TWIsSave", T::Integer, true, 0, 0, 0, 1},
      {"TWIsSave_Rolelife", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWIsSave_enemylife", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWIsSave_enemyLv", T::Integer, false, 0, 0, 1, kUserDataLevelMax},
      {"TWIsSave_selectEnemyId", T::Integer, false, 0, 0},
      {"TWIsSave_Snapshot", T::String, false, 0, 0},
      {"TWContinueSelRole", T::Integer, true, 0, 0},
      {"TWProp%dNum_Save", T::Integer, true, 1, 3, 0, kUserDataCountMax},
      {"TWMissionAch_%d", T::Integer, true, 1, 6, 0, kUserDataCountMax},
      {"TWMissionStep", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWMission_StarID", T::Integer, true, 0, 0},
      {"TWMission_StarNum", T::Integer, true, 0, 0, 0, kUserDataCountMax},
      {"TWGetReward", T::Integer, false, 0, 0},
      {"TWDay", T::Integer, false, 0, 0, 0, kUserDataCountMax},
      {"ServerDate", T::String, false, 0, 0},
      {"score%d", T::Integer, true, 1, 10, 0, kUserDataCountMax},
      {"roleId%d", T::Integer, true, 1, 10},
      {"roleLv%d", T::Integer, true, 1, 10, 0, 100},
      {"tarselname", T::String, false, 0, 0},
      {"logintarsel", T::Integer, false, 0, 0},
      {"device_UDID", T::String, false, 0, 0},
  };
  return catalogue;
}

namespace {

// The number name gives for a pattern "prefix%dsuffix", or -1 when it does not
// fit: digits only, no sign, no leading zero.
int patternNumber(const char* pattern, const char* name) {
  const char* mark = std::strstr(pattern, "%d");
  if (mark == nullptr) return -1;
  const size_t prefix = static_cast<size_t>(mark - pattern);
  const char* suffix = mark + 2;
  const size_t suffixLength = std::strlen(suffix);
  const size_t nameLength = std::strlen(name);
  if (nameLength <= prefix + suffixLength) return -1;
  if (std::strncmp(name, pattern, prefix) != 0) return -1;
  if (std::strcmp(name + nameLength - suffixLength, suffix) != 0) return -1;
  const char* digits = name + prefix;
  const size_t digitCount = nameLength - prefix - suffixLength;
  if (digitCount > 4 || (digits[0] == '0' && digitCount > 1)) return -1;
  int number = 0;
  for (size_t i = 0; i < digitCount; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return -1;
    number = number * 10 + (digits[i] - '0');
  }
  return number;
}

}  // namespace

const UserDataKey* findUserDataKey(const char* name) {
  if (name == nullptr) return nullptr;
  for (const UserDataKey& entry : userDataCatalogue()) {
    if (entry.first == 0 && entry.last == 0) {
      if (std::strcmp(entry.name, name) == 0) return &entry;
      continue;
    }
    const int number = patternNumber(entry.name, name);
    if (number >= entry.first && number <= entry.last) return &entry;
  }
  return nullptr;
}

std::vector<std::string> expandUserDataKey(const UserDataKey& entry) {
  std::vector<std::string> names;
  if (entry.first == 0 && entry.last == 0) {
    names.emplace_back(entry.name);
    return names;
  }
  const char* mark = std::strstr(entry.name, "%d");
  const std::string prefix(entry.name, static_cast<size_t>(mark - entry.name));
  const std::string suffix(mark + 2);
  for (int n = entry.first; n <= entry.last; ++n)
    names.push_back(prefix + std::to_string(n) + suffix);
  return names;
}
