// The effects layer and its flying items: what each item kind looks like, how
// an attack star's size and satellites follow the hero's level, praise by
// group size, bursts and coin showers that clean up after themselves, flying
// scores that only count when they land, the arrival handlers, and a pause
// that stops the layer but lets whatever is in flight land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/AttackItems.h"
#include "battle/FlyingItems.h"
#include "battle/RoleTables.h"
#include "battle/TWAttackEffectItem.h"
#include "battle/TWBaseItem.h"
#include "battle/TWEffectLayer.h"
#include "engine/Animation.h"
#include "engine/AutoreleasePool.h"
#include "engine/CallFuncN.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "frame/MyEffectNum.h"
#include "frame/UserData.h"
#include "online/NormalConfig.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "tests/support/GameTestFixture.h"

using engine::Director;
using engine::Node;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// The game scene's root layer with none of its building: just the numbers
// the arrival handlers change, and no other layer of the scene.
class BareGame : public TWGame {
 public:
  static BareGame* create() {
    auto* game = new BareGame();
    return engine::autoreleasedIf(game, game->init());
  }
  // Goes straight to the engine's own layer set-up and past TWGame::init, so none of the scene's
  // construction runs and a test must fill in whatever run state it reads.
  bool init() override { return engine::Layer::init(); }
};

// Each test gets a running scene whose only child is the effects layer. No game is registered with
// the controller until a test calls addGame, which is how the tests without a game get their
// condition.
class Effects : public GameTestFixture {
 protected:
  Effects() : GameTestFixture(11) {}

  void SetUp() override {
    GameTestFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
    // about here before the rest is built on it.
    if (HasFatalFailure()) return;
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    layer_ = TWEffectLayer::create();
    ASSERT_NE(layer_, nullptr);
    scene_->addChild(layer_, TWGame::kZEffect);
    // One frame settles the new scene, and the sound record is emptied after it so that played()
    // reports only what the test itself set off.
    advance(1.0 / 60);
    audio()->clear();
  }

  // A bare game scene layer registered with the controller, as the real one
  // registers itself.
  BareGame* addGame() {
    BareGame* game = BareGame::create();
    scene_->addChild(game);
    TWGameController::getInstance()->setGame(game);
    return game;
  }

  // Matches from the start of the name only, so the file extension may be left out. A short name
  // also matches longer numbers: "game_sound_2" would be found in "game_sound_23.mp3".
  static bool played(const std::string& name) {
    for (const auto& s : playedEffects())
      if (s.rfind(name, 0) == 0) return true;
    return false;
  }
  static engine::SpriteFrame* frame(const std::string& name) {
    return SpriteFrameCache::getInstance()->spriteFrameByName(name);
  }
  std::size_t inBatch() const { return layer_->getEffectBatch()->getChildrenCount(); }
  // Compares addresses and does not look inside the node it is given, so it can be asked about a
  // piece that has already removed itself and been freed.
  bool inBatch(const Node* node) const {
    for (const Node* c : layer_->getEffectBatch()->getChildren())
      if (c == node) return true;
    return false;
  }

  engine::Scene* scene_ = nullptr;
  TWEffectLayer* layer_ = nullptr;
};

// ---- Items ----------------------------------------------------------------------------

struct ItemCase {
  K_Item_Type kind;
  // Held by address because a type_info cannot be copied.
  const std::type_info* type;
  const char* firstFrame;
  std::size_t animationFrames;  // 0: no animation
  float delay;
  bool animating;  // started at creation
};

TEST_F(Effects, EveryKindMakesItsClassWithItsPictureAndAnimation) {
  // The hammer is the one row with an animation that is not running at creation; its blow is
  // played later by HammerItem_CallBack. The space in the chicken's frame name is part of the name
  // that is looked up.
  const ItemCase cases[] = {
      {K_Item_Coin, &typeid(TWCoinItem), "effect_coin_1.png", 6, 0.15f, true},
      {K_Item_Hammer, &typeid(TWHammerItem), "effect_hammer1.png", 2, 0.08f, false},
      {K_Item_Bomb, &typeid(TWBombItem), "effect_bomb1.png", 3, 0.15f, true},
      {K_Item_Heart, &typeid(TWHeartItem), "effect_heart1.png", 0, 0.0f, false},
      {K_Item_Beer, &typeid(TWBeerItem), "effect_beer_1.png", 3, 0.15f, true},
      {K_Item_Chicken, &typeid(TWChickenItem), "effect_ chicken_1.png", 3, 0.15f, true},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.firstFrame);
    TWBaseItem* item = layer_->createItemEffect(c.kind);
    ASSERT_NE(item, nullptr);
    // Compares the exact dynamic type, so a subclass or a plain TWBaseItem would fail here even if
    // its picture were right.
    EXPECT_EQ(typeid(*item), *c.type);
    EXPECT_EQ(item->getItemType(), c.kind);
    EXPECT_TRUE(inBatch(item));
    EXPECT_TRUE(item->isFrameDisplayed(frame(c.firstFrame)));
    EXPECT_TRUE(item->getSatellites().empty());
    if (c.animationFrames == 0) {
      EXPECT_EQ(item->getItemAnimation(), nullptr);
    } else {
      ASSERT_NE(item->getItemAnimation(), nullptr);
      EXPECT_EQ(item->getItemAnimation()->frameCount(), c.animationFrames);
      EXPECT_FLOAT_EQ(item->getItemAnimation()->getDelayPerUnit(), c.delay);
    }
    EXPECT_EQ(item->numberOfRunningActions() > 0, c.animating);
  }
}

