// BackKey: the desktop host's Back key (Escape in the window, `back` in a
// script). It is the game's own Back (frame/BackHandler.h), the same a
// browser or a phone host calls: on every screen what its back or close
// button does, in a game the pause button, in the pause menu continue, under
// a dialog its "no"; with nothing of that up, the game's Back-key handlers.
#pragma once

// True when a screen or dialog of the game took the key.
bool pressBackKey();

// The pause key (P): Back only where Back pauses or continues, that is with
// the HUD or the pause menu on top; nothing elsewhere (a dialog, the magic
// star's chooser, the game-over screen). True when it acted.
bool pressPauseKey();
