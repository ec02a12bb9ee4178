// WindowHost: runs the game in a real window (SDL2 + OpenGL): the mouse is the
// finger, Escape the Back key, focus changes are the background and foreground
// reports. With a script it plays the script on the virtual clock instead of
// the wall clock and adds the `shot FILE` command.
#pragma once

#include <iosfwd>

struct HostOptions;
class ScriptDriver;

namespace engine {
class Application;
}

// Returns the process exit code. `script` is null without --script; then the
// window runs until it is closed. Defined by desktop/WindowLoader.cpp, which
// loads the host itself (this file's WindowHost.cpp and the SDL backend) from
// the module libtilewarden_window.so beside the program.
int runWindow(const HostOptions& options, engine::Application* app, ScriptDriver* driver,
              std::istream* script, bool interactive);
// Starts loading the window host's module in the background; runWindow then
// waits for it instead of loading it itself.
void startLoadingWindow();
