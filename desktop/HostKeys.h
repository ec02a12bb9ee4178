// HostKeys: the desktop host's keyboard, one function for the window and the
// driver's `key NAME`, so a key does the same in both. Keys are named as SDL
// names them ("Left", "Return", "Space", "B", "F9"), matched without regard to
// case, so "space", "BackSpace" and "b" are the same keys; a modifier comes
// first, joined by '+' ("Ctrl+M", "Shift+Tab").
//
// On the board (the game screen with nothing over it) the arrows move a cursor
// over the cells, one cell a press, stopping at the edges; Return, Enter or
// Space is a finger on the cell under it (the first press selects the group,
// the second removes it). B, R and M press the HUD's bomb, brush and magic
// star, 1..5 a colour of the magic star's chooser, H lights the group that
// scores most now (as a first tap on it would), P or Escape pauses and
// continues. On every other screen Tab (Shift+Tab back) and the arrows move a
// focus over the screen's buttons in reading order and Return presses the
// focused one; on the game screen Tab moves it over the HUD. F9 or Ctrl+M
// switches sound and music together through the game's own switches. Escape
// is the Back key everywhere.
//
// The cursor and the focus show from the first key on (that key only shows
// them); the cursor starts at the bottom-left cell of a new board. The mouse
// hides both until the next key. While an edit box has the focus every
// key passes through to it, except the mute switch.
#pragma once

#include <string>

#include "engine/Geometry.h"

// True when the key was the host's (it may still have had no effect where it
// was pressed); false for a key the host does not handle.
bool hostKeyPressed(const std::string& sdlKeyName);
// True for a name hostKeyPressed knows, whether or not it takes it now
// (Backspace too, which belongs to the edit box).
bool isHostKeyName(const std::string& sdlKeyName);
// A mouse button went down: the cursor and the focus hide.
void hostPointerUsed();

// The board cell under the cursor; false while the cursor is hidden or no
// board is up.
bool keyCursorCell(int& column, int& row);
// The box the host rings over the game in world (design) points: the cell
// under the cursor, or the focused button; false when there is none.
bool keyMarkerBox(engine::Rect& box);

// The keys as the help page lists them, one a line.
const char* hostKeysHelp();

// Forgets the cursor and the focus (a new game in the same process).
void resetHostKeys();
