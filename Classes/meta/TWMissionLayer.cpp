/*
 * Builds the daily missions screen and runs taking an activity reward and going back. init reads
 * the stored missions once and draws the board, marks, texts and rows from that snapshot. The
 * reward offer is the part that changes: a paid take removes the old picture and button and has
 * displayActivity build the next step's. A coin reward also starts a flying coin, whose total
 * reaches the main scene's coin label when it lands, or from onExit if the screen goes first.
 * Panel, board and menu use different coordinates, so what belongs beside the board but sits in
 * the menu is converted.
 */
#include "meta/TWMissionLayer.h"

#include <cstdio>
#include <string>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AlertDialog.h"
#include "frame/GameHelpers.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/MissionBoardLayout.h"
#include "meta/PanelGlints.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "online/NormalConfig.h"

using namespace engine;

namespace {

constexpr const char* kMissionSheet = PackSheets::kUiMission.plist;
// init compares this texture with the board's own to decide whether the board can be batched, so
// it has to belong to the same sheet as the mission frames.
constexpr const char* kMissionTexture = PackSheets::kUiMission.texture;
constexpr const char* kRoleBoardSheet = PackSheets::kUiRoleBoard.plist;
constexpr const char* kRoleBoardTexture = PackSheets::kUiRoleBoard.texture;
constexpr const char* kDigitTexture = PackSheets::kNum.texture;
constexpr const char* kDigitPrefix = "num3_";
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 22.0f;
// The progress under each mission's text: small enough to keep clear of the
// text and of the row's lower edge.
constexpr float kProgressFontSize = 18.0f;
// Where the colour mission's words begin, after "Clear" (panel points).
constexpr float kColourTextX = 90.0f;

// The small star beside each mission shows how many marks it is worth.
constexpr int kSmallStars[MissionRules::kMissionCount] = {4, 3, 1, 1, 1, 2};
// The fixed numbers printed into missions 2 to 5.
struct FixedText {
  const char* text;
  // In panel points, because the labels become children of the panel and not of the board. The
  // heights step down by 60, like the rows.
  Vec2 at;
};
constexpr FixedText kFixedTexts[] = {
    {"5", {45, 305}}, {"1", {77, 245}}, {"1", {218, 185}}, {"1", {120, 125}}};

const Color3B kDescriptionYellow(255, 222, 0);
const Color3B kDoneBlue(47, 226, 255);
const Color3B kBlack(0, 0, 0);

// Row k's height on the mission board.
float rowY(int k) { return 354.0f - 60.0f * static_cast<float>(k - 1); }

// The stroke has the colour of the fill, so it thickens the digits instead of outlining them.
// Returns null when no label could be made; callers test for that and go on without the text.
LabelTTF* descriptionNumber(const std::string& text, Vec2 at) {
  LabelTTF* label = LabelTTF::create(text, kFont, kFontSize);
  if (!label) return nullptr;
  label->setPosition(at);
  label->setColor(kDescriptionYellow);
  label->enableStroke(kDescriptionYellow, 0.5f);
  return label;
}

}  // namespace

TWMissionLayer* TWMissionLayer::create() {
  TWMissionLayer* layer = new TWMissionLayer();
  return autoreleasedIf(layer, layer->init());
}

// The pointer is cleared only if it is still this screen. When a newer mission screen has
// registered itself while this one slides out, clearing it blindly would cut off the newer one.
TWMissionLayer::~TWMissionLayer() {
  TWMainController* c = TWMainController::getInstance();
  if (c->missionLayer == this) c->missionLayer = nullptr;
  // The mission sheet goes with the last mission screen (one may be sliding
  // out while the next slides in): `sheets` lets go of it.
}

