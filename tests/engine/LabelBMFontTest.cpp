// Bitmap-font labels: the ".fnt" text format, glyph layout with kerning and
// offsets, alignment, wrapping, missing glyphs and what reaches the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextUtf8.h"
#include "engine/TextureCache.h"

using engine::AffineTransform;
using engine::BMFontChar;
using engine::BMFontConfiguration;
using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::Director;
using engine::FileUtils;
using engine::NullRenderer;
using engine::Rect;
using engine::Ref;
using engine::Renderer;
using engine::Size;
using engine::TextHAlignment;
using engine::Texture2D;
using engine::TextureCache;
using engine::Vec2;
using BMLabel = engine::LabelBMFont;
using platform_test::LogCapture;
using platform_test::TempDir;

namespace {

// Digits, a space and the full-width colon the level banner uses
// ("Targets：35000"), one kerning pair, and a damaged glyph line.
const char* kDigitsFnt =
    "info face=\"Test Digits\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
    "common lineHeight=40 base=32 scaleW=256 scaleH=128 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=7\n"
    "char id=49    x=0   y=0  width=14 height=30 xoffset=1 yoffset=4  xadvance=16 page=0\n"
    "char id=50    x=16  y=0  width=18 height=30 xoffset=0 yoffset=4  xadvance=20 page=0\n"
    "char id=51    x=36  y=0  width=18 height=30 xoffset=1 yoffset=4  xadvance=20 page=0\n"
    "char id=52    x=56  y=0  width=20 height=30 xoffset=0 yoffset=5  xadvance=21 page=0\n"
    "char id=65306 x=80  y=0  width=8  height=20 xoffset=4 yoffset=10 xadvance=16 page=0\r\n"
    "char id=32    x=0   y=0  width=0  height=0  xoffset=0 yoffset=0  xadvance=10 page=0\n"
    "char id=53 x=zz y=0 width=10 height=30 xoffset=0 yoffset=0 xadvance=12 page=0\n"
    "kernings count=1\n"
    "kerning first=50 second=65306 amount=-3\n";

// A PNG that is only its signature and header chunk: enough for a texture size.
std::string pngHeader(unsigned w, unsigned h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  // The chunk length, 13, comes before its type. The length 4 is given explicitly because the
  // bytes start with zeros, where a plain literal would end.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Writes width and height as four bytes each, highest byte first, as PNG requires: 256 becomes
  // 00 00 01 00.
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8)
      b.push_back(static_cast<char>((v >> shift) & 0xFF));
  // These five bytes complete the 13 announced above, after eight for width and height.
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

class LabelBMFont : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance();
    live_ = Ref::liveCount();
    dir_.write("fonts/digits.fnt", kDigitsFnt);
    dir_.write("fonts/digits.png", pngHeader(256, 128));
    FileUtils::getInstance()->setResourceRoot(dir_.path());
    // Lets the tests ask for "digits.fnt" although the file lies in the fonts folder.
    FileUtils::getInstance()->setSearchPaths({"fonts"});
    // The count is global, so misses from earlier tests would otherwise add to the number checked
    // in the missing-glyph test.
    engine::resetMissingResourceCount();
  }
  void TearDown() override {
    // Whatever may hold engine objects lets go before the count is compared: the caches, the
    // director, then the autorelease pool, whose drain frees the labels the tests created and did
    // not release. Comparing earlier would report objects still waiting there as leaks.
    BMFontConfiguration::purgeCache();
    TextureCache::destroyInstance();
    Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    FileUtils::destroyInstance();
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }

  TempDir dir_;
  long live_ = 0;
};

// One recorded drawQuad call. The texture pointer is not owned, so compare it while the texture
// cache still holds the page.
struct QuadCall {
  const Texture2D* texture;
  Rect textureRect;
  Size size;
  Vec2 origin;
  Color4B color;
  bool inBatch;
};

