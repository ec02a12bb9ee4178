// System-font labels: sizes measured with the real font (advances, kerning,
// the face's line height), wrapping in a box, the CJK fallback face, and the
// alignment of lines inside the box.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <string>
#include <vector>

#include "tests/support/PackageSkip.h"
#include "PlatformTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRegistry.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtf8.h"

using engine::AffineTransform;
using engine::Color3B;
using engine::Director;
using engine::FileUtils;
using engine::FontRegistry;
using engine::NullRenderer;
using engine::Ref;
using engine::Renderer;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;
using TTFLabel = engine::LabelTTF;
using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Goes through FileUtils with an absolute path, so the answer does not depend on the resource
// root, which is set later in SetUp.
bool installed(const char* path) { return FileUtils::getInstance()->isFileExist(path); }

// The font's own numbers, read with FreeType directly, independent of the label.
struct FaceNumbers {
  double width = 0;       // advances plus kerning
  double plainWidth = 0;  // advances only
  // Scaled from the face's own height, the distance from one baseline to the next, not the height
  // of the glyphs in the text.
  double lineHeight = 0;
  double ascender = 0;
};

// Adds up whole font units and scales once at the end, so no rounding builds up per character.
// "Hello" is 1479 + 1139 + 455 + 455 + 1139 = 4667 units, and 4667 * 24 / 2048 is about 54.69. If
// FreeType or the font cannot be opened, every number stays 0, so a caller comparing against the
// result should know that the font is there.
FaceNumbers measureWithFreeType(const std::string& path, const std::string& utf8, double size) {
  FaceNumbers n;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return n;
  if (FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
    long units = 0, plain = 0;
    FT_UInt previous = 0;
    for (char32_t c : engine::utf8ToUtf32(utf8)) {
      FT_UInt index = FT_Get_Char_Index(face, c);
      FT_Fixed advance = 0;
      // With FT_LOAD_NO_SCALE the advance comes back in font units, so no pixel size has to be set
      // on the face and no hinting can change the value.
      FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
      FT_Vector kern{0, 0};
      // Kerning belongs to a pair. There is none for the first character, nor after a character
      // the face lacks, whose glyph index is 0.
      if (previous) FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern);
      units += advance + kern.x;
      plain += advance;
      previous = index;
    }
    // The size is a double, so this is not an integer division.
    const double scale = size / face->units_per_EM;
    n = {units * scale, plain * scale, face->height * scale, face->ascender * scale};
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return n;
}

// The suite takes the name LabelTTF, which hides the engine class inside the tests; they use the
// alias TTFLabel instead.
class LabelTTF : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!installed(kLiberationSans) || !installed(kMicroHei))
      TW_SKIP_FOR_PACKAGE("fonts-liberation2 and fonts-wqy-microhei are needed (scripts/install-deps)");
    Director::getInstance();
    // The baseline for the leak check, taken before a test creates its labels.
    live_ = Ref::liveCount();
    FileUtils::getInstance()->setResourceRoot(dir_.path());  // an empty pack: system fonts only
    FileUtils::getInstance()->setSearchPaths({});
  }
  void TearDown() override {
    // The hook is static, and one test installs a lambda that refers to its own locals. Left in
    // place, it would be called with dangling references by a later draw.
    TTFLabel::setDrawHook(nullptr);
    FontRegistry::destroyInstance();
    Director::destroyInstance();
    // Has to come before the count below, because an object still held by the pool is still alive.
    engine::AutoreleasePool::current().drain();
    FileUtils::destroyInstance();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }

  TempDir dir_;
  long live_ = 0;
};

}  // namespace

