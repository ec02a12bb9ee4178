// Which font file a label's font name stands for: the pack's own, else the
// host's system fonts (Arial → its regular sans face), with a CJK fallback.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/PackageSkip.h"
#include "PlatformTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRegistry.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

using engine::FileUtils;
using engine::FontFace;
using Registry = engine::FontRegistry;
using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

// Must stay above the four paths below: namespace-scope strings in one source file are built in
// the order they are written, and those are made from this one.
const std::string kFonts = "/usr/share/fonts/truetype/";
const std::string kLiberationSans = kFonts + "liberation2/LiberationSans-Regular.ttf";
const std::string kLiberationBold = kFonts + "liberation2/LiberationSans-Bold.ttf";
const std::string kDejaVuSans = kFonts + "dejavu/DejaVuSans.ttf";
const std::string kMicroHei = kFonts + "wqy/wqy-microhei.ttc";

// The fixture takes the name of engine::FontRegistry for the test suite, so the engine class is
// reached as Registry here. Each test starts from the same three host fonts and a pack made of a
// temporary directory.
class FontRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& f : {kLiberationSans, kLiberationBold, kDejaVuSans, kMicroHei})
      if (!FileUtils::getInstance()->isFileExist(f))
        TW_SKIP_FOR_PACKAGE(f << " is not installed (scripts/install-deps)");
    // Tests add pack files with dir_.write(). A bare font name is then found both at this root and
    // under Texture, which is on the search path.
    FileUtils::getInstance()->setResourceRoot(dir_.path());
    FileUtils::getInstance()->setSearchPaths({"Texture"});
    engine::resetMissingResourceCount();
    // Has to be read before the next line overwrites it. The host font list is static and survives
    // destroyInstance(), so TearDown puts this value back by hand.
    saved_ = Registry::systemFonts();
    // The order is regular, bold, fallback: "Arial" gets the first file, "Arial-BoldMT" the
    // second, and fallbackFontFile() the third.
    Registry::setSystemFonts({kLiberationSans, kLiberationBold, kMicroHei});
  }
  void TearDown() override {
    Registry::setSystemFonts(saved_);
    // Dropping the instance keeps loaded faces and overrides of one test out of the next.
    Registry::destroyInstance();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    FileUtils::destroyInstance();
  }
  // Asks for the instance on every call instead of keeping a pointer, so a test may destroy the
  // registry and simply go on with a new one.
  static Registry* registry() { return Registry::getInstance(); }
  static std::string fileBytes(const std::string& path) { return TempDir::read(path); }

  TempDir dir_;
  engine::SystemFontFiles saved_;
};

}  // namespace

TEST_F(FontRegistry, SystemNamesMapToInstalledFreeFonts) {
  struct Case {
    const char* name;
    // A reference is enough because the strings it binds to are namespace constants that outlive
    // the table.
    const std::string& file;
  } cases[] = {
      {"Arial", kLiberationSans},
      {"Helvetica", kLiberationSans},
      {"", kLiberationSans},
      {"ArialMT", kLiberationSans},
      {"Arial-BoldMT", kLiberationBold},
      {"Helvetica-Bold", kLiberationBold},
  };
  // Capturing has to begin before the lookups, otherwise the check for an empty log would prove
  // nothing.
  LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(registry()->fontFileFor(c.name), c.file) << c.name;
  EXPECT_EQ(registry()->fallbackFontFile(), kMicroHei);
  EXPECT_TRUE(log.lines().empty()) << "known names are not news";
  EXPECT_EQ(engine::missingResourceCount(), 0) << "looking in the pack first is quiet";
}

