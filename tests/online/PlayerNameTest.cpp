// The name rules: which texts are names, how a long one is cut (whole
// characters, within what the store keeps), and how a stored name that breaks
// the rules is shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/KeyValueStore.h"
#include "engine/TextUtf8.h"
#include "frame/UserDataStore.h"
#include "online/PlayerName.h"
#include "tests/support/GameTestFixture.h"

namespace {

using PlayerName::Verdict;

// Repeats a whole text, not a byte, so multi-byte characters stay intact; n of 0 gives an empty
// text.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kName = u8"\u00dcn\u00efc\u00f8d\u00e9 \u540d\u524d";  // Ünïcødé 名前
const std::string kSmile = u8"\U0001F600";                               // 4 bytes
const std::string kStar = u8"\u661f";                                    // 3 bytes

class PlayerNameStore : public GameTestFixture {};

}  // namespace

TEST(PlayerName, WhichTextsAreNames) {
  const struct {
    std::string text;
    Verdict verdict;
  } cases[] = {
      {"", Verdict::Empty},
      {" ", Verdict::Accepted},  // spaces are a name like any other
      {"Warden", Verdict::Accepted},
      {kName, Verdict::Accepted},
      {kSmile + kStar, Verdict::Accepted},
      {times("a", 40), Verdict::Accepted},  // too long is cut, not refused
      {"a\tb", Verdict::ControlCharacter},
      {"line\n", Verdict::ControlCharacter},
      {"a\x7f", Verdict::ControlCharacter},
      {"a\xc2\x85", Verdict::ControlCharacter},  // U+0085, a C1 control
      {"a\xff", Verdict::NotUtf8},
      {"\xe5\x90", Verdict::NotUtf8},      // half a character
      {"\xed\xa0\x80", Verdict::NotUtf8},  // a surrogate
      {"\xc0\xaf", Verdict::NotUtf8},      // an overlong '/'
  };
  // check judges the form of the text and not its length: 40 letters are accepted here and left
  // for fit to cut.
  for (const auto& c : cases) EXPECT_EQ(PlayerName::check(c.text), c.verdict) << c.text;
}

// Two limits apply, 16 characters and 49 bytes, and the tighter one decides. Sixteen stars take 48
// bytes, so the character limit cuts there. Thirteen smiles take 52 bytes, so twelve stay with 48.
// "ab" and twelve smiles take 50, so one whole smile goes and 46 remain.
TEST(PlayerName, ALongNameIsCutToWholeCharactersWithinSixteenAndTheStoresBytes) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {times("a", 16), times("a", 16)},
      {times("a", 17), times("a", 16)},
      {times(kStar, 16), times(kStar, 16)},  // 48 bytes
      {times(kStar, 20), times(kStar, 16)},
      {times(kSmile, 13), times(kSmile, 12)},              // 52 bytes: 48 kept
      {"a" + times(kSmile, 12), "a" + times(kSmile, 12)},  // exactly 49 bytes
      {"ab" + times(kSmile, 12), "ab" + times(kSmile, 11)},
      {kName, kName},
  };
  for (const auto& c : cases) {
    const std::string kept = PlayerName::fit(c.text);
    EXPECT_EQ(kept, c.kept) << c.text;
    EXPECT_LE(kept.size(), PlayerName::kMaxBytes);
    EXPECT_EQ(PlayerName::check(kept), Verdict::Accepted) << "never half a character";
  }
}

TEST_F(PlayerNameStore, AFittedNameIsStoredWhole) {
  for (const std::string& text :
       {times(kSmile, 13), "ab" + times(kSmile, 12), times(kStar, 20), "a" + times(kSmile, 12)}) {
    const std::string name = PlayerName::fit(text);
    log_.clear();
    saveUserData_String("tarselname", name.c_str(), false);
    // Ends the store so that the read below has to go through a newly made one and not the
    // instance that took the write.
    engine::KeyValueStore::destroyInstance();
    EXPECT_EQ(readUserData_String("tarselname", false), name);
    // log_.front() is evaluated only when the check fails, so it is never called on an empty log.
    EXPECT_TRUE(log_.empty()) << "the store had nothing to cut: " << log_.front();
  }
}

// Control characters are dropped, a byte that is not UTF-8 becomes U+FFFD, and a name over the
// limit is cut. Any of these sets the flag; an empty stored name is shown as it is and does not
// count as repaired.
TEST(PlayerName, AStoredNameThatBreaksTheRulesIsShownRepaired) {
  const std::string mark = engine::utf8FromCodePoint(0xFFFD);
  const struct {
    std::string stored;
    std::string shown;
    bool repaired;
  } cases[] = {
      {"Warden", "Warden", false},
      {kName, kName, false},
      {"", "", false},
      {"War\tden\n", "Warden", true},
      {"a\xff"
       "b",
       "a" + mark + "b", true},
      {times("a", 20), times("a", 16), true},
      {"\x01\x02", "", true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so shown must write the flag in both cases and
    // not just when it repairs something.
    bool repaired = !c.repaired;
    EXPECT_EQ(PlayerName::shown(c.stored, &repaired), c.shown) << c.stored;
    EXPECT_EQ(repaired, c.repaired) << c.stored;
  }
}

TEST(PlayerName, SpacesAtEitherEndAreTrimmedAndOnlySpacesLeaveNothing) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"Ann", "Ann"},
      {"  Ann  ", "Ann"},
      {"Ann Lee", "Ann Lee"},  // spaces inside stay
      {"   ", ""},
      {"", ""},
      {std::string("\xc2\xa0") + "Ann\xe3\x80\x80", "Ann"},  // no-break and ideographic spaces
      {"\xe3\x80\x80 \xc2\xa0", ""},
      {"\xe5\x90\x8d ", "\xe5\x90\x8d"},  // a CJK name keeps its last byte whole
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerName::trimmed(c.text), c.kept) << c.text;
}
