// Where the service settings come from: the settings file in the writable
// folder or beside the resources, the environment, the host's command line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/ServiceSettings.h"
#include "tests/engine/PlatformTestSupport.h"
#include "tests/support/GameTestFixture.h"

using platform_test::ScopedEnv;
using platform_test::TempDir;

namespace {

// Exactly 16 characters, the length the settings check accepts, and distinctive enough to be
// searched for in the log.
const char* const kKey = "s3cr3t-Key-16chr";

// Writes the values without escaping, so they must not hold quotes or backslashes. An empty value
// leaves its member out, which is how a case describes a file that lacks a setting.
std::string settingsJson(const std::string& address, const std::string& appId,
                         const std::string& key) {
  std::string json = "{";
  auto add = [&json](const char* name, const std::string& value) {
    if (value.empty()) return;
    // A length over 1 means that something follows the opening brace, so a comma is due; this
    // holds whichever members were left out.
    if (json.size() > 1) json += ",";
    json += std::string("\"") + name + "\":\"" + value + "\"";
  };
  add("serviceAddress", address);
  add("appId", appId);
  add("secretKey", key);
  return json + "}";
}

// Gives each test a writable folder and a separate resource folder, so the two places for
// service.json can be filled independently.
class ServiceSettingsLoad : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    files()->setResourceRoot(resources_.path());
  }
  void writeData(const std::string& text) { resourcesOrData(dir_, text); }
  void writeResources(const std::string& text) { resourcesOrData(resources_.path(), text); }
  // Looks for the key anywhere within a line, so a longer value that contains it is found as well.
  void expectNoKeyInLog() const {
    for (const std::string& line : log_) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  }

  // Null values keep variables set on the developer's machine from overriding the files that the
  // tests write.
  ScopedEnv address_{"TW_SERVICE_ADDRESS", nullptr};
  ScopedEnv appId_{"TW_SERVICE_APP_ID", nullptr};
  ScopedEnv key_{"TW_SERVICE_KEY", nullptr};

 private:
  static void resourcesOrData(const std::string& folder, const std::string& text) {
    ASSERT_TRUE(files()->writeFileAtomically(folder + "/service.json", text));
  }
  TempDir resources_;
};

}  // namespace

