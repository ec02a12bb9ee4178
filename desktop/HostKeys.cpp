#include "HostKeys.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "BackKey.h"
#include "DriverParts.h"
#include "board/BoardRules.h"
#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "board/TWUseLuckyStarLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"
#include "session/TWPauseUI.h"

namespace {

enum class Action {
  Left,
  Right,
  Up,
  Down,
  Press,
  FocusNext,
  FocusBack,
  Bomb,
  Brush,
  MagicStar,
  Colour1,
  Colour2,
  Colour3,
  Colour4,
  Colour5,
  Hint,
  Pause,
  Back,
  Mute,
  EditKey,  // known, but the edit box's
};

std::string lower(const std::string& s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// SDL's key names, lower case (X's "BackSpace" is SDL's "Backspace").
const std::map<std::string, Action>& keyTable() {
  static const std::map<std::string, Action> table = {
      {"left", Action::Left},
      {"right", Action::Right},
      {"up", Action::Up},
      {"down", Action::Down},
      {"return", Action::Press},
      {"enter", Action::Press},
      {"keypad enter", Action::Press},
      {"space", Action::Press},
      {"tab", Action::FocusNext},
      {"shift+tab", Action::FocusBack},
      {"b", Action::Bomb},
      {"r", Action::Brush},
      {"m", Action::MagicStar},
      {"1", Action::Colour1},
      {"2", Action::Colour2},
      {"3", Action::Colour3},
      {"4", Action::Colour4},
      {"5", Action::Colour5},
      {"h", Action::Hint},
      {"p", Action::Pause},
      {"escape", Action::Back},
      {"ac back", Action::Back},
      {"f9", Action::Mute},
      {"ctrl+m", Action::Mute},
      {"backspace", Action::EditKey},
  };
  return table;
}

// Boards and screens are told apart by their serial numbers: a new one may be
// made where the old one was freed.
struct KeyState {
  std::uint64_t board = 0;  // the board the cursor belongs to
  int column = 0;
  int row = 0;
  bool hidden = true;  // until the first key, and again after the mouse
  bool focusOn = false;
  int focus = 0;                          // index into the buttons in reading order
  std::uint64_t focusIn = 0;  // the dialog or screen they belong to
};

KeyState& state() {
  static KeyState s;
  return s;
}

bool gameUp() { return UserData::getInstance()->getSceneFlag() == 2; }

TWChessLayer* liveBoard() {
  return gameUp() ? TWGameController::getInstance()->getChessLayer() : nullptr;
}

TWGameUI* hud() { return gameUp() ? TWGameController::getInstance()->getGameUI() : nullptr; }

// A finger on a design point for no time, as the Back key presses its buttons.
void fingerAt(engine::Vec2 p) {
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->touchBegan(p);
  touches->touchEnded(p);
}

engine::Vec2 centreOf(engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// The board takes the arrows while the game screen is on top.
TWChessLayer* boardInCharge() {
  TWChessLayer* board = liveBoard();
  if (!board || screenOnTop() != "game") return nullptr;
  KeyState& s = state();
  if (s.board != board->serial()) {
    // A new board: the cursor starts at the bottom-left cell.
    s.board = board->serial();
    s.column = s.row = 0;
  }
  return board;
}

// ---- Menu focus ------------------------------------------------------------------

void collectItems(engine::Node* node, bool menuOn, std::vector<engine::MenuItem*>& out) {
  if (!node->isVisible()) return;
  if (auto* menu = dynamic_cast<engine::Menu*>(node)) menuOn = menu->isEnabled();
  if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
    if (menuOn && item->isEnabled() && dynamic_cast<engine::Menu*>(item->getParent()))
      out.push_back(item);
    return;
  }
  for (engine::Node* child : node->getChildren()) collectItems(child, menuOn, out);
}

// The buttons the focus moves over: those of an open dialog, else of the
// screen on top, else of the whole scene; in reading order.
// A new dialog or screen starts without a focus.
std::vector<engine::MenuItem*> focusItems() {
  std::vector<engine::MenuItem*> items;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return items;
  engine::Node* from = findVisibleByTag(scene, TWPauseUI::kTagAlert);
  if (!from) from = findVisibleScreen(screenOnTop());
  if (from) collectItems(from, true, items);
  if (items.empty()) {
    from = scene;
    collectItems(scene, true, items);
  }
  KeyState& s = state();
  if (s.focusIn != from->serial()) {
    s.focusIn = from->serial();
    s.focusOn = false;
    s.focus = 0;
  }
  std::vector<std::pair<engine::Vec2, engine::MenuItem*>> placed;
  for (engine::MenuItem* item : items) placed.push_back({centreOf(item), item});
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (std::fabs(a.first.y - b.first.y) > 0.5f) return a.first.y > b.first.y;
    return a.first.x < b.first.x;
  });
  items.clear();
  for (const auto& p : placed) items.push_back(p.second);
  return items;
}

