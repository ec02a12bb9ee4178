// What the GL renderer puts on the screen: colours and opacity, a sprite
// batch in one call with its texels where the sheet has them, pictures of one
// sheet joined into a call only where that changes no pixel, stencils plain,
// inverted, nested and with an alpha threshold, scissored scroll views, labels
// with stroke and shadow, the fallback for a picture that cannot be read, and
// the pack's premultiplied fast form of a picture.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/sdl/GlLabelCache.h"
#include "engine/sdl/GlTextureStore.h"

namespace window_test {
namespace {

using engine::Color4B;
using engine::Vec2;

// The checks go through near(), which compares red, green and blue but not alpha. So kBlack also
// matches the transparent black that Picture::at returns for a point outside the picture.
const Color4B kBlack(0, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kRed(255, 0, 0, 255);

// The sheet's own pixels, to compare drawn sprites with.
struct Sheet {
  // Both stay 0 when the picture could not be read; the tests check the width before they call
  // at().
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Counts y downwards from the sheet's top row, while Picture::at counts upwards from the bottom.
  // There is no bounds check, so x and y must lie inside the sheet. In a sheet 100 wide, (3, 2)
  // starts at byte (2 * 100 + 3) * 4 = 812.
  Color4B at(int x, int y) const {
    const unsigned char* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
};

// Returns an empty Sheet of width 0 when the file cannot be loaded, so callers must assert on the
// width before they compare texels.
Sheet readSheet(const std::string& path) {
  Sheet s;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return s;
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
  // the layout Sheet::at reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  s.width = rgba->w;
  s.height = rgba->h;
  s.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
  // Rows are copied one at a time because a surface's pitch may be longer than width * 4; one copy
  // of the whole block would take in that padding and shift every later row.
  for (int y = 0; y < s.height; ++y)
    std::copy_n(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, s.width * 4,
                s.rgba.data() + static_cast<size_t>(y) * s.width * 4);
  SDL_FreeSurface(rgba);
  return s;
}

// A filled white rectangle with a border of width 0, used as a stencil. Being white, it would
// stand out against the black and green of the clip tests if the stencil itself were ever painted
// on the screen.
engine::DrawNode* box(float x0, float y0, float x1, float y1) {
  engine::DrawNode* d = engine::DrawNode::create();
  const Vec2 corners[4] = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
  d->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));
  return d;
}

// Gives the tests the suite name Window and a base to which the parameterised fixtures below can
// add their case type.
class Window : public WindowTest {};

TEST_F(Window, ColourLayersCoverTheirRectangleAndBlendByOpacity) {
  scene_->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
  // Alpha 128 keeps 127/255 of the red behind it and adds 128/255 of the blue, hence the expected
  // (127, 0, 128).
  engine::LayerColor* veil = engine::LayerColor::create(Color4B(0, 0, 255, 128), 100, 100);
  veil->setPosition(Vec2(20, 40));
  scene_->addChild(veil);
  const Picture p = draw();
  EXPECT_TRUE(near(p.at(200, 300), kRed)) << describe(p.at(200, 300));
  // Half blue over red.
  EXPECT_TRUE(near(p.at(70, 90), Color4B(127, 0, 128, 255), 3)) << describe(p.at(70, 90));
  // Exactly the rectangle: its first and last pixels in, the next ones out.
  EXPECT_TRUE(near(p.at(20, 40), Color4B(127, 0, 128, 255), 3));
  // The veil starts at (20, 40) and is 100 by 100, so its last column is 20 + 100 - 1 = 119 and
  // its last row 139. The points at x 120, y 140 and x 19 are the first ones outside on their
  // sides.
  EXPECT_TRUE(near(p.at(119, 139), Color4B(127, 0, 128, 255), 3));
  EXPECT_TRUE(near(p.at(120, 90), kRed));
  EXPECT_TRUE(near(p.at(70, 140), kRed));
  EXPECT_TRUE(near(p.at(19, 90), kRed));
}

// The layers overlap so that each point tells one order apart: (75, 25) is in the red parent and
// the green child, (150, 25) only in the green one, which reaches past its parent, and (25, 25) in
// all three.
TEST_F(Window, ChildrenBehindAndInFrontFollowTheirZOrder) {
  engine::LayerColor* parent = engine::LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
  parent->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255), 200, 50), -1);
  parent->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255), 50, 200), 1);
  scene_->addChild(parent);
  const Picture p = draw();
  EXPECT_TRUE(near(p.at(75, 25), kRed)) << "the negative child hides behind its parent";
  EXPECT_TRUE(near(p.at(150, 25), kGreen));
  EXPECT_TRUE(near(p.at(25, 25), Color4B(0, 0, 255, 255))) << "z 1 draws over its parent";
}