// One file is chosen whole; the two are never merged. With a data file that lacks appId, the id
// stays empty although the resources file has one. A data file that is malformed or has a member
// of the wrong type is passed over, and the resources file is used instead.
TEST_F(ServiceSettingsLoad, TheWritableFolderComesFirstThenTheResources) {
  const std::string a = "https://a.example/Brume/index.php";
  const std::string b = "http://b.example/Brume/index.php";
  struct Case {
    const char* what;
    std::string data;       // "" = no file
    std::string resources;  // "" = no file
    std::string address, appId;
    bool key;
  } cases[] = {
      {"data folder only", settingsJson(a, "aaaaaaaaaaaaaaaaaaaaaaaa", kKey), "", a,
       "aaaaaaaaaaaaaaaaaaaaaaaa", true},
      {"resources only", "", settingsJson(b, "bbbbbbbbbbbbbbbbbbbbbbbb", kKey), b,
       "bbbbbbbbbbbbbbbbbbbbbbbb", true},
      {"both: the data folder's file, whole", settingsJson(a, "", kKey),
       settingsJson(b, "bbbbbbbbbbbbbbbbbbbbbbbb", kKey), a, "", true},
      {"a malformed data file falls back", "{\"serviceAddress\": ",
       settingsJson(b, "bbbbbbbbbbbbbbbbbbbbbbbb", kKey), b, "bbbbbbbbbbbbbbbbbbbbbbbb", true},
      {"a member that is not a text skips the file", "{\"serviceAddress\": 5}",
       settingsJson(b, "", kKey), b, "", true},
      {"not an object", "[\"https://a.example\"]", "", "", "", false},
      {"neither", "", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink((dir_ + "/service.json").c_str());
    ::unlink((files()->getResourceRoot() + "/service.json").c_str());
    // Files left by the case before were removed above, and an empty text here means that no file
    // is written, not that an empty one is.
    if (!c.data.empty()) writeData(c.data);
    if (!c.resources.empty()) writeResources(c.resources);
    log_.clear();
    const ServiceSettings s = loadServiceSettings();
    EXPECT_EQ(s.serviceAddress, c.address);
    EXPECT_EQ(s.appId, c.appId);
    EXPECT_EQ(s.secretKey, c.key ? kKey : "");
    expectNoKeyInLog();
  }
}

TEST_F(ServiceSettingsLoad, EnvironmentOverridesTheFileAndTheCommandLineOverridesBoth) {
  writeData(settingsJson("https://file.example/Brume/index.php", "ffffffffffffffffffffffff",
                         "file-key-16chars"));
  {
    ScopedEnv address("TW_SERVICE_ADDRESS", "https://env.example/Brume/index.php");
    // The file's application id therefore stays in force while the address and the key beside it
    // are replaced, so the override works setting by setting.
    ScopedEnv appId("TW_SERVICE_APP_ID", "");  // empty counts as unset
    ScopedEnv key("TW_SERVICE_KEY", kKey);
    ServiceSettings s = loadServiceSettings();
    EXPECT_EQ(s.serviceAddress, "https://env.example/Brume/index.php");
    EXPECT_EQ(s.appId, "ffffffffffffffffffffffff");
    EXPECT_EQ(s.secretKey, kKey);
    EXPECT_EQ(logLinesWith("secretKey from TW_SERVICE_KEY"), 1);

    // The host's override covers the address alone and wins over the environment; the key still
    // comes from TW_SERVICE_KEY.
    setServiceAddressOverride("http://127.0.0.1:8080/Brume/index.php");
    s = loadServiceSettings();
    EXPECT_EQ(s.serviceAddress, "http://127.0.0.1:8080/Brume/index.php");
    EXPECT_EQ(s.secretKey, kKey);
    // An empty override takes it back. It outlives this block otherwise, unlike the scoped
    // variables, and would change later loads.
    setServiceAddressOverride("");
  }
  // The variables ended with the block above, so the same file now supplies the key: the
  // environment is read at each load and not remembered.
  EXPECT_EQ(loadServiceSettings().secretKey, "file-key-16chars");
  expectNoKeyInLog();
}

TEST_F(ServiceSettingsLoad, SettingsOutOfFormAreLoggedWithoutTheirValues) {
  struct Case {
    std::string address, appId, key;
    // An address that is not http or https, or has no host, is emptied, which keeps a request from
    // being sent. An application id or key of the wrong form is reported but does not clear the
    // address.
    std::string addressAfter;
    const char* logged;
  } cases[] = {
      {"ftp://x.example/Brume", "0123456789abcdef01234567", kKey, "", "not an http"},
      {"file:///etc/passwd", "0123456789abcdef01234567", kKey, "", "not an http"},
      {"http://", "0123456789abcdef01234567", kKey, "", "not an http"},
      {"https://x.example/Brume/index.php", "not-hex-not-hex-not-hex!", kKey,
       "https://x.example/Brume/index.php", "not 24 hexadecimal"},
      {"https://x.example/Brume/index.php", "0123456789abcdef01234567", "s3cr3t-Key-16chr+",
       "https://x.example/Brume/index.php", "not 16 characters"},
      {"", "0123456789abcdef01234567", kKey, "", "no service address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.appId);
    // Replaces the file of the case before, so no clean-up is needed between rounds.
    writeData(settingsJson(c.address, c.appId, c.key));
    log_.clear();
    const ServiceSettings s = loadServiceSettings();
    EXPECT_EQ(s.serviceAddress, c.addressAfter);
    EXPECT_EQ(s.appId, c.appId) << "kept as given";
    // The reason is logged exactly once, and the next check shows that the line names the problem
    // without quoting the key. The 17-character key contains kKey, so it would be found too.
    EXPECT_EQ(logLinesWith(c.logged), 1);
    expectNoKeyInLog();
  }
}

TEST(ServiceSettings, ParseReadsTheThreeMembersAndIgnoresOthers) {
  ServiceSettings s;
  // Set beforehand to show that a member absent from the text leaves the caller's value alone
  // instead of clearing it.
  s.appId = "kept";
  std::string error;
  ASSERT_TRUE(parseServiceSettings(
      R"({"serviceAddress":"https://x/Brume/index.php","secretKey":"k","comment":1})", s, error));
  EXPECT_EQ(s.serviceAddress, "https://x/Brume/index.php");
  EXPECT_EQ(s.appId, "kept");
  EXPECT_EQ(s.secretKey, "k");

  ServiceSettings untouched;
  // The valid appId comes before the null secretKey, yet it must not reach the result: members are
  // taken over together or not at all.
  EXPECT_FALSE(parseServiceSettings(R"({"appId":"a","secretKey":null})", untouched, error));
  EXPECT_EQ(untouched.appId, "") << "a file with a bad member changes nothing";
  EXPECT_NE(error.find("secretKey"), std::string::npos);
  // Empty text is not a JSON object, so it is refused like a malformed file and not read as
  // settings that are all absent.
  EXPECT_FALSE(parseServiceSettings("", untouched, error));
}
