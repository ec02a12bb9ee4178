/*
 * Pins the mapping between stored key names and the catalogue that describes them, in both
 * directions. Names go in through findUserDataKey and come back as an entry; entries go out
 * through expandUserDataKey, or through the typed UserKey and StoredKey, and the resulting names
 * must lead back to the same entry. In these round trips entries are compared by address, so the
 * functions have to hand out the catalogue's own elements, not copies. The tables of literal names
 * catch a change that alters the catalogue and the lookup together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/UserDataStore.h"

TEST(UserDataKeys, LookupFindsPlainKeysAndNumberedFamilies) {
  const struct {
    const char* name;
    const char* entry;  // null: not a key of the game
    UserDataType type;
    bool guarded;
  } cases[] = {
      {"TWCoinNum", "TWCoinNum", UserDataType::Integer, true},
      {"TWSelRole", "TWSelRole", UserDataType::Integer, false},
      {"TWRole1_LV", "TWRole%d_LV", UserDataType::Integer, true},
      {"TWRole8_LV", "TWRole%d_LV", UserDataType::Integer, true},
      {"TWRole3Buy", "TWRole%dBuy", UserDataType::Integer, true},
      {"TWProp5Num", "TWProp%dNum", UserDataType::Integer, true},
      {"TWProp3Num_Save", "TWProp%dNum_Save", UserDataType::Integer, true},
      {"TWMissionAch_6", "TWMissionAch_%d", UserDataType::Integer, true},
      {"score10", "score%d", UserDataType::Integer, true},
      {"roleLv1", "roleLv%d", UserDataType::Integer, true},
      {"TWIsSave", "TWIsSave", UserDataType::Integer, true},
      {"TWIsSave_Rolelife", "TWIsSave_Rolelife", UserDataType::Integer, true},
      {"TWIsSave_enemyLv", "TWIsSave_enemyLv", UserDataType::Integer, false},
      {"TWNewTeach", "TWNewTeach", UserDataType::Integer, true},
      {"TWPlayMusic", "TWPlayMusic", UserDataType::Integer, false},
      {"ServerDate", "ServerDate", UserDataType::String, false},
      {"tarselname", "tarselname", UserDataType::String, false},
      {"device_UDID", "device_UDID", UserDataType::String, false},
      {"logintarsel", "logintarsel", UserDataType::Integer, false},
      // Outside a family's range, oddly written numbers, digests, near misses.
      {"TWRole0_LV", nullptr, UserDataType::Integer, false},
      {"TWRole9_LV", nullptr, UserDataType::Integer, false},
      {"TWRole03_LV", nullptr, UserDataType::Integer, false},
      {"TWRole+3_LV", nullptr, UserDataType::Integer, false},
      {"TWRole_LV", nullptr, UserDataType::Integer, false},
      {"TWRole%d_LV", nullptr, UserDataType::Integer, false},
      {"TWProp6Num", nullptr, UserDataType::Integer, false},
      {"TWProp4Num_Save", nullptr, UserDataType::Integer, false},
      {"score11", nullptr, UserDataType::Integer, false},
      {"score", nullptr, UserDataType::Integer, false},
      {"TWCoinNum_MD5", nullptr, UserDataType::Integer, false},
      {"twcoinnum", nullptr, UserDataType::Integer, false},
      {"", nullptr, UserDataType::Integer, false},
  };
  for (const auto& c : cases) {
    const UserDataKey* entry = findUserDataKey(c.name);
    // Rows without an entry fill type and guarded with placeholders, so the loop moves on before
    // comparing them.
    if (c.entry == nullptr) {
      EXPECT_EQ(entry, nullptr) << c.name;
      continue;
    }
    // The lines below read through entry, so a missing one must end the test here instead of being
    // dereferenced.
    ASSERT_NE(entry, nullptr) << c.name;
    // For a family this is the pattern, not the name looked up: TWRole8_LV yields TWRole%d_LV.
    EXPECT_STREQ(entry->name, c.entry);
    EXPECT_EQ(entry->type, c.type) << c.name;
    EXPECT_EQ(entry->guarded, c.guarded) << c.name;
  }
  EXPECT_EQ(findUserDataKey(nullptr), nullptr);
}

TEST(UserDataKeys, EveryExpandedKeyIsUniqueAndLeadsBackToItsEntry) {
  std::set<std::string> names;
  size_t total = 0;
  for (const UserDataKey& entry : userDataCatalogue()) {
    for (const std::string& name : expandUserDataKey(entry)) {
      ++total;
      names.insert(name);
      EXPECT_EQ(findUserDataKey(name.c_str()), &entry) << name;
    }
  }
  // The set drops duplicates and total does not, so equal sizes mean that no two expansions give
  // the same name: 88 names from 88 expansions.
  EXPECT_EQ(names.size(), total);
  // 28 plain keys (the saved board's digest among them); families: hero levels and purchases 8 + 8,
  // props 5, saved prop counters 3, missions 6, the best-score board 3 x 10.
  EXPECT_EQ(total, 28u + 8 + 8 + 5 + 3 + 6 + 30);
}

TEST(UserDataKeys, EveryTypedKeyIsItsCatalogueEntryAndNamesItsStoredKeys) {
  const std::vector<UserDataKey>& catalogue = userDataCatalogue();
  // Must hold before the loop, which uses i both as a UserKey value and as an index into
  // catalogue.
  ASSERT_EQ(kUserKeyCount, catalogue.size());
  for (size_t i = 0; i < kUserKeyCount; ++i) {
    // The cast relies on UserKey running from 0 without gaps in the catalogue's order; inserting
    // an entry in only one of the two shifts the later ones against each other.
    const UserKey key = static_cast<UserKey>(i);
    const UserDataKey& entry = userDataEntry(key);
    EXPECT_EQ(&entry, &catalogue[i]) << entry.name;
    const std::vector<std::string> names = expandUserDataKey(entry);
    for (size_t n = 0; n < names.size(); ++n) {
      // Both bounds zero mark a plain key, built without a number. In a family names[n] belongs to
      // number first + n, so with first 1 the third name, n = 2, is number 3.
      const bool family = entry.first != 0 || entry.last != 0;
      const StoredKey stored =
          family ? StoredKey(key, entry.first + static_cast<int>(n)) : StoredKey(key);
      EXPECT_EQ(stored.name(), names[n]);
      EXPECT_EQ(&stored.entry(), &entry) << names[n];
      EXPECT_EQ(findUserDataKey(stored.name()), &entry) << names[n];
    }
  }
}

TEST(UserDataKeys, TypedKeysNameTheStoredKeysTheGameHasAlwaysUsed) {
  const struct {
    // Set from a bare UserKey or from a {UserKey, number} pair, so StoredKey has to stay
    // implicitly constructible from both.
    StoredKey key;
    const char* name;
    bool guarded;
  } cases[] = {
      {UserKey::CoinNum, "TWCoinNum", true},
      {UserKey::SelRole, "TWSelRole", false},
      {{UserKey::RoleLevel, 3}, "TWRole3_LV", true},
      {{UserKey::RoleBuy, 8}, "TWRole8Buy", true},
      {{UserKey::PropNum, 5}, "TWProp5Num", true},
      {{UserKey::SavePropNum, 2}, "TWProp2Num_Save", true},
      {{UserKey::MissionAch, 6}, "TWMissionAch_6", true},
      {{UserKey::BestScore, 10}, "score10", true},
      {{UserKey::BestRoleId, 1}, "roleId1", true},
      {{UserKey::BestRoleLv, 4}, "roleLv4", true},
      {UserKey::SaveEnemyLv, "TWIsSave_enemyLv", false},
      {UserKey::SaveSnapshot, "TWIsSave_Snapshot", false},
      {UserKey::PlayerName, "tarselname", false},
      {UserKey::NameEntered, "logintarsel", false},
      {UserKey::ServerDate, "ServerDate", false},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.key.name(), c.name);
    EXPECT_EQ(c.key.entry().guarded, c.guarded) << c.name;
  }
}