TEST_F(Window, SpriteBatchIsOneDrawCallWithTheSheetsPixels) {
  usePack();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("game_chess.plist"));
  engine::SpriteFrame* first = frames->spriteFrameByName("game_star_1_1.png");
  ASSERT_NE(first, nullptr);
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(first->getTexture());
  scene_->addChild(batch);
  // Centres on half points put the 57 × 55 frames' corners on whole pixels,
  // so each window pixel shows exactly one texel.
  const Vec2 places[5] = {Vec2(40.5f, 300.5f), Vec2(120.5f, 300.5f), Vec2(200.5f, 300.5f),
                          Vec2(40.5f, 200.5f), Vec2(120.5f, 200.5f)};
  std::vector<engine::Sprite*> stars;
  for (int k = 1; k <= 5; ++k) {
    engine::Sprite* s =
        engine::Sprite::createWithSpriteFrameName("game_star_" + std::to_string(k) + "_1.png");
    ASSERT_NE(s, nullptr);
    s->setPosition(places[k - 1]);
    batch->addChild(s);
    stars.push_back(s);
  }
  const Picture p = draw();
  // The counts are those of the latest frame, not a running total, so they are read right after
  // the draw() they belong to.
  EXPECT_EQ(renderer_->drawCalls(), 1);
  EXPECT_EQ(renderer_->quads(), 5);

  const Sheet sheet = readSheet(first->getTexture()->getPath());
  ASSERT_GT(sheet.width, 0) << first->getTexture()->getPath();
  for (int k = 0; k < 5; ++k) {
    const engine::Rect r =
        frames->spriteFrameByName("game_star_" + std::to_string(k + 1) + "_1.png")->getRect();
    // Maps the frame onto the window, taking it as upright and untrimmed. Star 1, 57 by 55 and
    // centred on (40.5, 300.5), gets left = 40.5 - 28.5 = 12 and top = 300.5 + 27.5 = 328, so its
    // texel row 0 is expected in window row 327 and later texel rows go down from there.
    const int left = static_cast<int>(places[k].x - r.size.width / 2);
    const int top = static_cast<int>(places[k].y + r.size.height / 2);  // exclusive
    int compared = 0, wrong = 0;
    for (int ty = 0; ty < static_cast<int>(r.size.height); ++ty)
      for (int tx = 0; tx < static_cast<int>(r.size.width); ++tx) {
        const Color4B texel =
            sheet.at(static_cast<int>(r.origin.x) + tx, static_cast<int>(r.origin.y) + ty);
        if (texel.a != 255 && texel.a != 0) continue;  // edges blend with the black behind
        // A fully transparent texel may hold any colour in the sheet, so the expected pixel is the
        // black background and not the texel's own red, green and blue.
        const Color4B want = texel.a == 255 ? texel : kBlack;
        ++compared;
        if (!near(p.at(left + tx, top - 1 - ty), want, 2)) ++wrong;
      }
    // Guards against a test that passes because it compared nothing: a 57 by 55 frame has 3135
    // texels, and well over a thousand of them must be fully opaque or fully transparent.
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(wrong, 0) << "star " << k + 1 << " differs from its frame in the sheet";
  }
}

