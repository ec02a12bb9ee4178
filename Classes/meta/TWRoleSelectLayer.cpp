/*
 * Runs the hero shop: one card per hero, all placed at the middle of a shared panel, with a single
 * card visible. init() first copies levels and ownership from the store into roleLevels and owned,
 * then builds the panel and the cards from those copies, so that order must hold. currentRole
 * names the visible card, and the dots, the pips and the press checks all follow it. Swipes and
 * arrows meet in adjustScrollView; buying and upgrading go through ShopPurse::pay, change the
 * copies only after Yes, and then redraw. The way out to the prop shop passes the name entry and,
 * when a game is saved, a confirmation.
 */
#include "meta/TWRoleSelectLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/ItemType.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseItem.h"
#include "battle/TWBaseRole.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/AlertDialog.h"
#include "frame/GameHelpers.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"
#include "frame/TimeNumLabel.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/HeroCardLayout.h"
#include "meta/PanelGlints.h"
#include "meta/ScreenSlide.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "meta/TWPropLayer.h"
#include "online/NormalConfig.h"
#include "online/loginLayer.h"
#include "rules/ShopPurse.h"
#include "rules/ShopTables.h"

using namespace engine;

namespace {

constexpr const char* kShortageText = "The gold coin shortage!";
constexpr const char* kDigits = PackSheets::kNum.texture;
constexpr unsigned kBatchCapacity = 29;
// Tags of the actions that a quick second page turn must replace.
constexpr int kPageActionTag = 0x5057;
constexpr int kFillActionTag = 0x5046;

int maxLevelOf(int hero) { return RoleTables::roleBaseRow(hero).maxLevel; }

// Life, attack and skill of a hero at a level, untruncated.
float figureAt(int hero, int bar, int level) {
  const Role_Struct base = RoleTables::roleBaseRow(hero);
  // bar is 0 for life, 1 for attack and anything else for skill. The callers cut the result to a
  // whole number for display, so 12.9 shows as 12.
  switch (bar) {
    case 0:
      return RoleTables::lifeAtLevel(base.life, level);
    case 1:
      return RoleTables::attackAtLevel(base.attack, level);
    default:
      return RoleTables::skillAtLevel(base.skill, level);
  }
}

// How much of a bar is filled, used directly as the fill's horizontal scale. The array must keep
// the same order as the cases in figureAt(), and bar must be 0..2, as there is no default here.
float figureShare(int hero, int bar, int level) {
  const RoleTables::RoleFigure figures[] = {
      RoleTables::RoleFigure::Life, RoleTables::RoleFigure::Attack, RoleTables::RoleFigure::Skill};
  return RoleTables::figureShare(hero, figures[bar], level);
}

// Makes either kind of number label, since both take the same calls. The tag is how setNumOf()
// finds the label later. If creation fails nothing is added, and later updates of that tag quietly
// do nothing.
template <class Label>
Label* digits(Node* parent, const char* prefix, Vec2 anchor, Vec2 at, int tag, int value) {
  Label* label = Label::create(kDigits, prefix);
  if (!label) return nullptr;
  label->setAnchPos(anchor);
  label->setPos(at);
  label->setNum(value);
  parent->addChild(label, 1, tag);
  return label;
}

// The cards mix numLabel and TimeNumLabel, so both are tried; the cast that does not fit gives
// null. A null parent or an unknown tag is ignored.
void setNumOf(Node* parent, int tag, int value) {
  if (!parent) return;
  Node* node = parent->getChildByTag(tag);
  if (auto* n = dynamic_cast<numLabel*>(node)) n->setNum(value);
  if (auto* t = dynamic_cast<TimeNumLabel*>(node)) t->setNum(value);
}

void setShown(Node* parent, int tag, bool shown) {
  if (!parent) return;
  if (Node* node = parent->getChildByTag(tag)) node->setVisible(shown);
}

// Looks only at the node's own flag: a node inside a hidden card still counts as shown.
bool isShown(const Node* parent, int tag) {
  const Node* node = parent ? parent->getChildByTag(tag) : nullptr;
  return node && node->isVisible();
}

}  // namespace

TWRoleSelectLayer* TWRoleSelectLayer::create() {
  auto* layer = new TWRoleSelectLayer();
  return autoreleasedIf(layer, layer->init());
}

TWRoleSelectLayer::~TWRoleSelectLayer() {
  TWMainController* c = TWMainController::getInstance();
  // A later hero shop may have taken this place already; its entry must not be wiped by the older
  // one's end.
  if (c->roleLayer == this) c->roleLayer = nullptr;
}

