/*
 * Checks how typed values are read by key from config.plist: the packaged file, the conversions
 * from text, the caching and the handling of bad files. Tests that need their own content build it
 * with dict, and useOwnFile writes it under the fixture's directory and points the file lookup
 * there. The namespace keeps the fixture apart from ::NormalConfig, the class under test.
 */
#include <fstream>

#include "FrameFixture.h"

namespace frame_tests {

// Texts from a plist written into a resource root of the test's own.
class NormalConfig : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    root_ = dir_ + "/res";
    engine::FileUtils::createDirectories(root_);
  }
  void useOwnFile(const std::string& body) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(root_ + "/config.plist") << body;
    files()->setResourceRoot(root_);
    // With no search paths left, the lookup depends on the resource root set above.
    files()->setSearchPaths({});
  }
  static std::string dict(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict>" +
           entries + "</dict></plist>\n";
  }
  static ::NormalConfig* config() { return ::NormalConfig::getInstance(); }
  std::string root_;
};

TEST_F(NormalConfig, ThePackagedFileHasTheCaptionsTheGameAsksFor) {
  for (const char* key :
       {"RewardScore", "ExpectedScore", "warning_desc1", "warning_desc2", "prop1_desc",
        "prop6_desc", "role_1_desc", "role_8_desc", "mission_reward1", "mission_reward5"})
    EXPECT_FALSE(config()->stringFromKey(key).empty()) << key;
  EXPECT_EQ(config()->stringFromKey("no_such_key"), "");
  EXPECT_EQ(config()->getFileDataPath(), "config.plist");
}

TEST_F(NormalConfig, TextsConvertWithTheEngineForms) {
  useOwnFile(
      dict("<key>n</key><string>42</string>"
           "<key>f</key><string>2.5</string>"
           "<key>yes</key><string>yes</string><key>no</key><string>0</string>"
           "<key>p</key><string>{3,4}</string>"
           "<key>r</key><string>{{1,2},{3,4}}</string>"
           "<key>s</key><string>{5,6}</string>"
           "<key>word</key><string>Bonus</string>"));
  EXPECT_EQ(config()->intFromKey("n"), 42);
  EXPECT_FLOAT_EQ(config()->floatFromKey("f"), 2.5f);
  EXPECT_TRUE(config()->booleanFromKey("yes"));
  EXPECT_FALSE(config()->booleanFromKey("no"));
  EXPECT_FALSE(config()->booleanFromKey("missing"));
  EXPECT_EQ(config()->pointFromKey("p"), engine::Vec2(3, 4));
  EXPECT_EQ(config()->rectFromKey("r"), engine::Rect(1, 2, 3, 4));
  EXPECT_EQ(config()->sizeFromKey("s"), engine::Size(5, 6));
  // Text that does not parse gives zero values instead of an error.
  EXPECT_EQ(config()->intFromKey("word"), 0);
  EXPECT_EQ(config()->pointFromKey("word"), engine::Vec2(0, 0));
}

TEST_F(NormalConfig, TheFileIsReadOnceUntilPurged) {
  useOwnFile(dict("<key>RewardScore</key><string>Bonus</string>"));
  EXPECT_EQ(config()->stringFromKey("RewardScore"), "Bonus");
  useOwnFile(dict("<key>RewardScore</key><string>Reward</string>"));
  // The new file is already on disk, but the entries loaded earlier still answer; only purge makes
  // the next lookup read again.
  EXPECT_EQ(config()->stringFromKey("RewardScore"), "Bonus");
  ::NormalConfig::purge();
  EXPECT_EQ(config()->stringFromKey("RewardScore"), "Reward");
}

TEST_F(NormalConfig, AMissingOrMalformedFileIsLoggedOnceAndReadsEmpty) {
  const std::string bodies[] = {
      "",                                                                  // no file at all
      "<plist><dict><key>RewardScore</key><string>Bonus",                  // cut off
      "<plist version=\"1.0\"><array><string>x</string></array></plist>",  // not a dictionary
  };
  // Each round begins with a purge, since a remembered result would hide the new file. Round 0
  // never uses its body: it points the root at a directory that was not created.
  for (size_t i = 0; i < 3; ++i) {
    ::NormalConfig::purge();
    // Emptied so that the count below covers this round alone. Two lookups with one log line show
    // that a failed load is remembered and not tried again.
    log_.clear();
    if (i == 0) {
      files()->setResourceRoot(root_ + "/none");
    } else {
      useOwnFile(bodies[i]);
    }
    EXPECT_EQ(config()->stringFromKey("RewardScore"), "") << i;
    EXPECT_EQ(config()->stringFromKey("ExpectedScore"), "") << i;
    EXPECT_FALSE(config()->isLoaded()) << i;
    EXPECT_EQ(logLinesWith("NormalConfig:"), 1) << i;
  }
}

}  // namespace frame_tests