TEST_F(Effects, AttackKindsShowTheirHerosStar) {
  for (int kind = K_Item_Attack1; kind <= K_Item_Attack8; ++kind) {
    TWBaseItem* item = TWBaseItem::create(static_cast<K_Item_Type>(kind), 1);
    ASSERT_NE(item, nullptr);
    // The number in the picture's name is the kind less 5. For the stars to run from 1 to 8 the
    // attack kinds must hold the values 6 to 13, so inserting a kind before them shifts every
    // name.
    const std::string name = "effect_attack_star" + std::to_string(kind - 5) + ".png";
    EXPECT_TRUE(item->isFrameDisplayed(frame(name))) << name;
    EXPECT_EQ(item->getItemAnimation(), nullptr);
  }
  EXPECT_EQ(typeid(*TWBaseItem::create(K_Item_Attack1, 1)), typeid(TWAttack1Item));
  EXPECT_EQ(typeid(*TWBaseItem::create(K_Item_Attack8, 1)), typeid(TWAttack8Item));
  // 14 is the first value past the last attack kind and -1 lies below the first kind; both must
  // give null and not some default item.
  EXPECT_EQ(TWBaseItem::create(static_cast<K_Item_Type>(14), 1), nullptr);
  EXPECT_EQ(TWBaseItem::create(static_cast<K_Item_Type>(-1), 1), nullptr);
}

struct LookCase {
  int level;
  float scale;
  std::vector<float> angles;
};

// Within one size the satellites increase with the level, and they start again from none where the
// star grows: level 10 has one at scale 0.4, level 11 none at 0.5, level 21 two, level 26 none at
// 0.7. The rows sit on both sides of these steps, so a limit moved by one level shows up.
TEST_F(Effects, AttackStarSizeAndSatellitesFollowTheHeroLevelAtTierEdges) {
  // Satellites are spread evenly, 360 divided by their number. Five stand 72 degrees apart from
  // 90, and the last, 90 + 4 * 72 = 378, is expected wrapped round to 18.
  const LookCase cases[] = {
      {1, 0.4f, {}},
      {5, 0.4f, {}},
      {6, 0.4f, {60}},
      {10, 0.4f, {60}},
      {11, 0.5f, {}},
      {21, 0.5f, {60, 240}},
      {26, 0.7f, {}},
      {41, 0.7f, {90, 210, 330}},
      {45, 0.7f, {90, 210, 330}},
      {46, 0.8f, {}},
      {66, 0.8f, {60, 150, 240, 330}},
      {70, 0.8f, {60, 150, 240, 330}},
      {71, 0.9f, {}},
      {96, 0.9f, {90, 162, 234, 306, 18}},
      {100, 0.9f, {90, 162, 234, 306, 18}},
      {105, 0.9f, {90, 162, 234, 306, 18}},
      {106, 1.0f, {}},
  };
  const Vec2 from(100, 200);
  for (const LookCase& c : cases) {
    SCOPED_TRACE("hero level " + std::to_string(c.level));
    // Emptied in each round, since otherwise the launch sound of the first star would satisfy the
    // check for all the later ones.
    audio()->clear();
    TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack3, c.level, from, Vec2(500, 200));
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(played("game_sound_23"));
    EXPECT_EQ(star->getZOrder(), 2);
    EXPECT_FLOAT_EQ(star->getPosition().x, from.x);
    EXPECT_FLOAT_EQ(star->getPosition().y, from.y);
    EXPECT_FLOAT_EQ(star->getScale(), c.scale);
    // Must be an ASSERT, because the loop below indexes the satellites by the expected count.
    ASSERT_EQ(star->getSatellites().size(), c.angles.size());
    const engine::Size size = star->getContentSize();
    for (std::size_t k = 0; k < c.angles.size(); ++k) {
      TWAttackEffectItem* s = star->getSatellites()[k].get();
      EXPECT_EQ(s->getParent(), star);
      EXPECT_EQ(s->getOwner(), star);
      EXPECT_TRUE(s->isFrameDisplayed(frame("effect_attack_star3.png")));
      EXPECT_FLOAT_EQ(s->getScale(), 0.5f);
      // Positions are in the star's own space, whose origin is its lower left corner, hence the
      // half size added to each. At 90 degrees the cosine is 0, so the satellite stands one star
      // width straight above the centre.
      EXPECT_NEAR(s->getAngle(), c.angles[k], 1e-3);
      // The orbit's radius is the star's width, around its centre.
      const double a = c.angles[k] * M_PI / 180.0;
      EXPECT_NEAR(s->getPosition().x, size.width / 2 + size.width * std::cos(a), 1e-3);
      EXPECT_NEAR(s->getPosition().y, size.height / 2 + size.width * std::sin(a), 1e-3);
    }
    star->removeFromParent();
  }
}