bool TWRoleSelectLayer::init() {
  if (!Layer::init()) return false;
  setName("roleSelect");
  TWMainController::getInstance()->roleLayer = this;

  int selected = readUserData(UserKey::SelRole);
  // From here on currentRole must name a real card, since paging and the press checks work from
  // it. A stored 0 or 9 is replaced by 1 for this screen, without a correcting write.
  if (selected < 1 || selected > kHeroes) {
    log("TWRoleSelectLayer: stored hero %d is not one of 1..8; showing hero 1", selected);
    selected = 1;
  }
  currentRole = selected;
  UserData::getInstance()->lendHero(selected);

  // The first visit gives every hero level 1; a level already stored stays.
  if (readUserData(UserKey::FirstRole) == 0) {
    // The levels and the FirstRole flag go into one transaction, so the flag is not stored without
    // the levels it stands for.
    UserDataTransaction firstVisit;
    for (int n = 1; n <= kHeroes; ++n) {
      const StoredKey key(UserKey::RoleLevel, n);
      // A stored 0 or a negative number counts as no level and becomes 1.
      if (readUserDataRaw(key) < 1) saveUserData(key, 1);
    }
    saveUserData(UserKey::FirstRole, 1);
    if (!firstVisit.commit()) log("TWRoleSelectLayer: the first-visit levels were not stored");
  }

  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : {PackSheets::kUiMain.plist, PackSheets::kNum.plist,
                            PackSheets::kPeople.plist, PackSheets::kEffect.plist})
    frames->addSpriteFramesWithFile(sheet);
  sheets.hold(PackSheets::kUiRoleBoard.plist);

  for (int n = 1; n <= kHeroes; ++n) {
    // The corrected level lives only in roleLevels. An upgrade later stores that level plus one,
    // not the damaged number plus one.
    const int stored = readUserDataRaw({UserKey::RoleLevel, n});
    const int level = ShopTables::cardLevel(stored, maxLevelOf(n));
    if (level != stored)
      log("TWRoleSelectLayer: hero %d's stored level %d is outside 1..%d; shown as %d", n, stored,
          maxLevelOf(n), level);
    roleLevels[static_cast<size_t>(n - 1)] = level;
    // Hero 1 is owned whatever the store says, so there is a hero to play from the start.
    owned[static_cast<size_t>(n - 1)] = n == 1 || readUserDataRaw({UserKey::RoleBuy, n}) != 0;
  }

  // These two sprites are never put on the screen. They lend their frames to setDot(), and
  // buildPanel() takes the spacing of the dots from dotOther, so they must exist before it runs.
  dotCurrent = frameSprite("ui_main_point_2.png");
  dotOther = frameSprite("ui_main_point_1.png");
  buildPanel();
  // buildCard() reads the panel's size, the levels, the ownership and currentRole, so all of them
  // have to be ready.
  for (int n = 1; n <= kHeroes; ++n) buildCard(n);

  // buildPanel() drew every dot in its unselected form; the current one is switched over here.
  setDot(currentRole, true);
  showPips(currentRole);
  if (Node* card = getCard(currentRole)) card->setVisible(true);
  if (Node* inner = cardInner(currentRole)) {
    if (Node* button = inner->getChildByTag(kTagButtonMenu)) button->setScale(1.0f);
  }
  // The fills were built with scale 0. On opening they are set to their length at once, without
  // growing.
  showCardFigures(currentRole, false);

  setTouchEnabled(true);
  return true;
}

void TWRoleSelectLayer::onEnter() {
  Layer::onEnter();
  // The menus entered after this layer registered, so at the same priority
  // they would be asked first and a card's button would keep a swipe that
  // starts on it from the screen.
  if (isTouchEnabled()) {
    // The entry made on entering has to be taken out first: adding the layer again beside it would
    // not change its place among delegates of equal priority.
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void TWRoleSelectLayer::registerWithTouchDispatcher() {
  // The last argument is false, so a claimed touch is not swallowed. The menus get it as well, and
  // one touch can press a button or turn a page.
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

// Builds what all cards share. The pips and dots are only placed here; showPips() and setDot()
// give them their state for the current hero.
void TWRoleSelectLayer::buildPanel() {
  const Size win = Director::getInstance()->getWinSize();
  panel = frameSprite("ui_main_people_bg.png");
  panel->setPosition(0.5f * win.width, 0.6f * win.height);
  addChild(panel);
  const Size P = panel->getContentSize();

  // Without this batch the boards and glints are missing, but the cards still work.
  if (SpriteBatchNode* boards =
          SpriteBatchNode::create(PackSheets::kUiRoleBoard.texture, kBatchCapacity)) {
    panel->addChild(boards);
    const std::pair<const char*, Vec2> backgrounds[] = {
        {"ui_roleBoard_descbg.png", Vec2(HeroCardLayout::kDescBoardX, HeroCardLayout::kDescBoardY)},
        {"ui_roleBoard_lifebg.png", Vec2(401, 366)},
        {"ui_roleBoard_skillbg.png", Vec2(401, 264)},
        {"ui_roleBoard_attackbg.png", Vec2(292, HeroCardLayout::kAttackStripY)}};
    for (const auto& b : backgrounds) {
      Sprite* s = frameSprite(b.first);
      s->setPosition(b.second);
      boards->addChild(s);
    }
    addPanelGlints(boards, P);
  }

  panelBatch = SpriteBatchNode::create(PackSheets::kUiMain.texture, kBatchCapacity);
  if (panelBatch) {
    panel->addChild(panelBatch, 1);
    // The two slots under the attack items. buildCard() uses the same two points, shifted to the
    // card's own origin, so a change here has to be made there too.
    for (const Vec2 at : {Vec2(85, 111), Vec2(285, 111)}) {
      Sprite* slot = frameSprite("ui_main_effect_bg.png");
      slot->setPosition(at);
      panelBatch->addChild(slot);
    }
    for (int i = 0; i < ShopTables::kLevelPips; ++i) {
      Sprite* pip = frameSprite("ui_main_update_2.png");
      // Neighbours overlap by 30 percent of their width: pips 30 wide would stand at 155, 176 and
      // 197.
      const float x = 155.0f + 0.7f * pip->getContentSize().width * static_cast<float>(i);
      pip->setPosition(x, 111);
      panelBatch->addChild(pip);
      Sprite* lit = frameSprite("ui_main_update_1.png");
      lit->setPosition(x, 111);
      // The lit pip lies over an unlit one at the same place. Only the lit one has a tag, and
      // showing or hiding it is all showPips() does.
      panelBatch->addChild(lit, 1, kTagFirstPip + i);
    }
    const float d = dotOther->getContentSize().width;
    for (int n = 1; n <= kHeroes; ++n) {
      Sprite* dot = frameSprite("ui_main_point_1.png");
      // Starting 3.5 widths left of the middle centres a row of eight: dot 1 stands at -3.5 widths
      // and dot 8 at +3.5. The tag is the hero's number; the pips share this batch, so their tags
      // must stay clear of 1..8.
      dot->setPosition(0.5f * P.width - 3.5f * d + static_cast<float>(n - 1) * d, 205);
      panelBatch->addChild(dot, 0, n);
    }
  }

  // The arrows: a half-size picture on an item half again its size, nudging outwards.
  auto arrow = [this](bool right) {
    Sprite* picture = frameSprite("ui_main_button_arrow.png");
    SetSpriteScale(0.5f, picture);
    picture->setFlipX(right);
    const Size s = picture->getContentSize();
    MenuItem* item = MenuItem::create([this](Ref* sender) { directionMenu_CallBack(sender); });
    item->setContentSize(Size(1.5f * s.width, 1.5f * s.height));
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The middle of the item, being half of its 1.5-fold size.
    picture->setPosition(0.75f * s.width, 0.75f * s.height);
    item->addChild(picture);
    // The second move undoes the first, so the picture does not drift however often it repeats.
    // The item around it stands still, and so does the area that takes the touch.
    const float nudge = right ? 20.0f : -20.0f;
    picture->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(nudge, 0)), MoveBy::create(0.7f, Vec2(-nudge, 0)))));
    item->setTag(right ? kTagRightArrow : kTagLeftArrow);
    return item;
  };
  const Vec2 p = panel->getPosition();
  MenuItem* left = arrow(false);
  left->setPosition(p.x - 0.5f * P.width + 15.0f, p.y);
  MenuItem* right = arrow(true);
  right->setPosition(p.x + 0.5f * P.width, p.y);
  // The null ends the argument list. addBackAndStartButtons() later puts its two buttons into this
  // same menu, so disabling it stops the arrows as well.
  menu = NRVMenu::menuWithItems(left, right, nullptr);
  if (menu) {
    menu->setPosition(0, 0);
    addChild(menu, 3, kTagMenu);
  }
}