TEST_F(FontRegistry, WithoutHostFontsOnlyPackedFontsAreFound) {
  Registry::setSystemFonts({});
  // The bytes are DejaVu's but the file is called Rounded, so a match shows that packed fonts are
  // found by file name and not by the family name inside the font.
  dir_.write("Rounded.ttf", fileBytes(kDejaVuSans));
  LogCapture log;
  EXPECT_EQ(registry()->fontFileFor("Arial"), "");
  // The repeated call is deliberate: the count of 1 below holds only if the registry remembers
  // that it has already reported the name.
  EXPECT_EQ(registry()->fontFileFor("Arial"), "");
  EXPECT_EQ(registry()->fallbackFontFile(), "");
  EXPECT_EQ(log.count("no font file for \"Arial\""), 1) << "told once";
  EXPECT_EQ(registry()->fontFileFor("Rounded"), dir_.path() + "/Rounded.ttf");
  // With neither a main nor a fallback file the list is empty, so callers cannot count on a first
  // face.
  EXPECT_TRUE(registry()->facesFor("Arial").empty());
}

TEST_F(FontRegistry, HostFontsOutliveTheRegistry) {
  // The fonts were given in SetUp, before this call; the next registry() makes a new instance that
  // must still know them.
  Registry::destroyInstance();
  EXPECT_EQ(registry()->fontFileFor("Arial-BoldMT"), kLiberationBold);
  EXPECT_EQ(registry()->fallbackFontFile(), kMicroHei);
}

TEST_F(FontRegistry, UnknownNameFallsBackToTheDefaultAndIsToldOnce) {
  LogCapture log;
  EXPECT_EQ(registry()->fontFileFor("Marker Felt"), kLiberationSans);
  EXPECT_EQ(registry()->fontFileFor("Marker Felt"), kLiberationSans);
  EXPECT_EQ(log.count("no font \"Marker Felt\""), 1);
}

TEST_F(FontRegistry, AFontPackedWithTheGameWins) {
  // DejaVu's bytes under Arial's name make the packed file distinguishable from the system's
  // Arial, both by path and by measured width.
  dir_.write("Texture/Arial.ttf", fileBytes(kDejaVuSans));
  dir_.write("Rounded.ttf", fileBytes(kDejaVuSans));
  EXPECT_EQ(registry()->fontFileFor("Arial"), dir_.path() + "/Texture/Arial.ttf")
      << "through the search paths";
  EXPECT_EQ(registry()->fontFileFor("Rounded"), dir_.path() + "/Rounded.ttf") << "at the root";
  EXPECT_EQ(registry()->fontFileFor("Rounded.ttf"), dir_.path() + "/Rounded.ttf")
      << "a font file name is taken as it is";
  // A packed font replaces just the name it carries. Helvetica shares its system file with Arial,
  // yet packing Arial.ttf leaves it alone.
  EXPECT_EQ(registry()->fontFileFor("Helvetica"), kLiberationSans);

  // The label measures with the packed face (DejaVu is wider than Liberation).
  engine::LabelTTF* packed = engine::LabelTTF::create("Hello", "Arial", 24);
  // In Liberation Sans this text is 4667 font units wide, 54.7 at size 24. The margin of 1 below
  // keeps a rounding difference from passing as a different face.
  engine::LabelTTF* system = engine::LabelTTF::create("Hello", "Helvetica", 24);
  EXPECT_EQ(packed->lines()[0].runs[0].fontFile, dir_.path() + "/Texture/Arial.ttf");
  EXPECT_GT(packed->getContentSize().width, system->getContentSize().width + 1);
}

TEST_F(FontRegistry, FacesAreLoadedOnceAndAskedMainFirstThenFallback) {
  FontFace* a = registry()->faceForFile(kLiberationSans);
  ASSERT_NE(a, nullptr);
  // The same pointer means the face was cached and not opened a second time. The test does not
  // free it.
  EXPECT_EQ(registry()->faceForFile(kLiberationSans), a);
  EXPECT_EQ(a->getFamilyName(), "Liberation Sans");
  auto faces = registry()->facesFor("Arial");
  // Fatal on purpose, since the lines below index both entries.
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0], a);
  EXPECT_EQ(faces[1]->getPath(), kMicroHei);
  EXPECT_FALSE(faces[0]->hasGlyph(0x91D1));  // 金
  EXPECT_TRUE(faces[1]->hasGlyph(0x91D1));
  EXPECT_TRUE(faces[0]->hasGlyph(U'H'));
  // Metrics are font units scaled by size / 2048: 2355 units at size 24 give about 27.6.
  EXPECT_NEAR(a->lineHeight(24), 2355 * 24 / 2048.0, 1e-4);
  // The descender is negative, so subtracting it adds the 434 units below the baseline. The sum of
  // 2288 is 67 short of the line height, which therefore includes a gap between lines.
  EXPECT_NEAR(a->ascender(24) - a->descender(24), (1854 + 434) * 24 / 2048.0, 1e-4);
  // Negative kerning pulls the pair together, here by about 1.78.
  EXPECT_NEAR(a->kerning(U'A', U'V', 24), -152 * 24 / 2048.0, 1e-4);
}