// The satellites' steps are counted per frame and the star's spin per second. The two agree with
// the figures here only because time advances in frames of a sixtieth.
TEST_F(Effects, SatellitesCircleEightDegreesAFrameAndStarSpinsAQuarterEveryPointEightSeconds) {
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack1, 100, Vec2(320, 480), Vec2());
  // Level 100 gives the full five satellites, of which the first starts at 90 degrees; one frame
  // later it must be at 90 - 8 = 82.
  ASSERT_EQ(star->getSatellites().size(), 5u);
  TWAttackEffectItem* first = star->getSatellites()[0].get();
  advance(1.0 / 60);
  EXPECT_NEAR(first->getAngle(), 82.0f, 1e-3);
  EXPECT_NEAR(first->getRotation(), -1.0f, 1e-3);
  const double a = 82.0 * M_PI / 180.0;
  const engine::Size size = star->getContentSize();
  EXPECT_NEAR(first->getPosition().x, size.width / 2 + size.width * std::cos(a), 1e-3);
  EXPECT_NEAR(first->getPosition().y, size.height / 2 + size.width * std::sin(a), 1e-3);
  // 48 frames = 0.8 s: the star has turned a quarter anticlockwise.
  advance(47.0 / 60);
  // The star turns 90 / 48 = 1.875 degrees a frame, so a tolerance of half a degree still catches
  // an error of a single frame.
  EXPECT_NEAR(star->getRotation(), -90.0f, 0.5f);
  EXPECT_NEAR(first->getRotation(), -48.0f, 1e-3);
}

TEST_F(Effects, RemovingAnAttackStarTakesItsSatellitesAlong) {
  const long before = engine::Ref::liveCount();
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack2, 60, Vec2(10, 10), Vec2());
  ASSERT_EQ(star->getSatellites().size(), 2u);
  advance(0.5);
  star->removeFromParent();
  // The frame and the drained pool let go of references that outlast the removal. Counting before
  // them could report objects that are merely waiting to be released.
  advance(1.0 / 60);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Ref::liveCount(), before);
}

// ---- Praise ------------------------------------------------------------------------

TEST_F(Effects, PraiseFollowsTheGroupSize) {
  // From 3 to 7 the picture's number is the count less one. 1 and 2 share the first picture, and
  // everything from 8 up keeps the seventh; a count of 0 also ends up there, not at the lowest
  // praise.
  const std::pair<int, const char*> cases[] = {
      {1, "effect_evaluate1.png"},   {2, "effect_evaluate1.png"}, {3, "effect_evaluate2.png"},
      {4, "effect_evaluate3.png"},   {5, "effect_evaluate4.png"}, {6, "effect_evaluate5.png"},
      {7, "effect_evaluate6.png"},   {8, "effect_evaluate7.png"}, {12, "effect_evaluate7.png"},
      {100, "effect_evaluate7.png"}, {0, "effect_evaluate7.png"},
  };
  for (const auto& [count, name] : cases) {
    SCOPED_TRACE(count);
    EXPECT_STREQ(TWEffectLayer::evaluteFrameForCount(count), name);
    Sprite* praise = layer_->createEvaluteEffect(count, Vec2(320, 480));
    ASSERT_NE(praise, nullptr);
    EXPECT_TRUE(praise->isFrameDisplayed(frame(name)));
    praise->removeFromParent();
  }
}

TEST_F(Effects, PraiseBouncesInStaysHalfASecondAndGoes) {
  Sprite* praise = layer_->createEvaluteEffect(5, Vec2(320, 480));
  ASSERT_NE(praise, nullptr);
  EXPECT_EQ(praise->getZOrder(), 2);
  EXPECT_FLOAT_EQ(praise->getScale(), 0.0f);
  // By now the bounce must have settled on exactly full size. The two checks that follow bracket
  // the end of the praise between 1.25 and 1.35 s.
  advance(0.85);
  EXPECT_FLOAT_EQ(praise->getScale(), 1.0f);
  EXPECT_TRUE(inBatch(praise));
  advance(0.4);  // 1.25 s
  EXPECT_TRUE(inBatch(praise));
  advance(0.1);  // 1.35 s
  EXPECT_EQ(inBatch(), 0u);
}