// Gives null for a number outside 1..kHeroes or when there is no panel; the callers test for null
// instead of checking the range themselves.
Node* TWRoleSelectLayer::getCard(int hero) const {
  if (!panel || hero < 1 || hero > kHeroes) return nullptr;
  return panel->getChildByTag(kTagCardBase + hero);
}

// A card is two nodes with the same tag: the outer one is shown or hidden, and the inner one holds
// the parts. The tags of the parts are therefore looked up here, not on getCard().
Node* TWRoleSelectLayer::cardInner(int hero) const {
  Node* card = getCard(hero);
  return card ? card->getChildByTag(kTagCardBase + hero) : nullptr;
}

// An unknown hero gives 0, which is below the levels kept for the real ones.
int TWRoleSelectLayer::getRoleLevel(int hero) const {
  if (hero < 1 || hero > kHeroes) return 0;
  return roleLevels[static_cast<size_t>(hero - 1)];
}

bool TWRoleSelectLayer::isOwned(int hero) const {
  return hero >= 1 && hero <= kHeroes && owned[static_cast<size_t>(hero - 1)];
}

// Builds one hero's card from the copies made in init(). The card stands at the panel's centre, so
// positions on it count from there and a negative x lies in the left half.
void TWRoleSelectLayer::buildCard(int n) {
  const Size P = panel->getContentSize();
  Node* card = Node::create();
  card->setPosition(0.5f * P.width, 0.5f * P.height);
  panel->addChild(card, 2, kTagCardBase + n);
  Node* c = Node::create();
  card->addChild(c, 0, kTagCardBase + n);

  const int L = getRoleLevel(n);
  const int M = maxLevelOf(n);
  const bool mine = isOwned(n);

  if (TWBaseRole* hero = TWBaseRole::create(n)) {
    // adjustScrollView() slides the hero back to this same point and spells it out again, so the
    // two have to agree.
    hero->setPosition(-0.27f * P.width - 10.0f, 55.0f);
    c->addChild(hero, 1, kTagHero);
    // The shadow is the hero's own picture in black, partly transparent, set 5 right and 5 up and
    // drawn behind. As the hero's child it moves along when the hero slides in.
    Sprite* shadow = frameSprite(numbered("ui_people%d.png", n));
    shadow->setColor(Color3B(0, 0, 0));
    shadow->setOpacity(140);
    const Size h = hero->getContentSize();
    shadow->setPosition(0.5f * h.width + 5.0f, 0.5f * h.height + 5.0f);
    hero->addChild(shadow, -1);
  }
  Sprite* name = frameSprite(numbered("people_name%d.png", n));
  name->setPosition(-160, 265);
  c->addChild(name);

  Sprite* lv = frameSprite("ui_main_lv.png");
  lv->setPosition(-220, 235);
  c->addChild(lv);
  digits<TimeNumLabel>(c, "num4_", Vec2(1, 0.5f), Vec2(-150, 235), kTagLevel, L);
  Sprite* slash = frameSprite("ui_main_xie.png");
  slash->setPosition(-145, 235);
  c->addChild(slash);
  // The top level never changes, so unlike the current level it needs no tag.
  if (MyEffectNum* top = MyEffectNum::create("num4_", M)) {
    top->setPosition(-130, 235);
    c->addChild(top);
  }

  // The description is wrapped inside its board (centred on the card's right
  // part, not on the board): as wide as keeps it kDescPad in from the board's
  // right edge, standing in the middle of its box, a smaller font when it
  // would not fit.
  const Size descBg = frameSprite("ui_roleBoard_descbg.png")->getContentSize();
  const float descX = 0.2f * P.width;
  const float boardRight =
      HeroCardLayout::kDescBoardX - 0.5f * P.width + 0.5f * descBg.width - HeroCardLayout::kDescPad;
  // The text is centred on descX, so it may be twice as wide as the distance from there to
  // boardRight: with 130 left, 260. If 90 percent of the board is less than that, the smaller
  // width is taken.
  const Size descBox(std::min(0.9f * descBg.width, 2.0f * (boardRight - descX)),
                     0.9f * descBg.height);
  LabelTTF* desc =
      LabelTTF::create(NormalConfig::getInstance()->stringFromKey(numbered("role_%d_desc", n)),
                       "Arial", 20, descBox, TextHAlignment::Left, TextVAlignment::Center);
  if (desc) {
    // Goes down from 20 one step at a time, reading line height and line count afresh each round,
    // since a smaller font also wraps differently. It stops at 12 even if the text is still too
    // tall.
    while (desc->getFontSize() > 12 &&
           desc->getLineHeight() * static_cast<float>(desc->lines().size()) > descBox.height)
      desc->setFontSize(desc->getFontSize() - 1);
    desc->setAnchorPoint(Vec2(0.5f, 1.0f));
    desc->setPosition(descX, 265);
    desc->enableShadow(Size(1, 1), 170, -5);
    desc->enableStroke(Color3B(0, 0, 0), 0.5f);
    c->addChild(desc);
  }

  // Heights of the life, attack and skill bars. The index is the bar number of figureAt() and also
  // picks the tags.
  const float barY[3] = {94, 60, 29};
  for (int b = 0; b < 3; ++b) {
    Sprite* bar = frameSprite("ui_main_bar_2.png");
    bar->setAnchorPoint(Vec2(0, 0.5f));
    bar->setPosition(95, barY[b]);
    bar->setScaleX(RoleTables::roleBarWidth(n));
    c->addChild(bar, 0, kTagBars[b]);
    Sprite* fill = frameSprite("ui_main_bar_1.png");
    fill->setAnchorPoint(Vec2(0, 0.5f));
    fill->setPosition(3, 0.5f * bar->getContentSize().height);
    // The fill is the bar's child, so its scale is a share of that bar however long the bar is:
    // 0.5 fills half. It starts empty and showCardFigures() brings it to its length.
    fill->setScaleX(0.0f);
    bar->addChild(fill, 0, kTagFills[b]);
    digits<numLabel>(c, "num4_", Vec2(0.5f, 0.5f), Vec2(66, barY[b]), kTagFigures[b],
                     static_cast<int>(figureAt(n, b, L)));
  }

  // The attack item now and five levels on, on the two slots.
  const K_Item_Type kind = RoleTables::attackItemForRole(n);
  // The panel's slot positions, counted from its centre. On a panel 600 wide, x = 85 becomes 85 -
  // 300 = -215.
  const Vec2 slots[2] = {Vec2(85 - 0.5f * P.width, 111 - 0.5f * P.height),
                         Vec2(285 - 0.5f * P.width, 111 - 0.5f * P.height)};
  for (int i = 0; i < 2; ++i) {
    if (TWBaseItem* item = TWBaseItem::create(kind, L + 5 * i)) {
      item->setPosition(slots[i]);
      c->addChild(item, 1, i == 0 ? kTagItemNow : kTagItemLater);
    }
  }
  Sprite* maxItem = frameSprite("ui_main_updateMax.png");
  maxItem->setPosition(slots[1]);
  // Shares the second slot with the later item; setButton() shows one or the other.
  c->addChild(maxItem, 2, kTagMaxItemMark);

  Sprite* skill = frameSprite(numbered("ui_people_sp%d.png", n));
  skill->setAnchorPoint(Vec2(1, 0.5f));
  skill->setPosition(n <= 2 ? 245.0f : 260.0f, -40.0f);
  c->addChild(skill);
  // Heroes 1 and 2 have no icon. For the others it sits on the left edge of the skill picture and
  // shrinks to 0.9 and back without end.
  if (n >= 3) {
    Sprite* icon = frameSprite(numbered("people_spIcon_%d.png", n));
    icon->setPosition(0, 0.5f * skill->getContentSize().height);
    skill->addChild(icon);
    icon->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.8f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
  }

  // These two numbers are made for every card, even a locked one. Whether they are seen is decided
  // in setButton().
  digits<TimeNumLabel>(c, "num4_", Vec2(0, 0.5f), Vec2(150, -145), kTagLevelNow,
                       ShopTables::levelNowShown(L, M));
  digits<TimeNumLabel>(c, "num4_", Vec2(0, 0.5f), Vec2(220, -145), kTagLevelNext,
                       ShopTables::levelNextShown(L, M));
  Sprite* upgradeMark = frameSprite("ui_main_lvUpdate.png");
  upgradeMark->setPosition(100, -142);
  c->addChild(upgradeMark, 1, kTagUpgradeMark);
  Sprite* nextMark = frameSprite("ui_main_update_2.png");
  nextMark->setPosition(205, -142);
  c->addChild(nextMark, 1, kTagNextMark);
  Sprite* blink = frameSprite("ui_main_update_1.png");
  const Size nm = nextMark->getContentSize();
  blink->setPosition(0.5f * nm.width, 0.5f * nm.height);
  // As a child of the mark it disappears along with it, so the blinking needs no switching of its
  // own. One round takes 0.1 + 0.5 + 0.1 + 0.5 = 1.2 seconds.
  nextMark->addChild(blink);
  blink->runAction(
      RepeatForever::create(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.5f),
                                             FadeOut::create(0.1f), DelayTime::create(0.5f))));
  Sprite* locked = frameSprite("ui_main_lvOpen.png");
  locked->setPosition(160, -142);
  c->addChild(locked, 1, kTagLockedMark);
  Sprite* maxMark = frameSprite("ui_main_lvMax.png");
  maxMark->setPosition(160, -190);
  c->addChild(maxMark, 1, kTagMaxMark);

  // Created empty. Page turns scale this menu as a whole, so an item can be exchanged without
  // upsetting the page animation.
  NRVMenu* buttonMenu = NRVMenu::menuWithItem(nullptr);
  if (buttonMenu) {
    buttonMenu->setPosition(160, -220);
    c->addChild(buttonMenu, 3, kTagButtonMenu);
  }
  // Must come after the marks, numbers and items above, because it also sets their visibility.
  setButton(n, !mine);

  const bool current = n == currentRole;
  card->setVisible(current);
  // The buttons of the other cards wait at scale 0, so the first turn to such a card can let its
  // button pop up.
  if (buttonMenu && !current) buttonMenu->setScale(0.0f);
}

