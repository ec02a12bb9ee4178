// WindowHost: runs the game in a real window (SDL2 + OpenGL): the mouse is the
// finger, Escape the Back key (in a game the pause button, in the pause menu
// continue; see BackKey), focus changes are the background and foreground
// reports. Back on the main menu (code "10") asks the player whether to quit;
// yes ends the game as closing the window does. With a script it plays the script on the virtual
// clock instead of the wall clock and adds the `shot FILE` command.
#pragma once

#include <iosfwd>

struct HostOptions;
class ScriptDriver;

namespace engine {
class Application;
}

// Returns the process exit code. `script` is null without --script; then the
// window runs until it is closed.
int runWindow(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
              std::istream* script, bool interactive);