TEST_F(LabelTTF, WidthIsTheSumOfTheFontsAdvancesWithKerning) {
  // The cases cover plain text, pairs such as A and V that kern, a fractional size that must not
  // be rounded, and a sentence with spaces.
  struct Case {
    const char* text;
    float size;
  } cases[] = {{"Hello", 24}, {"AVATo", 24}, {"Hello", 13.5f}, {"The gold coin shortage!", 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    TTFLabel* label = TTFLabel::create(c.text, "Arial", c.size);
    ASSERT_NE(label, nullptr);
    FaceNumbers expected = measureWithFreeType(kLiberationSans, c.text, c.size);
    EXPECT_NEAR(label->getContentSize().width, expected.width, 1e-3);
    EXPECT_NEAR(label->getContentSize().height, expected.lineHeight, 1e-3);
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_EQ(label->lines()[0].text, c.text);
    // The baseline is measured upwards from the label's bottom edge. For Arial at 24 that is (2355
    // - 1854) * 24 / 2048, about 5.87.
    EXPECT_NEAR(label->lines()[0].baseline.y, expected.lineHeight - expected.ascender, 1e-3);
  }
  // Written down from Liberation Sans 2 (2048 units per em): H 1479, e 1139,
  // l 455, o 1139, no kerning among them; height 2355; A–V kern −152.
  TTFLabel* hello = TTFLabel::create("Hello", "Arial", 24);
  // The written-down numbers check the label without the helper, so a mistake shared by both
  // measurements would still be noticed.
  EXPECT_NEAR(hello->getContentSize().width, 4667 * 24 / 2048.0, 1e-3);
  EXPECT_NEAR(hello->getLineHeight(), 2355 * 24 / 2048.0, 1e-3);
  // Starts from the width without kerning and takes the kern off by hand. A label that ignored
  // kerning would be about 1.78 too wide and fail.
  FaceNumbers av = measureWithFreeType(kLiberationSans, "AV", 24);
  EXPECT_NEAR(TTFLabel::create("AV", "Arial", 24)->getContentSize().width,
              av.plainWidth - 152 * 24 / 2048.0, 1e-3);
}

TEST_F(LabelTTF, WrapsALongSentenceToTheBoxWidth) {
  const std::string sentence =
      "Collect the stars of one colour in groups of two or more and the hero strikes harder "
      "with every star removed";
  // The width limits the lines, while a height of 0 leaves the label free to grow downwards.
  TTFLabel* label = TTFLabel::create(sentence, "Arial", 24, Size(200, 0), TextHAlignment::Left);
  ASSERT_NE(label, nullptr);
  const auto& lines = label->lines();
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_LE(line.width, 200.f);
    // The width covers just the text kept on the line; the space at the break counts for neither
    // line.
    EXPECT_NEAR(line.width, measureWithFreeType(kLiberationSans, line.text, 24).width, 1e-3);
    EXPECT_NE(line.text.front(), ' ');
    EXPECT_NE(line.text.back(), ' ');
    // Puts back the one space that each break swallowed, so the result can be compared with the
    // whole sentence.
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined, sentence) << "breaks only at spaces, words kept whole";
  // Stops before the last line, which has no successor. If a line is a single word, find() returns
  // npos and substr() takes the whole line.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    // Greedy: the next line's first word did not fit on this one.
    std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
    EXPECT_GT(measureWithFreeType(kLiberationSans, lines[i].text + " " + next, 24).width, 200);
    // The y axis points up, so a later line has the smaller baseline.
    EXPECT_NEAR(lines[i].baseline.y - lines[i + 1].baseline.y, label->getLineHeight(), 1e-3);
  }
  // The width reported is the box's 200, not that of the longest line.
  EXPECT_EQ(label->getContentSize(),
            Size(200, label->getLineHeight() * static_cast<float>(lines.size())))
      << "a zero height takes the text's height";
}

TEST_F(LabelTTF, ChineseTextUsesTheFallbackFaceAndBreaksBetweenCharacters) {
  TTFLabel* label = TTFLabel::create("金币不足", "Arial", 24);
  ASSERT_NE(label, nullptr);
  FaceNumbers cjk = measureWithFreeType(kMicroHei, "金币不足", 24);
  // The helper returns zeros when a font cannot be opened; this keeps the width check below from
  // comparing against nothing.
  ASSERT_GT(cjk.width, 0);
  EXPECT_NEAR(label->getContentSize().width, cjk.width, 1e-3);
  ASSERT_EQ(label->lines().size(), 1u);
  ASSERT_EQ(label->lines()[0].runs.size(), 1u);
  EXPECT_EQ(label->lines()[0].runs[0].fontFile, kMicroHei);

  label->setString("Hi金币");
  // Refers into the label's own lines, so it must be taken after setString() and not used once the
  // text is changed again below.
  const auto& runs = label->lines()[0].runs;
  // A run is a stretch of text drawn with one face, so the change from Latin to Chinese starts a
  // second one.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Hi");
  EXPECT_EQ(runs[0].fontFile, kLiberationSans);
  EXPECT_EQ(runs[1].text, "金币");
  EXPECT_EQ(runs[1].fontFile, kMicroHei);
  // A run's x is where the previous run ended, so the width of "Hi" is the start of the Chinese
  // part.
  EXPECT_NEAR(runs[1].x, measureWithFreeType(kLiberationSans, "Hi", 24).width, 1e-3);
  EXPECT_NEAR(runs[0].width + runs[1].width, label->lines()[0].width, 1e-3);

  const std::string many = "金币不足金币不足金币不足金币不足";
  label->setString(many);
  label->setDimensions(Size(100, 0));
  std::string joined;
  for (const auto& line : label->lines()) {
    EXPECT_LE(line.width, 100.f);
    joined += line.text;
  }
  // At roughly 24 units a character, four fit into 100 (96) and a fifth does not (120), so sixteen
  // characters take at least four lines.
  EXPECT_GE(label->lines().size(), 4u);
  EXPECT_EQ(joined, many) << "no spaces needed, none lost";
}

