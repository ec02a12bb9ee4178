/*
 * Runs one game from scene build to game-over screen. init() lays out map, board, HUD and effects,
 * then startGame_StepCallBack adds the battle line and opens the first level. A level goes
 * startGame, missionGoal_CallBack, startGameAnimateFinished, play, gameOver, and from there to
 * nextMission_CallBack or createGameOverLayer; the links are callbacks at the end of banner
 * animations, so a missing picture needs a path that still calls the next link. The numbers live
 * in gameRun, which is changed first, and the show... methods then draw the result. Other layers
 * are reached through the controller and may be null.
 */
#include "session/TWGame.h"

#include <algorithm>
#include <cstdio>

#include "battle/Role8LuckyLayer.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/SaveStarInfo.h"
#include "board/TWChessLayer.h"
#include "engine/ActionManager.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackFiles.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "rules/ShopPurse.h"
#include "session/LevelTables.h"
#include "session/TWGameController.h"
#include "session/TWGameOverLayer.h"
#include "session/TWGameUI.h"
#include "session/TWMapLayer.h"
#include "session/TWPropLotteryLayer.h"
#include "session/TWTeachLayer.h"
#include "session/TeachSteps.h"

using namespace engine;

namespace {

// Layers are fetched through this at each use instead of being kept. A result can be null: the
// battle line, for one, does not exist until the first start-up step has run.
TWGameController* controller() { return TWGameController::getInstance(); }

// Time between the battle line's creation and the hero's opening or the first level.
constexpr float kStartStep2Delay = 1.5f;
// Counted from the go signal, not from the start of the level.
constexpr float kTeachFirstDelay = 1.0f;

}  // namespace

// ---- Construction -----------------------------------------------------------

Scene* TWGame::scene() {
  // A scene comes back even when the game layer could not be built; it is then empty, and only the
  // log tells. Null means that the scene itself failed.
  Scene* scene = Scene::create();
  if (!scene) return nullptr;
  if (TWGame* game = TWGame::create()) {
    scene->addChild(game);
  } else {
    log("TWGame: the game scene could not be built");
  }
  return scene;
}

TWGame* TWGame::create() {
  TWGame* game = new TWGame();
  return autoreleasedIf(game, game->init());
}

bool TWGame::init() {
  if (!Layer::init()) return false;
  setName("game");
  const Size win = winSize();
  UserData* user = UserData::getInstance();

  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kNum.plist);
  controller()->setGame(this);
  // Marks the game scene as the current one; the destructor puts the flag back to 0 if it is still
  // 2 by then.
  user->setSceneFlag(2);

  // RANDOMVALUE(3, 7) reaches 7 about once in 2^25 draws; there are four tunes.
  char music[32];
  std::snprintf(music, sizeof music, "music_%d.mp3",
                std::min(6, static_cast<int>(RANDOMVALUE(3, 7))));
  user->playMusic(music);

  // The score is read back because it carries over between levels: the goals are running totals,
  // so a start from 0 at a high level would ask for the whole sum again.
  gameRun.score = readUserData(UserKey::Score);

  if (TWMapLayer* map = TWMapLayer::create()) addChild(map, kZMap);

  // The board starts one screen height below its place and bounces up. Its landing, 0.1 + 1.0 =
  // 1.1 s after the start, triggers the start-up; the branch without a board waits the same 1.1 s
  // on a timer.
  if (TWChessLayer* chess = TWChessLayer::create()) {
    chess->setPosition(0, -win.height);
    addChild(chess, kZChess);
    chess->runAction(Sequence::create(
        DelayTime::create(0.1f), EaseBounceOut::create(MoveTo::create(1.0f, Vec2(0, 0))),
        CallFuncN::create([this](Node* sender) { startGame_StepCallBack(sender); })));
  } else {
    // Without a board nothing can be played, but the start-up still runs so
    // that the scene's clock and the other layers behave as in a game.
    log("TWGame: no star board; the start-up runs without one");
    scheduleOnce(
        "startGame_Step", [this](float) { startGame_StepCallBack(nullptr); }, 1.1f);
  }

  if (TWGameUI* ui = TWGameUI::create()) {
    ui->setScore(gameRun.score);
    // The level and its goal show as the HUD comes, not 0 until the board is in.
    const int level = LevelTables::clampMissionLevel(readUserData(UserKey::MissionLv));
    ui->setLevel(level);
    ui->setGoal(LevelTables::goalLabelValue(LevelTables::missionGoalForLevel(level)));
    ui->setPosition(0, 0.5f * win.height);
    addChild(ui, kZGameUI);
    ui->runAction(EaseBounceOut::create(MoveTo::create(1.0f, Vec2(0, 0))));
    if (NRVMenu* menu = ui->getMenu()) {
      const auto items = menu->getChildren();
      // The buttons pop up one after another once the HUD has landed at 1.0 s: item 0 starts at
      // 1.2 s, item 1 at 1.4 s, item 2 at 1.6 s, each growing from nothing for 0.5 s.
      for (std::size_t i = 0; i < items.size(); ++i) {
        Node* item = items[i];
        item->setScale(0);
        item->runAction(Sequence::create(DelayTime::create(1.2f + 0.2f * static_cast<float>(i)),
                                         EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f))));
      }
    }
  }

  if (TWEffectLayer* effects = TWEffectLayer::create()) addChild(effects, kZEffect);

  // A continued game goes on with the hero it was saved with (it may be one
  // won in the lottery, not the one selected in the shop).
  gameRun.hero = isContinuedGame() ? continuedHero() : user->getSelRole();
  const int roleId = gameRun.hero;
  // The hero's values at his stored level. This copy is the base for the maximum life and is
  // copied to activeRole in the second start-up step; it has to be ready before that step runs.
  gameRun.computedRole =
      RoleTables::computeRole(roleId, readUserData({UserKey::RoleLevel, roleId}));

  gameRun.missionStarKind = readUserData(UserKey::MissionStarId);
  gameRun.missionStarNum = readUserData(UserKey::MissionStarNum);
  gameRun.missionStarDone = LevelTables::isMissionStarDone(gameRun.missionStarNum);
  return true;
}