TEST_F(Window, PicturesOfOneSheetShareACallUnlessAPictureBetweenCoversThem) {
  usePack();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("game_chess.plist"));
  for (int i = 0; i < 3; ++i) {
    // The centres are 60 apart and the frame is 57 wide, so the three stars do not touch each
    // other. At y 100 they also stay clear of the green layer added later, which ends at y 50.
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("game_star_1_1.png");
    s->setPosition(Vec2(40.f + 60 * i, 100));
    scene_->addChild(s);
  }
  draw();
  EXPECT_EQ(renderer_->drawCalls(), 1);

  // A flat colour away from the stars, then a star away from both: the star
  // joins the first call, drawn before the colour, which nothing shows.
  scene_->addChild(engine::LayerColor::create(kGreen, 100, 50), 0);
  engine::Sprite* after = engine::Sprite::createWithSpriteFrameName("game_star_2_1.png");
  after->setPosition(Vec2(180, 300));
  scene_->addChild(after);
  Picture p = draw();
  EXPECT_EQ(renderer_->drawCalls(), 2);
  // Kept as the reference for the star's centre after the move. The move is by whole points, 150
  // left and 275 down, so the same texels should meet the pixel at (30, 25).
  const Color4B star = p.at(180, 300);
  EXPECT_FALSE(near(star, kBlack)) << "the star shows";

  // Over the colour, the star must come after it: three calls, the star on top.
  after->setPosition(Vec2(30, 25));
  p = draw();
  EXPECT_EQ(renderer_->drawCalls(), 3);
  EXPECT_TRUE(near(p.at(30, 25), star)) << describe(p.at(30, 25)) << " under the colour";
  // The star now spans about x 1.5 to 58.5, so x 90 is beside it but still inside the layer, which
  // is 100 wide.
  EXPECT_TRUE(near(p.at(90, 10), kGreen)) << "the colour beside the star";
}

TEST_F(Window, APictureUploadedMidFrameLeavesTheQuadsBeforeItAlone) {
  usePack();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("game_chess.plist"));
  engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("game_star_1_1.png");
  star->setPosition(Vec2(60, 100));
  scene_->addChild(star);
  // The first frame draws both and uploads the second picture after the
  // star's quad is gathered; the star must still show its own texels.
  engine::Sprite* logo = engine::Sprite::create("Logo.png");
  ASSERT_NE(logo, nullptr);
  logo->setScale(0.2f);
  logo->setPosition(Vec2(180, 300));
  scene_->addChild(logo);
  const Picture first = draw();
  // Serves as the reference: nothing in the scene has changed, so the two frames can differ only
  // through the uploads made during the first one.
  const Picture second = draw();  // every picture uploaded before the frame
  int differing = 0;
  // The square takes in the whole star, which is 57 by 55 around (60, 100) and so spans about x
  // 31.5 to 88.5 and y 72.5 to 127.5.
  for (int y = 70; y < 130; ++y)
    for (int x = 30; x < 90; ++x)
      if (!near(first.at(x, y), second.at(x, y), 2)) ++differing;
  EXPECT_EQ(differing, 0) << "the star's pixels in the frame that uploaded the logo";
}

struct ClipCase {
  const char* name;
  bool inverted;
  bool greenInside, greenOutside;
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

// Window already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class WindowClip : public Window, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(WindowClip, ContentShowsOnlyOnItsSideOfTheStencil) {
  const ClipCase& c = GetParam();
  engine::ClippingNode* clip = engine::ClippingNode::create(box(60, 60, 180, 300));
  clip->setInverted(c.inverted);
  clip->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255)));
  scene_->addChild(clip);
  const Picture p = draw();
  const Color4B inside = c.greenInside ? kGreen : kBlack;
  const Color4B outside = c.greenOutside ? kGreen : kBlack;
  // Exact counts, so a stencil that is off by a single row or column fails: the box from (60, 60)
  // to (180, 300) holds 120 * 240 = 28800 pixels. The strips to its left, right and top are
  // counted next. The strip below it is covered only by the last count, which accepts black or
  // green.
  EXPECT_EQ(p.count(inside, 60, 60, 180, 300), 120 * 240);
  EXPECT_EQ(p.count(outside, 0, 0, 60, 360), 60 * 360);
  EXPECT_EQ(p.count(outside, 180, 0, 240, 360), 60 * 360);
  EXPECT_EQ(p.count(outside, 60, 300, 180, 360), 120 * 60);
  EXPECT_EQ(p.count(kBlack, 0, 0, 240, 360) + p.count(kGreen, 0, 0, 240, 360), 240 * 360)
      << "the stencil's own white must not show";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowClip,
                         ::testing::Values(ClipCase{"Plain", false, true, false},
                                           ClipCase{"Inverted", true, false, true}),
                         [](const ::testing::TestParamInfo<ClipCase>& i) { return i.param.name; });

