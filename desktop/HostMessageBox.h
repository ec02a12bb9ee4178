// HostMessageBox: the hosts' platform message boxes, drawn inside the game
// (frame/MessageBoxLayer.h) instead of as the system's boxes, which open
// outside the window (or, in the page, as the browser's alert) and stop the
// game's loop until answered. The window, the driver and the page show the
// same boxes, so a script and `dump.dialog` see what the player sees. Back
// answers a box as its last button.
//
// Code "10" (Back on the main menu) asks "Quit the game?" with No and Yes;
// Back answers No. Yes runs the host's quit action (the window closes; the
// driver ends its run; the page closes the game, web/WebMain.cpp).
#pragma once

#include <functional>

// Installs the boxes and the quit question; call once at start.
void installInGameMessageBoxes();
// What Yes to the quit question does.
void setQuitAction(std::function<void()> quit);