TWGame::~TWGame() {
  // The clock's function captures this layer and must not outlive it, so it is removed here as
  // well as in onExit. The Director may already be gone at shutdown, hence the test.
  if (Director* director = Director::getInstanceIfExists())
    director->getActionManager()->removeClock(this);
  TWGameController::layerGone(this);
  if (UserData* user = UserData::getInstance()) {
    // A hero lent by the prop shop's lottery was for this game only.
    user->lendHero(readUserData(UserKey::SelRole));
    // The controller's layers go with this scene; the background handler and
    // the lottery must not reach them through a flag left at 2.
    if (user->getSceneFlag() == 2) user->setSceneFlag(0);
  }
  if (Director::getInstanceIfExists()) TextureCache::getInstance()->removeUnusedTextures();
}

int TWGame::continuedHero() {
  // The saved id counts only within 1..kRoleCount. Anything else, such as 0 from a store without a
  // saved hero, falls back to the hero selected in the shop.
  const int saved = readUserData(UserKey::ContinueSelRole);
  if (saved >= 1 && saved <= RoleTables::kRoleCount) return saved;
  const int selected = readUserData(UserKey::SelRole);
  log("TWGame: saved hero %d is no hero; the game goes on with hero %d", saved, selected);
  return selected;
}

int TWGame::heroInPlay() {
  // Static, so that callers without a game can ask too. The running game's hero wins, as he may
  // differ from the shop's selection; before a game has set its hero (id 0) the selection answers.
  const TWGame* game = controller()->getGame();
  if (game && game->getRunHero() > 0) return game->getRunHero();
  return UserData::getInstance()->getSelRole();
}

bool TWGame::isTutorialRunning() { return UserData::getInstance()->getNewTeach() == 0; }

bool TWGame::isContinuedGame() { return UserData::getInstance()->getStartMode() == 2; }

TWBaseRole* TWGame::mainRole() const {
  // Null until startGame_StepCallBack has added the battle line, and whenever that layer could not
  // be created. Callers test the result and leave out the hero's animation and sound.
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  return battle ? battle->getMainRole() : nullptr;
}

TWBaseRole* TWGame::enemyRole() const {
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  return battle ? battle->getEnemyRole() : nullptr;
}

void TWGame::setMainRoleLifeBar(float share) {
  if (TWRoleTimeLayer* battle = controller()->getRoleTimeLayer())
    battle->setMainRoleLifeScale(share);
}

void TWGame::setEnemyLifeBar(float share) {
  if (TWRoleTimeLayer* battle = controller()->getRoleTimeLayer())
    battle->setEnemyRoleLifeScale(share);
}

bool TWGame::isEnemyDying() const { return gameRun.isEnemyDying(); }

// ---- Start-up -----------------------------------------------------------------