// ---- Bursts and coin showers ----------------------------------------------------------

TEST_F(Effects, BurstsMakeTheirPiecesAndEveryPieceRemovesItself) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // layer reaches them as their argument.
    void (*make)(TWEffectLayer*);
    std::size_t pieces;
    double lastEnd;  // the longest a piece can live
  };
  const Case cases[] = {
      {"boom", [](TWEffectLayer* l) { l->createBoomEffect("effect_star4.png", Vec2(300, 300)); },
       20, 1.5},
      {"clear board", [](TWEffectLayer* l) { l->createClearAllChessEffect(Vec2(320, 480)); }, 50,
       0.1 + 1.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drained before the count is taken, so that leftovers of the previous case are not counted as
    // live and then missed at the end.
    engine::AutoreleasePool::current().drain();
    const long before = engine::Ref::liveCount();
    c.make(layer_);
    ASSERT_EQ(inBatch(), c.pieces);
    for (const Node* piece : layer_->getEffectBatch()->getChildren()) {
      EXPECT_EQ(piece->getZOrder(), 3);
      EXPECT_FLOAT_EQ(piece->getScale(), 0.0f);
    }
    advance(0.2);
    // Every piece has left the centre and grown by now (grows within 0.15 s).
    for (const Node* piece : layer_->getEffectBatch()->getChildren()) {
      EXPECT_GT(piece->getScale(), 0.0f);
    }
    // This comes on top of the 0.2 s already spent, which leaves every piece that much slack
    // beyond its longest life: the boom is checked at 1.7 s and the clear board at 2.0 s.
    advance(c.lastEnd);
    EXPECT_EQ(inBatch(), 0u);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveCount(), before);
  }
}

TEST_F(Effects, BoomPiecesShowTheGivenFrameAndFlyNoFurtherThanASixthOfTheScreen) {
  const Vec2 at(300, 400);
  layer_->createBoomEffect("effect_star2.png", at);
  advance(2.0 / 60);
  for (Node* n : layer_->getEffectBatch()->getChildren()) {
    auto* piece = static_cast<Sprite*>(n);
    EXPECT_TRUE(piece->isFrameDisplayed(frame("effect_star2.png")));
  }
  // Just before the shortest piece ends (0.5 s) all have moved most of the way.
  advance(0.45);
  for (const Node* piece : layer_->getEffectBatch()->getChildren()) {
    const Vec2 off = piece->getPosition() - at;
    // The limit holds for each axis by itself, not for the straight distance. On a screen 640 wide
    // a piece may be at most 102.4 points to either side and must be at least 25.6 away; only the
    // sideways distance has a lower bound.
    EXPECT_LE(std::fabs(off.x), 0.16f * win().width + 0.01f);
    EXPECT_LE(std::fabs(off.y), 0.16f * win().height + 0.01f);
    EXPECT_GE(std::fabs(off.x), 0.5f * 0.08f * win().width);
  }
}

