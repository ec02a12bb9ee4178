// ScriptDriver: plays the game from a script, one command a line, on the
// director's virtual clock. Blank lines and lines starting with '#' are skipped;
// a malformed line stops the run with a message naming the line (exit code 2).
// With the script "-" it reads standard input line by line and flushes its
// output after every dump, so another program can drive the game.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct cJSON;

namespace engine {
class Application;
}

class SessionRecorder;

class ScriptDriver {
 public:
  // The game's launch, background and foreground reports go to `app`.
  ScriptDriver(engine::Application* app, std::ostream& out);

  // Runs every line of `in`; returns the process exit code (0, or 2 for a bad line).
  int run(std::istream& in, bool interactive);
  // Runs one line; false with `error` set when the line is malformed.
  bool runLine(const std::string& line, std::string& error);

  // One JSON object on one line: the state a test or a reviewer looks at.
  std::string dump();

  using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  // Adds (or replaces) a command; the game's own commands come in this way.
  void addCommand(const std::string& name, Command command);
  // The game's members of a dump, added after "t" and "scene".
  void setDumpExtension(std::function<void(cJSON* root)> extension) {
    dumpExtension_ = std::move(extension);
  }
  // The value of "scene" in a dump.
  void setSceneFlag(std::function<int()> flag) { sceneFlag_ = std::move(flag); }
  // What `dump` prints for the dump's JSON; by default the JSON itself.
  void setDumpFormatter(std::function<std::string(const std::string& json)> formatter) {
    dumpFormatter_ = std::move(formatter);
  }
  // Every input line that runs (not `wait`, `dump` or `shot`, nor the lines
  // a command runs for itself) goes to the recorder; null stops recording.
  void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

 private:
  void tap(float x, float y);

  engine::Application* app_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::function<void(cJSON*)> dumpExtension_;
  std::function<int()> sceneFlag_;
  std::function<std::string(const std::string&)> dumpFormatter_;
  SessionRecorder* recorder_ = nullptr;
  int depth_ = 0;  // runLine calls in progress
  bool launched_ = false;
};