// Replaces the card's button and sets the marks around it for one of three states: for sale, owned
// below the top level, or owned at the top level. Levels come from roleLevels, so that copy must
// be up to date before the call.
void TWRoleSelectLayer::setButton(int n, bool buy) {
  Node* c = cardInner(n);
  auto* buttonMenu = c ? dynamic_cast<NRVMenu*>(c->getChildByTag(kTagButtonMenu)) : nullptr;
  if (!buttonMenu) return;
  // Goes over a copy of the child list, because removing a child changes the list itself.
  for (Node* old : Node::Children(buttonMenu->getChildren())) {
    // An upgrade button may still be popping in, with a callback that holds a plain pointer to it.
    // Stopping its actions keeps that callback from running after the item has gone.
    old->stopAllActions();
    old->removeFromParent();
  }
  const int L = getRoleLevel(n);
  const int M = maxLevelOf(n);
  // Whether the item buys or upgrades is fixed when it is made, so a hero that has just been
  // bought needs a new item, not merely a new price.
  MenuItemSprite* item =
      MenuItemSprite::create(frameSprite("ui_main_button_people_Bg.png"),
                             frameSprite("ui_main_button_people_Bg.png"), [this, buy](Ref* sender) {
                               if (buy)
                                 buyRoleMenu_CallBack(sender);
                               else
                                 updateRoleMenu_CallBack(sender);
                             });
  item->setTag(n);
  Sprite* coin = frameSprite("ui_main_coin1.png");
  coin->setAnchorPoint(Vec2(0, 0.5f));
  coin->setPosition(15, 50);
  item->addChild(coin, 1, buy ? 0 : kTagPricePicture);
  // The price of a hero depends on the hero, that of an upgrade only on the level. Only the
  // upgrade price changes later, so only that label gets a tag to be found by.
  const int price = buy ? RoleTables::rolePrice(n) : RoleTables::upgradePriceForLevel(L);
  digits<numLabel>(item, "num3_", Vec2(1, 0.5f), Vec2(186, 50), buy ? 0 : kTagPrice, price);
  buttonMenu->addChild(item);
  if (buy) {
    item->runAction(Sequence::create(ScaleTo::create(0.7f, 0.9f), ScaleTo::create(0.5f, 1.0f)));
  }

  // The marks around the button follow the state.
  const bool atMax = !buy && ShopTables::isMaxLevel(L, M);
  setShown(c, kTagLockedMark, buy);
  setShown(c, kTagLevelNow, !buy && !atMax);
  setShown(c, kTagLevelNext, !buy && !atMax);
  setShown(c, kTagUpgradeMark, !buy && !atMax);
  setShown(c, kTagNextMark, !buy && !atMax);
  setShown(c, kTagMaxMark, atMax);
  setShown(c, kTagMaxItemMark, atMax);
  setShown(c, kTagItemLater, !atMax);
  // At the top level the button stays in place but hidden; cardState() reads this same flag.
  buttonMenu->setVisible(!atMax);
}