TEST_F(Effects, CoinShowerOfFifteenFliesToTheHeroAndLeavesNothingBehind) {
  engine::AutoreleasePool::current().drain();
  const long before = engine::Ref::liveCount();
  const Vec2 from(500, 700);
  layer_->createCoinEffect(15, from);
  ASSERT_EQ(inBatch(), 15u);
  for (const Node* n : layer_->getEffectBatch()->getChildren()) {
    // Checks that the shower is made of real coin items and not of plain sprites showing a coin.
    EXPECT_NE(dynamic_cast<const TWCoinItem*>(n), nullptr);
    EXPECT_FLOAT_EQ(n->getPosition().x, from.x);
    EXPECT_FLOAT_EQ(n->getPosition().y, from.y);
  }
  // All wait the same 0.45 .. 1.45 s; by 2 s every coin has burst out.
  advance(0.44);
  for (const Node* n : layer_->getEffectBatch()->getChildren())
    EXPECT_FLOAT_EQ(n->getPosition().x, from.x);
  advance(1.56);
  ASSERT_EQ(inBatch(), 15u);
  for (const Node* n : layer_->getEffectBatch()->getChildren())
    EXPECT_GT((n->getPosition() - from).length(), 0.5f * 0.08f * win().width);
  // Longest life: 1.45 wait + 1.5 burst + 0.5 to the hero.
  advance(1.5);
  EXPECT_EQ(inBatch(), 0u);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(Effects, BombExplosionPlaysSixFramesAndGoes) {
  Sprite* bomb = layer_->createBombEffect("effect_bomb_1.png", Vec2(200, 200));
  ASSERT_NE(bomb, nullptr);
  // At 0.15 s a picture the sixth is up from 0.75 to 0.9 s. This stops at 0.76 s, just inside that
  // span, and the next advance goes to 0.96 s, just past it.
  advance(0.16 + 0.15 * 4);
  EXPECT_TRUE(bomb->isFrameDisplayed(frame("effect_bomb_6.png")));
  advance(0.2);
  EXPECT_EQ(inBatch(), 0u);
}

// ---- Flying scores --------------------------------------------------------------------

TEST_F(Effects, FlyingScoreAddsItsValueWhenItLandsAndNotBefore) {
  BareGame* game = addGame();
  game->run().score = 100;
  // 900 points away: 0.8 s rest and 1 s of flight.
  const Vec2 from(0, 0), to(540, 720);
  Sprite* number = layer_->createScoreEffect(35, from, to);
  ASSERT_NE(number, nullptr);
  EXPECT_FLOAT_EQ(number->getAnchorPoint().x, 0.0f);
  EXPECT_FLOAT_EQ(number->getAnchorPoint().y, 0.5f);
  EXPECT_TRUE(number->isFrameDisplayed(frame("effectnum_3.png")));
  // Read back from the sprite and not taken from the starting point, because the number is shifted
  // left to stand centred on it.
  const float restX = number->getPosition().x;
  // The rest ends at 0.8 s and the flight at 1.8 s. The steps stop at 0.78, 1.78 and 1.83 s, close
  // on either side of those moments, so a score added early or late is caught.
  advance(0.78);
  EXPECT_FLOAT_EQ(number->getPosition().x, restX) << "it rests where it came";
  EXPECT_EQ(game->getScore(), 100);
  advance(1.0);  // 1.78 s: nearly there
  EXPECT_TRUE(inBatch(number));
  EXPECT_EQ(game->getScore(), 100);
  advance(0.05);
  EXPECT_EQ(game->getScore(), 135);
  EXPECT_EQ(inBatch(), 0u);
  // A further second shows that the landing adds its value once and is not repeated.
  advance(1.0);
  EXPECT_EQ(game->getScore(), 135);
}

TEST_F(Effects, AFlyingScoreStandsCentredOnItsStarNoWiderThanAStar) {
  // Two stars side by side, a pitch apart: their numbers must not run into each other.
  addGame();
  const float pitch = 58.0f;
  const struct {
    int score;
    int digits;
  } cases[] = {{5, 1}, {35, 2}, {995, 3}, {2129, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    const Vec2 from(200, 300);
    Sprite* number = layer_->createScoreEffect(c.score, from, Vec2(300, 900));
    ASSERT_NE(number, nullptr);
    auto* digits = dynamic_cast<MyEffectNum*>(number);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getNumCount(), c.digits);
    // The sprite's own width covers a single digit, with the others set beside it, so the row as
    // drawn is that width times the digits and the scale.
    const float drawn =
        number->getContentSize().width * static_cast<float>(c.digits) * number->getScale();
    EXPECT_LE(drawn, pitch - 4.0f);
    // The lower left corner of the first digit is the left end of the row; half the drawn width
    // further on must lie the middle of the star.
    const Vec2 left = number->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(left.x + 0.5f * drawn, from.x, 0.01f) << "centred on the star";
  }
}

TEST_F(Effects, ScoresLandInTheOrderOfTheirDistance) {
  BareGame* game = addGame();
  layer_->createScoreEffect(15, Vec2(0, 0), Vec2(0, 900));   // 1 s flight
  layer_->createScoreEffect(5, Vec2(0, 450), Vec2(0, 900));  // 0.5 s flight
  // The second score was launched later but lands at 0.8 + 0.5 = 1.3 s, before the first at 1.8 s.
  // Each landing must therefore follow its own clock and not the order of launching.
  advance(1.35);
  EXPECT_EQ(game->getScore(), 5);
  advance(0.5);
  EXPECT_EQ(game->getScore(), 20);
}

TEST_F(Effects, AScoreLandsInTheFrameItsNumberReachesTheLabelAPauseOrNot) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "in play");
    BareGame* game = addGame();
    game->run().score = 0;
    if (paused) TWGameController::getInstance()->gamePause();
    Sprite* number = layer_->createScoreEffect(35, Vec2(0, 0), Vec2(0, 700));
    ASSERT_NE(number, nullptr);
    int frames = 0;
    // The bound of 600 frames, ten seconds, ends the loop if the number should never leave the
    // batch. The score is checked before each step, so a value added even one frame ahead of the
    // number's going would fail.
    while (inBatch(number) && frames < 600) {
      EXPECT_EQ(game->getScore(), 0) << "frame " << frames;
      advance(1.0 / 60);
      ++frames;
    }
    EXPECT_EQ(game->getScore(), 35) << "landed in the frame the number went";
    // 0.8 s of rest and 700 points at 900 a second.
    EXPECT_EQ(frames, static_cast<int>(std::ceil((0.8 + 700.0 / 900.0) * 60)));
    if (paused) TWGameController::getInstance()->gameResume();
    game->removeFromParent();
    // The game has just left the scene, so the controller must not keep pointing at it.
    TWGameController::getInstance()->setGame(nullptr);
  }
}