// The order matters: the sheets are held before frames are taken from them, the menu exists before
// displayActivity adds the take button, and the board hangs in the panel before its points are
// converted for that button.
bool TWMissionLayer::init() {
  if (!Layer::init()) return false;
  setName("missions");
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  sheets.hold(kMissionSheet);
  sheets.hold(kRoleBoardSheet);
  // The main scene has these already; a screen built on its own still draws.
  cache->addSpriteFramesWithFile(PackSheets::kUiMain.plist);
  cache->addSpriteFramesWithFile(PackSheets::kNum.plist);
  TWMainController::getInstance()->missionLayer = this;

  const Size win = winSize();
  menu = NRVMenu::menuWithItem(nullptr);
  if (!menu) return false;
  // With the menu at the layer's origin, item positions are layer coordinates. boardPointInLayer
  // and addBackButton rely on this.
  menu->setPosition(0, 0);
  addChild(menu, kZMenu);

  panel = frameSprite("ui_main_people_bg.png");
  panel->setPosition(win.width / 2, 0.6f * win.height);
  addChild(panel);
  const Size ps = panel->getContentSize();
  buildGlints(ps);

  batch = SpriteBatchNode::create(kMissionTexture, SpriteBatchNode::kDefaultCapacity);
  missionBoard = frameSprite("ui_mission_bg.png");
  missionBoard->setPosition(ps.width / 2, ps.height / 2);
  // A batch draws with one texture, so the board goes into it only when the two match. Otherwise
  // it hangs directly on the panel at the same place and depth.
  if (batch && missionBoard->getTexture() == batch->getTexture()) {
    panel->addChild(batch);
    batch->addChild(missionBoard, -3);
  } else {
    log("TWMissionLayer: no texture %s; the board draws without its batch", kMissionTexture);
    panel->addChild(missionBoard, -3);
  }

  // Rows, texts and activity all come from this one reading, so they agree with each other even if
  // the stored missions change while the screen is open.
  shownValues = MissionRules::readMissions();
  shownActivity = MissionRules::activityOf(shownValues);
  activityLabel = numLabel::create(kDigitTexture, kDigitPrefix);
  if (activityLabel) {
    activityLabel->setAnchPos(Vec2(0.0f, 0.5f));
    activityLabel->setPos(Vec2(330.0f, 572.0f));
    activityLabel->setNum(shownActivity);
    panel->addChild(activityLabel, 1);
  }
  displayActivity(shownActivity, MissionRules::readMissionStep());
  buildActivityMarks(shownActivity);
  buildNumberTexts();
  buildMissionRows();
  return true;
}

// The glints use the role board's texture, hence a batch of their own. Without it the screen is
// simply built with no glints.
void TWMissionLayer::buildGlints(const Size& ps) {
  SpriteBatchNode* glints = SpriteBatchNode::create(kRoleBoardTexture);
  if (!glints) return;
  panel->addChild(glints, 1);
  addPanelGlints(glints, ps);
}

void TWMissionLayer::buildActivityMarks(int activity) {
  const int marks = MissionRules::activityMarks(activity);
  for (int i = 0; i < MissionRules::kRewardCount; ++i) {
    const float x = 100.0f * static_cast<float>(i);
    // The track fills from the left: whole up to the last mark reached, the
    // way to the next one in part (activity 10 is half the way to 20).
    const float share = MissionRules::trackShare(activity, i);
    Sprite* arrow = frameSprite("ui_mission_arrow1.png");
    arrow->setAnchorPoint(Vec2(0.0f, 0.5f));
    // The anchor is the left edge, so a smaller share shortens the arrow from the right. At full
    // width its centre is at 61 + x, midway between two stars: for i = 2 that is 261, between 211
    // and 311.
    arrow->setPosition(61.0f + x - 0.5f * arrow->getContentSize().width, 493.0f);
    arrow->setScaleX(share);
    arrow->setVisible(share > 0);
    missionBoard->addChild(arrow);
    Sprite* star = frameSprite("ui_mission_big_star" + std::to_string(i + 1) + ".png");
    star->setPosition(111.0f + x, 496.0f);
    // Marks fill from the left: with 2 marks, i = 0 and 1 show, which are the frames numbered 1
    // and 2.
    star->setVisible(i < marks);
    missionBoard->addChild(star);
  }
}

void TWMissionLayer::buildNumberTexts() {
  if (LabelTTF* score = descriptionNumber(
          std::to_string(MissionRules::nextScoreMark(shownValues[0])), Vec2(180, 365)))
    panel->addChild(score, 1);
  for (const FixedText& t : kFixedTexts)
    if (LabelTTF* label = descriptionNumber(t.text, t.at)) panel->addChild(label, 1);
  // The colour mission's words follow "Clear" on its row, smaller than the
  // numbers and ending where the progress under them begins.
  const int colour = readUserData(UserKey::MissionStarId);
  if (LabelTTF* stars = descriptionNumber(MissionRules::colourMissionText(colour, shownValues[5]),
                                          Vec2(kColourTextX, 65))) {
    stars->setFontSize(kProgressFontSize);
    stars->setAnchorPoint(Vec2(0.0f, 0.5f));
    // The right limit is given in board points. Adding the board's offset turns it into panel
    // points, from which the text's start is taken to get the free width.
    const float room =
        MissionBoardLayout::kTextRight + MissionBoardLayout::kBoardInPanel - kColourTextX;
    const float width = stars->getContentSize().width;
    // Only shrinks, never enlarges: 200 wide with room for 150 gives scale 0.75. The width is read
    // after the font size is set, and the left anchor keeps the start in place.
    if (width > room) stars->setScale(room / width);
    panel->addChild(stars, 1);
  }
}