TEST_F(Window, InvertedClipInsideAPlainOneLeavesARing) {
  engine::ClippingNode* outer = engine::ClippingNode::create(box(20, 20, 220, 340));
  engine::ClippingNode* inner = engine::ClippingNode::create(box(80, 120, 160, 240));
  // Inverted, this lets the green through everywhere except x 80 to 160 and y 120 to 240, and the
  // outer stencil then limits that to x 20 to 220 and y 20 to 340.
  inner->setInverted(true);
  inner->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255)));
  outer->addChild(inner);
  // After the inner clip ends, the outer one still holds.
  engine::LayerColor* late = engine::LayerColor::create(Color4B(255, 0, 0, 255), 240, 20);
  late->setPosition(Vec2(0, 10));
  outer->addChild(late);
  scene_->addChild(outer);
  const Picture p = draw();
  EXPECT_TRUE(near(p.at(10, 200), kBlack));
  EXPECT_TRUE(near(p.at(50, 200), kGreen));
  EXPECT_TRUE(near(p.at(120, 180), kBlack)) << "the hole of the inner stencil";
  EXPECT_TRUE(near(p.at(200, 300), kGreen));
  EXPECT_TRUE(near(p.at(230, 300), kBlack));
  EXPECT_TRUE(near(p.at(120, 5), kBlack)) << "below the outer stencil";
  EXPECT_TRUE(near(p.at(120, 35), kGreen));
  // The red layer covers y 10 to 30 over the full width. The outer box starts at y 20 and spans x
  // 20 to 220, so 200 columns by 10 rows remain. If ending the inner clip also dropped the outer
  // one, the count would be 240 * 20.
  EXPECT_EQ(p.count(kRed, 0, 0, 240, 360), 200 * 10)
      << "the late layer shows only where the outer stencil is";
}

TEST_F(Window, AlphaThresholdCutsTheStencilToItsOpaquePixels) {
  usePack();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("game_chess.plist"));
  engine::SpriteFrame* frame = frames->spriteFrameByName("game_star_1_1.png");
  const Sheet sheet = readSheet(frame->getTexture()->getPath());
  ASSERT_GT(sheet.width, 0);
  const engine::Rect r = frame->getRect();
  // A texel the picture leaves transparent (a rounded corner) and one it fills.
  ASSERT_EQ(sheet.at(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y)).a, 0);
  ASSERT_EQ(sheet
                .at(static_cast<int>(r.origin.x + r.size.width / 2),
                    static_cast<int>(r.origin.y + r.size.height / 2))
                .a,
            255);

  // With 0.5 the transparent corner texel must stay out of the stencil; with 1 the sprite's whole
  // rectangle must mark it, whatever the alpha.
  for (float threshold : {0.5f, 1.f}) {
    SCOPED_TRACE(threshold);
    // A fresh scene for each threshold, since the clip of the previous round would otherwise be
    // drawn along with the new one.
    scene_ = engine::Scene::create();
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrame(frame);
    stencil->setPosition(Vec2(120.5f, 180.5f));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    clip->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255)));
    scene_->addChild(clip);
    const Picture p = draw();
    // With a 57 by 55 frame centred on (120.5, 180.5), left is 120.5 - 28.5 = 92. The top edge is
    // 180.5 + 27.5 = 208, which is exclusive, so the top row is 207. That pixel shows the frame's
    // first texel, asserted transparent above.
    const int left = 92, top = 207;  // the frame's corners on whole pixels
    EXPECT_TRUE(near(p.at(120, 180), kGreen));
    EXPECT_TRUE(near(p.at(left, top), threshold < 1 ? kBlack : kGreen))
        << "a transparent corner marks the stencil only without a threshold";
    EXPECT_TRUE(near(p.at(10, 10), kBlack));
  }
}

