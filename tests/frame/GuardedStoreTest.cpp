/*
 * Saves numbers and strings through the user data functions, alters the stored entries directly,
 * and checks what is read back. A guarded save puts the value's text under its key and the MD5
 * digest of that text under the key with _MD5 added; a guarded read compares the two and resets
 * both on a mismatch. Tests go through saveUserData and readUserData for the game's view and
 * through raw() for the bare entries, with reopen() to force values through the file. The captured
 * log shows whether a reset, a cut or a range limit was reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "frame/Md5.h"
#include "frame/UserDataStore.h"
#include "tests/support/GameTestFixture.h"

namespace {

// A fresh writable folder per test, so the store starts empty; the store is
// closed between tests, so a value read back has been through the file.
class GuardedStore : public GameTestFixture {
 protected:
  // Writes made through here touch one entry and leave its digest as it was, which is how the
  // tests make a value and its digest disagree.
  static engine::KeyValueStore* raw() { return engine::KeyValueStore::getInstance(); }
  // The next raw() or user data call opens the file again, so a store pointer must not be kept
  // across this call.
  static void reopen() { engine::KeyValueStore::destroyInstance(); }
};

}  // namespace

TEST_F(GuardedStore, SavesDecimalTextWithItsDigestAndReadsItBack) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int and the
  // minus sign would be applied to it afterwards.
  const int values[] = {250, 0, -3, 2147483647, -2147483647 - 1};
  for (int value : values) {
    saveUserData("TWCoinNum", value, true);
    reopen();
    const std::string text = std::to_string(value);
    EXPECT_EQ(raw()->getStringForKey("TWCoinNum"), text);
    EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), Md5::hex(text));
    EXPECT_EQ(readUserData("TWCoinNum", true), value);
  }
  // The loop's last value is still stored here. Its digest is checked against text written by
  // hand, so the decimal form does not rest on std::to_string alone.
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), Md5::hex(std::string("-2147483648")));
  EXPECT_TRUE(log_.empty());
}

// If the digest of an amount saved during the outage reached the file beside the old 5000, the
// next guarded read would find a mismatch and reset the coins to zero. The amount and its digest
// must therefore be written together or dropped together.
TEST_F(GuardedStore, ValuesSavedWhileTheFileCouldNotBeReadNeverLeaveADigestAlone) {
  // Coins stored before they were guarded: no digest beside them.
  raw()->setStringForKey("TWCoinNum", "5000");
  // Closing the store here means the next access has to open the path anew, after the file has
  // been moved away.
  reopen();
  const std::string file = dir_ + "/UserDefault.sqlite";
  const std::string saved = dir_ + "/saved.sqlite";
  ASSERT_EQ(std::rename(file.c_str(), saved.c_str()), 0);
  // A directory under the database's name cannot be opened as a file even by a superuser, whom
  // permission bits would not stop.
  ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);  // the file cannot be read
  // The sum starts from a read that could not see the 5000, so writing it to the returned file
  // would replace the player's real coins.
  saveUserData("TWCoinNum", readUserData("TWCoinNum", true) + 50, true);
  ASSERT_EQ(::rmdir(file.c_str()), 0);
  ASSERT_EQ(std::rename(saved.c_str(), file.c_str()), 0);
  saveUserData("TWProp1Num", 3, true);  // the file is back: the kept changes go to it
  reopen();
  // Messages about the unreadable file are dropped, so the count below covers the final reads
  // alone.
  log_.clear();
  // The old amount survives unchanged and still has no digest, so the guarded read accepts it. The
  // prop saved after the file came back is kept as usual.
  EXPECT_EQ(readUserData("TWCoinNum", true), 5000);
  EXPECT_EQ(logLinesWith("does not match"), 0) << "no reset";
  EXPECT_EQ(readUserData("TWProp1Num", true), 3);
}

// The guard is chosen by the caller on each save. Without it the text is stored alone, and the
// lookup of the digest key gives an empty string.
TEST_F(GuardedStore, UnguardedSaveWritesNoDigest) {
  saveUserData("TWSelRole", 4, false);
  saveUserData_String("tarselname", "Warden", false);
  reopen();
  EXPECT_EQ(raw()->getStringForKey("TWSelRole"), "4");
  EXPECT_EQ(raw()->getStringForKey("TWSelRole_MD5"), "");
  EXPECT_EQ(raw()->getStringForKey("tarselname_MD5"), "");
  EXPECT_EQ(readUserData("TWSelRole", false), 4);
  EXPECT_EQ(readUserData_String("tarselname", false), "Warden");
}

TEST_F(GuardedStore, TamperedIntegerReadsZeroAndIsResetWithItsDigestOnce) {
  saveUserData("TWCoinNum", 250, true);
  // The digest entry still belongs to "250", so it no longer matches the text.
  raw()->setStringForKey("TWCoinNum", "99999");
  reopen();

  EXPECT_EQ(readUserData("TWCoinNum", true), 0);
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum"), "0");
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), Md5::hex(std::string("0")));
  EXPECT_EQ(logLinesWith("TWCoinNum"), 1);

  // The reset value is consistent: the next read finds nothing to reset.
  reopen();
  // The log has not been cleared since the first read, so a count still at one proves that this
  // read reported nothing.
  EXPECT_EQ(readUserData("TWCoinNum", true), 0);
  EXPECT_EQ(logLinesWith("TWCoinNum"), 1);
}

// The digest is compared exactly, in letter case and in length. A near match is treated like any
// other mismatch: the value becomes 0 and gets the digest of "0".
TEST_F(GuardedStore, ForgedOrDamagedDigestsResetTheValue) {
  const char* digests[] = {
      "6C9882BBAC1C7093BD25041881277658",  // the right digest in uppercase
      "6c9882bbac1c7093bd2504188127765",   // one digit short
      "not a digest",
  };
  for (const char* digest : digests) {
    // The previous round left 0 behind, so each round first stores 250 with its right digest
    // again.
    saveUserData("TWProp2Num", 250, true);
    raw()->setStringForKey("TWProp2Num_MD5", digest);
    EXPECT_EQ(readUserData("TWProp2Num", true), 0) << digest;
    EXPECT_EQ(raw()->getStringForKey("TWProp2Num_MD5"), Md5::hex(std::string("0")));
  }
}

// With no digest there is nothing to compare, so 777 is returned and no reset is logged. Values
// stored before their key was guarded depend on this rule to keep their amount.
TEST_F(GuardedStore, GuardedValueWithoutDigestIsReadUnchecked) {
  saveUserData("TWCoinNum", 250, true);
  raw()->removeKey("TWCoinNum_MD5");
  raw()->setStringForKey("TWCoinNum", "777");
  EXPECT_EQ(readUserData("TWCoinNum", true), 777);
  // Reading does not add a digest either: the value stays as it was.
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum"), "777");
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), "");
  EXPECT_TRUE(log_.empty());
}

// The flag passed to the read decides whether a check is made; a digest entry being present does
// not.
TEST_F(GuardedStore, UnguardedReadIgnoresAnyDigest) {
  raw()->setStringForKey("TWDay", "3");
  raw()->setStringForKey("TWDay_MD5", "00000000000000000000000000000000");
  EXPECT_EQ(readUserData("TWDay", false), 3);
  EXPECT_EQ(raw()->getStringForKey("TWDay"), "3");
}

// Leading spaces and a sign are accepted, and reading stops at the first character that is not a
// digit, so "12abc" gives 12. Text too large for an int is held to 2147483647, a case that atoi
// itself leaves undefined.
TEST_F(GuardedStore, IntegerTextReadsLikeAtoi) {
  const struct {
    const char* stored;
    int value;
  } cases[] = {
      {nullptr, 0},  // never written
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"  42", 42},
      {"-7", -7},
      {"+5", 5},
      {"99999999999", 2147483647},
  };
  for (const auto& c : cases) {
    if (c.stored)
      raw()->setStringForKey("TWScore", c.stored);
    else
      raw()->removeKey("TWScore");
    EXPECT_EQ(readUserData("TWScore", false), c.value) << (c.stored ? c.stored : "(missing)");
  }
}

// The string form follows the same rule as the integer one, with empty text as the reset value.
// The first read shows that the pair matched before the text was changed.
TEST_F(GuardedStore, TamperedStringReadsEmptyAndIsReset) {
  saveUserData_String("ServerDate", "2024-05-01 10:00:00", true);
  EXPECT_EQ(readUserData_String("ServerDate", true), "2024-05-01 10:00:00");
  raw()->setStringForKey("ServerDate", "2099-01-01 00:00:00");
  EXPECT_EQ(readUserData_String("ServerDate", true), "");
  EXPECT_EQ(raw()->getStringForKey("ServerDate"), "");
  EXPECT_EQ(raw()->getStringForKey("ServerDate_MD5"), Md5::hex(std::string()));
  EXPECT_EQ(logLinesWith("ServerDate"), 1);
}

// The limit counts bytes, not characters, and the cut moves back to a character boundary.
// Seventeen of the 3-byte characters take 51 bytes; a cut at 49 would keep one byte of the last,
// so 48 bytes are stored.
TEST_F(GuardedStore, StringsKeepAtMost49BytesCutBeforeAWholeCharacter) {
  const std::string fortyNine(49, 'x');
  const std::string han = "\xe7\x8e\xa9";  // one 3-byte UTF-8 character
  std::string sixteenHan;
  for (int i = 0; i < 16; ++i) sixteenHan += han;  // 48 bytes
  const struct {
    std::string value;
    std::string stored;
    bool logged;
  } cases[] = {
      {fortyNine, fortyNine, false},
      {fortyNine + "y", fortyNine, true},
      {std::string(80, 'z'), std::string(49, 'z'), true},
      {sixteenHan + "a", sixteenHan + "a", false},  // exactly 49 bytes
      {sixteenHan + han, sixteenHan, true},         // 51: no half character
      {sixteenHan + "\xc3\xa9", sixteenHan, true},  // 50: the 2-byte é goes whole
  };
  for (const auto& c : cases) {
    log_.clear();
    saveUserData_String("tarselname", c.value.c_str(), true);
    EXPECT_EQ(raw()->getStringForKey("tarselname"), c.stored) << c.value;
    // The digest is of what was stored, so the guarded read accepts it.
    EXPECT_EQ(readUserData_String("tarselname", true), c.stored);
    // The save and the guarded read both ran since the log was cleared. One line for a cut value
    // therefore means that the read added no mismatch report.
    EXPECT_EQ(logLinesWith("tarselname"), c.logged ? 1 : 0) << c.value;
  }
}

// A null key reads as 0 or empty text and saves nothing, while null text under a real key is
// stored as empty text.
TEST_F(GuardedStore, MissingKeysAndNullArgumentsAreHarmless) {
  EXPECT_EQ(readUserData("TWMaxScore", true), 0);
  EXPECT_EQ(readUserData_String("device_UDID", false), "");
  EXPECT_EQ(readUserData(nullptr, true), 0);
  EXPECT_EQ(readUserData_String(nullptr, true), "");
  saveUserData(nullptr, 5, true);
  saveUserData_String("tarselname", nullptr, false);
  EXPECT_EQ(raw()->getStringForKey("tarselname"), "");
  // The single entry is tarselname: neither the reads of missing keys nor the null-key save
  // created another.
  EXPECT_EQ(raw()->allEntries().size(), 1u);
}

TEST_F(GuardedStore, TransactionCommitsTogetherOrRollsBackWhole) {
  saveUserData("TWCoinNum", 1000, true);
  {
    // The inner block ends the transaction's life before the checks, since its destructor does the
    // rollback.
    UserDataTransaction tx;
    saveUserData("TWCoinNum", 0, true);
    saveUserData("TWRole2Buy", 1, true);
    EXPECT_EQ(raw()->transactionDepth(), 1);
    // Destroyed without commit: neither the payment nor the purchase is kept.
  }
  reopen();
  EXPECT_EQ(readUserData("TWCoinNum", true), 1000);
  EXPECT_EQ(raw()->getStringForKey("TWRole2Buy"), "");

  {
    // The inner commit leaves the outer transaction open, so the purchase saved after it still
    // belongs to the same unit as the payment.
    UserDataTransaction outer;
    {
      UserDataTransaction inner;
      saveUserData("TWCoinNum", 500, true);
      EXPECT_TRUE(inner.commit());
    }
    saveUserData("TWRole2Buy", 1, true);
    EXPECT_TRUE(outer.commit());
  }
  reopen();
  EXPECT_EQ(readUserData("TWCoinNum", true), 500);
  EXPECT_EQ(readUserData("TWRole2Buy", true), 1);

  {
    UserDataTransaction outer;
    // This write comes before the inner transaction starts, yet the inner rollback discards it
    // too, which is why the coins read 500 below.
    saveUserData("TWCoinNum", 1, true);
    {
      UserDataTransaction inner;
      saveUserData("TWRole3Buy", 1, true);
      inner.rollback();
    }
    // An inner rollback dooms the whole: the outer commit keeps nothing.
    EXPECT_FALSE(outer.commit());
  }
  reopen();
  EXPECT_EQ(readUserData("TWCoinNum", true), 500);
  EXPECT_EQ(raw()->getStringForKey("TWRole3Buy"), "");
  // A refused outer commit still closes the transaction; a depth left above zero would draw later
  // saves into it.
  EXPECT_EQ(raw()->transactionDepth(), 0);
}

// Range limits apply to the value returned. For example, a stored 250 for TWRole3_LV is returned
// as 100 and logged, while the entry keeps the text "250".
TEST_F(GuardedStore, ReadInRangeHoldsTamperedNumbersToTheKeysRangeAndLeavesTheStoreAlone) {
  struct Case {
    const char* key;
    const char* stored;  // null: never written
    int expected;
    bool logged;
  };
  const Case cases[] = {
      {"TWCoinNum", "250", 250, false},
      {"TWCoinNum", "-5", 0, true},
      {"TWCoinNum", "2147483647", kUserDataCountMax, true},
      {"TWMissionLv", "0", 1, true},
      {"TWMissionLv", nullptr, 1, false},
      {"TWMissionLv", "2147483647", kUserDataLevelMax, true},
      {"TWRole3_LV", "-2147483648", 0, true},
      {"TWRole3_LV", "250", 100, true},
      {"TWIsSave_enemyLv", "2147483647", kUserDataLevelMax, true},
      {"TWProp2Num_Save", "-1", 0, true},
      {"TWSelRole", "-7", -7, false},  // an id: its readers check it
      {"notAGameKey", "-3", -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.stored ? c.stored : "(none)"));
    // Keys repeat in the table, so both entries go. The TWMissionLv row that was never written
    // would otherwise find the "0" of the row before it.
    raw()->removeKey(c.key);
    raw()->removeKey(userDataDigestKey(c.key));
    // A key outside the catalogue gives null here; it is then saved without a guard and read
    // without limits, so -3 stays -3.
    const UserDataKey* entry = findUserDataKey(c.key);
    const bool guarded = entry != nullptr && entry->guarded;
    // Saving the normal way gives guarded keys a matching digest. A mismatch would also turn -5
    // into 0, and the range limit would not be what was tested.
    if (c.stored) saveUserData(c.key, std::atoi(c.stored), guarded);
    log_.clear();
    EXPECT_EQ(readUserDataInRange(c.key, guarded), c.expected);
    EXPECT_EQ(logLinesWith(c.key), c.logged ? 1 : 0);
    EXPECT_EQ(raw()->getStringForKey(c.key), c.stored ? c.stored : "");
  }
}

// A typed key carries its name, its guard and its range, so callers pass no flag. A family key
// also takes a number: RoleLevel with 3 becomes TWRole3_LV.
TEST_F(GuardedStore, TypedKeysTakeTheGuardAndRangeFromTheCatalogue) {
  saveUserData(UserKey::CoinNum, 250);
  saveUserData({UserKey::RoleLevel, 3}, 250);
  saveUserData(UserKey::SelRole, 4);
  saveUserData_String(UserKey::PlayerName, "Warden");
  reopen();
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), Md5::hex(std::string("250")));
  EXPECT_EQ(raw()->getStringForKey("TWRole3_LV_MD5"), Md5::hex(std::string("250")));
  EXPECT_EQ(raw()->getStringForKey("TWSelRole"), "4");
  EXPECT_EQ(raw()->getStringForKey("TWSelRole_MD5"), "");
  EXPECT_EQ(raw()->getStringForKey("tarselname_MD5"), "");
  // The raw read checks the digest but not the range, so the role level comes back as 250 here and
  // as 100 from readUserData below.
  EXPECT_EQ(readUserDataRaw(UserKey::CoinNum), 250);
  EXPECT_EQ(readUserDataRaw({UserKey::RoleLevel, 3}), 250);
  EXPECT_EQ(readUserData({UserKey::RoleLevel, 3}), 100);
  EXPECT_EQ(readUserData_String(UserKey::PlayerName), "Warden");

  // A typed read of a tampered guarded key resets it, as the named form does.
  raw()->setStringForKey("TWCoinNum", "99999");
  EXPECT_EQ(readUserDataRaw(UserKey::CoinNum), 0);
  EXPECT_EQ(raw()->getStringForKey("TWCoinNum_MD5"), Md5::hex(std::string("0")));

  // A family used without its number, or with one outside its range, is logged.
  log_.clear();
  // A wrong number still yields a usable name: a family without one keeps its pattern, 9 is put
  // into the name although it is out of range, and a number given to a single key is ignored. Each
  // of the three is logged once.
  EXPECT_STREQ(StoredKey(UserKey::RoleLevel).name(), "TWRole%d_LV");
  EXPECT_STREQ(StoredKey(UserKey::PropNum, 9).name(), "TWProp9Num");
  EXPECT_STREQ(StoredKey(UserKey::CoinNum, 2).name(), "TWCoinNum");
  EXPECT_EQ(logLinesWith("TWRole%d_LV"), 1);
  EXPECT_EQ(logLinesWith("TWProp%dNum"), 1);
  EXPECT_EQ(logLinesWith("TWCoinNum"), 1);
}