engine::MenuItem* focusedItem() {
  KeyState& s = state();
  if (!s.focusOn || s.hidden) return nullptr;
  const std::vector<engine::MenuItem*> items = focusItems();
  if (items.empty() || !s.focusOn) return nullptr;
  s.focus = std::min(std::max(s.focus, 0), static_cast<int>(items.size()) - 1);
  return items[static_cast<size_t>(s.focus)];
}

void moveFocus(int step) {
  KeyState& s = state();
  const int n = static_cast<int>(focusItems().size());
  if (n == 0) return;
  if (!s.focusOn) {
    // The first press lands on the first (or, going back, the last) button.
    s.focusOn = true;
    s.focus = step > 0 ? 0 : n - 1;
    return;
  }
  s.focus = ((s.focus + step) % n + n) % n;
}

// ---- The board ---------------------------------------------------------------------

void moveCursor(int dc, int dr) {
  KeyState& s = state();
  s.column = std::min(std::max(s.column + dc, 0), BoardGrid::kColumns - 1);
  s.row = std::min(std::max(s.row + dr, 0), BoardGrid::kRows - 1);
}

bool sameCells(const std::vector<TWBaseChess*>& selection, const std::vector<BoardCell>& group) {
  if (selection.size() != group.size()) return false;
  for (TWBaseChess* star : selection) {
    const BoardCell cell{star->getColIndex(), star->getRowIndex()};
    if (std::find(group.begin(), group.end(), cell) == group.end()) return false;
  }
  return true;
}

// Lights the group that scores most, as a first tap on it does; never a
// second tap (which would remove it), and not while a prop waits for its cell.
void showHint(TWChessLayer* board) {
  TWGameUI* ui = hud();
  if (ui && ui->getChildByTag(TWGameUI::kTagPropClip)) return;
  const std::vector<BoardCell> best = BoardRules::bestGroup(board->toGrid());
  if (best.empty() || sameCells(board->getSameColorArray(), best)) return;
  fingerAt(board->cellCentreInWorld(best.front().column, best.front().row));
}

void pressHudButton(int tag) {
  TWGameUI* ui = hud();
  if (!ui || !ui->isVisible()) return;
  if (engine::Node* button = findVisibleByTag(ui, tag)) fingerAt(centreOf(button));
}

void chooseColour(int colour) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  engine::Node* chooser = scene ? findVisibleByTag(scene, TWUseLuckyStarLayer::kTag) : nullptr;
  if (!chooser) return;
  if (engine::Node* button = findVisibleByTag(chooser, colour)) fingerAt(centreOf(button));
}

// Sound and music go off together when either is on, and on together when both are off.
void switchMute() {
  UserData* user = UserData::getInstance();
  const bool turnOn = user->getSoundOff() != 0 && user->getMusicOff() != 0;
  {
    UserDataTransaction both;
    if ((user->getSoundOff() == 0) != turnOn) user->switchSound();
    if ((user->getMusicOff() == 0) != turnOn) {
      // The scene's tune: the menu's first, or the game's first.
      user->switchMusic(gameUp() ? "music_3.mp3" : "music_1.mp3");
    }
    both.commit();
  }
  engine::log("host: sound and music %s", turnOn ? "on" : "off");
}

}  // namespace

bool isHostKeyName(const std::string& sdlKeyName) {
  return keyTable().count(lower(sdlKeyName)) != 0;
}