TEST_F(Window, ScrollViewShowsItsContentOnlyInsideItsView) {
  engine::LayerColor* content = engine::LayerColor::create(Color4B(0, 255, 0, 255), 400, 400);
  engine::ScrollView* view = engine::ScrollView::create(engine::Size(100, 120), content);
  view->setPosition(Vec2(50, 60));
  scene_->addChild(view);
  const Picture p = draw();
  // The content is larger than the view in both directions, so it can fill it completely. The
  // second count, over the whole window, gives the same number only if no green lies outside the
  // view.
  EXPECT_EQ(p.count(kGreen, 50, 60, 150, 180), 100 * 120);
  EXPECT_EQ(p.count(kGreen, 0, 0, 240, 360), 100 * 120);
}

TEST_F(Window, LabelDrawsItsFillAndStrokeInsideItsBox) {
  engine::LabelTTF* label = engine::LabelTTF::create("WOW", "Arial", 60);
  ASSERT_NE(label, nullptr);
  label->setPosition(Vec2(120, 180));
  scene_->addChild(label);
  // Taken before the stroke is switched on, so the later counts are measured against the plain
  // label's box.
  const engine::Rect bb = label->boundingBox();
  ASSERT_GT(bb.size.width, 60);

  // Counts pixels close to c in the label's box widened by `grow` on each side. The wide tolerance
  // of 40 also takes in some of the softened letter edges, and a grow of 4 leaves room for a
  // stroke of 3 outside the box.
  auto inBox = [&](const Picture& p, Color4B c, int grow) {
    return p.count(c, static_cast<int>(bb.origin.x) - grow, static_cast<int>(bb.origin.y) - grow,
                   static_cast<int>(bb.origin.x + bb.size.width) + grow,
                   static_cast<int>(bb.origin.y + bb.size.height) + grow, 40);
  };
  const Picture plain = draw();
  const int white = inBox(plain, Color4B(255, 255, 255, 255), 0);
  EXPECT_GT(white, 300);
  EXPECT_EQ(inBox(plain, kRed, 4), 0);
  // Everything lit lies in the label's box.
  int lit = 0, litInBox = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 240; ++x)
      if (!near(plain.at(x, y), kBlack, 20)) {
        ++lit;
        // The half point tests the centre of the pixel rather than its lower left corner.
        if (bb.containsPoint(Vec2(x + 0.5f, y + 0.5f))) ++litInBox;
      }
  EXPECT_EQ(lit, litInBox);

  label->enableStroke(engine::Color3B(255, 0, 0), 3);
  const Picture stroked = draw();
  EXPECT_GT(inBox(stroked, kRed, 4), 300) << "a red rim around the letters";
  // Only half of the plain count is asked for, because the stroke may tint the softened edges of
  // the letters.
  EXPECT_GT(inBox(stroked, Color4B(255, 255, 255, 255), 0), white / 2) << "the fill stays on top";
}

TEST_F(Window, LabelShadowFallsBelowAndRight) {
  scene_->addChild(engine::LayerColor::create(Color4B(128, 128, 128, 255)));
  engine::LabelTTF* label = engine::LabelTTF::create("I", "Arial", 80);
  label->setPosition(Vec2(120, 180));
  scene_->addChild(label);
  const Color4B dark(0, 0, 0, 255);
  // Grey 128 is further than 50 from black and the letter is white, so before the shadow is
  // enabled nothing may count as dark. Any dark pixel found later comes from the shadow.
  EXPECT_EQ(draw().count(dark, 0, 0, 240, 360, 50), 0);
  label->enableShadow(engine::Size(6, -6), 255, 0);
  const Picture p = draw();
  const engine::Rect bb = label->boundingBox();
  const int cx = static_cast<int>(bb.origin.x + bb.size.width / 2);
  const int cy = static_cast<int>(bb.origin.y + bb.size.height / 2);
  // y grows upwards, so the offset (6, -6) moves the shadow right and down. The first count looks
  // right of and below the box's centre. The second looks above and left of it, with a margin of
  // 20 and 10 points.
  EXPECT_GT(p.count(dark, cx, 0, 240, cy, 50), 50) << "shadow pixels below right";
  EXPECT_EQ(p.count(dark, 0, cy + 20, cx - 10, 360, 50), 0) << "none above left";
}