// Sets the three bars and their numbers from roleLevels. With animate the fills take 0.2 seconds
// to reach their length, while the numbers change at once.
void TWRoleSelectLayer::showCardFigures(int hero, bool animate) {
  Node* c = cardInner(hero);
  if (!c) return;
  const int L = getRoleLevel(hero);
  for (int b = 0; b < 3; ++b) {
    Node* bar = c->getChildByTag(kTagBars[b]);
    Node* fill = bar ? bar->getChildByTag(kTagFills[b]) : nullptr;
    if (fill) {
      const float share = figureShare(hero, b, L);
      // A fill still growing or shrinking would go on changing the scale set below, so it is
      // stopped first.
      fill->stopActionByTag(kFillActionTag);
      if (animate) {
        Action* grow = fill->runAction(ScaleTo::create(0.2f, share, 1.0f));
        grow->setTag(kFillActionTag);
      } else {
        fill->setScaleX(share);
      }
    }
    setNumOf(c, kTagFigures[b], static_cast<int>(figureAt(hero, b, L)));
  }
}

// All cards share one row of pips, so this has to be called after each change of hero or level.
void TWRoleSelectLayer::showPips(int hero) {
  if (!panelBatch) return;
  for (int i = 0; i < ShopTables::kLevelPips; ++i)
    setShown(panelBatch, kTagFirstPip + i, ShopTables::pipLit(getRoleLevel(hero), i));
}