void TWGame::startGame_StepCallBack(Node*) {
  // Entered twice, with startStep telling which half is due. Step 1 adds the battle line, sets up
  // the enemy and schedules the second entry; step 2 opens the first level. From step 3 on a
  // further call does nothing.
  if (gameRun.startStep == 1) {
    // (A continued game's hero was read when the scene was built.)
    TWRoleTimeLayer* battle = TWRoleTimeLayer::create();
    if (battle) addChild(battle, kZRoleTime);
    gameRun.startStep = 2;
    scheduleOnce(
        "startGame_Step", [this](float) { startGame_StepCallBack(nullptr); }, kStartStep2Delay);

    // The battle line has already chosen its enemy, and the numbers must belong to that one.
    // Without the layer the id comes from the tables directly, so the run has an enemy even when
    // none is drawn.
    const int enemyId =
        battle ? battle->getEnemyID() : RoleTables::firstEnemyId(isTutorialRunning(), false, 0);
    gameRun.enemyBase = RoleTables::firstEnemy(enemyId);
    gameRun.enemyNow = gameRun.enemyBase;
    if (isContinuedGame()) {
      // An enemy saved at 0 life was dying: the game goes on with the next one.
      const RoleTables::ContinuedEnemy saved = TWRoleTimeLayer::savedEnemy();
      // The saved values replace the table's, but the id stays that of the enemy on the battle
      // line. Base and current life are kept apart: a saved base of 500 with 120 life left gives a
      // bar of 120 / 500 = 0.24.
      gameRun.enemyBase = saved.base;
      gameRun.enemyBase.id = enemyId;
      gameRun.enemyNow = gameRun.enemyBase;
      gameRun.enemyNow.life = saved.life;
    }
    // Called here already, so that life bars, level and goal are right during the 1.5 s before the
    // level opens; startGame calls it again.
    refreshGameInfo();
    return;
  }
  if (gameRun.startStep == 2) {
    // activeRole is the copy that updateGameRoleInfo may replace during play; computedRole stays
    // as the hero's own values.
    gameRun.activeRole = gameRun.computedRole;
    gameRun.startStep = 3;
    // Some heroes open the first level with a lottery or a wand. Those branches reach startGame
    // through their own closing callbacks, so it must not be called here for them too.
    switch (RoleTables::heroPower(gameRun.hero).firstLevelOpening) {
      case RoleTables::HeroOpening::LuckyBox:
        luckyBox_CallBack(nullptr);
        break;
      case RoleTables::HeroOpening::LuckyWand:
        Role8StartGame_CallBack();
        break;
      case RoleTables::HeroOpening::None:
        startGame();
        break;
    }
  }
}

void TWGame::luckyBox_CallBack(Node*) {
  if (TWBaseRole* hero = mainRole()) {
    hero->playWinAnimate();
    hero->playWinSound();
  }
  // The level waits for closeLuckyBoxLayer_CallBack. If the lottery cannot be built, nothing would
  // ever close it, so the callback is run at once.
  if (TWPropLotteryLayer* lottery = TWPropLotteryLayer::create())
    addChild(lottery, kZLottery);
  else
    closeLuckyBoxLayer_CallBack(nullptr);
}

void TWGame::closeLuckyBoxLayer_CallBack(Node*) {
  startGame();
  controller()->gameResume();
}

void TWGame::Role8StartGame_CallBack() {
  playSound("game_sound_13.mp3");
  if (TWBaseRole* hero = mainRole()) {
    hero->playWinAnimate();
    hero->playWinSound();
  }
  // The same rule as for the lottery: the level starts from the finishing callback, either when
  // the wand has flown or straight away when there is no layer to fly it.
  if (Role8LuckyLayer* lucky = Role8LuckyLayer::create()) {
    addChild(lucky, kZRole8Lucky, kTagRole8Lucky);
    lucky->flyWand([this] { Role8StartGameFinished_CallBack(nullptr); });
  } else {
    Role8StartGameFinished_CallBack(nullptr);
  }
}

void TWGame::Role8StartGameFinished_CallBack(Node*) {
  // Finds nothing to remove when the wand's layer was never built, which is why it goes by tag and
  // not by a kept pointer.
  removeChildByTag(kTagRole8Lucky);
  startGame();
  controller()->gameResume();
}

std::string TWGame::levelBannerText(int level, float goal) {
  // In UTF-8 the text needs at most 6 + 11 + 1 + 10 + 11 + 1 = 40 bytes: the full-width colon
  // takes three, an int up to eleven characters. Longer words here must still fit the 96.
  char text[96];
  std::snprintf(text, sizeof text, "%s%d\n%s%d", "Levels", level, "Targets：",
                LevelTables::goalLabelValue(goal));
  return text;
}

void TWGame::startGame() {
  const Size win = winSize();
  // Clears the last level's timers before the new one is set, so that updateGame runs once a
  // second and a tutorial step still waiting does not fall into the new level.
  unscheduleAllSelectors();
  gameRun.startLevel();
  schedule(
      "updateGame", [this](float dt) { updateGame(dt); }, 1.0f);

  // Holds touches off the board until the level is in play. The one from an earlier start may
  // still be there, and startGameAnimateFinished removes a single child by this tag, so a second
  // must not be added.
  if (!getChildByTag(kTagEatTouch)) {
    if (EatTouchLayer* blocker = EatTouchLayer::create())
      addChild(blocker, kZEatTouch, kTagEatTouch);
  }

  refreshGameInfo();

  // A banner left from an earlier start goes first, since levelBanner can track only one.
  if (levelBanner) {
    levelBanner->removeFromParent();
    levelBanner = nullptr;
  }
  LabelBMFont* banner = LabelBMFont::create(levelBannerText(gameRun.level, gameRun.goal),
                                            PackFiles::kFont, 0, TextHAlignment::Center);
  if (!banner) {
    log("TWGame: level banner font missing; the board comes at once");
    missionGoal_CallBack(nullptr);
    return;
  }
  levelBanner = banner;
  banner->setScale(1.5f);
  const float w = banner->getContentSize().width;
  banner->setPosition(-w, 0.4f * win.height);
  addChild(banner, kZBanner);
  // The banner takes 0.5 + 0.5 + 1.2 + 0.3 = 2.5 s to come in from the left, rest and leave to the
  // right. Only then is the board filled.
  banner->runAction(Sequence::create(
      DelayTime::create(0.5f),
      EaseBackIn::create(MoveTo::create(0.5f, Vec2(0.5f * win.width, 0.4f * win.height))),
      DelayTime::create(1.2f),
      EaseBackOut::create(MoveTo::create(0.3f, Vec2(win.width + w, 0.4f * win.height))),
      CallFuncN::create([this](Node* sender) { missionGoal_CallBack(sender); })));
}