bool hostKeyPressed(const std::string& sdlKeyName) {
  const auto found = keyTable().find(lower(sdlKeyName));
  if (found == keyTable().end()) return false;
  const Action action = found->second;
  if (action == Action::Mute) {
    switchMute();
    return true;
  }
  // An edit box with the focus takes every key.
  if (action == Action::EditKey || engine::EditBox::getActive()) return false;

  KeyState& s = state();
  const bool wasHidden = s.hidden;
  s.hidden = false;
  TWChessLayer* board = boardInCharge();
  switch (action) {
    case Action::Left:
    case Action::Right:
    case Action::Up:
    case Action::Down: {
      const int dc = action == Action::Left ? -1 : action == Action::Right ? 1 : 0;
      const int dr = action == Action::Down ? -1 : action == Action::Up ? 1 : 0;
      if (board) {
        s.focusOn = false;
        // The first key after the mouse shows the cursor where it was.
        if (!wasHidden) moveCursor(dc, dr);
      } else if (!wasHidden || !s.focusOn) {
        // Right and Down go on in reading order, Left and Up back.
        moveFocus(dc > 0 || dr < 0 ? 1 : -1);
      }
      return true;
    }
    case Action::FocusNext:
    case Action::FocusBack:
      if (!wasHidden || !s.focusOn) moveFocus(action == Action::FocusNext ? 1 : -1);
      return true;
    case Action::Press:
      // The first key after the mouse only shows where the cursor or focus is.
      if (wasHidden) return true;
      if (engine::MenuItem* item = focusedItem()) {
        fingerAt(centreOf(item));
      } else if (board) {
        fingerAt(board->cellCentreInWorld(s.column, s.row));
      } else {
        // A screen without a focus yet: the first press shows it.
        moveFocus(1);
      }
      return true;
    case Action::Bomb:
      pressHudButton(TWGameUI::kTagBomb);
      return true;
    case Action::Brush:
      pressHudButton(TWGameUI::kTagBrush);
      return true;
    case Action::MagicStar:
      pressHudButton(TWGameUI::kTagMagicStar);
      return true;
    case Action::Colour1:
    case Action::Colour2:
    case Action::Colour3:
    case Action::Colour4:
    case Action::Colour5:
      chooseColour(1 + static_cast<int>(action) - static_cast<int>(Action::Colour1));
      return true;
    case Action::Hint:
      if (board) showHint(board);
      return true;
    case Action::Pause:
      // Pause and continue only; elsewhere P is no Back key.
      if (gameUp()) pressPauseKey();
      return true;
    case Action::Back:
      s.focusOn = false;
      pressBackKey();
      return true;
    case Action::Mute:
    case Action::EditKey:
      break;
  }
  return false;
}

const char* hostKeysHelp() {
  return "Keys\n"
         "Arrows: move the cursor\n"
         "Enter, Space: tap under the cursor\n"
         "H: light the best group\n"
         "B, R, M: bomb, brush, magic star\n"
         "1 to 5: the magic star's colour\n"
         "P, Esc: pause and continue\n"
         "Tab, arrows, Enter: the buttons\n"
         "F9, Ctrl+M: sound and music";
}

void hostPointerUsed() { state().hidden = true; }

bool keyCursorCell(int& column, int& row) {
  KeyState& s = state();
  if (s.hidden || s.focusOn || !boardInCharge()) return false;
  column = s.column;
  row = s.row;
  return true;
}

bool keyMarkerBox(engine::Rect& box) {
  if (engine::MenuItem* item = focusedItem()) {
    const engine::Rect r = item->rect();
    engine::Node* parent = item->getParent();
    const engine::Vec2 a = parent->convertToWorldSpace(r.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(
        engine::Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height));
    box = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                       std::fabs(b.y - a.y));
    return true;
  }
  int c = 0, r = 0;
  if (!keyCursorCell(c, r)) return false;
  TWChessLayer* board = liveBoard();
  const engine::Vec2 centre = board->cellCentreInWorld(c, r);
  // The cell pitch, measured between neighbouring centres in world points.
  const engine::Vec2 right = board->cellCentreInWorld(c == 9 ? c - 1 : c + 1, r);
  const engine::Vec2 up = board->cellCentreInWorld(c, r == 9 ? r - 1 : r + 1);
  const float w = std::fabs(right.x - centre.x), h = std::fabs(up.y - centre.y);
  box = engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
  return true;
}

void resetHostKeys() { state() = KeyState(); }