// Only the frame is exchanged; the dot itself keeps its place, its tag and its parent batch.
// Without the batch nothing happens.
void TWRoleSelectLayer::setDot(int hero, bool current) {
  auto* dot = panelBatch ? dynamic_cast<Sprite*>(panelBatch->getChildByTag(hero)) : nullptr;
  Sprite* source = current ? dotCurrent.get() : dotOther.get();
  if (dot && source) {
    if (SpriteFrame* frame = source->displayFrame()) dot->setDisplayFrame(frame);
  }
}

// The argument is ignored and the current card is refreshed. That suits updateRole(), as presses
// are accepted only for the current hero. roleLevels must already hold the new level.
void TWRoleSelectLayer::refreshRoleInfo_CallBack(int) {
  const int hero = currentRole;
  showPips(hero);
  showCardFigures(hero, true);
  Node* c = cardInner(hero);
  const int L = getRoleLevel(hero);
  const int M = maxLevelOf(hero);
  setNumOf(c, kTagLevel, L);
  setNumOf(c, kTagLevelNext, ShopTables::levelNextShown(L, M));
  setNumOf(c, kTagLevelNow, ShopTables::levelNowShown(L, M));
}

// ---- Paging -------------------------------------------------------------------------

bool TWRoleSelectLayer::touchBegan(Touch* touch) {
  touchStart = touch->getLocation();
  // Claims the touch, without which touchEnded() would not be called for it.
  return true;
}

void TWRoleSelectLayer::touchEnded(Touch* touch) {
  // Only the sideways distance between start and end counts, and a result of 0 means no page turn.
  const float direction = ShopTables::swipeDirection(touch->getLocation().x - touchStart.x);
  if (direction == 0.0f || leaving) return;
  // Nothing pages under an alert or a confirmation.
  if (getChildByTag(AlertDialog::kTag)) return;
  playSound("menu_sound_1.mp3");
  adjustScrollView(direction);
}

void TWRoleSelectLayer::directionMenu_CallBack(Ref* sender) {
  auto* item = dynamic_cast<Node*>(sender);
  if (!item) return;
  playSound("menu_sound_1.mp3");
  // The sign also decides where the new hero comes from: +10 lets him slide in from the left, -10
  // from the right.
  if (item->getTag() == kTagLeftArrow) adjustScrollView(10);
  if (item->getTag() == kTagRightArrow) adjustScrollView(-10);
}

// Puts the old card away, changes currentRole, then brings in the new card. The calls after the
// change must use the new number, so the two halves cannot be mixed.
void TWRoleSelectLayer::adjustScrollView(float direction) {
  const int old = currentRole;
  setDot(old, false);
  if (Node* card = getCard(old)) card->setVisible(false);
  if (Node* c = cardInner(old)) {
    if (Node* button = c->getChildByTag(kTagButtonMenu)) {
      button->stopActionByTag(kPageActionTag);
      // The card is already hidden, so this shrinking is not seen. It leaves the button at 0, as
      // the fills below are left empty, ready to grow when the hero comes round again.
      button->runAction(ScaleTo::create(0.2f, 0.0f))->setTag(kPageActionTag);
    }
    for (int b = 0; b < 3; ++b) {
      Node* bar = c->getChildByTag(kTagBars[b]);
      if (Node* fill = bar ? bar->getChildByTag(kTagFills[b]) : nullptr) {
        fill->stopActionByTag(kFillActionTag);
        fill->runAction(ScaleTo::create(0.2f, 0.0f, 1.0f))->setTag(kFillActionTag);
      }
    }
  }

  currentRole = ShopTables::pageAfter(old, direction);
  const int now = currentRole;
  showPips(now);
  setDot(now, true);
  if (Node* card = getCard(now)) card->setVisible(true);
  if (Node* c = cardInner(now)) {
    if (Node* hero = c->getChildByTag(kTagHero)) {
      const Size P = panel->getContentSize();
      // The resting place is computed, not read from the node, because a quick second turn can
      // catch the hero halfway through his slide.
      const Vec2 home(-0.27f * P.width - 10.0f, 55.0f);
      hero->stopActionByTag(kPageActionTag);
      // Opacity and position are set outright, so each entry begins invisible and 30 to one side,
      // wherever the last one was broken off.
      hero->setOpacity(0);
      hero->setPosition(home.x + (direction >= 0 ? -30.0f : 30.0f), home.y);
      hero->runAction(Spawn::create(FadeIn::create(0.2f), MoveTo::create(kPageTime, home)))
          ->setTag(kPageActionTag);
    }
    if (Node* button = c->getChildByTag(kTagButtonMenu)) {
      button->stopActionByTag(kPageActionTag);
      button->runAction(EaseBounceOut::create(ScaleTo::create(kPageTime, 1.0f)))
          ->setTag(kPageActionTag);
    }
  }
  showCardFigures(now, true);

  // A hero for sale can be looked at, but turning to him does not select him.
  if (isOwned(now)) {
    UserData::getInstance()->selectHero(now);
  }
}

// ---- Buying and upgrading --------------------------------------------------------------

void TWRoleSelectLayer::showShortage() {
  playSound("menu_sound_2.mp3");
  if (getChildByTag(AlertDialog::kTag)) return;
  AlertDialog::showToast(this, kShortageText);
}