void TWGame::missionGoal_CallBack(Node* sender) {
  const Size win = winSize();
  if (TWChessLayer* chess = controller()->getChessLayer()) {
    // The tutorial has a fixed teaching board of its own, chosen for as long as the tutorial is
    // unfinished, whatever level is stored.
    if (isTutorialRunning()) {
      chess->addTeachChessForBoard();
      // A game continued in the middle of the tutorial starts it over on the
      // teaching board; the snapshot is spent, or the next level would read
      // it again (its board and the hero's saved life). Its points go too:
      // the steps that earned them come again.
      if (isContinuedGame()) {
        gameRun.score = 0;
        if (TWGameUI* ui = controller()->getGameUI()) ui->setScore(0);
      }
      UserData::getInstance()->setStartMode(1);
    } else {
      chess->addChessForBoard(1);
    }
  }
  if (sender) {
    // The pointer is cleared before the banner goes; otherwise the next startGame would call
    // removeFromParent on a node that no longer exists. A null sender means that there was no
    // banner.
    if (sender == levelBanner) levelBanner = nullptr;
    sender->removeFromParent();
  }

  Sprite* ready = Sprite::createWithSpriteFrameName("ui_game_ready.png");
  // Without the picture there is no animation to carry the callbacks, so both are called here, in
  // the order in which the animation would have reached them.
  if (!ready) {
    log("TWGame: \"ui_game_ready.png\" missing; play starts at once");
    playReadySound_CallBack(nullptr);
    startGameAnimateFinished(nullptr);
    return;
  }
  const float w = ready->getContentSize().width;
  ready->setPosition(-w, 0.4f * win.height);
  addChild(ready, kZBanner);
  // The go signal comes after 0.7 + 0.8 + 0.2 + 0.35 = 2.05 s. The sound runs on a second sequence
  // at 1.4 s, just before the picture reaches the middle at 1.5 s.
  ready->runAction(Sequence::create(
      DelayTime::create(0.7f),
      EaseBackIn::create(MoveTo::create(0.8f, Vec2(0.5f * win.width, 0.4f * win.height))),
      DelayTime::create(0.2f), Spawn::create(ScaleTo::create(0.35f, 1.25f), FadeOut::create(0.35f)),
      CallFuncN::create([this](Node* sprite) { startGameAnimateFinished(sprite); })));
  ready->runAction(Sequence::create(
      DelayTime::create(1.4f), CallFuncN::create([this](Node* s) { playReadySound_CallBack(s); })));
}

void TWGame::playReadySound_CallBack(Node*) { playSound("game_sound_1.mp3"); }

void TWGame::startGameAnimateFinished(Node* sender) {
  gameRun.go();

  // The same sprite is used again for the go picture: it has just faded out, so the new frame is
  // set unseen and fades in while shrinking from 1.5 to 1. It removes itself after 0.9 s. The cast
  // gives null when play started without a picture.
  if (Sprite* go = dynamic_cast<Sprite*>(sender)) {
    go->setDisplayFrameName("ui_game_go.png");
    go->setScale(1.5f);
    go->runAction(
        Sequence::create(DelayTime::create(0.15f),
                         Spawn::create(ScaleTo::create(0.25f, 1.0f), FadeIn::create(0.25f)),
                         DelayTime::create(0.5f), RemoveSelf::create()));
  }
  // The blocker stays 1.1 s longer, until the go picture has gone at 0.9 s. The board's own touch
  // switch is turned on right below, but boardTakesTouches still answers no while the blocker is
  // there.
  if (Node* blocker = getChildByTag(kTagEatTouch)) {
    blocker->runAction(Sequence::create(DelayTime::create(1.1f), RemoveSelf::create()));
  }
  if (TWChessLayer* chess = controller()->getChessLayer()) {
    chess->setTouchEnabled(true);
    // A continued board may hold no group at all (saved during its last
    // removal): it ends at once instead of waiting for a tap that cannot come.
    chess->checkChessDead();
  }
  if (isTutorialRunning()) {
    scheduleOnce(
        "TeachGuide", [this](float) { TeachGuide_CallBack(nullptr); }, kTeachFirstDelay);
  }
}

// ---- Level data -----------------------------------------------------------------