TEST_F(Effects, ScoresInFlightCountUntilTheyLand) {
  BareGame* game = addGame();
  Role_Struct hero;
  hero.attack = 41;
  game->run().activeRole = hero;
  game->run().score = 100;
  layer_->createScoreEffect(15, Vec2(0, 0), Vec2(0, 900));   // lands at 1.8 s
  layer_->createScoreEffect(5, Vec2(0, 450), Vec2(0, 900));  // lands at 1.3 s
  // A hammer launched with its score under way, as the board sends it.
  const int flight = game->run().launchScore(202, 3.0);
  TWBaseItem* hammer = layer_->createItemEffect(K_Item_Hammer);
  // From here the layer knows which picture belongs to the flight and which arrival to play when
  // the run lands it.
  layer_->track(flight, hammer, TWEffectLayer::Arrival::Hammer);
  // 15 + 5 + 202 are under way, while the score itself still stands at 100.
  EXPECT_EQ(game->getScoreInFlight(), 222);
  EXPECT_EQ(game->scoreWithFlights(), 322);
  // The end of a picture's animation lands nothing: the run lands its flights.
  layer_->HammerItem_CallBack(hammer, flight);
  EXPECT_EQ(game->getScore(), 100);
  advance(1.4);
  EXPECT_EQ(game->getScore(), 105);
  EXPECT_EQ(game->getScoreInFlight(), 217);
  advance(0.5);
  EXPECT_EQ(game->getScore(), 120);
  EXPECT_EQ(game->getScoreInFlight(), 202);
  EXPECT_TRUE(inBatch(hammer)) << "the hammer is still on its way";
  // Brings the clock to 3.05 s, just past the hammer's 3 s.
  advance(1.15);
  EXPECT_EQ(game->getScore(), 322);
  EXPECT_EQ(game->getScoreInFlight(), 0);
  EXPECT_EQ(game->scoreWithFlights(), 322) << "what was under way is what landed";
  EXPECT_TRUE(played("game_sound_8.mp3")) << "the hammer's blow shows its landing";
  EXPECT_EQ(layer_->trackedFlights(), 0u);
}

TEST_F(Effects, FlyingScoreWithoutAGameStillLandsAndGoes) {
  // 90 points take 0.1 s after the rest, so the number is due at 0.9 s. With no game to add to, it
  // must still remove itself.
  layer_->createScoreEffect(5, Vec2(0, 0), Vec2(90, 0));
  advance(1.0);
  EXPECT_EQ(inBatch(), 0u);
}

// ---- Pause ---------------------------------------------------------------------------------

TEST_F(Effects, PauseStopsTheLayerButWhatIsInFlightStillLands) {
  BareGame* game = addGame();
  int ticks = 0;
  // Stands for whatever the layer runs on its own schedule; the counter must freeze during the
  // pause and go on after it.
  layer_->schedule(
      "tick", [&ticks](float) { ++ticks; }, 0.1f);
  // A score in flight and an attack star on its way.
  layer_->createScoreEffect(40, Vec2(0, 0), Vec2(0, 90));  // lands at 0.9 s
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack1, 1, Vec2(0, 0), Vec2(300, 0));
  bool landed = false;
  star->runAction(engine::Sequence::create(engine::MoveTo::create(0.6f, Vec2(300, 0)),
                                           engine::CallFuncN::create([&landed](Node* n) {
                                             landed = true;
                                             n->removeFromParent();
                                           })));
  advance(0.25);
  const int ticksBefore = ticks;
  EXPECT_GT(ticksBefore, 0);
  TWGameController::getInstance()->gamePause();
  const float spin = star->getRotation();
  // At 0.75 s the star's 0.6 s move is over, all of its last part having run during the pause. The
  // next step reaches 1.05 s, past the score's landing at 0.9 s.
  advance(0.5);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_TRUE(landed);
  EXPECT_LT(spin, 0.0f);
  advance(0.3);
  EXPECT_EQ(game->getScore(), 40);
  EXPECT_EQ(ticks, ticksBefore);
  TWGameController::getInstance()->gameResume();
  advance(0.35);
  EXPECT_GT(ticks, ticksBefore);
}

