/*
 * Builds the best-score board and moves it on and off the screen. init lays out the title, an
 * empty menu and the scroll view, then fills the rows; the opener afterwards calls addBackButton,
 * which may raise the bottom of the scroll view and so fits the rows again. The main scene is
 * reached only through the shared Backdrop callbacks, which are called when set. A file-wide
 * pointer remembers the board built last without owning it.
 */
#include "online/TWRankLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/TimeNumLabel.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "online/PlayerName.h"

using namespace engine;

namespace {

constexpr int kScrollTouchPriority = INT_MIN + 1;
constexpr const char* kBackFrame = "ui_main_button_back.png";
constexpr const char* kBarFrame = "ui_main_rank_bar.png";
constexpr const char* kLevelCaptionFrame = "ui_main_rank_lv.png";

// Looks the frame up before making a sprite, so a missing one gives a zero size. Callers have to
// cope with a height of 0.
Size frameSize(const char* name) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  if (!cache->hasSpriteFrame(name)) return Size();
  return frameSprite(name)->getContentSize();
}

// One set of callbacks serves every board and stays until setBackdrop replaces it, so whatever
// they capture must still exist when a board opens or closes.
TWRankLayer::Backdrop& backdrop() {
  static TWRankLayer::Backdrop shared;
  return shared;
}

TWRankLayer* currentBoard = nullptr;

}  // namespace

void TWRankLayer::setBackdrop(Backdrop b) { backdrop() = std::move(b); }

TWRankLayer* TWRankLayer::current() { return currentBoard; }

TWRankLayer* TWRankLayer::create() {
  TWRankLayer* layer = new TWRankLayer();
  return autoreleasedIf(layer, layer->init());
}

TWRankLayer::~TWRankLayer() {
  // The test matters when a second board was built before the first is destroyed: the newer one
  // stays current.
  if (currentBoard == this) currentBoard = nullptr;
}

bool TWRankLayer::init() {
  if (!Layer::init()) return false;
  setName("rank");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiMain.plist);
  const Size win = winSize();
  const float W = win.width;
  const float H = win.height;

  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 190), W, H)) addChild(veil, -3);
  if (EatTouchLayer* blocker = EatTouchLayer::create()) addChild(blocker, -2);

  // The title goes under the coin bar and the best score the main scene
  // keeps at the top, when they are there.
  title = frameSprite("ui_main_rank_title.png");
  const float titleH = title->getContentSize().height;
  // The centre sits 0.6 of the title's height below the top edge. With H = 800 and a title 50 high
  // that is 770; if the bars end at 740, the title drops to 740 - 6 - 25 = 709.
  float titleY = H - 0.6f * titleH;
  float barsBottom = 0;
  if (backdrop().topBarsBottom && backdrop().topBarsBottom(barsBottom))
    titleY = std::min(titleY, barsBottom - kTitleGap - 0.5f * titleH);
  title->setPosition(0.5f * W, titleY);
  addChild(title, 1);

  menu = NRVEatMenu::createWithArray({});
  if (!menu) return false;
  menu->setPosition(0, 0);
  // Over the rows: nothing that scrolls may cover the back button.
  addChild(menu, 2);

  container = Layer::create();
  // The 0.65 is an upper limit for the height: fitRowsUnderTitle only ever shortens the view.
  scrollView = ScrollView::create(Size(W, 0.65f * H), container);
  if (!container || !scrollView) return false;
  scrollView->setDirection(ScrollView::Direction::Vertical);
  scrollView->setTouchPriority(kScrollTouchPriority);
  scrollView->setTouchEnabled(true);
  scrollView->setDelegate(this);
  // A first position that leaves room for the button; addBackButton raises it if the turned button
  // reaches higher.
  scrollView->setPosition(0, 2.0f * frameSize(kBackFrame).height);
  addChild(scrollView);
  // Comes after the title and the scroll view, because fitting the rows measures both.
  createRankInfo();

  // Set last, so a board whose init failed never becomes the current one.
  currentBoard = this;
  return true;
}

bool TWRankLayer::isEmptySlot(const S_GAMERANK& row) { return row.score == "0"; }