void TWGame::refreshGameInfo() {
  // The order matters: goal and maximum life are both worked out from the level. A level just
  // passed has been stored by passMission, so reading the store here is what moves the game on.
  gameRun.level = LevelTables::clampMissionLevel(readUserData(UserKey::MissionLv));
  gameRun.goal = LevelTables::missionGoalForLevel(gameRun.level);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  const bool lifeProp = battle && battle->getIsLifeAdd();
  gameRun.heroMaxLife = RoleTables::heroMaxLife(gameRun.level, gameRun.computedRole.life, lifeProp);

  // Each new level starts with a full hero; only a continued game goes on with the life it was
  // saved with.
  gameRun.heroLife = gameRun.heroMaxLife;
  // The save may hold more than this maximum: it was written while the life
  // bonus was active, and this game's bonus comes with the hero, after this.
  if (isContinuedGame()) {
    const float saved = static_cast<float>(readUserData(UserKey::SaveRoleLife));
    // With 1300 saved and a maximum of 1000 the hero gets 1000 for now; lifeBonusArrived reads the
    // save again once the bonus has raised the maximum.
    gameRun.heroLife = std::clamp(saved, 0.0f, gameRun.heroMaxLife);
  }

  // A maximum of 0 would divide by zero, so the bar is shown empty instead. The other life bars
  // here are guarded in the same way.
  setMainRoleLifeBar(gameRun.heroMaxLife > 0 ? gameRun.heroLife / gameRun.heroMaxLife : 0.0f);
  setEnemyLifeBar(gameRun.enemyBase.life > 0 ? gameRun.enemyNow.life / gameRun.enemyBase.life
                                             : 0.0f);
  if (TWGameUI* ui = controller()->getGameUI()) {
    ui->setLevel(gameRun.level);
    ui->setGoal(LevelTables::goalLabelValue(gameRun.goal));
  }
}

void TWGame::lifeBonusArrived() {
  // The old maximum is kept to tell a full hero from a hurt one. If the maximum rises from 1000 to
  // 1300, a hero at 1000 goes to 1300, while one at 800 stays at 800 and his bar drops from 0.8 to
  // about 0.62.
  const float before = gameRun.heroMaxLife;
  gameRun.heroMaxLife = RoleTables::heroMaxLife(gameRun.level, gameRun.computedRole.life, true);
  if (isContinuedGame()) {
    const float saved = static_cast<float>(readUserData(UserKey::SaveRoleLife));
    gameRun.heroLife = std::clamp(saved, 0.0f, gameRun.heroMaxLife);
  } else if (gameRun.heroLife >= before) {
    gameRun.heroLife = gameRun.heroMaxLife;  // a hero at full life stays full
  }
  setMainRoleLifeBar(gameRun.heroMaxLife > 0 ? gameRun.heroLife / gameRun.heroMaxLife : 0.0f);
}

float TWGame::roleAdditionCal(int roleID) const { return RoleTables::roleAdditionCal(roleID); }

float TWGame::EnemyLifeAdditionCal(int roleID) const {
  return RoleTables::EnemyLifeAdditionCal(roleID);
}

// Only activeRole changes, and with it the score tipScore promises; the maximum life still follows
// computedRole.
void TWGame::updateGameRoleInfo(const Role_Struct& role) { gameRun.activeRole = role; }

// ---- Play -------------------------------------------------------------------------

void TWGame::updateGame(float dt) {
  // Runs once a second from startGame's timer. The run decides from the elapsed time and the state
  // of the field how many enemy attacks are due; the battle line only launches them, and without
  // that layer they are dropped.
  TWChessLayer* chess = controller()->getChessLayer();
  TWBaseRole* enemy = enemyRole();
  GameRun::Field field;
  // An ended board is no longer played: the enemy waits for the next one.
  field.boardOver = chess && chess->isBoardOver();
  field.enemyReady = enemy && enemy->getIsAttack();
  const int attacks = gameRun.advance(dt, field);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  for (int i = 0; i < attacks && battle; ++i) battle->launchEnemyAttack();
}

void TWGame::updateScore(float v) {
  // landScore adds and cuts off the fraction, so the label is drawn from the stored score and not
  // from v.
  gameRun.landScore(v);
  showScore();
}

void TWGame::showScore() {
  if (TWGameUI* ui = controller()->getGameUI()) ui->setScore(gameRun.score);
}

void TWGame::onEnter() {
  Layer::onEnter();
  // The run's clock is the clock of the pictures (the actions' own): what flies
  // lands in the frame its picture gets there, a pause of the game or not.
  Director::getInstance()->getActionManager()->addClock(
      this, [this](float dt) { landFlights(dt); });
}

void TWGame::onExit() {
  // The counterpart of onEnter's addClock: off the stage nothing lands, and entering again adds
  // the clock anew.
  if (Director* director = Director::getInstanceIfExists())
    director->getActionManager()->removeClock(this);
  Layer::onExit();
}

void TWGame::landFlights(float dt) {
  // Flights that arrive in the same frame land one after another, each on the state the one before
  // has left: a hit behind a killing one meets an enemy that is already dying.
  for (const GameRun::Flight& flight : gameRun.advanceFlights(dt)) landFlight(flight);
}