TEST_F(Effects, PauseDoesNotPauseTheSpritesInTheBatch) {
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack1, 1, Vec2(0, 0), Vec2());
  advance(0.1);
  layer_->pause();
  const float spin = star->getRotation();
  advance(0.4);
  // The spin is anticlockwise, so the angle goes on falling. Pausing the layer alone must not
  // reach down to the children of its batch.
  EXPECT_LT(star->getRotation(), spin);
  layer_->resume();
}

// ---- Arrival handlers ---------------------------------------------------------------------

TEST_F(Effects, HeroAttackArrivesHitsTheEnemyWithTheHerosFactor) {
  BareGame* game = addGame();
  Role_Struct hero;
  hero.roleID = 3;
  game->run().computedRole = hero;
  game->run().activeRole = hero;
  Enemy_Struct enemy = RoleTables::firstEnemy(2);
  game->run().enemyBase = enemy;
  game->run().enemyNow = enemy;
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack3, 1, Vec2(100, 600), Vec2());
  // Drops the launch sound, so that only what the arrival plays is checked.
  audio()->clear();
  layer_->removeAttackEffectToEnemyRole_CallBack(star, 45);
  EXPECT_FALSE(inBatch(star));
  // The damage of 45 is multiplied by the factor for role 3 before it is taken from the enemy's
  // 1000 life.
  EXPECT_NEAR(game->getEnemyNow().life, 1000.0f - 45.0f * RoleTables::EnemyLifeAdditionCal(3),
              1e-2);
  EXPECT_TRUE(played("game_sound_3"));
  // Five coin sparks and the explosion, all on their way out.
  int coins = 0, booms = 0;
  for (Node* n : layer_->getEffectBatch()->getChildren()) {
    // Coins are sorted out first; the explosion has no class of its own to test for and is known
    // by its frame.
    if (dynamic_cast<TWCoinItem*>(n))
      ++coins;
    else if (static_cast<Sprite*>(n)->isFrameDisplayed(frame("effect_attack_boom1.png")))
      ++booms;
  }
  EXPECT_EQ(coins, 5);
  EXPECT_EQ(booms, 1);
  advance(1.6);
  EXPECT_EQ(inBatch(), 0u);
  // The five sparks are coin items but only for show: they must pay nothing into the reward.
  EXPECT_EQ(game->getRewardCoin(), 0);
}

TEST_F(Effects, EnemyAttackArrivesTakesExactlyTheDamageFromTheHero) {
  BareGame* game = addGame();
  game->run().heroMaxLife = 100;
  game->run().heroLife = 80;
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack2, 30, Vec2(500, 600), Vec2());
  layer_->removeAttackEffectToMainRole_CallBack(star, 7);
  // The star's level of 30 decides only its looks. Exactly the 7 passed in is taken, 80 - 7 = 73,
  // with no factor applied.
  EXPECT_FLOAT_EQ(game->getRoleLife(), 73.0f);
  int coins = 0;
  for (Node* n : layer_->getEffectBatch()->getChildren())
    if (dynamic_cast<TWCoinItem*>(n)) ++coins;
  EXPECT_EQ(coins, 0);
}

TEST_F(Effects, HammerScoresAndNeverHurtsTheEnemy) {
  BareGame* game = addGame();
  Role_Struct hero;
  hero.roleID = 1;
  hero.attack = 41;
  game->run().activeRole = hero;
  game->run().computedRole = hero;
  game->run().enemyBase = RoleTables::firstEnemy(2);
  game->run().enemyNow = RoleTables::firstEnemy(2);
  game->run().score = 1000;
  TWBaseItem* hammer = layer_->createItemEffect(K_Item_Hammer);
  audio()->clear();
  // Called without a flight, so the handler works out the score and adds it at once.
  layer_->HammerItem_CallBack(hammer);
  EXPECT_EQ(game->getScore(), 1000 + 202);  // int(41 * 2.5 + 100)
  EXPECT_FLOAT_EQ(game->getEnemyNow().life, 1000.0f);
  EXPECT_TRUE(played("game_sound_8"));
  // The blow plays twice (2 x 2 x 0.08 s) while the star burst flies, then the hammer goes.
  advance(0.2);
  EXPECT_TRUE(inBatch(hammer));
  advance(0.15);
  EXPECT_FALSE(inBatch(hammer));
}

