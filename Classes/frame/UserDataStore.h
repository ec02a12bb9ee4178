// UserDataStore: the player's progress and settings in the engine's key-value
// store, as strings under fixed keys. Integers are kept as their "%d" text.
// Values that matter to the economy are guarded: beside a guarded value under
// K the key K + "_MD5" holds the MD5 of the value's text (32 lowercase hex
// digits), and a value whose digest no longer matches is reset when read.
// Every save is one store commit (a guarded value with its digest), or part of
// the UserDataTransaction around it. Main thread (the store itself is
// thread-safe).
//
// Also the catalogue of every key the game uses, with its type, guard flag and
// range. The game reads and writes through it (UserKey, StoredKey), so that a
// key's guard and range never depend on the caller, and a catalogue read is
// clamped into the key's range unless the caller asks for the raw number; the
// forms taking a key's name and its flag are for keys named from outside (the
// headless driver, tools, tests), the game itself uses none of them.
#pragma once

#include <climits>
#include <string>
#include <vector>

// The integer under key ("atoi" of its text: 0 when missing or not a number).
// Guarded: when the digest key holds a text and it is not the digest of the
// stored text, the value and its digest are reset to "0", a line naming the
// key is logged and 0 is returned. A guarded key without a digest is returned
// unchecked (values written before they were guarded stay readable).
int readUserData(const char* key, bool guarded);

// As readUserData, clamped into the key's valid range from the catalogue
// (levels from 1, counts, coins and scores from 0 and at most
// kUserDataCountMax, so that the sum of two never overflows). Every stored
// number is outside input, the digest being one anyone can recompute: a
// stored value outside the range is logged and read as the nearest bound; the
// store is left as it is. A key outside the catalogue reads as readUserData.
int readUserDataInRange(const char* key, bool guarded);

// Stores the decimal text of value, guarded with its digest, in one store
// commit (or as part of the transaction open around it).
void saveUserData(const char* key, int value, bool guarded);

// As readUserData for a text; a mismatch resets it to the empty string.
std::string readUserData_String(const char* key, bool guarded);

// As saveUserData for a text (null counts as empty). A text keeps at most
// kUserDataStringMax bytes: a longer one is cut at the last UTF-8 character
// boundary within that length (a name never ends in half a character) and the
// cut is logged; the digest is of what was stored.
void saveUserData_String(const char* key, const char* value, bool guarded);

constexpr size_t kUserDataStringMax = 49;

// Values that belong together (coins and what they bought, a save's keys, a
// reward and the step that paid it) are saved inside one of these: they reach
// the store in one commit, or none of them does. A guarded value and its
// digest are always one commit, with or without it. Nesting is allowed; a
// transaction destroyed without commit() rolls back.
class UserDataTransaction {
 public:
  UserDataTransaction();
  ~UserDataTransaction();
  UserDataTransaction(const UserDataTransaction&) = delete;
  UserDataTransaction& operator=(const UserDataTransaction&) = delete;
  // True when everything saved since the constructor was committed (or, when
  // nested, is still on its way to be).
  bool commit();
  // As commit, but when the store cannot write it now nothing of it is kept,
  // in memory either (commit keeps it there and writes it later): for values
  // that may only stand once they are on disk, like a save's keys beside its
  // file. False when it was dropped.
  bool commitOrDiscard();
  void rollback();

 private:
  bool open_ = true;
};

// Writes what the store keeps in memory because its file did not take it (a
// full disk, a file another program holds locked); true when nothing is left.
// The launch runs it every second of play and on going to the background, so
// that such changes land soon after the fault clears. Cheap when nothing waits.
bool writeKeptUserData();

// The digest key of a guarded key: key + "_MD5".
std::string userDataDigestKey(const char* key);

// ---- Key catalogue ------------------------------------------------------------

enum class UserDataType { Integer, String };

struct UserDataKey {
  // The key, or a pattern with one "%d" for a numbered family ("TWRole%d_LV").
  const char* name;
  UserDataType type;
  bool guarded;
  // The numbers "%d" stands for; both 0 for a plain key.
  int first;
  int last;
  // The values the game can have written (integers only).
  int min = INT_MIN;
  int max = INT_MAX;
};

// The most a stored count, coin balance or score can read as.
constexpr int kUserDataCountMax = 1000000000;
// The most a stored mission or enemy level can read as.
constexpr int kUserDataLevelMax = 1000000;