// Reads the stored scores and name afresh on each call. A name that breaks the rules is repaired
// for display and logged; this function does not write it back.
RankRows::Rows TWRankLayer::computeRank() {
  bool repaired = false;
  const std::string name = PlayerName::shown(readUserData_String(UserKey::PlayerName), &repaired);
  if (repaired) log("TWRankLayer: the stored name breaks the name rules; shown repaired");
  return RankRows::compute(BestScores::read(), name);
}

void TWRankLayer::createRankInfo() {
  const RankRows::Rows rows = computeRank();
  const float W = winSize().width;
  float h = frameSize(kBarFrame).height;
  if (h <= 0) h = 1;  // the missing frame has been logged; the rows still stack
  const float n = static_cast<float>(rows.size());
  // Room above row 1 for its head, which stands out of the bar.
  const float top = headOverhang(h);
  // The content holds the head room, n rows 1.05 bars apart and half a bar at the end. With h =
  // 100, top = 20 and ten rows that is 20 + 1050 + 50 = 1120. It must be set before addRow, which
  // places bars down from this height.
  container->setContentSize(Size(W, top + 1.05f * h * n + 0.5f * h));
  rowNodes.clear();
  for (size_t i = 0; i < rows.size(); ++i) addRow(static_cast<int>(i), rows[i], h, top);

  scrollView->setContentSize(container->getContentSize());
  fitRowsUnderTitle();
}

void TWRankLayer::fitRowsUnderTitle() {
  if (!scrollView) return;
  const Size view = scrollView->getViewSize();
  if (title) {
    // The space between the bottom of the view and the title, less the gap. With the title's lower
    // edge at 684 and the view at y = 100, room is 578, so a view 650 high is cut to 578. A room
    // of 0 or less leaves the height alone.
    const float room = title->boundingBox().minY() - kTitleGap - scrollView->getPositionY();
    if (room > 0 && room < view.height) scrollView->setViewSize(Size(view.width, room));
  }
  // Row 1 at the top.
  const Size content = container->getContentSize();
  // The offset places the content's bottom edge relative to the view, so showing the top takes a
  // negative one: 578 - 1120 = -542.
  scrollView->setContentOffset(Vec2(0, scrollView->getViewSize().height - content.height), false);
}

float TWRankLayer::headOverhang(float barHeight) {
  float tallest = 0;
  char head[32];
  for (int hero = 1; hero <= RankRows::kHeroes; ++hero) {
    std::snprintf(head, sizeof head, "ui_people%d_head.png", hero);
    tallest = std::max(tallest, frameSize(head).height);
  }
  // Without this, missing head frames would still reserve kHeadY - barHeight above a low bar.
  if (tallest <= 0) return 0;
  // For a head 80 high on a bar 100 high: 92 + 40 - 100 = 32 points of overhang.
  return std::max(0.0f, kHeadY + 0.5f * tallest - barHeight);
}

// Builds one bar with its pictures as children, placed in the bar's own coordinates. Both ways out
// append to rowNodes, so entry i stays row i even for an empty slot.
void TWRankLayer::addRow(int index, const S_GAMERANK& row, float barHeight, float top) {
  RowNodes nodes;
  const Size content = container->getContentSize();
  Sprite* bar = frameSprite(kBarFrame);
  // Counts down from the top of the content. With a content height of 1120, top 20 and bars 100
  // high, row 0 is centred at 1050 and row 9 at 105.
  bar->setPosition(0.5f * content.width, content.height - top - 0.5f * barHeight -
                                             1.05f * barHeight * static_cast<float>(index));
  container->addChild(bar);
  nodes.bar = bar;

  if (TimeNumLabel* place = TimeNumLabel::create(PackSheets::kNum.texture, "num3_")) {
    place->setAnchPos(Vec2(0, 0.5f));
    place->setPos(Vec2(203, 80));
    place->setNum(index + 1);
    bar->addChild(place);
    nodes.place = place;
  }
  // A slot no run has filled shows its place only.
  if (isEmptySlot(row)) {
    rowNodes.push_back(nodes);
    return;
  }

  MyEffectNum* score = MyEffectNum::create("num3_", std::atoi(row.score.c_str()));
  if (score) {
    score->setPosition(400, 35);
    bar->addChild(score);
  }
  nodes.score = score;

  LabelTTF* name =
      LabelTTF::create(row.name, "Arial", 24, Size(), TextHAlignment::Left, TextVAlignment::Top);
  if (name) {
    name->setFontFillColor(Color3B(0, 0, 0));
    // Anchored at its left edge, so shrinking the name below keeps its start at kNameX.
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->enableShadow(Size(1, 1), 170, -5);
    name->enableStroke(Color3B(255, 229, 166), 0.5f);
    name->setPosition(kNameX, 35);
    // A long name (sixteen wide characters) is drawn smaller rather than
    // running under the score.
    const float scoreLeft = score ? 400.0f - 0.5f * score->getContentSize().width : 400.0f;
    const float room = scoreLeft - kNameGap - kNameX;
    const float width = name->getContentSize().width;
    if (width > room && room > 0) name->setScale(room / width);
    bar->addChild(name);
    nodes.name = name;
  }

  // The level's caption stands between the head and the number.
  Sprite* caption = frameSprite(kLevelCaptionFrame);
  caption->setPosition(kLevelCaptionX, 78);
  bar->addChild(caption);
  nodes.levelCaption = caption;
  if (MyEffectNum* level = MyEffectNum::create("num2_", row.roleLv)) {
    level->setPosition(kLevelX, 78);
    bar->addChild(level);
    nodes.level = level;
  }

  char head[32];
  std::snprintf(head, sizeof head, "ui_people%d_head.png", row.roleId);
  Sprite* face = frameSprite(head);
  face->setPosition(kHeadX, kHeadY);
  bar->addChild(face);
  nodes.head = face;
  rowNodes.push_back(nodes);
}