void TWGame::landFlight(const GameRun::Flight& flight) {
  // The picture first, as the player sees the arrival; then what it brings.
  if (TWEffectLayer* effects = controller()->getEffectLayer()) effects->showArrival(flight.id);
  // A coin's worth is drawn as it lands (a draw of the seeded sequence).
  const float coinDraw =
      flight.kind == GameRun::FlightKind::Coin ? engine::random().unitFloat() : 0.0f;
  // Must be read before land(): a kill also heals the hero, and showEnemyHit needs the life from
  // before to know whether his bar has to be redrawn.
  const float heroLifeBefore = gameRun.heroLife;
  // The numbers change here, in one place; the switch below only shows what has happened.
  const GameRun::Landing landing = gameRun.land(flight, coinDraw);
  switch (flight.kind) {
    case GameRun::FlightKind::Score:
    case GameRun::FlightKind::Bonus:
      showScore();
      break;
    case GameRun::FlightKind::HitOnEnemy:
      showEnemyHit(landing.enemyHit, heroLifeBefore);
      break;
    case GameRun::FlightKind::HitOnHero:
      showHeroHit(landing.heroDown);
      break;
    case GameRun::FlightKind::Coin:
      break;
    case GameRun::FlightKind::Heart:
      showHeal();
      break;
    // Sent by the run when the dead enemy's way out is over; only now does the next one take its
    // place.
    case GameRun::FlightKind::EnemyOut:
      if (TWRoleTimeLayer* battle = controller()->getRoleTimeLayer()) battle->changeEnemyRole();
      break;
  }
}


// Damage that arrives without a flight. It goes through the same showHeroHit as a landed one, so
// both look alike.
void TWGame::updateMainRoleLife(float damage) { showHeroHit(gameRun.hitHero(damage)); }

void TWGame::showHeroHit(bool heroDown) {
  if (heroDown) {
    if (TWBaseRole* enemy = enemyRole()) {
      enemy->playWinAnimate();
      enemy->playWinSound();
      // Turns off enemyReady in updateGame while the winner waits 1 s and then leaves to the
      // right, past the screen's edge. gameRevive brings it back and turns the flag on again.
      enemy->setIsAttack(false);
      const float W = winSize().width;
      enemy->runAction(Sequence::create(
          DelayTime::create(1.0f),
          EaseExponentialOut::create(MoveTo::create(1.5f, Vec2(1.1f * W, enemy->getPositionY())))));
    }
    if (TWBaseRole* hero = mainRole()) {
      hero->playCryAnimate();
      hero->playCrySound();
    }
  }
  setMainRoleLifeBar(gameRun.heroMaxLife > 0 ? gameRun.heroLife / gameRun.heroMaxLife : 0.0f);
}

void TWGame::updateEnemyRoleLife(float damage) {
  // Read before hitEnemy for the same reason as in landFlight: a kill changes the hero's life too.
  const float heroLifeBefore = gameRun.heroLife;
  showEnemyHit(gameRun.hitEnemy(damage), heroLifeBefore);
}

void TWGame::showEnemyHit(GameRun::EnemyHit hit, float heroLifeBefore) {
  switch (hit) {
    case GameRun::EnemyHit::Hurt:
      setEnemyLifeBar(gameRun.enemyBase.life > 0 ? gameRun.enemyNow.life / gameRun.enemyBase.life
                                                 : 0.0f);
      return;
    case GameRun::EnemyHit::Missed:
      // A hit that lands while the enemy is already dying changes nothing.
      return;
    case GameRun::EnemyHit::Killed:
      break;
  }
  // Only a kill gets this far. The bar is set to 0 outright, not worked out from the life that is
  // left.
  setEnemyLifeBar(0);
  TWBaseRole* enemy = enemyRole();
  if (enemy) {
    enemy->setIsAttack(false);
    const float W = winSize().width;
    // Its way out takes as long as the run's EnemyOut event, which brings
    // the next enemy when it ends.
    const float out = static_cast<float>(GameRun::kEnemyOutTime);
    enemy->runAction(
        Spawn::create(RotateBy::create(1.0f, 360.0f), ScaleTo::create(out, 0.0f),
                      MoveTo::create(out, Vec2(1.1f * W, enemy->getPositionY()))));
    if (TWEffectLayer* effects = controller()->getEffectLayer()) {
      effects->createCoinEffect(15, worldPosition(enemy));
    }
  }
  if (TWBaseRole* hero = mainRole()) hero->playWinAnimate();
  if (enemy) {
    enemy->playDeadAnimate();
    enemy->playDeadSound();
  }
  // The kill gave a hurt hero some life back.
  if (heroLifeBefore < gameRun.heroMaxLife)
    setMainRoleLifeBar(gameRun.heroMaxLife > 0 ? gameRun.heroLife / gameRun.heroMaxLife : 0.0f);
}

void TWGame::updateHeart(int n) {
  gameRun.healHero(n);
  showHeal();
}

void TWGame::showHeal() {
  // The bar grows to the new share over 0.2 s and keeps its height: 750 of 1000 life scales it to
  // 0.75 across. The life itself has already been changed by the caller.
  const float share = gameRun.heroMaxLife > 0 ? gameRun.heroLife / gameRun.heroMaxLife : 0.0f;
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  if (Sprite* bar = battle ? battle->getMainRoleLife() : nullptr) {
    bar->runAction(ScaleTo::create(0.2f, share, bar->getScaleY()));
  }
}

