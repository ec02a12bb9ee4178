// BackHandler: what the Back key does, the same for every host (the desktop's
// Escape and `back`, a browser's Back, a phone's Back button).
//
// A screen, a dialog or a pop-up that answers Back derives from BackHandler.
// pressBack() finds the last visible handler in drawing order in the running
// scene (the one the player sees on top: a dialog over its screen, a screen
// slid over the main menu) and lets it act. Most handlers name the button
// that Back stands for (a screen's back or close button, a dialog's "no");
// a finger then presses and releases it at its centre, so Back does exactly
// what that button does and nothing a tap could not (a touch blocker over it
// takes the press as it would a finger's). A handler without such a button
// (the series screen before its reward is taken) makes Back do nothing.
// With no handler up, the engine's Back-key delegates are told.
#pragma once

namespace engine {
class Node;
}  // namespace engine

class BackHandler {
 public:
  virtual ~BackHandler() = default;

  // What Back does while this handler is on top; by default a finger presses
  // backButton() when there is one.
  virtual void backPressed();
  // The button Back stands for now, or null when Back does nothing here.
  virtual engine::Node* backButton() { return nullptr; }
};

// The Back key. True when a handler was on top (whether or not it acted).
bool pressBack();

// The handler the player sees on top of the running scene, or null.
BackHandler* backHandlerOnTop();

// A finger down and up at the centre of `node` (nothing for null).
void pressAtCentre(engine::Node* node);