void TWMissionLayer::buildMissionRows() {
  char name[48];
  // k counts from 1 for rowY and missionTarget, while the arrays are read at k - 1. Row 1 is at
  // 354 and row 6 at 54.
  for (int k = 1; k <= MissionRules::kMissionCount; ++k) {
    const int v = shownValues[k - 1];
    const int target = MissionRules::missionTarget(k);
    // Reaching the target exactly counts as done. This one flag drives the star, the word and the
    // text colour.
    const bool done = v >= target;
    const float y = rowY(k);

    std::snprintf(name, sizeof name, "ui_mission_small_star%d.png", kSmallStars[k - 1]);
    Sprite* star = frameSprite(name);
    star->setPosition(461.0f, y);
    star->setVisible(done);
    missionBoard->addChild(star);

    Sprite* bar = frameSprite("ui_mission_bar1.png");
    // Anchored at the left, so the scale makes the bar grow to the right from a fixed start.
    bar->setAnchorPoint(Vec2(0.0f, 0.5f));
    bar->setPosition(34.5f, y - 12.0f);
    bar->setScaleX(MissionRules::barScale(v, target));
    missionBoard->addChild(bar);

    Sprite* word = frameSprite(done ? "ui_mission_word4.png" : "ui_mission_word3.png");
    word->setPosition(520.0f, y);
    missionBoard->addChild(word);

    if (LabelTTF* progress =
            LabelTTF::create(MissionRules::progressText(v, target), kFont, kProgressFontSize)) {
      progress->setPosition(330.0f, y - 4.0f);
      progress->enableStroke(kBlack, 0.2f);
      if (done) progress->setColor(kDoneBlue);
      panel->addChild(progress, 1);
    }
  }
}

// Goes through world space, so the result stays right while the layer itself is off its place, as
// during a slide.
Vec2 TWMissionLayer::boardPointInLayer(Vec2 p) const {
  return convertToNodeSpace(missionBoard->convertToWorldSpace(p));
}

int TWMissionLayer::caculateActivity() { return MissionRules::caculateActivity(); }

// Adds a new picture and button without removing earlier ones, so the caller must take those away
// first, as the take callback does.
void TWMissionLayer::displayActivity(int activity, int step) {
  shownActivity = activity;
  shownStep = step;
  const MissionRules::ActivityReward& reward = MissionRules::activityReward(step);
  if (reward.kind == MissionRules::RewardKind::None) {
    // Every reward of the day is taken.
    Sprite* coin = frameSprite("ui_main_coin1.png");
    // The hidden coin keeps rewardPicture set, so the shared scaling and placing at the end needs
    // no special case.
    coin->setVisible(false);
    rewardPicture = coin;
    Sprite* word = frameSprite("ui_mission_word2.png");
    takeButton = MenuItemSprite::create(word, word);
    takeButton->setEnabled(false);
    takeButton->setPosition(boardPointInLayer(Vec2(480, 430)));
    menu->addChild(takeButton, 0, kTagTakeButton);
  } else {
    Sprite* picture = frameSprite(reward.picture);
    if (reward.kind == MissionRules::RewardKind::Coins) {
      if (MyEffectNum* amount = MyEffectNum::create(kDigitPrefix, reward.coins)) {
        const Size cs = picture->getContentSize();
        // Half a picture width beyond the picture's right edge. As a child of the picture, the
        // amount is scaled to 0.8 with it.
        amount->setPosition(1.5f * cs.width, cs.height / 2);
        picture->addChild(amount);
      }
    }
    rewardPicture = picture;
    Sprite* normal = frameSprite("ui_mission_button_get.png");
    takeButton = MenuItemSprite::create(
        normal, normal, [this](Ref* sender) { getMissionRewardButton_CallBack(sender); });
    takeButton->setPosition(boardPointInLayer(Vec2(480, 426)));
    if (MissionRules::isRewardDue(activity, step)) {
      takeButton->runAction(RepeatForever::create(
          Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.7f, 1.0f))));
    } else {
      // The item was made with this sprite, so changing its frame turns the button into the "not
      // yet" word.
      normal->setDisplayFrameName("ui_mission_word1.png");
      takeButton->setEnabled(false);
      takeButton->setPosition(boardPointInLayer(Vec2(480, 440)));
    }
    menu->addChild(takeButton, 0, kTagTakeButton);
  }
  rewardPicture->setScale(0.8f);
  rewardPicture->setPosition(145.0f, 433.0f);
  panel->addChild(rewardPicture, 1);
}