// Goes straight to the shop's purse; gameRun.rewardCoin, which caculateReward adds to, is a
// separate sum.
void TWGame::updateCoin(int n) { ShopPurse::credit(n); }

void TWGame::tipScore(const std::vector<TWBaseChess*>& selection) {
  TWGameUI* ui = controller()->getGameUI();
  if (!ui) return;
  const int n = static_cast<int>(selection.size());
  // Below two stars nothing is promised and the label is hidden. Five stars at skill 0 promise 5 *
  // 25 = 125; with skill 10 and a role addition of 1.5 it would be 125 + 15 = 140.
  if (n >= LevelTables::kMinGroup) {
    ui->showExpectedScore(
        LevelTables::expectedScore(n, gameRun.activeRole.skill, gameRun.activeRole.roleID));
  } else {
    ui->hideExpectedScore();
  }
}


void TWGame::showTeachLayer(int step) {
  // The last step's layer goes even if the new one cannot be built, so an outdated hint never
  // stays on the screen.
  removeChildByTag(kTagTeach);
  TWTeachLayer* layer = TWTeachLayer::create(step);
  if (!layer) {
    log("TWGame: tutorial layer %d could not be built; the step goes unguided", step);
    return;
  }
  addChild(layer, kZTeach, kTagTeach);
  if (TeachSteps::slidesIn(step)) {
    layer->setPosition(winSize().width, 0);
    layer->runAction(Sequence::create(DelayTime::create(TeachSteps::kSlideInDelay),
                                      MoveTo::create(TeachSteps::kSlideIn, Vec2(0, 0))));
  }
  // No further step follows to replace the last layer, so it has to remove itself.
  if (step == kLastTeachStep) {
    layer->runAction(
        Sequence::create(DelayTime::create(TeachSteps::kLastStepSeconds), RemoveSelf::create()));
  }
}

void TWGame::TeachGuide_CallBack(Node*) {
  // The guard makes extra calls harmless once the tutorial is over or its last step has been
  // shown.
  if (!isTutorialRunning() || gameRun.teachStep >= kLastTeachStep) return;
  ++gameRun.teachStep;
  if (gameRun.teachStep == kLastTeachStep) {
    // From here on the HUD shows the player's own props, cut to what one game allows: whoever owns
    // more than kPropLimitPerGame sees the limit.
    if (TWGameUI* ui = controller()->getGameUI()) {
      ui->setMagicStarCount(
          std::min(readUserData({UserKey::PropNum, 1}), TWGameUI::kPropLimitPerGame));
      ui->setBrushCount(std::min(readUserData({UserKey::PropNum, 3}), TWGameUI::kPropLimitPerGame));
    }
    showTeachLayer(gameRun.teachStep);
    // Stored only at the last step. A player who leaves earlier gets the tutorial from its start
    // again.
    saveUserData(UserKey::NewTeach, 1);
    return;
  }
  showTeachLayer(gameRun.teachStep);
}

// ---- End of level ------------------------------------------------------------------

void TWGame::runBannerPath(Node* sprite, float y, float wait, void (TWGame::*finished)(Node*)) {
  const float W = winSize().width;
  const float w = sprite->getContentSize().width;
  // In from the left, a rest, out to the right: 0.5 + wait + 0.5 s, so 2.0 s for a failed level
  // and 1.8 s for a passed one. The finished method gets the sprite and has to remove it.
  sprite->setPosition(-w, y);
  sprite->runAction(Sequence::create(
      EaseBackOut::create(MoveTo::create(0.5f, Vec2(0.5f * W, y))), DelayTime::create(wait),
      EaseBackOut::create(MoveTo::create(0.5f, Vec2(W + w, y))),
      CallFuncN::create([this, finished](Node* s) { (this->*finished)(s); })));
}

// A finished board must not be offered for continuing, so the mark of a saved game is taken back
// as soon as the board ends.
void TWGame::boardEnded() { saveUserData(UserKey::IsSave, 0); }

bool TWGame::hasGameToContinue() const {
  TWChessLayer* chess = controller()->getChessLayer();
  // The game-over screen counts as well, because a lost game is over even if a board is still in
  // place.
  return chess && !chess->isBoardOver() && !getChildByTag(kTagGameOver);
}

bool TWGame::boardTakesTouches() const {
  TWChessLayer* chess = controller()->getChessLayer();
  return chess && chess->isTouchSwitchOn() && !getChildByTag(kTagEatTouch);
}