// The one table of the game's keys: X(id, name, type, guarded, first, last,
// min, max), in the catalogue's fixed order. UserKey and userDataCatalogue()
// are both made from it.
#define TW_USER_DATA_KEYS(X)                                                        \
  X(CoinNum, "TWCoinNum", Integer, true, 0, 0, 0, kUserDataCountMax)                \
  X(Score, "TWScore", Integer, true, 0, 0, 0, kUserDataCountMax)                    \
  X(MaxScore, "TWMaxScore", Integer, true, 0, 0, 0, kUserDataCountMax)              \
  X(DayScore, "TWDayScore", Integer, true, 0, 0, 0, kUserDataCountMax)              \
  X(MissionLv, "TWMissionLv", Integer, true, 0, 0, 1, kUserDataLevelMax)            \
  X(SelRole, "TWSelRole", Integer, false, 0, 0, INT_MIN, INT_MAX)                   \
  X(RoleLevel, "TWRole%d_LV", Integer, true, 1, 8, 0, 100)                          \
  X(RoleBuy, "TWRole%dBuy", Integer, true, 1, 8, 0, 1)                              \
  X(FirstGame, "TWFirstGame", Integer, false, 0, 0, INT_MIN, INT_MAX)               \
  X(FirstRole, "TWFirstRole", Integer, false, 0, 0, INT_MIN, INT_MAX)               \
  X(PropNum, "TWProp%dNum", Integer, true, 1, 5, 0, kUserDataCountMax)              \
  X(NewTeach, "TWNewTeach", Integer, true, 0, 0, INT_MIN, INT_MAX)                  \
  X(PlaySound, "TWPlaySound", Integer, false, 0, 0, INT_MIN, INT_MAX)               \
  X(PlayMusic, "TWPlayMusic", Integer, false, 0, 0, INT_MIN, INT_MAX)               \
  X(IsSave, "TWIsSave", Integer, true, 0, 0, 0, 1)                                  \
  X(SaveRoleLife, "TWIsSave_Rolelife", Integer, true, 0, 0, 0, kUserDataCountMax)   \
  X(SaveEnemyLife, "TWIsSave_enemylife", Integer, true, 0, 0, 0, kUserDataCountMax) \
  X(SaveEnemyLv, "TWIsSave_enemyLv", Integer, false, 0, 0, 1, kUserDataLevelMax)    \
  X(SaveEnemyId, "TWIsSave_selectEnemyId", Integer, false, 0, 0, INT_MIN, INT_MAX)  \
  X(SaveSnapshot, "TWIsSave_Snapshot", String, false, 0, 0, INT_MIN, INT_MAX)       \
  X(ContinueSelRole, "TWContinueSelRole", Integer, true, 0, 0, INT_MIN, INT_MAX)    \
  X(SavePropNum, "TWProp%dNum_Save", Integer, true, 1, 3, 0, kUserDataCountMax)     \
  X(MissionAch, "TWMissionAch_%d", Integer, true, 1, 6, 0, kUserDataCountMax)       \
  X(MissionStep, "TWMissionStep", Integer, true, 0, 0, 0, kUserDataCountMax)        \
  X(MissionStarId, "TWMission_StarID", Integer, true, 0, 0, INT_MIN, INT_MAX)       \
  X(MissionStarNum, "TWMission_StarNum", Integer, true, 0, 0, 0, kUserDataCountMax) \
  X(GetReward, "TWGetReward", Integer, false, 0, 0, INT_MIN, INT_MAX)               \
  X(Day, "TWDay", Integer, false, 0, 0, 0, kUserDataCountMax)                       \
  X(ServerDate, "ServerDate", String, false, 0, 0, INT_MIN, INT_MAX)                \
  X(DayEnd, "TWDayEnd", String, false, 0, 0, INT_MIN, INT_MAX)                      \
  X(BestScore, "score%d", Integer, true, 1, 10, 0, kUserDataCountMax)               \
  X(BestRoleId, "roleId%d", Integer, true, 1, 10, INT_MIN, INT_MAX)                 \
  X(BestRoleLv, "roleLv%d", Integer, true, 1, 10, 0, 100)                           \
  X(PlayerName, "tarselname", String, false, 0, 0, INT_MIN, INT_MAX)                \
  X(NameEntered, "logintarsel", Integer, false, 0, 0, INT_MIN, INT_MAX)             \
  X(DeviceUdid, "device_UDID", String, false, 0, 0, INT_MIN, INT_MAX)

// A key of the catalogue, by its place in it.
enum class UserKey {
#define TW_USER_KEY_ID(id, ...) id,
  TW_USER_DATA_KEYS(TW_USER_KEY_ID)
#undef TW_USER_KEY_ID
};

#define TW_USER_KEY_ONE(...) +1
constexpr size_t kUserKeyCount = 0 TW_USER_DATA_KEYS(TW_USER_KEY_ONE);
#undef TW_USER_KEY_ONE

// Every key of the game, in a fixed order: entry i is UserKey i.
const std::vector<UserDataKey>& userDataCatalogue();

// The catalogue entry of a key.
const UserDataKey& userDataEntry(UserKey key);

// The catalogue entry a stored key belongs to: "TWCoinNum" gives its own
// entry, "TWRole3_LV" the entry "TWRole%d_LV". Null for a name the game never
// uses, for a number outside the family's range or written with a leading zero
// or sign ("TWRole9_LV", "TWRole03_LV"), and for digest keys ("TWCoinNum_MD5").
const UserDataKey* findUserDataKey(const char* name);

// The stored keys of an entry: the name itself, or one name per number of its range.
std::vector<std::string> expandUserDataKey(const UserDataKey& entry);

// ---- Reading and writing by catalogue key ---------------------------------------

// One stored key: a plain key of the catalogue (UserKey::CoinNum), or one
// number of a numbered family ({UserKey::RoleLevel, 3} is "TWRole3_LV"). Its
// guard flag and range are the catalogue's. A family without its number, a
// number outside the family's range or a number given to a plain key is logged;
// the key is then used as named (a plain key ignores the number).
class StoredKey {
 public:
  StoredKey(UserKey key);  // implicit: a plain key stands for itself
  StoredKey(UserKey family, int number);

  const UserDataKey& entry() const { return *entry_; }
  const char* name() const { return name_.c_str(); }

 private:
  const UserDataKey* entry_;
  std::string name_;
};

// The number under a catalogue key, clamped into its range: readUserDataInRange
// above, with the guard flag and the range from the catalogue.
int readUserData(const StoredKey& key);
// The number as stored (readUserData with the name and the flag), for a caller
// that handles a value outside the range itself, with a log line of its own.
int readUserDataRaw(const StoredKey& key);
// As saveUserData / readUserData_String / saveUserData_String above, with the
// guard flag from the catalogue.
void saveUserData(const StoredKey& key, int value);
std::string readUserData_String(const StoredKey& key);
void saveUserData_String(const StoredKey& key, const char* value);