// Keeps the arguments of each quad for later checks. The transform is ignored, so recorded origins
// are in the label's own coordinates.
class RecordingRenderer : public Renderer {
 public:
  void drawQuad(const Texture2D* texture, const Rect& rect, bool, Size size, Vec2 origin,
                const AffineTransform&, Color4B color, bool, bool) override {
    // A batch texture is set between beginBatch and endBatch, so a non-null one means this quad
    // was drawn inside a batch.
    quads.push_back({texture, rect, size, origin, color, batch != nullptr});
  }
  void drawPolygon(const Vec2*, int, Color4F, const AffineTransform&) override {}
  void beginBatch(const Texture2D* t) override {
    batch = t;
    ++batches;
  }
  void endBatch() override { batch = nullptr; }
  std::vector<QuadCall> quads;
  const Texture2D* batch = nullptr;
  int batches = 0;
};

}  // namespace

// ------------------------------------------------------------ the file format

TEST_F(LabelBMFont, ParsesTheTextFormatAndSkipsADamagedLine) {
  LogCapture log;
  BMFontConfiguration* font = BMFontConfiguration::forFile("digits.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getFace(), "Test Digits");
  EXPECT_EQ(font->getSize(), 32);
  EXPECT_EQ(font->getLineHeight(), 40);
  EXPECT_EQ(font->getBase(), 32);
  EXPECT_EQ(font->getScale(), Size(256, 128));
  EXPECT_EQ(font->getPageCount(), 1);
  ASSERT_EQ(font->getPageFiles().size(), 1u);
  EXPECT_EQ(font->getPageFiles().at(0), dir_.path() + "/fonts/digits.png");

  // The "chars count=7" line does not have to match the glyphs that were kept.
  EXPECT_EQ(font->charCount(), 6u) << "the line with x=zz is dropped, the rest kept";
  EXPECT_EQ(font->charFor(U'5'), nullptr);
  // 0xFF1A is 65306, the id in the font text. That line ends in a carriage return and newline, so
  // finding the glyph also shows that such line ends are accepted.
  const BMFontChar* colon = font->charFor(0xFF1A);
  ASSERT_NE(colon, nullptr);
  EXPECT_EQ(colon->rect, Rect(80, 0, 8, 20));
  EXPECT_EQ(colon->xoffset, 4);
  EXPECT_EQ(colon->yoffset, 10);
  EXPECT_EQ(colon->xadvance, 16);

  EXPECT_EQ(font->kerningCount(), 1u);
  EXPECT_EQ(font->kerning(U'2', 0xFF1A), -3);
  EXPECT_EQ(font->kerning(0xFF1A, U'2'), 0) << "kerning is ordered";
  // The damaged glyph is the eleventh line of the font text, counting from 1.
  EXPECT_EQ(log.count("digits.fnt:11: malformed line"), 1);
}

TEST_F(LabelBMFont, ConfigurationIsLoadedOncePerFile) {
  BMFontConfiguration* a = BMFontConfiguration::forFile("digits.fnt");
  BMFontConfiguration* b = BMFontConfiguration::forFile("digits.fnt");
  EXPECT_EQ(a, b);
  // Ruins the file on disk so that the two outcomes differ: the cached font is still returned,
  // while a real reread must fail.
  dir_.write("fonts/digits.fnt", "garbage");
  EXPECT_EQ(BMFontConfiguration::forFile("digits.fnt"), a) << "served from the cache";
  // Drops the cache's hold on the font, so the pointers taken above must not be used after this.
  BMFontConfiguration::purgeCache();
  EXPECT_EQ(BMFontConfiguration::forFile("digits.fnt"), nullptr) << "reread after a purge";
}

TEST_F(LabelBMFont, DamagedOrMissingFontsGiveNullAndALogLine) {
  const std::string common = "common lineHeight=40 base=32 scaleW=64 scaleH=64 pages=1\n";
  const std::string page = "page id=0 file=\"p.png\"\n";
  const std::string glyph =
      "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";
  // Each case pairs a broken file with part of the message it must log. A bad line is dropped by
  // itself, so the font fails for what is then missing: an unterminated quote loses the page, a
  // negative size loses the only glyph.
  struct Case {
    const char* name;
    std::string content;
    const char* logged;
  } cases[] = {
      {"empty", "", "no valid \"common\""},
      {"binary", std::string("BMF\x03\x01\x00", 6), "binary"},
      {"no common", page + glyph, "no valid \"common\""},
      {"zero line height", "common lineHeight=0\n" + page + glyph, "no valid \"common\""},
      {"broken common", "common lineHeight=40 base=x\n" + page + glyph, "no valid \"common\""},
      {"no page", common + glyph, "no page"},
      {"no glyphs", common + page, "no glyphs"},
      {"unterminated quote", common + "page id=0 file=\"p.png\n" + glyph, "no page"},
      {"negative size",
       common + page + "char id=49 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=5\n",
       "no glyphs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The index in the table gives each case its own file name, so no case can be answered from
    // what was cached for another.
    std::string file = std::string("bad_") + std::to_string(&c - cases) + ".fnt";
    dir_.write("fonts/" + file, c.content);
    EXPECT_EQ(BMFontConfiguration::forFile(file), nullptr);
    EXPECT_GE(log.count(c.logged), 1);
    // A label cannot be made without its font: the caller gets null, not an empty label, and must
    // check for it.
    EXPECT_EQ(BMLabel::create("12", file), nullptr);
  }
  LogCapture log;
  EXPECT_EQ(BMLabel::create("12", "absent.fnt"), nullptr);
  EXPECT_GE(log.count("missing resource: file absent.fnt"), 1);
}

// ------------------------------------------------------------ layout

TEST_F(LabelBMFont, LaysOutByAdvanceKerningAndOffsets) {
  BMLabel* label = BMLabel::create("12：34", "digits.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "12：34");
  // Pen: 1 at 0 (+16), 2 at 16 (+20), colon at 36 − 3 kerning (+16), 3 at 49 (+20), 4 at 69 (+21).
  EXPECT_EQ(label->getContentSize(), Size(90, 40));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // x is the pen plus xoffset, so the colon stands at 33 + 4 = 37. y grows upwards from the bottom
  // of the line: line height less yoffset less glyph height, so "1" is at 40 - 4 - 30 = 6 and "4"
  // at 40 - 5 - 30 = 5.
  struct Expected {
    char32_t code;
    Rect quad;
  } expected[] = {
      {U'1', Rect(1, 6, 14, 30)},  {U'2', Rect(16, 6, 18, 30)}, {0xFF1A, Rect(37, 10, 8, 20)},
      {U'3', Rect(50, 6, 18, 30)}, {U'4', Rect(69, 5, 20, 30)},
  };
  const auto& glyphs = label->glyphs();
  ASSERT_EQ(glyphs.size(), std::size(expected));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(glyphs[i].code, expected[i].code);
    EXPECT_EQ(glyphs[i].quad, expected[i].quad);
    EXPECT_EQ(glyphs[i].line, 0);
  }
  // The texture rectangle is taken from the font file as it stands; kerning and offsets move only
  // the quad.
  EXPECT_EQ(glyphs[2].textureRect, Rect(80, 0, 8, 20));
}

TEST_F(LabelBMFont, SetStringRelaysOutAndEmptyTextHasNoSize) {
  BMLabel* label = BMLabel::create("1", "digits.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(16, 40));
  label->setString("1 2\n");
  EXPECT_EQ(label->getString(), "1 2\n");
  // 46 is 16 + 10 + 20 for "1", the space and "2"; 80 is two lines of 40.
  EXPECT_EQ(label->getContentSize(), Size(46, 80)) << "a trailing newline opens a line";
  EXPECT_EQ(label->glyphs().size(), 3u) << "the space is placed too";
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  EXPECT_TRUE(label->glyphs().empty());
}

TEST_F(LabelBMFont, AlignsLinesWithinTheWidestLine) {
  // "12" is 36 wide, "4" 21: the second line moves by 0, 7.5 or 15.
  struct Case {
    TextHAlignment alignment;
    float shift;
  } cases[] = {
      {TextHAlignment::Left, 0}, {TextHAlignment::Center, 7.5f}, {TextHAlignment::Right, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    BMLabel* label = BMLabel::create("12\n4", "digits.fnt", 0, c.alignment);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(36, 80));
    EXPECT_EQ(label->lineWidths(), (std::vector<float>{36, 21}));
    const auto& g = label->glyphs();
    ASSERT_EQ(g.size(), 3u);
    // The first line lies above the second, so its glyphs start 40 higher: 40 + 6 = 46.
    EXPECT_EQ(g[0].quad, Rect(1, 46, 14, 30)) << "the widest line never moves";
    EXPECT_EQ(g[2].line, 1);
    EXPECT_EQ(g[2].quad, Rect(c.shift, 5, 20, 30)) << "second line top at 40, yoffset 5";
  }
  BMLabel* label = BMLabel::create("12\n4", "digits.fnt");
  // Changing the alignment must lay the text out again at once, without a new string or a draw.
  label->setAlignment(TextHAlignment::Right);
  EXPECT_EQ(label->glyphs()[2].quad.origin.x, 15);
}

TEST_F(LabelBMFont, WrapsAtSpacesToTheGivenWidth) {
  // "12 34" would need 36 + 10 + 41 = 87, more than the 60 allowed, so the text breaks at both
  // spaces.
  BMLabel* label = BMLabel::create("12 34 12", "digits.fnt", 60);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->lineWidths(), (std::vector<float>{36, 41, 36}))
      << "\"12 3\" would be 66 wide; spaces at the breaks are dropped";
  EXPECT_EQ(label->getContentSize(), Size(41, 120));
  // Width 0 turns wrapping off, and the single line has its spaces back: 36 + 10 + 41 + 10 + 36 =
  // 133.
  label->setWidth(0);
  EXPECT_EQ(label->lineWidths(), (std::vector<float>{133}));
}

TEST_F(LabelBMFont, MissingGlyphIsSkippedAndReportedOncePerFontAndCharacter) {
  LogCapture log;
  BMLabel* label = BMLabel::create("1A2", "digits.fnt");
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(label->glyphs().size(), 2u);
  EXPECT_EQ(label->glyphs()[1].quad.origin.x, 16) << "A takes no room";
  EXPECT_EQ(label->getContentSize().width, 36);
  // Three more misses here and one from a second label must not add a log line, since the report
  // is tied to font and character and not to the label.
  label->setString("AA1A");
  BMLabel::create("A", "digits.fnt");
  EXPECT_EQ(log.count("missing resource: glyph digits.fnt U+0041 (A)"), 1);
  label->setString("1\xE9\x87\x91");  // 金
  EXPECT_EQ(log.count("missing resource: glyph digits.fnt U+91D1"), 1);
  // Two distinct characters were missing, however often "A" was asked for.
  EXPECT_EQ(engine::missingResourceCount(), 2);
}

// ------------------------------------------------------------ drawing

TEST_F(LabelBMFont, DrawsOneBatchOfTheVisibleGlyphsInItsColour) {
  BMLabel* label = BMLabel::create("1 2", "digits.fnt");
  ASSERT_NE(label, nullptr);
  label->setColor(Color3B(87, 26, 19));
  label->setOpacity(128);
  RecordingRenderer r;
  label->visit(&r, AffineTransform::identity());
  EXPECT_EQ(r.batches, 1);
  // The space still moves the pen, but its glyph is 0 by 0, so it gives no quad.
  ASSERT_EQ(r.quads.size(), 2u) << "the empty space quad is not drawn";
  const Texture2D* page =
      TextureCache::getInstance()->textureForKey(dir_.path() + "/fonts/digits.png");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getPixelSize(), Size(256, 128));
  for (const QuadCall& q : r.quads) {
    EXPECT_EQ(q.texture, page);
    EXPECT_TRUE(q.inBatch);
    // Opacity goes into alpha alone; the colour parts are not multiplied by it.
    EXPECT_EQ(q.color, Color4B(87, 26, 19, 128));
  }
  EXPECT_EQ(r.quads[1].textureRect, Rect(16, 0, 18, 30));
  // "2" starts after "1" and the space: 16 + 10 = 26, with an xoffset of 0.
  EXPECT_EQ(r.quads[1].origin, Vec2(26, 6));
  EXPECT_EQ(r.quads[1].size, Size(18, 30));

  NullRenderer counter;
  label->setString("12：34");
  label->visit(&counter, AffineTransform::identity());
  EXPECT_EQ(counter.quads, 5);
  // The five quads share one page and one batch, so they count as a single draw call.
  EXPECT_EQ(counter.drawCalls, 1);
}

TEST_F(LabelBMFont, MissingPagePictureDrawsNothingButStillLaysOut) {
  // The picture named here does not exist. Layout uses just the numbers in the font text, so two
  // advances of 5 still give a label 10 wide.
  dir_.write("fonts/nopage.fnt",
             "common lineHeight=10\npage id=0 file=\"gone.png\"\n"
             "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n");
  LogCapture log;
  BMLabel* label = BMLabel::create("11", "nopage.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(10, 10));
  EXPECT_GE(log.count("gone.png"), 1);
  NullRenderer r;
  label->visit(&r, AffineTransform::identity());
  // Drawing without the page must be harmless: the visit finishes and sends no quads.
  EXPECT_EQ(r.quads, 0);
}

// ------------------------------------------------------------ UTF-8

TEST_F(LabelBMFont, Utf8DecodingKeepsBadBytesAsReplacements) {
  // Bytes that do not decode become one replacement character each, so a sequence cut short after
  // two bytes gives two and an encoded surrogate gives three.
  struct Case {
    std::string text;
    std::u32string decoded;
  } cases[] = {
      {"ab", U"ab"},
      {"\xEF\xBC\x9A", U"\uFF1A"},
      {"\xE9\x87\x91\xE5\xB8\x81", U"\u91D1\u5E01"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE9\x87", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::utf8ToUtf32(c.text), c.decoded) << c.text;
    // Text with replacements is not converted back: U+FFFD would encode as its own three bytes and
    // not as the bad byte it took the place of.
    if (c.decoded.find(U'\uFFFD') == std::u32string::npos) {
      EXPECT_EQ(engine::utf32ToUtf8(c.decoded), c.text);
    }
  }
}

TEST_F(LabelBMFont, WrappingBreaksCjkAnywhereButNotBeforeClosingPunctuation) {
  // Counts every character as 1 wide, so the widths below are numbers of characters and no font is
  // needed.
  auto oneEach = [](const std::u32string& s) { return static_cast<float>(s.size()); };
  // A line may fill the width exactly, as "aa bb" does at 5. The full-width comma may not start a
  // line, so the character before it moves down with it. A word longer than the width is cut. With
  // width 0 just the newlines break, and an empty line between two of them is kept.
  struct Case {
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
  } cases[] = {
      {U"金币不足金币", 4, {U"金币不足", U"金币"}},
      {U"金币，不足", 2, {U"金", U"币，", U"不足"}},
      {U"aa bb cc", 5, {U"aa bb", U"cc"}},
      {U"abcdefg", 3, {U"abc", U"def", U"g"}},
      {U"ab\n\ncd", 0, {U"ab", U"", U"cd"}},
      {U"Levels10\nTargets：35000", 0, {U"Levels10", U"Targets：35000"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::wrapText(c.text, c.width, oneEach), c.lines) << engine::utf32ToUtf8(c.text);
}