void TWGame::gameOver() {
  const float H = winSize().height;
  // Reached at the end of a board whether the level is passed or failed; endLevel below tells
  // which.
  controller()->gameOver();
  if (TWEffectLayer* effects = controller()->getEffectLayer())
    effects->setRewardLabelVisible(false);
  // The bonus and the last scores may still be flying (longer on a tall
  // screen); they count for this level all the same. Until the next go
  // signal (the next level's, or a revive's) the level is not in play.
  if (!gameRun.endLevel()) {
    if (TWBaseRole* hero = mainRole()) hero->playCryAnimate();
    Sprite* banner = Sprite::createWithSpriteFrameName("ui_game_unpass.png");
    // The next link hangs on the banner's actions. An empty sprite keeps that going when the
    // picture is missing; without any sprite the game would stop here.
    if (!banner) banner = Sprite::create();
    addChild(banner, kZPassBanner);
    runBannerPath(banner, 0.5f * H, 1.0f, &TWGame::createGameOverLayer);
    playSound("game_sound_7.mp3");
    return;
  }
  // The new level is stored before the banner runs, since startGame at its end reads the level
  // from the store. A failed level leaves the store alone, so a revive plays the same one again.
  passMission();
  if (TWBaseRole* hero = mainRole()) {
    hero->playWinAnimate();
    hero->playWinSound();
  }
  Sprite* banner = Sprite::createWithSpriteFrameName("ui_game_pass.png");
  if (!banner) banner = Sprite::create();
  addChild(banner, kZPassBanner);
  runBannerPath(banner, 0.5f * H, 0.8f, &TWGame::nextMission_CallBack);
}

void TWGame::passMission() {
  // Saturates, so a level at the top of the int range stays there instead of overflowing.
  saveUserData(UserKey::MissionLv, saturatingAdd(readUserData(UserKey::MissionLv), 1));
}

void TWGame::nextMission_CallBack(Node* sender) {
  if (TWGameUI* ui = controller()->getGameUI()) {
    if (NRVMenu* menu = ui->getMenu()) menu->setEnabled(true);
  }
  if (sender) sender->removeFromParent();
  // Asks for nextLevelOpening, not firstLevelOpening: a hero's power may open the first level only
  // or the later ones as well. The lucky branches return because their callbacks call startGame
  // themselves.
  switch (RoleTables::heroPower(gameRun.hero).nextLevelOpening) {
    case RoleTables::HeroOpening::LuckyBox:
      luckyBox_CallBack(nullptr);
      return;
    case RoleTables::HeroOpening::LuckyWand:
      Role8StartGame_CallBack();
      return;
    case RoleTables::HeroOpening::None:
      break;
  }
  startGame();
  controller()->gameResume();
}

void TWGame::createGameOverLayer(Node* sender) {
  TWGameUI* ui = controller()->getGameUI();
  if (ui) {
    if (NRVMenu* menu = ui->getMenu()) menu->setEnabled(true);
  }
  // Only a higher score is written; an equal one leaves the store and the HUD as they are.
  if (readUserData(UserKey::MaxScore) < gameRun.score) {
    saveUserData(UserKey::MaxScore, gameRun.score);
    if (ui) ui->setBest(gameRun.score);
  }
  if (sender) sender->removeFromParent();
  openGameOverScreen();
}

void TWGame::openGameOverScreen() {
  // The tag is what hasGameToContinue looks for, so from here on a save clears the saved game
  // instead of writing one.
  if (TWGameOverLayer* layer = TWGameOverLayer::create()) addChild(layer, kZGameOver, kTagGameOver);
}

void TWGame::gameRevive() {
  // The enemy's clock waits for the level's go signal, as at every start.
  gameRun.revive();
  if (TWRoleTimeLayer* battle = controller()->getRoleTimeLayer()) {
    // Undoes what showHeroHit did to the winning enemy: it bounces back to its place in 1.5 s and
    // may attack again. startGame then refills the hero's life through refreshGameInfo and runs
    // the banners as for a new level.
    if (TWBaseRole* enemy = battle->getEnemyRole()) {
      enemy->runAction(EaseBounceOut::create(MoveTo::create(1.5f, battle->enemyRolePlace())));
    }
  }
  controller()->gameResume();
  if (TWBaseRole* enemy = enemyRole()) enemy->setIsAttack(true);
  startGame();
}

void TWGame::caculateReward() {
  // Adds to what the coin items earned, so it must run once per finished game; a second call would
  // pay again. Level 12 with 45678 points gives 120 + 456 = 576 coins.
  gameRun.rewardCoin += LevelTables::levelRewardCoins(gameRun.level, gameRun.score);
}

// Stops this layer's timers, updateGame among them, so the enemy's attacks wait too.
void TWGame::pause() { pauseSchedulerAndActions(); }

void TWGame::resume() { resumeSchedulerAndActions(); }

void TWGame::writeSaveStarInfo() {
  // Three outcomes: without a board an older save is kept, a game that is over clears the save,
  // and a game in progress is written.
  TWChessLayer* chess = controller()->getChessLayer();
  if (!chess) {
    // No board to save; a saved game from before stays as it is.
    log("TWGame: no board; nothing saved");
    return;
  }
  // An ended board or the game-over screen leaves nothing to continue.
  if (!hasGameToContinue()) {
    log("TWGame: no game in progress to save; there is no saved game to continue");
    saveUserData(UserKey::IsSave, 0);
    return;
  }
  // The board goes into "saveData.dat"; score, lives, enemy, hero and this
  // game's prop counts into the store. The free function of the same name,
  // not this member.
  ::writeSaveStarInfo(chess->getSaveStarRecords(), gameRun.saveNumbers());
}
