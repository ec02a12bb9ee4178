// Property lists: the values the sheets and the texts file use, and refusal
// of damaged input without a crash.
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/PlistParser.h"

using engine::PlistParser;
using engine::PlistValue;

namespace {

// A raw string, so quotes and line breaks reach the parser as written. It mixes in a prologue,
// comments, character references, CDATA and both spellings of empty elements. The refusal test
// also uses its first 300 characters, which end before the dict closes, so keep the text longer
// than that.
const char* kFull = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- written by hand -->
<plist version="1.0">
<dict>
  <key>name</key><string>Tom &amp; Jerry &lt;3 &quot;q&quot; &apos;a&apos; &#65;&#x42; &#x4E2D;</string>
  <key>count</key><integer>-42</integer>
  <key>big</key><integer>9007199254740993</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2013-05-01T08:00:00Z</date>
  <!-- a comment between entries -->
  <key>list</key>
  <array>
    <string>a</string>
    <integer>2</integer>
    <dict/>
    <array></array>
    <string/>
  </array>
  <key>nested</key><dict><key>inner</key><string><![CDATA[<raw> & text]]></string></dict>
  <key>empty</key><string></string>
</dict>
</plist>
)";

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(PlistParser, ReadsEveryValueKind) {
  PlistParser p;
  PlistValue v;
  ASSERT_TRUE(p.parseString(kFull, v)) << p.getError();
  ASSERT_TRUE(v.isDict());
  // The references &#65; and &#x42; are decimal and hexadecimal forms of A and B. &#x4E2D; lies
  // outside ASCII and must come out as the three UTF-8 bytes E4 B8 AD.
  EXPECT_EQ(v["name"].asString(), "Tom & Jerry <3 \"q\" 'a' AB \xE4\xB8\xAD");
  EXPECT_EQ(v["count"].type(), PlistValue::Type::Integer);
  EXPECT_EQ(v["count"].asInt(), -42);
  EXPECT_EQ(v["big"].asInteger(), 9007199254740993LL);  // beyond a double's exact range
  EXPECT_EQ(v["ratio"].type(), PlistValue::Type::Real);
  EXPECT_DOUBLE_EQ(v["ratio"].asDouble(), 0.25);
  EXPECT_TRUE(v["on"].asBool());
  EXPECT_EQ(v["off"].type(), PlistValue::Type::Bool);
  // The fallback is true, so a false result shows that the stored value was read.
  EXPECT_FALSE(v["off"].asBool(true));
  EXPECT_EQ(v["when"].type(), PlistValue::Type::Date);
  EXPECT_EQ(v["when"].asString(), "2013-05-01T08:00:00Z");
  const PlistValue& list = v["list"];
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list.at(0).asString(), "a");
  EXPECT_EQ(list.at(1).asInt(), 2);
  EXPECT_TRUE(list.at(2).isDict());
  EXPECT_TRUE(list.at(3).isArray());
  EXPECT_TRUE(list.at(4).isString());
  // An index past the five entries gives a None value. Absent keys do the same, and looking up a
  // key in None gives None again, so chained lookups need no check at each step.
  EXPECT_TRUE(list.at(9).isNone());
  EXPECT_EQ(v["nested"]["inner"].asString(), "<raw> & text");
  EXPECT_TRUE(v["empty"].isString());
  EXPECT_EQ(v["empty"].asString(), "");
  EXPECT_TRUE(v["absent"].isNone());
  EXPECT_TRUE(v["absent"]["deeper"].isNone());
}

TEST(PlistParser, AcceptsARootValueWithoutThePlistElement) {
  PlistParser p;
  PlistValue v;
  ASSERT_TRUE(p.parseString("<dict><key>k</key><string>v</string></dict>", v)) << p.getError();
  EXPECT_EQ(v["k"].asString(), "v");
}

TEST(PlistParser, LenientConversionsBetweenNumbersAndText) {
  // The number fallback is -1, which no convertible row produces, so a failed conversion can't
  // pass for a real result. "12.5" is a number but not a boolean text, so its asBool gives the
  // fallback, while the integer 3 counts as true.
  struct Case {
    PlistValue value;
    double asDouble;
    int asInt;
    bool asBool;
  } cases[] = {
      {PlistValue::makeString("12.5"), 12.5, 12, false},  // not a boolean text: the fallback
      {PlistValue::makeString(" 7 "), 7, 7, false},
      {PlistValue::makeString("7px"), -1, -1, false},  // not a number: the fallback
      {PlistValue::makeReal(-2.9), -2.9, -2, true},    // truncation toward zero
      {PlistValue::makeInteger(3), 3, 3, true},
      {PlistValue::makeBool(true), 1, 1, true},
      {PlistValue::makeString("true"), -1, -1, true},
      {PlistValue(), -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.asString());
    EXPECT_DOUBLE_EQ(c.value.asDouble(-1), c.asDouble);
    EXPECT_EQ(c.value.asInt(-1), c.asInt);
    EXPECT_EQ(c.value.asBool(false), c.asBool);
  }
}

