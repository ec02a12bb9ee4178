// BackKey: what the desktop host's Back key (Escape in the window, `back` in a
// script) does. During a game it is the finger on the HUD's pause button, or,
// with the pause menu up, on its continue button, so it does nothing a tap
// could not (a dialog or a touch blocker above them takes it). Elsewhere it
// goes to the game's Back-key handlers (the main menu asks the host, code "10").
#pragma once

// True when the key was taken by the game scene's buttons.
bool pressBackKey();