TEST_F(FontRegistry, DamagedPackedFontIsLoggedOnceAndTheFallbackStillDraws) {
  dir_.write("Broken.ttf", "this is not a font");
  LogCapture log;
  const std::string path = dir_.path() + "/Broken.ttf";
  // Finding a file and loading it are separate steps: the path is returned although the content is
  // no font, and the failure shows up in faceForFile().
  EXPECT_EQ(registry()->fontFileFor("Broken"), path);
  EXPECT_EQ(registry()->faceForFile(path), nullptr);
  EXPECT_EQ(registry()->faceForFile(path), nullptr);
  EXPECT_EQ(log.count("cannot load font " + path), 1);
  auto faces = registry()->facesFor("Broken");
  // The face that failed to load is left out rather than kept as a null entry, so the fallback
  // moves up to index 0.
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0]->getPath(), kMicroHei);
  engine::LabelTTF* label = engine::LabelTTF::create("Hello", "Broken", 24);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 0) << "WenQuanYi has Latin letters too";
}

TEST_F(FontRegistry, HostOverridesReplaceTheTable) {
  // Overrides are set on the instance, whereas setSystemFonts() is static.
  registry()->setSystemFontFile("Arial", kDejaVuSans);
  EXPECT_EQ(registry()->fontFileFor("Arial"), kDejaVuSans);
  registry()->setFallbackFontFile("");
  EXPECT_EQ(registry()->fallbackFontFile(), "");
  LogCapture log;
  engine::LabelTTF* label = engine::LabelTTF::create("金币", "Arial", 24);
  ASSERT_NE(label, nullptr);
  // DejaVu has no ideographs and there is no fallback: two replacement marks.
  ASSERT_EQ(label->lines().size(), 1u);
  // Both characters end up in one run because their marks come from the same face.
  ASSERT_EQ(label->lines()[0].runs.size(), 1u);
  EXPECT_EQ(label->lines()[0].runs[0].text, "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(label->lines()[0].runs[0].fontFile, kDejaVuSans);
  EXPECT_EQ(log.count("missing resource: glyph Arial U+91D1"), 1);
}

TEST_F(FontRegistry, TheHostsLookupRunsOnceAndOnlyWhenASystemFontIsNeeded) {
  int lookups = 0;
  // The lookup is kept beyond this call and refers to a local counter, so it has to be replaced
  // before the test ends; setSystemFonts() further down does that.
  Registry::setSystemFontLookup([&lookups] {
    ++lookups;
    return engine::SystemFontFiles{kLiberationSans, kLiberationBold, kMicroHei};
  });
  dir_.write("Rounded.ttf", fileBytes(kDejaVuSans));
  EXPECT_EQ(registry()->fontFileFor("Rounded"), dir_.path() + "/Rounded.ttf");
  EXPECT_EQ(lookups, 0) << "a packed font needs no system font";
  EXPECT_EQ(registry()->fontFileFor("Arial-BoldMT"), kLiberationBold);
  EXPECT_EQ(registry()->fallbackFontFile(), kMicroHei);
  EXPECT_EQ(registry()->fontFileFor("Arial"), kLiberationSans);
  // Bold, fallback and regular were all served from the one result.
  EXPECT_EQ(lookups, 1);
  Registry::setSystemFonts({});
  EXPECT_EQ(registry()->fontFileFor("Arial"), "") << "files given later replace the lookup";
  EXPECT_EQ(lookups, 1);
}