void TWMissionLayer::getMissionRewardButton_CallBack(Ref*) {
  log("get");
  UserData::getInstance()->playSound("menu_sound_7.mp3");
  const MissionRules::TakeResult take = MissionRules::takeActivityReward();
  // Nothing on the screen changes unless the rules report a payment, so a refused take leaves the
  // offer as it was.
  if (!take.paid) return;

  if (take.reward->kind == MissionRules::RewardKind::Coins) {
    rewardKind = 1;
    Vec2 from(winSize().width / 2, winSize().height / 2);
    if (rewardPicture) {
      const Size cs = rewardPicture->getContentSize();
      // The start point must be read here, while the picture still hangs in the panel; it is
      // removed further down.
      from =
          convertToNodeSpace(rewardPicture->convertToWorldSpace(Vec2(cs.width / 2, cs.height / 2)));
    }
    flyCoin(from, take.coinTotal);
  }
  if (take.reward->alertKey) {
    AlertDialog::showToast(this, NormalConfig::getInstance()->stringFromKey(take.reward->alertKey));
  }

  if (takeButton) {
    takeButton->stopAllActions();
    takeButton->removeFromParent();
    // The pointer does not own the item, so it is cleared with the removal and cannot be used
    // afterwards.
    takeButton = nullptr;
  }
  if (rewardPicture) {
    rewardPicture->removeFromParent();
    rewardPicture = nullptr;
  }
  // The activity is worked out anew and the offer moves on one step: after step 0 is taken, step 1
  // is shown.
  displayActivity(caculateActivity(), take.step + 1);
}

void TWMissionLayer::flyCoin(Vec2 from, int coinTotal) {
  Sprite* coin = frameSprite("ui_main_coin1.png");
  coin->setPosition(from);
  // Noted before the flight starts, so that onExit can deliver the total if the coin never lands.
  coinInFlight = coinTotal;
  coin->runAction(Sequence::create(
      TWMain::coinFlight(this),
      CallFunc::create([this, coin, coinTotal] { playAnimate_CallBack(coin, coinTotal); }),
      RemoveSelf::create()));
  addChild(coin, kZMenu + 1, kTagFlyingCoin);
}

void TWMissionLayer::playAnimate_CallBack(Node*, int coinTotal) {
  // Cleared on landing, so that onExit does not show the same total again.
  coinInFlight = -1;
  if (rewardKind == 1) TWMain::showCoins(coinTotal);
}

void TWMissionLayer::onExit() {
  Layer::onExit();
  // 0 is a valid total, which is why -1 stands for no coin.
  if (coinInFlight >= 0) TWMain::showCoins(coinInFlight);
  coinInFlight = -1;
}

void TWMissionLayer::beforeButton_CallBack(Ref*) {
  UserData::getInstance()->playSound("menu_sound_3.mp3");
  // Stops further taps, which would otherwise start a second slide and add another main menu.
  menu->setEnabled(false);
  const Size win = winSize();
  runAction(Sequence::create(EaseBackIn::create(MoveTo::create(1.0f, Vec2(win.width, 0))),
                             RemoveSelf::create()));
  Node* host = TWMainController::getInstance()->mainScene;
  if (!host) host = getParent();
  if (!host) return;
  if (TWMainLayer* mainMenu = TWMainLayer::create()) {
    mainMenu->setPosition(-win.width, 0);
    // This screen is gone after 1 s; the new menu starts at 0.5 s and is in place at 1.5 s. It
    // hangs on the host, not on this layer, so it outlives the removal.
    mainMenu->runAction(Sequence::create(DelayTime::create(0.5f),
                                         EaseBackInOut::create(MoveTo::create(1.0f, Vec2(0, 0)))));
    host->addChild(mainMenu, 1);
  }
}

void TWMissionLayer::alertCloseButton_CallBack(Ref*) { removeChildByTag(AlertDialog::kTag); }

MenuItemSprite* TWMissionLayer::addBackButton() {
  Sprite* normal = Sprite::createWithSpriteFrameName("ui_main_button_back.png");
  if (!normal) return nullptr;
  Sprite* pressed = Sprite::createWithSpriteFrameName("ui_main_button_back.png");
  MenuItemSprite* back = MenuItemSprite::create(
      normal, pressed ? pressed : normal, [this](Ref* sender) { beforeButton_CallBack(sender); });
  const Vec2 p = panel->getPosition();
  const Size s = panel->getContentSize();
  // The centre lies 0.7 button heights under the panel's lower edge, which leaves a gap of 0.2
  // heights: a button 100 high has its top 20 below the panel.
  back->setPosition(p.x, p.y - s.height / 2 - 0.7f * back->getContentSize().height);
  menu->addChild(back, 0, kTagBackButton);
  return back;
}

// Found by tag, so this is null until addBackButton has been called.
Node* TWMissionLayer::backButton() { return menu ? menu->getChildByTag(kTagBackButton) : nullptr; }
