// Where the service settings come from: the settings file in the settings
// folder, the writable folder or beside the resources (each the owner's
// alone), the environment, the host's command line; and which values are in
// form for the request.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ::chmod((folder + "/service.json").c_str(), 0600);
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

TEST(ServiceSettings, SettingsOutOfFormAreNamedWithoutTheirValues) {
  const std::string a = "https://x.example/Brume/index.php";
  const std::string id = "0123456789abcdef01234567";
  struct Case {
    std::string address, appId, key;
    const char* says;  // "" for settings in form
  } cases[] = {
      {a, id, kKey, ""},
      {"http://127.0.0.1:8080/Brume/index.php", "0123456789ABCDEF01234567", kKey, ""},
      {"http://[::1]:8080/Brume/index.php", id, kKey, ""},
      {"https://x.example", id, kKey, ""},
      {"ftp://x.example/Brume", id, kKey, "service address"},
      {"file:///etc/passwd", id, kKey, "service address"},
      {"http://", id, kKey, "service address"},
      {"http:///Brume/index.php", id, kKey, "service address"},
      {"https://user:pa55word@x.example/Brume/index.php", id, kKey, "service address"},
      {"https://x.example@y.example/Brume/index.php", id, kKey, "service address"},
      {"https://x.example/Brume/index.php#top", id, kKey, "service address"},
      {"https://x.example/Brume/index.php?a=b", id, kKey, "service address"},
      {"https://x.example/Brume/in dex.php", id, kKey, "service address"},
      {"https://x.example/Brume/index.php\r\nX-Forged: 1", id, kKey, "service address"},
      {"https://x.example/Brume/\xc3\xa9", id, kKey, "service address"},
      {"", id, kKey, "no service address"},
      {a, "../../../admin?x=1&y=", kKey, "application id is not 24 hexadecimal"},
      {a, "not-hex-not-hex-not-hex!", kKey, "application id is not 24 hexadecimal"},
      {a, "", kKey, "no application id"},
      {a, id, "s3cr3t-Key-16chr+", "signing key is not 16"},
      {a, id, "short", "signing key is not 16"},
      {a, id, "", "no signing key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.appId);
    const std::string problem = serviceSettingsProblem(ServiceSettings{c.address, c.appId, c.key});
    if (!*c.says) {
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    for (const char* value : {"pa55word", "admin", "top", kKey, "short"})
      EXPECT_EQ(problem.find(value), std::string::npos) << problem;
  }
  EXPECT_EQ(serviceSettingsProblem(ServiceSettings{}),
            "no service address; no application id; no signing key");
}

TEST_F(ServiceSettingsLoad, ValuesAreLoadedAsFoundAndJudgedWhereTheyAreUsed) {
  writeData(settingsJson("https://user:pa55word@x.example/Brume/index.php",
                         "../../../admin?x=1&y=", "short"));
  log_.clear();
  const ServiceSettings s = loadServiceSettings();
  EXPECT_EQ(s.appId, "../../../admin?x=1&y=");
  EXPECT_EQ(s.secretKey, "short");
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find("pa55word"), std::string::npos) << line;
    EXPECT_EQ(line.find("short"), std::string::npos) << line;
  }
}

TEST_F(ServiceSettingsLoad, TheSettingsFolderComesFirstAndAFileOthersCanReadIsRefused) {
  platform_test::TempDir config;
  ScopedEnv configHome("XDG_CONFIG_HOME", config.path().c_str());
  const std::string a = "https://config.example/Brume/index.php";
  const std::string b = "https://data.example/Brume/index.php";
  ASSERT_EQ(::mkdir((config.path() + "/tilewarden").c_str(), 0700), 0);
  const std::string configFile = config.path() + "/tilewarden/service.json";
  writeData(settingsJson(b, "bbbbbbbbbbbbbbbbbbbbbbbb", kKey));
  struct Case {
    const char* what;
    mode_t mode;  // of the settings folder's file
    bool otherOwner;
    std::string address;  // the one used
    const char* logged;
  } cases[] = {
      {"the owner's alone: it comes first", 0600, false, a, "service settings: read /"},
      {"readable by everyone", 0644, false, b, "other users can read it (mode 644"},
      {"readable by the group", 0640, false, b, "other users can read it"},
      {"writable by the group", 0620, false, b, "other users can change it"},
      {"another user's", 0600, true, b, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files()->writeFileAtomically(configFile, settingsJson(a, "", "")));
    ASSERT_EQ(::chmod(configFile.c_str(), c.mode), 0);
    // Run as root here, so that another owner can be given (nobody's id).
    if (c.otherOwner && ::chown(configFile.c_str(), 65534, 65534) != 0) {
      ADD_FAILURE() << "cannot give the file to another user here";
      continue;
    }
    log_.clear();
    const ServiceSettings s = loadServiceSettings();
    EXPECT_EQ(s.serviceAddress, c.address);
    EXPECT_EQ(logLinesWith(c.logged), 1);
    if (c.address == b) {
      EXPECT_EQ(logLinesWith("refused"), 1) << "one line for the refused file";
      EXPECT_EQ(s.secretKey, kKey) << "the next place's file is used";
    }
    expectNoKeyInLog();
  }
}

TEST_F(ServiceSettingsLoad, ARelativeSettingsFolderIsIgnoredForTheHomeOne) {
  platform_test::TempDir home;
  ScopedEnv homeEnv("HOME", home.path().c_str());
  ScopedEnv configHome("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(engine::FileUtils::userConfigFolder(), home.path() + "/.config/tilewarden/");
  home.write(".config/tilewarden/service.json",
             settingsJson("https://home.example/Brume/index.php", "", ""));
  ::chmod((home.path() + "/.config/tilewarden/service.json").c_str(), 0600);
  EXPECT_EQ(loadServiceSettings().serviceAddress, "https://home.example/Brume/index.php");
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