TEST_F(LabelTTF, DimensionsFixTheContentSizeAndPlaceLinesByAlignment) {
  const Size box(300, 100);
  const FaceNumbers m = measureWithFreeType(kLiberationSans, "Hello", 24);
  const double T = m.lineHeight;  // one line of text
  // The x column is where the line starts, and top is the height of the text's upper edge above
  // the box's bottom. "Hello" is about 54.69 wide and 27.6 high, so centred it starts at (300 -
  // 54.69) / 2 = 122.65 with its top at (100 + 27.6) / 2 = 63.8. At the bottom its top is simply
  // the line height.
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    double x, top;
  } cases[] = {
      {TextHAlignment::Left, TextVAlignment::Top, 0, 100},
      {TextHAlignment::Center, TextVAlignment::Center, (300 - m.width) / 2, (100 + T) / 2},
      {TextHAlignment::Right, TextVAlignment::Bottom, 300 - m.width, T},
      {TextHAlignment::Left, TextVAlignment::Center, 0, (100 + T) / 2},
  };
  for (const Case& c : cases) {
    // Packs both alignments into one number so that a failure names its case.
    SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
    TTFLabel* label = TTFLabel::create("Hello", "Arial", 24, box, c.h, c.v);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), box);
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_NEAR(label->lines()[0].baseline.x, c.x, 1e-3);
    // From the text's top down to the baseline is one ascender, about 21.73 here, so a line at the
    // top of the box has its baseline at about 78.27.
    EXPECT_NEAR(label->lines()[0].baseline.y, c.top - m.ascender, 1e-3);
  }
  TTFLabel* label = TTFLabel::create("Hello", "Arial", 24, box, TextHAlignment::Left);
  label->setString("a much longer text than the box can hold on a single line of it");
  EXPECT_EQ(label->getContentSize(), box) << "the box does not grow with the text";
  EXPECT_GT(label->lines().size(), 1u);
  // An empty size removes the box. Nothing limits the width any more, so the long text returns to
  // a single line and the label takes its size from the text again.
  label->setDimensions(Size());
  EXPECT_EQ(label->lines().size(), 1u);
  EXPECT_NEAR(label->getContentSize().height, T, 1e-3);
  label->setHorizontalAlignment(TextHAlignment::Right);
  EXPECT_EQ(label->lines()[0].baseline.x, 0) << "without a box the line fills the label";
}

TEST_F(LabelTTF, FontSizeAndTextChangesRelayOut) {
  TTFLabel* label = TTFLabel::create("Hello", "Arial", 24);
  // Copied before the size changes, since the label holds just its current size.
  const float at24 = label->getContentSize().width;
  label->setFontSize(48);
  EXPECT_NEAR(label->getContentSize().width, 2 * at24, 1e-3) << "unhinted: exact scaling";
  EXPECT_EQ(label->getFontSize(), 48);
  // A newline breaks the line even though there is no box to wrap in.
  label->setString("Hello\nHello");
  EXPECT_EQ(label->getString(), "Hello\nHello");
  EXPECT_EQ(label->lines().size(), 2u);
  EXPECT_NEAR(label->getContentSize().height, 2 * label->getLineHeight(), 1e-3);
  label->setString("");
  // An empty text has no lines at all, so code that reads lines()[0] has to check first.
  EXPECT_TRUE(label->lines().empty());
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  // Changing the text and size leaves the anchor in the middle, where it was from the start.
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTTF, LooksAreKeptForTheBackendAndCountAsChanges) {
  // The message of the alert dialog.
  TTFLabel* label = TTFLabel::create("The gold coin shortage!", "Arial", 26, Size(400, 200),
                                     TextHAlignment::Center, TextVAlignment::Center);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isShadowEnabled());
  EXPECT_FALSE(label->isStrokeEnabled());
  EXPECT_EQ(label->getFontFillColor(), Color3B::white());
  // A backend can compare revisions to see whether a label has changed. The test asks just that
  // the number grows, not by how much.
  unsigned r = label->revision();
  label->setFontFillColor(Color3B(87, 26, 19));
  // The values are read back unchanged below, including the negative blur; the label does not
  // clamp it.
  label->enableShadow(Size(1, 1), 170, -5);
  label->enableStroke(Color3B(255, 229, 166), 0.5f);
  EXPECT_GT(label->revision(), r);
  EXPECT_EQ(label->getFontFillColor(), Color3B(87, 26, 19));
  EXPECT_TRUE(label->isShadowEnabled());
  EXPECT_EQ(label->getShadowOffset(), Size(1, 1));
  EXPECT_EQ(label->getShadowOpacity(), 170);
  EXPECT_EQ(label->getShadowBlur(), -5);
  EXPECT_TRUE(label->isStrokeEnabled());
  EXPECT_EQ(label->getStrokeColor(), Color3B(255, 229, 166));
  EXPECT_EQ(label->getStrokeSize(), 0.5f);
  // Read again so that switching the looks off has to count as a change of its own.
  r = label->revision();
  label->disableShadow();
  label->disableStroke();
  EXPECT_FALSE(label->isShadowEnabled());
  EXPECT_FALSE(label->isStrokeEnabled());
  EXPECT_GT(label->revision(), r);
  r = label->revision();
  // Opacity is part of what is drawn, so it has to raise the revision as well although the layout
  // stays the same.
  label->setOpacity(100);
  EXPECT_GT(label->revision(), r);
  EXPECT_EQ(label->getContentSize(), Size(400, 200)) << "looks never change the box";
}