// Adds the button and makes the rows give way to it. For a picture 150 by 60 and a lift of 0.5,
// the first y is 30; turned, it stands 150 high, so y becomes 75 and its top is at 150. A scroll
// view starting at 120 is then moved up to 150.
void TWRankLayer::addBackButton(float lift) {
  Sprite* back = frameSprite(kBackFrame);
  MenuItemSprite* button =
      MenuItemSprite::create(back, back, [this](Ref* s) { closeLayerButton_CallBack(s); });
  if (!button) return;
  button->setRotation(-90);
  // Turned, its width stands up: never lower than keeps it whole on the screen.
  button->setPosition(0.5f * winSize().width, lift * button->getContentSize().height);
  button->setPositionY(std::max(button->getPositionY(), 0.5f * button->boundingBox().size.height));
  menu->addChild(button);
  // The rows begin above the button (its height, turned, is its width).
  const float top = button->boundingBox().maxY();
  if (scrollView && scrollView->getPositionY() < top) scrollView->setPositionY(top);
  // Raising the bottom without this would push the view's top edge up into the title.
  fitRowsUnderTitle();
}

TWRankLayer* TWRankLayer::openOnRunningScene() {
  Scene* scene = Director::getInstance()->getRunningScene();
  // Built before the main menu is sent away, so a failure leaves the menu where it is.
  TWRankLayer* rank = scene ? create() : nullptr;
  if (!rank) {
    log("TWRankLayer: the best-score board could not be built");
    return nullptr;
  }
  const float H = winSize().height;
  if (backdrop().slideAway) backdrop().slideAway();
  // Starts one full screen height below its place. The delay before it rises lets the main menu
  // clear the screen first.
  rank->setPosition(0, -H);
  scene->addChild(rank, 7);
  rank->runAction(Sequence::create(DelayTime::create(0.5f),
                                   EaseBackInOut::create(MoveTo::create(1.0f, Vec2(0, 0)))));
  rank->addBackButton(0.5f);
  return rank;
}

void TWRankLayer::scrollViewDidScroll(ScrollView*) {}

void TWRankLayer::scrollViewDidZoom(ScrollView*) {}

void TWRankLayer::closeLayerButton_CallBack(Ref*) {
  UserData::getInstance()->playSound("menu_sound_3.mp3");
  // Once: the button goes with the board.
  menu->setEnabled(false);
  const float H = winSize().height;
  // Pressed while still coming up, the way up gives way to the way down.
  stopAllActions();
  runAction(Sequence::create(MoveTo::create(0.4f, Vec2(0, -H)), RemoveSelf::create()));
  // Called at once, so the main menu starts to return while the board is still on its 0.4 s way
  // down.
  if (backdrop().comeBack) backdrop().comeBack();
}

// Null until addBackButton has run, since init leaves the menu empty.
Node* TWRankLayer::backButton() {
  // The back button is the menu's only item.
  return menu && menu->getChildrenCount() > 0 ? menu->getChildren().front() : nullptr;
}