void TWRoleSelectLayer::buyRoleMenu_CallBack(Ref* sender) {
  auto* item = dynamic_cast<Node*>(sender);
  // A missing sender gives 0, which matches no card and is dropped by the comparison with
  // currentRole.
  const int n = item ? item->getTag() : 0;
  log("buyMenuID:%d", n);
  // A card paged away in the same touch (a swipe that ended on its button) takes no press.
  if (n != currentRole) return;
  if (n >= 1 && n <= kHeroes) buyRole(n, sender);
}

void TWRoleSelectLayer::updateRoleMenu_CallBack(Ref* sender) {
  auto* item = dynamic_cast<Node*>(sender);
  const int n = item ? item->getTag() : 0;
  log("updateMenuID:%d", n);
  if (n != currentRole) return;
  if (n >= 1 && n <= kHeroes) updateRole(n);
}

// Does nothing for a hero already owned, while the screen is leaving or under a dialog. The sender
// is not used.
void TWRoleSelectLayer::buyRole(int n, Ref*) {
  if (isOwned(n) || leaving || getChildByTag(AlertDialog::kTag)) return;
  // The charge and the RoleBuy mark go through the same pay() call. The memory copy and the button
  // wait for its answer, so a failed payment leaves the card as it was.
  const ShopPurse::Paid paid = ShopPurse::pay(RoleTables::rolePrice(n), [n] {
    saveUserData({UserKey::RoleBuy, n}, 1);
  });
  if (paid == ShopPurse::Paid::Short) {
    showShortage();
    return;
  }
  if (paid != ShopPurse::Paid::Yes) return;
  playSound("menu_sound_5.mp3");
  // From here on a repeated buy of this hero is turned away by the isOwned() test at the top.
  owned[static_cast<size_t>(n - 1)] = true;
  setButton(n, false);
  Node* c = cardInner(n);
  if (Node* button = c ? c->getChildByTag(kTagButtonMenu) : nullptr) {
    // setButton() has just put the upgrade item into this menu; it is fetched back from there to
    // be held still until it has popped in.
    for (Node* child : button->getChildren()) {
      auto* upgrade = dynamic_cast<MenuItem*>(child);
      if (!upgrade) continue;
      // A second press of a quick double tap on the buy button lands here:
      // the new button takes presses once it has popped in.
      upgrade->setEnabled(false);
      upgrade->setScale(0.0f);
      upgrade->runAction(
          Sequence::create(EaseBounceOut::create(ScaleTo::create(kUpgradePopIn, 1.0f)),
                           CallFunc::create([upgrade] { upgrade->setEnabled(true); })));
    }
  }
  // Paging to him did not select him while he was for sale, so it is done now.
  UserData::getInstance()->selectHero(n);
}

// Raises an owned hero by one level. The price is that of the level he leaves: from 4 to 5 he pays
// the price for level 4, 5 is stored, and the button then shows the price for level 5.
void TWRoleSelectLayer::updateRole(int n) {
  if (!isOwned(n) || leaving || getChildByTag(AlertDialog::kTag)) return;
  const int L = getRoleLevel(n);
  const int M = maxLevelOf(n);
  // Tested before paying, so a hero at his top level costs nothing more.
  if (ShopTables::isMaxLevel(L, M)) return;
  const ShopPurse::Paid paid = ShopPurse::pay(RoleTables::upgradePriceForLevel(L), [n, L] {
    saveUserData({UserKey::RoleLevel, n}, L + 1);
  });
  if (paid == ShopPurse::Paid::Short) {
    showShortage();
    return;
  }
  if (paid != ShopPurse::Paid::Yes) return;
  playSound("menu_sound_6.mp3");
  // Must precede setButton() and refreshRoleInfo_CallBack() below, which read the level from here.
  roleLevels[static_cast<size_t>(n - 1)] = L + 1;
  Node* c = cardInner(n);
  if (Node* button = c ? c->getChildByTag(kTagButtonMenu) : nullptr) {
    for (Node* item : button->getChildren())
      setNumOf(item, kTagPrice, RoleTables::upgradePriceForLevel(L + 1));
  }
  // New attack items for the new level and five on, where the old ones were.
  if (c) {
    const K_Item_Type kind = RoleTables::attackItemForRole(n);
    for (int i = 0; i < 2; ++i) {
      const int tag = i == 0 ? kTagItemNow : kTagItemLater;
      Node* old = c->getChildByTag(tag);
      // The position is taken before the old item is removed. After a rise from 4 to 5 the new
      // items stand for levels 5 and 10.
      const Vec2 at = old ? old->getPosition() : Vec2();
      if (old) old->removeFromParent();
      if (TWBaseItem* item = TWBaseItem::create(kind, L + 1 + 5 * i)) {
        item->setPosition(at);
        c->addChild(item, 1, tag);
      }
    }
  }
  // Comes after the exchange of items on purpose: the new later item arrives visible, and at the
  // top level setButton() has to hide it and show the mark in its place.
  if (ShopTables::isMaxLevel(L + 1, M)) setButton(n, false);
  refreshRoleInfo_CallBack(n);
}

// A snapshot of the current card. Hero, level and ownership come from the copies in memory, but
// the button and the top-level marks are read from the nodes themselves, so they tell what the
// card really shows.
TWRoleSelectLayer::CardState TWRoleSelectLayer::cardState() const {
  CardState s;
  s.hero = currentRole;
  s.owned = isOwned(currentRole);
  s.level = getRoleLevel(currentRole);
  s.maxLevel = maxLevelOf(currentRole);
  Node* c = cardInner(currentRole);
  Node* buttonMenu = c ? c->getChildByTag(kTagButtonMenu) : nullptr;
  s.buttonShown = buttonMenu && buttonMenu->isVisible();
  s.maxMarksShown = isShown(c, kTagMaxMark) && isShown(c, kTagMaxItemMark);
  // With the button hidden the price keeps the default value of CardState.
  if (s.buttonShown)
    s.price =
        s.owned ? RoleTables::upgradePriceForLevel(s.level) : RoleTables::rolePrice(currentRole);
  for (int b = 0; b < 3; ++b) s.figures[b] = static_cast<int>(figureAt(currentRole, b, s.level));
  return s;
}