TEST_F(LabelTTF, HeadlessDrawIssuesNothingAndTheBackendHookSeesTheLabel) {
  TTFLabel* label = TTFLabel::create("Hello", "Arial", 24);
  // Counts what is drawn. No hook is set yet, so the label has nothing to hand its text to.
  NullRenderer r;
  label->visit(&r, AffineTransform::identity());
  EXPECT_EQ(r.quads + r.polygons + r.drawCalls, 0);

  int calls = 0;
  const TTFLabel* seen = nullptr;
  // Keeps the address and not a copy, so the check below can tell that the hook got this very
  // label.
  TTFLabel::setDrawHook([&](Renderer*, const TTFLabel& l, const AffineTransform&) {
    ++calls;
    seen = &l;
  });
  label->visit(&r, AffineTransform::identity());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, label);
  // visit() has to stop before the hook, which is still installed, so an unchanged count means
  // that the label was skipped.
  label->setVisible(false);
  label->visit(&r, AffineTransform::identity());
  EXPECT_EQ(calls, 1) << "a hidden label is not drawn";
}

namespace {

// What the label's runs draw, line after line.
std::string drawnText(const TTFLabel* label) {
  std::string out;
  for (const TTFLabel::Line& line : label->lines())
    for (const TTFLabel::Run& run : line.runs) out += run.text;
  return out;
}

}  // namespace

TEST_F(LabelTTF, ACharacterNoFaceHasIsDrawnAsTheReplacementMarkAndReportedOnce) {
  const std::string privateUse = engine::utf8FromCodePoint(0x10FFFD);  // no font draws this
  const std::string mark = engine::utf8FromCodePoint(0xFFFD);
  const std::string variationSelector = engine::utf8FromCodePoint(0xFE0F);
  const std::string languageTag = engine::utf8FromCodePoint(0xE0001);
  // Whether a case keeps the fallback face decides which mark is drawn, and reports is the number
  // of missing glyphs counted over both layouts of the label.
  const struct {
    std::string text;
    bool fallbackFace;
    std::string drawn;
    int reports;
  } cases[] = {
      {"Hi" + privateUse, true, "Hi" + mark, 1},
      {privateUse + "x" + privateUse, true, mark + "x" + mark, 1},
      // Without the fallback face (the one with U+FFFD), a question mark.
      {"Hi" + privateUse, false, "Hi?", 1},
      // Controls and default-ignorable characters stay invisible and unreported.
      {"a\tb" + languageTag + variationSelector, true, "ab", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    // A new registry for each case brings back the fallback that the third case removes. That case
    // also expects a character already reported by the first two to be reported again, so earlier
    // reports must be forgotten here or by the reset below.
    FontRegistry::destroyInstance();
    if (!c.fallbackFace) FontRegistry::getInstance()->setFallbackFontFile("");
    LogCapture log;
    engine::resetMissingResourceCount();
    TTFLabel* label = TTFLabel::create(c.text, "Arial", 24);
    // The added space makes the text differ, which forces a second layout. In the second case the
    // missing character is met four times, twice in each layout, and still counts once. The space
    // is kept in the drawn text since no line break swallows it.
    label->setString(c.text + " ");  // laid out again: not reported again
    EXPECT_EQ(drawnText(label), c.drawn + " ");
    EXPECT_EQ(engine::missingResourceCount(), c.reports) << "once per character and font";
  }
}