// Each row must fail with a None result, an error text and exactly one logged line. The overflow
// row exceeds the signed 64-bit maximum of about 9.2e18. The binary row passes its length of 11,
// since the string would otherwise end at the zero byte. The nesting row opens 5000 arrays to
// strain the parser's handling of depth.
TEST(PlistParser, RefusesMalformedInputWithALoggedLine) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"only a prologue", "<?xml version=\"1.0\"?>"},
      {"unclosed root", "<plist><dict><key>a</key><string>b</string></dict>"},
      {"mismatched close", "<dict><key>a</key><string>b</dict></string></dict>"},
      {"key without value", "<dict><key>a</key></dict>"},
      {"two keys", "<dict><key>a</key><key>b</key><string>c</string></dict>"},
      {"value without key", "<dict><string>c</string></dict>"},
      {"unknown entity", "<string>a &nbsp; b</string>"},
      {"bare ampersand", "<string>a & b</string>"},
      {"bad character reference", "<string>&#xZZ;</string>"},
      {"bad integer", "<integer>12a</integer>"},
      {"integer overflow", "<integer>99999999999999999999</integer>"},
      {"bad real", "<real>one</real>"},
      {"unknown element", "<dict><key>a</key><color>red</color></dict>"},
      {"text between elements", "<array>stray<string>a</string></array>"},
      {"element inside a string", "<string>a<b/>c</string>"},
      {"unterminated comment", "<dict><!-- no end </dict>"},
      {"unterminated tag", "<dict"},
      {"unquoted attribute", "<plist version=1.0><dict/></plist>"},
      {"trailing content", "<dict/><dict/>"},
      {"truncated", std::string(kFull).substr(0, 300)},
      {"binary", std::string("bplist00\0\x01\x02", 11)},
      {"deep nesting", repeated("<array>", 5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each row starts the line count at zero.
    platform_test::LogCapture log;
    PlistParser p;
    // Starts with an old value, so None at the end proves that a failed parse clears the output
    // and doesn't just leave it untouched.
    PlistValue v = PlistValue::makeString("old");
    EXPECT_FALSE(p.parseString(c.text, v, "case.plist"));
    EXPECT_TRUE(v.isNone());
    EXPECT_FALSE(p.getError().empty());
    EXPECT_EQ(log.count("PlistParser: case.plist: line "), 1);
  }
}

TEST(PlistParser, ErrorNamesTheLine) {
  PlistParser p;
  PlistValue v;
  platform_test::LogCapture log;
  // The wrong closing tag is on the third line, after two line breaks, so counting starts at 1.
  // The number has to lead the error text.
  EXPECT_FALSE(p.parseString("<dict>\n<key>a</key>\n<string>b</strin>\n</dict>", v));
  EXPECT_EQ(p.getError().rfind("line 3:", 0), 0u) << p.getError();
}

TEST(PlistParser, ReadsAFileThroughTheSearchPaths) {
  platform_test::TempDir dir;
  dir.write("Texture/config.plist",
            "<plist><dict><key>RewardScore</key><string>奖励</string></dict></plist>");
  engine::FileUtils::getInstance()->setResourceRoot(dir.path());
  // The search path is relative to the resource root, so "config.plist" is found as
  // Texture/config.plist inside the temporary folder.
  engine::FileUtils::getInstance()->setSearchPaths({"Texture"});
  PlistParser p;
  PlistValue v;
  ASSERT_TRUE(p.parseFile("config.plist", v)) << p.getError();
  EXPECT_EQ(v["RewardScore"].asString(), "奖励");

  // Installed after the successful read, so the count covers just the lookup of the absent file.
  platform_test::LogCapture log;
  EXPECT_FALSE(p.parseFile("absent.plist", v));
  EXPECT_TRUE(v.isNone());
  EXPECT_EQ(log.count("missing resource: file absent.plist"), 1);
  // Drops the shared instance, whose root points into the folder that is about to be deleted, so
  // later tests don't inherit it.
  engine::FileUtils::destroyInstance();
}

}  // namespace