// ---- Leaving ----------------------------------------------------------------------------

void TWRoleSelectLayer::addBackAndStartButtons() {
  // A second call adds nothing. Without the menu or the panel the flag is not set either.
  if (buttonsAdded || !menu || !panel) return;
  buttonsAdded = true;
  MenuItemSprite* back = MenuItemSprite::create(frameSprite("ui_main_button_back.png"),
                                                frameSprite("ui_main_button_back.png"),
                                                [this](Ref* s) { backToMainButton_CallBack(s); });
  MenuItemSprite* start =
      MenuItemSprite::create(frameSprite("ui_main_start.png"), frameSprite("ui_main_start.png"),
                             [this](Ref* s) { gameStartButton_CallBack(s); });
  back->setTag(kTagBackButton);
  start->setTag(kTagStartButton);
  ScreenSlide::placeUnderPanel(panel, back, start);
  menu->addChild(back);
  menu->addChild(start);
}

// Each card has its own button menu beside the outer one. The hidden cards are covered too, so it
// does not matter which one is current.
void TWRoleSelectLayer::setAllMenusEnabled(bool on) {
  if (menu) menu->setEnabled(on);
  for (int n = 1; n <= kHeroes; ++n) {
    Node* c = cardInner(n);
    if (auto* m = c ? dynamic_cast<NRVMenu*>(c->getChildByTag(kTagButtonMenu)) : nullptr)
      m->setEnabled(on);
  }
}

void TWRoleSelectLayer::backToMainButton_CallBack(Ref*) {
  if (leaving) return;
  playSound("menu_sound_3.mp3");
  // Set before anything slides, so a second press, a swipe or a purchase during the slide is
  // turned away.
  leaving = true;
  setAllMenusEnabled(false);
  ScreenSlide::leave(this, ScreenSlide::Side::Right);
  ScreenSlide::come(TWMainLayer::create(), ScreenSlide::Side::Right, getParent());
}

// Checks for a name first, then for a saved game, and leaves only when neither stands in the way.
// leaving stays false on the early returns, so start can be pressed again.
void TWRoleSelectLayer::gameStartButton_CallBack(Ref*) {
  if (leaving || getChildByTag(AlertDialog::kTag)) return;
  playSound("menu_sound_4.mp3");
  // Without a name the entry comes first; the player presses start again.
  // Should the entry not come up, start does nothing more.
  if (readUserData_String(UserKey::PlayerName).empty()) {
    if (!loginLayer::openFor(loginLayer::Opener::HeroStart))
      log("TWRoleSelectLayer: no name and no name entry; no game starts");
    return;
  }
  // Starting anew gives up the saved game, so the player is asked before anything is written.
  if (readUserDataRaw(UserKey::IsSave) == 1) {
    AlertDialog* confirm = AlertDialog::create(
        this, "ui_alert.png", NormalConfig::getInstance()->stringFromKey("warning_desc1"),
        "ui_main_button_yes.png", "ui_main_button_no.png",
        &TWRoleSelectLayer::enterNewGameButton_CallBack,
        &TWRoleSelectLayer::cancelNewGameButton_CallBack);
    if (confirm) {
      confirm->setKind("newGame");
      // Under this tag the dialog is found by the checks in buying, upgrading, swiping and
      // starting, which all hold still until it is removed.
      addChild(confirm, AlertDialog::kZOrder, AlertDialog::kTag);
    }
    return;
  }
  leaveForPropShop();
}

void TWRoleSelectLayer::enterNewGameButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  removeChildByTag(AlertDialog::kTag);
  leaveForPropShop();
}

void TWRoleSelectLayer::cancelNewGameButton_CallBack(Ref*) {
  playSound("menu_sound_3.mp3");
  // Nothing has been written yet, so the saved game remains, and with the dialog gone the screen
  // takes presses again.
  removeChildByTag(AlertDialog::kTag);
}

// Reached directly when no game is saved, or from the confirmation. The test of leaving lets the
// reset and the slide happen only once.
void TWRoleSelectLayer::leaveForPropShop() {
  if (leaving) return;
  leaving = true;
  UserData::getInstance()->setStartMode(1);
  {
    // A new game from level 1: the saved game goes with its score.
    UserDataTransaction reset;
    // The three values are committed together, so the saved game is not marked as gone while its
    // score remains. A failed commit is only logged, and the player goes on to the prop shop.
    saveUserData(UserKey::Score, 0);
    saveUserData(UserKey::MissionLv, 1);
    saveUserData(UserKey::IsSave, 0);
    if (!reset.commit()) log("TWRoleSelectLayer: the new game's reset was not stored");
  }
  setAllMenusEnabled(false);
  ScreenSlide::leave(this, ScreenSlide::Side::Left);
  TWPropLayer* shop = TWPropLayer::create();
  // This screen is going away, so the shop's back button is told to make a new hero shop.
  if (shop) shop->addBackAndStartButtons(TWPropLayer::Back::ToHeroShop);
  ScreenSlide::come(shop, ScreenSlide::Side::Left, getParent());
}

// Null until addBackAndStartButtons() has put the button into the menu.
Node* TWRoleSelectLayer::backButton() {
  return menu ? menu->getChildByTag(kTagBackButton) : nullptr;
}
