/*
 * Turns integers and short texts into strings in the key-value store and back, with an MD5 digest
 * beside each guarded value. Calls taking a StoredKey get the name and guard flag from the
 * catalogue and pass them to the calls by name, which refuse a null or empty key and end in
 * readChecked or saveText. A read can also write: a digest mismatch stores the reset value. The
 * header's key table yields both the UserKey enum and the catalogue vector, so finding an entry by
 * UserKey is plain indexing, while finding one by name is a search.
 */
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
  // strtol stops at LONG_MAX or LONG_MIN on longer text, so where long is wider than int the two
  // tests below still catch it.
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
  // A value with no digest passes unchecked; its next guarded save gives it one.
  if (digest.empty() || digest == Md5::hex(text)) return text;

  // Tampering is never silent in the log, though the player is not told.
  engine::log("user data: %s holds \"%s\" but %s does not match it; reset to \"%s\"", key,
              text.c_str(), digestKey.c_str(), resetText);
  // The reset value gets a matching digest in the same commit, so the next read accepts it and
  // does not log again.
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

// After a commit open_ is already false, so this rollback does nothing. Whichever of commit,
// commitOrDiscard and rollback runs first closes the transaction, which keeps one end for each
// beginTransaction; a second end could close an outer transaction instead.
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

bool writeKeptUserData() {
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  return store->unwrittenCount() == 0 || store->flush();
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
  // Names outside the catalogue and text entries have no usable range, so their number is returned
  // as parsed.
  if (entry == nullptr || entry->type != UserDataType::Integer) return value;
  const int clamped = std::min(std::max(value, entry->min), entry->max);
  // TWRole3_LV holding 250 reads as 100 and is logged. A missing TWMissionLv parses as 0 and reads
  // as 1 without a log line, because an absent value is normal.
  if (clamped != value && !text.empty()) {
    engine::log("user data: %s holds %d, outside %d..%d; read as %d", key, value, entry->min,
                entry->max, clamped);
  }
  return clamped;
}

void saveUserData(const char* key, int value, bool guarded) {
  if (!validKey(key, "save")) return;
  // The longest int text, "-2147483648", takes 12 bytes with its terminator.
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
  // Built on the first call and never changed afterwards, so the entry pointers held by StoredKey
  // and returned by findUserDataKey stay valid.
  static const std::vector<UserDataKey> catalogue = {
#define TW_USER_KEY_ENTRY(id, name, type, guarded, first, last, min, max) \
  {name, UserDataType::type, guarded, first, last, min, max},
      TW_USER_DATA_KEYS(TW_USER_KEY_ENTRY)
#undef TW_USER_KEY_ENTRY
  };
  return catalogue;
}

const UserDataKey& userDataEntry(UserKey key) {
  return userDataCatalogue()[static_cast<size_t>(key)];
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
  // Requires at least one character between prefix and suffix, and keeps the suffix comparison
  // below inside the name. For "TWRole%d_LV" and "TWRole3_LV" the prefix is 6 long, the suffix 3
  // and the name 10, which leaves one digit.
  if (nameLength <= prefix + suffixLength) return -1;
  if (std::strncmp(name, pattern, prefix) != 0) return -1;
  // The suffix must end the name, which keeps similar families apart: "TWProp1Num_Save" does not
  // fit "TWProp%dNum".
  if (std::strcmp(name + nameLength - suffixLength, suffix) != 0) return -1;
  const char* digits = name + prefix;
  const size_t digitCount = nameLength - prefix - suffixLength;
  // Four digits at most keep the sum below far from overflow. A lone "0" passes here, but no
  // family's range includes it.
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
    // Both bounds 0 mark a plain key, which must match exactly.
    if (entry.first == 0 && entry.last == 0) {
      if (std::strcmp(entry.name, name) == 0) return &entry;
      continue;
    }
    const int number = patternNumber(entry.name, name);
    // Families start at 1, so the -1 of a name that does not fit fails this test too.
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
  // Relies on each entry with a range having "%d" in its name. "TWProp%dNum" with 1..5 gives
  // TWProp1Num to TWProp5Num.
  const char* mark = std::strstr(entry.name, "%d");
  const std::string prefix(entry.name, static_cast<size_t>(mark - entry.name));
  const std::string suffix(mark + 2);
  for (int n = entry.first; n <= entry.last; ++n)
    names.push_back(prefix + std::to_string(n) + suffix);
  return names;
}

// ---- Reading and writing by catalogue key ---------------------------------------

namespace {

bool isFamily(const UserDataKey& entry) { return entry.first != 0 || entry.last != 0; }

std::string familyName(const UserDataKey& family, int number) {
  const char* mark = std::strstr(family.name, "%d");
  return std::string(family.name, static_cast<size_t>(mark - family.name)) +
         std::to_string(number) + (mark + 2);
}

}  // namespace

// entry_ is declared before name_ in the class and so is set first; name_ reads through it. A
// family used this way keeps its pattern, "%d" included, as the key.
StoredKey::StoredKey(UserKey key) : entry_(&userDataEntry(key)), name_(entry_->name) {
  if (isFamily(*entry_)) engine::log("user data: %s used without its number", entry_->name);
}

StoredKey::StoredKey(UserKey family, int number) : entry_(&userDataEntry(family)) {
  if (!isFamily(*entry_)) {
    engine::log("user data: %s has no numbers; %d ignored", entry_->name, number);
    name_ = entry_->name;
    return;
  }
  // An unknown number is only logged. {UserKey::RoleLevel, 9} still becomes "TWRole9_LV" with the
  // family's guard flag, but findUserDataKey does not know that name, so its reads are not
  // clamped.
  if (number < entry_->first || number > entry_->last) {
    engine::log("user data: %s has no number %d (%d..%d)", entry_->name, number, entry_->first,
                entry_->last);
  }
  name_ = familyName(*entry_, number);
}

int readUserData(const StoredKey& key) {
  // Passes the built name, not the pattern, so the range is found by a second catalogue search.
  return readUserDataInRange(key.name(), key.entry().guarded);
}

int readUserDataRaw(const StoredKey& key) { return readUserData(key.name(), key.entry().guarded); }

void saveUserData(const StoredKey& key, int value) {
  saveUserData(key.name(), value, key.entry().guarded);
}

std::string readUserData_String(const StoredKey& key) {
  return readUserData_String(key.name(), key.entry().guarded);
}

void saveUserData_String(const StoredKey& key, const char* value) {
  saveUserData_String(key.name(), value, key.entry().guarded);
}
