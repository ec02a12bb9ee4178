// WindowHost: runs the game in a real window (SDL2 + OpenGL): the mouse is the
// finger, the keys are the host's (HostKeys; the window rings the keyboard
// cursor or the focused button over the game), Escape the Back key (in a game the pause button, in
// the pause menu continue; see BackKey), focus changes are the background and foreground reports.
// Back on the main menu (code "10") asks the player whether to quit; yes ends the game as closing
// the window does. The picture keeps the game's shape in a window of any other shape: bars on two
// sides, the finger mapped through the same box. With a script it plays the script on the virtual
// clock instead of the wall clock and adds the `shot FILE` command.
#pragma once

#include <iosfwd>

struct HostOptions;
class ScriptDriver;
class SessionRecorder;

namespace engine {
class Application;
}

// Returns the process exit code. `script` is null without --script; then the
// window runs until it is closed. With a recorder, play by hand runs on whole
// frames of the virtual clock (a slow machine slows the game rather than
// skipping time) and every input goes to the recorder as a driver command.
// Defined by desktop/WindowLoader.cpp, which loads the host itself (this
// file's WindowHost.cpp and the SDL backend) from the module
// libtilewarden_window.so beside the program.
int runWindow(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
              std::istream* script, bool interactive, SessionRecorder* recorder = nullptr);
// Starts loading the window host's module in the background; runWindow then
// waits for it instead of loading it itself.
void startLoadingWindow();
