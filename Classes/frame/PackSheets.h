// PackSheets: the resource pack's sprite sheets, one list for the game (which
// loads them), the pack generator (which writes them) and the tests. A sheet
// is its frame list "<stem>.plist" and its texture, which the game names
// "<stem>.pvr.ccz" as the phones' packs do; the pack holds the picture as
// "<stem>.png" and the engine's file lookup takes it for that name.
#pragma once

namespace PackSheets {

struct Sheet {
  const char* stem;
  const char* plist;
  const char* texture;
};

constexpr Sheet kEffect{"effect", "effect.plist", "effect.pvr.ccz"};
constexpr Sheet kGameChess{"game_chess", "game_chess.plist", "game_chess.pvr.ccz"};
constexpr Sheet kMap{"map", "map.plist", "map.pvr.ccz"};
constexpr Sheet kNum{"num", "num.plist", "num.pvr.ccz"};
constexpr Sheet kPeople{"people_animate", "people_animate.plist", "people_animate.pvr.ccz"};
constexpr Sheet kUiGame{"ui_game", "ui_game.plist", "ui_game.pvr.ccz"};
constexpr Sheet kUiGameOver{"ui_gameover", "ui_gameover.plist", "ui_gameover.pvr.ccz"};
constexpr Sheet kUiLottery{"ui_lottery", "ui_lottery.plist", "ui_lottery.pvr.ccz"};
constexpr Sheet kUiMain{"ui_main", "ui_main.plist", "ui_main.pvr.ccz"};
constexpr Sheet kUiMission{"ui_mission", "ui_mission.plist", "ui_mission.pvr.ccz"};
constexpr Sheet kUiRoleBoard{"ui_roleBoard", "ui_roleBoard.plist", "ui_roleBoard.pvr.ccz"};

// Every sheet of the pack.
constexpr Sheet kAll[] = {kEffect, kGameChess, kMap,        kNum,       kPeople,     kUiGame,
                          kUiGameOver, kUiLottery, kUiMain, kUiMission, kUiRoleBoard};

}  // namespace PackSheets