TEST_F(Window, LabelPictureIsMadeOnceUntilTheLabelChanges) {
  engine::LabelTTF* label = engine::LabelTTF::create("12", "Arial", 30);
  label->setPosition(Vec2(120, 180));
  scene_->addChild(label);
  draw();
  draw();
  // Two frames but one picture: the second draw must find the label's picture in the cache.
  EXPECT_EQ(renderer_->labels().rasterised(), 1u);
  label->setString("13");
  draw();
  EXPECT_EQ(renderer_->labels().rasterised(), 2u);
  label->setOpacity(100);  // a tint of the same picture
  label->setPosition(Vec2(100, 100));
  draw();
  // The opacity and the position both changed before a single draw, and together they cost one new
  // picture, from 2 to 3.
  EXPECT_EQ(renderer_->labels().rasterised(), 3u) << "opacity changes the revision";
  // Unseen labels lose their pictures after a while.
  label->setVisible(false);
  // The label stays in the scene but is not drawn, and 130 such frames must be enough for the
  // cache to let its picture go.
  for (int i = 0; i < 130; ++i) draw();
  EXPECT_EQ(renderer_->labels().size(), 0u);
}

TEST_F(Window, UnreadablePictureDrawsWhiteAndIsReportedOnce) {
  std::vector<std::string> lines;
  // The sink holds a reference to `lines`, so it has to be removed before that vector goes out of
  // scope.
  engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
  engine::Texture2D* t = engine::Texture2D::createWithSize(engine::Size(20, 20), "/nowhere/x.png");
  engine::Sprite* s = engine::Sprite::createWithTexture(t);
  s->setPosition(Vec2(100, 100));
  s->setColor(engine::Color3B(255, 255, 0));
  scene_->addChild(s);
  const Picture p = draw();
  // Draws the unreadable picture once more; a renderer that tried the file again every frame would
  // report it twice.
  draw();
  engine::setLogSink(nullptr);
  EXPECT_TRUE(near(p.at(100, 100), Color4B(255, 255, 0, 255)));
  int reports = 0;
  for (const std::string& l : lines)
    if (l.find("/nowhere/x.png") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

// The pack's fast form stands for its picture only while it is whole and no
// older than the picture; otherwise the picture itself is read (with a line
// in the log).
struct FastFormCase {
  const char* name;
  int widthInHeader;   // the fast form's header; 8 is its true width
  int bytesMissing;    // cut off its end
  bool olderThanPng;   // written before the picture
  bool fastFormShows;  // red (the fast form) rather than green (the PNG)
  bool logged;
};

std::ostream& operator<<(std::ostream& out, const FastFormCase& c) { return out << c.name; }

class WindowFastForm : public Window, public ::testing::WithParamInterface<FastFormCase> {};

TEST_P(WindowFastForm, StandsForItsPictureOnlyWhenWholeAndFresh) {
  const FastFormCase& c = GetParam();
  char dir[] = "/tmp/tw-fast-form-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string png = std::string(dir) + "/p.png";
  const int w = 8, h = 8;
  std::vector<unsigned char> green(w * h * 4), red(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    // Both pictures are fully opaque, so their premultiplied and plain bytes are the same and only
    // the colour tells which file was shown.
    green[4 * i + 1] = green[4 * i + 3] = 255;
    red[4 * i + 0] = red[4 * i + 3] = 255;
  }
  // The file is built as a four-byte tag, then width and height as four bytes each, lowest byte
  // first (8 becomes 08 00 00 00), then the pixels. A whole file has 12 + 8 * 8 * 4 = 268 bytes.
  // The short one lacks the last pixel, and a header width of 9 promises 288 pixel bytes where 256
  // follow.
  std::string fast = "TWPM";
  for (int v : {c.widthInHeader, h})
    for (int b = 0; b < 4; ++b) fast += static_cast<char>((v >> (8 * b)) & 0xFF);
  fast.append(reinterpret_cast<const char*>(red.data()), red.size() - c.bytesMissing);
  auto writeFast = [&] { std::ofstream(png + ".pma", std::ios::binary) << fast; };
  std::string error;
  if (c.olderThanPng) writeFast();
  ASSERT_TRUE(engine::SdlWindow::savePng(png, green, w, h, error)) << error;
  if (!c.olderThanPng) writeFast();
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[1] = times[0];
  // Entry 1 is the modification time. The two files are written moments apart, which may not show
  // in their timestamps, so the picture's time is moved 10 seconds ahead to make the fast form
  // stale, or 10 seconds back to make it fresh.
  times[1].tv_sec += c.olderThanPng ? 10 : -10;  // a whole second apart at least
  ASSERT_EQ(::utimensat(AT_FDCWD, png.c_str(), times, 0), 0);

  std::vector<std::string> lines;
  engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
  engine::Sprite* s = engine::Sprite::create(png);
  ASSERT_NE(s, nullptr);
  s->setPosition(Vec2(100, 100));
  scene_->addChild(s);
  const Picture p = draw();
  engine::setLogSink(nullptr);
  EXPECT_TRUE(near(p.at(100, 100), c.fastFormShows ? kRed : kGreen)) << describe(p.at(100, 100));
  // The log line is recognised by the fast form's own path, so messages about other files do not
  // count.
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("p.png.pma") != std::string::npos;
  });
  EXPECT_EQ(logged, c.logged);
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

TEST_F(Window, APictureReadAheadIsUploadedFromWhatWasRead) {
  char dir[] = "/tmp/tw-read-ahead-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string png = std::string(dir) + "/p.png";
  const int w = 4, h = 4;
  std::vector<unsigned char> green(w * h * 4);
  for (int i = 0; i < w * h; ++i) green[4 * i + 1] = green[4 * i + 3] = 255;
  std::string error;
  ASSERT_TRUE(engine::SdlWindow::savePng(png, green, w, h, error)) << error;
  // Three colours tell the possible sources apart: green is the PNG, red the fast form at the time
  // of reading ahead, blue the fast form on disk when the sprite is drawn.
  auto writeFast = [&](unsigned char r, unsigned char b) {
    std::string fast = "TWPM";
    for (int v : {w, h})
      for (int k = 0; k < 4; ++k) fast += static_cast<char>((v >> (8 * k)) & 0xFF);
    // The braces build a string from four separate characters, so the zero byte for green is kept;
    // a C string would end there.
    for (int i = 0; i < w * h; ++i)
      fast += std::string{static_cast<char>(r), 0, static_cast<char>(b), '\xFF'};
    std::ofstream(png + ".pma", std::ios::binary) << fast;
  };
  writeFast(255, 0);
  // The hook is in place only while the sprite is created, so this one picture is read ahead and
  // later loads are left alone.
  engine::TextureCache::getInstance()->setLoadHook(&engine::GlTextureStore::readAhead);
  engine::Sprite* s = engine::Sprite::create(png);
  engine::TextureCache::getInstance()->setLoadHook(nullptr);
  ASSERT_NE(s, nullptr);
  writeFast(0, 255);  // what is on disk now is not what was read
  s->setPosition(Vec2(100, 100));
  // Enlarges the 4 by 4 picture to 40 by 40 points, so the sampled point lies well inside it, away
  // from any blended edge.
  s->setScale(10);
  scene_->addChild(s);
  const Picture p = draw();
  EXPECT_TRUE(near(p.at(100, 100), kRed)) << describe(p.at(100, 100));
  // The pictures read ahead are reached through static functions and not through this test's
  // renderer, so the test drops them itself instead of leaving them for the next one.
  engine::GlTextureStore::dropReadAhead();
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// Only the whole, fresh file may show red and stay out of the log. Each of the other three has one
// defect and must fall back to the green PNG with a log line.
INSTANTIATE_TEST_SUITE_P(Cases, WindowFastForm,
                         ::testing::Values(FastFormCase{"whole", 8, 0, false, true, false},
                                           FastFormCase{"cut short", 8, 4, false, false, true},
                                           FastFormCase{"wrong size", 9, 0, false, false, true},
                                           FastFormCase{"stale", 8, 0, true, false, true}),
                         [](const ::testing::TestParamInfo<FastFormCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "cut short" becomes "cut_short".
                           std::string n = i.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
}  // namespace window_test