TEST_F(Effects, HeartHealsByTheHerosFigureButNeverAboveTheMaximum) {
  struct Case {
    float life, maxLife;
    int heroLife, heroLevel;
    float expected;
  };
  // The hero's life figure grows by an eighth for each level above the first, and the heal is one
  // and a half times that, cut to a whole number. In the last row 190 + 30 would be 220, so the
  // maximum of 200 is what remains.
  const Case cases[] = {
      {50, 200, 20, 1, 80},    // int(20 * 1.5) = 30
      {50, 200, 20, 5, 95},    // int((20 + 4 * 20 * 0.125) * 1.5) = 45
      {190, 200, 20, 1, 200},  // capped
  };
  for (const Case& c : cases) {
    BareGame* game = addGame();
    Role_Struct hero;
    hero.roleID = 1;
    hero.life = c.heroLife;
    hero.level = c.heroLevel;
    game->run().activeRole = hero;
    game->run().heroMaxLife = c.maxLife;
    game->run().heroLife = c.life;
    TWBaseItem* heart = layer_->createItemEffect(K_Item_Heart);
    audio()->clear();
    layer_->heartItem_CallBack(heart);
    EXPECT_FLOAT_EQ(game->getRoleLife(), c.expected);
    EXPECT_TRUE(played("game_sound_9"));
    // The two checks bracket the heart's end between 0.9 and 1.05 s; the life itself is added as
    // soon as the handler is called.
    advance(0.9);
    EXPECT_TRUE(inBatch(heart));
    advance(0.15);
    EXPECT_FALSE(inBatch(heart));
    game->removeFromParent();
  }
}

TEST_F(Effects, CoinPaysLevelPlusHeroLevelPlusUpToNineteen) {
  BareGame* game = addGame();
  Role_Struct hero;
  hero.level = 7;
  game->run().activeRole = hero;
  int total = 0;
  for (int i = 0; i < 40; ++i) {
    const int before = game->getRewardCoin();
    TWBaseItem* coin = layer_->createItemEffect(K_Item_Coin);
    layer_->CoinItem_CallBack(coin);
    EXPECT_FALSE(inBatch(coin));
    // Taken as a difference because the reward adds up over the 40 rounds. What is left after both
    // levels is the random share, from 0 to 19.
    const int paid = game->getRewardCoin() - before;
    EXPECT_GE(paid, game->getCurMissionLv() + 7);
    EXPECT_LE(paid, game->getCurMissionLv() + 7 + 19);
    total += paid;
  }
  // Not always the same amount.
  EXPECT_NE(total, 40 * (game->getCurMissionLv() + 7));
}

TEST_F(Effects, BeerAndChickenPlayTheirOwnSoundAndGo) {
  TWBaseItem* beer = layer_->createItemEffect(K_Item_Beer);
  beer->setTag(4);
  TWBaseItem* chicken = layer_->createItemEffect(K_Item_Chicken);
  chicken->setTag(5);
  layer_->beerAndChickenItem_CallBack(beer);
  EXPECT_TRUE(played("game_sound_5"));
  // Has to be asked before the chicken is handled, while its sound must still be absent.
  EXPECT_FALSE(played("game_sound_6"));
  layer_->beerAndChickenItem_CallBack(chicken);
  EXPECT_TRUE(played("game_sound_6"));
  EXPECT_EQ(inBatch(), 0u);
}

// No game is registered here, so the handlers have nobody to score, heal or hurt, yet each item
// must still go. Two of them are also given no node at all and must take that calmly.
TEST_F(Effects, HandlersWithoutTheOtherLayersOnlyCleanUp) {
  TWBaseItem* star = layer_->createAttackEffect(K_Item_Attack1, 1, Vec2(0, 0), Vec2());
  layer_->removeAttackEffectToEnemyRole_CallBack(star, 10);
  layer_->removeAttackEffectToMainRole_CallBack(nullptr, 10);
  layer_->CoinItem_CallBack(layer_->createItemEffect(K_Item_Coin));
  layer_->HammerItem_CallBack(layer_->createItemEffect(K_Item_Hammer));
  layer_->heartItem_CallBack(layer_->createItemEffect(K_Item_Heart));
  layer_->updateScoreEffect_CallBack(nullptr, 10);
  // Long enough for the slowest leftovers, among them the heart, which stays for about a second.
  advance(2.0);
  EXPECT_EQ(inBatch(), 0u);
}

// ---- Reward label -----------------------------------------------------------------------

TEST_F(Effects, RewardLabelStartsHiddenAndShowsTheCaptionAndValue) {
  engine::LabelBMFont* label = layer_->getRewardLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(label->getZOrder(), 6);
  EXPECT_FLOAT_EQ(label->getPosition().x, 0.5f * win().width);
  const std::string caption = NormalConfig::getInstance()->stringFromKey("RewardScore");
  EXPECT_EQ(label->getString(), caption + "\n0");
  // The value is set while the label is still hidden; the text must be right from the moment it is
  // shown.
  layer_->setRewardLabelValue(1980);
  layer_->setRewardLabelVisible(true);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), caption + "\n1980");
  // One below the label's 6, so the reward text is drawn over the flying items.
  EXPECT_EQ(layer_->getEffectBatch()->getZOrder(), 5);
  EXPECT_EQ(TWGameController::getInstance()->getEffectLayer(), layer_);
}

}  // namespace
