/*
 * Runs text commands against the game through a table of named functions. run feeds lines to
 * runLine, which splits each into words, looks up the first and passes the rest as arguments. The
 * constructor fills the table with the general commands, and addCommand puts others beside or over
 * them. Among the built-in commands, wait and tap advance the director's clock themselves. An
 * outermost command that succeeds may also be handed to the recorder, together with the frame at
 * which it began.
 */
#include "ScriptDriver.h"

#include <cJSON.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

#include "HostKeys.h"
#include "SessionRecorder.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"

namespace {

constexpr double kMaxWaitSeconds = 24 * 60 * 60;

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// strtod also reads "inf" and "nan", and turns a number too large for a double into infinity;
// isfinite refuses all of these. The test of `end` refuses trailing text such as "1.5s".
bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

bool wantArgs(const std::vector<std::string>& args, std::size_t n, const char* form,
              std::string& error) {
  if (args.size() == n) return true;
  error = std::string("expected: ") + form;
  return false;
}

}  // namespace

ScriptDriver::ScriptDriver(engine::Application* app, std::ostream& out) : app_(app), out_(out) {
  // A dump tells the sounds played since the one before; nothing older is
  // kept, however long the session runs.
  if (engine::HeadlessAudio* audio = engine::AudioEngine::getInstance()->headless())
    audio->keepHistory(false);
  using Args = const std::vector<std::string>&;
  addCommand("launch", [this](Args a, std::string& e) {
    if (!wantArgs(a, 0, "launch", e)) return false;
    // A second launch is an error, since the application would be told twice that it has started.
    // The flag is set before the call, so a launch line run from inside it is refused as well.
    if (launched_) {
      e = "launch was already reported";
      return false;
    }
    launched_ = true;
    if (app_) app_->applicationDidFinishLaunching();
    return true;
  });
  addCommand("wait", [](Args a, std::string& e) {
    double s = 0;
    if (!wantArgs(a, 1, "wait SECONDS", e)) return false;
    // Virtual time: up to one day of frames in one line.
    if (!parseNumber(a[0], s) || !std::isfinite(s) || s < 0 || s > kMaxWaitSeconds) {
      e = "wait takes a number of seconds from 0 to 86400 (one day)";
      return false;
    }
    engine::Director::getInstance()->advance(s);
    return true;
  });
  addCommand("tap", [this](Args a, std::string& e) {
    double x = 0, y = 0;
    if (!wantArgs(a, 2, "tap X Y", e)) return false;
    if (!parseNumber(a[0], x) || !parseNumber(a[1], y)) {
      e = "tap takes two numbers";
      return false;
    }
    tap(static_cast<float>(x), static_cast<float>(y));
    return true;
  });
  // The mouse wheel, as the window has it: the scroll view under the point
  // scrolls by N notches (positive away from the user); no time passes.
  addCommand("wheel", [](Args a, std::string& e) {
    double x = 0, y = 0, n = 0;
    if (!wantArgs(a, 3, "wheel X Y N", e)) return false;
    if (!parseNumber(a[0], x) || !parseNumber(a[1], y) || !parseNumber(a[2], n) ||
        std::fabs(n) > engine::ScrollView::kMaxWheelNotches) {
      e = "wheel takes two numbers and a count of notches (-1000 to 1000)";
      return false;
    }
    // A miss is logged and still counts as success, so the script goes on.
    if (!engine::ScrollView::wheelAt(engine::Director::getInstance()->getRunningScene(),
                                     engine::Vec2(static_cast<float>(x), static_cast<float>(y)),
                                     static_cast<float>(n)))
      engine::log("driver: no scroll view under (%g, %g) for the wheel", x, y);
    return true;
  });
  // The finger's own steps, for recorded sessions: no time passes.
  const std::pair<const char*, int> steps[] = {{"down", 0}, {"move", 1}, {"up", 2}};
  for (const auto& step : steps) {
    const std::string verb = step.first;
    const int phase = step.second;
    // The lambda copies verb and phase because both are gone by the time the command runs.
    addCommand(verb, [verb, phase](Args a, std::string& e) {
      double x = 0, y = 0;
      if (!wantArgs(a, 2, (verb + " X Y").c_str(), e)) return false;
      if (!parseNumber(a[0], x) || !parseNumber(a[1], y)) {
        e = verb + " takes two numbers";
        return false;
      }
      const engine::Vec2 p(static_cast<float>(x), static_cast<float>(y));
      engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
      if (phase == 0) {
        hostPointerUsed();
        touches->touchBegan(p);
      } else if (phase == 1) {
        touches->touchMoved(p);
      } else {
        touches->touchEnded(p);
      }
      return true;
    });
  }
  addCommand("seed", [](Args a, std::string& e) {
    if (!wantArgs(a, 1, "seed N", e)) return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(a[0].c_str(), &end, 10);
    // strtoull would wrap a negative number round, so the minus is caught in the text; a number
    // too large for it comes back as ULLONG_MAX and fails the range test.
    if (a[0].empty() || a[0][0] == '-' || *end != '\0' || v > 0xffffffffULL) {
      e = "seed takes a whole number from 0 to 4294967295";
      return false;
    }
    engine::seedRandom(static_cast<std::uint32_t>(v));
    return true;
  });
  addCommand("background", [this](Args a, std::string& e) {
    if (!wantArgs(a, 0, "background", e)) return false;
    if (app_) app_->applicationDidEnterBackground();
    return true;
  });
  addCommand("foreground", [this](Args a, std::string& e) {
    if (!wantArgs(a, 0, "foreground", e)) return false;
    if (app_) app_->applicationWillEnterForeground();
    return true;
  });
  addCommand("dump", [this](Args a, std::string& e) {
    if (!wantArgs(a, 0, "dump", e)) return false;
    out_ << (dumpFormatter_ ? dumpFormatter_(dump()) : dump()) << '\n';
    out_.flush();
    return true;
  });
}

void ScriptDriver::addCommand(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

void ScriptDriver::tap(float x, float y) {
  // Down and up in one frame each, as a quick finger would.
  hostPointerUsed();
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  // Time passes after the press and again after the release, so the game gets to run in each state
  // before the next command.
  touches->touchBegan(engine::Vec2(x, y));
  engine::Director::getInstance()->advance(1.0 / 60);
  touches->touchEnded(engine::Vec2(x, y));
  engine::Director::getInstance()->advance(1.0 / 60);
}

bool ScriptDriver::runLine(const std::string& text, std::string& error) {
  // Scripts saved on other systems: a byte-order mark before the first line,
  // CRLF line ends.
  std::string line = text;
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> words = splitWords(line);
  // A blank line gives no words, so that is tested before words[0] is read. Indented # lines are
  // skipped too, since splitting drops leading spaces.
  if (words.empty() || words[0][0] == '#') return true;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) {
    error = "unknown command '" + words[0] + "'";
    return false;
  }
  // Read before the command runs because the command may advance the clock. The recorder needs the
  // starting frame to write the wait that leads up to this input.
  const std::uint64_t before = engine::Director::getInstance()->getFrameCount();
  ++depth_;
  const bool ok = it->second(std::vector<std::string>(words.begin() + 1, words.end()), error);
  --depth_;
  const std::string& name = words[0];
  // A command may call runLine for lines of its own; depth_ is then above zero for those and only
  // the outer line is recorded, or the replay would run them twice. wait and dump are left out:
  // the recorder derives waiting time from the frame counts, and a dump gives the game no input.
  if (ok && depth_ == 0 && recorder_ && name != "wait" && name != "dump" && name != "shot") {
    std::string command;
    for (const std::string& w : words) command += (command.empty() ? "" : " ") + w;
    recorder_->input(command, before);
  }
  return ok;
}

int ScriptDriver::run(std::istream& in, bool interactive) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error;
    if (!runLine(line, error)) {
      // Flushes what earlier lines printed before the message goes to the other stream, so the two
      // appear in order.
      out_.flush();
      std::cerr << "script line " << number << ": " << error << ": " << line << '\n';
      return 2;
    }
    if (interactive) out_.flush();
    // The game was quit (Yes to the quit question).
    if (engine::Director::getInstance()->isEnded()) break;
  }
  return 0;
}

// Builds the state as a cJSON tree and prints it without line breaks. Items added to the tree
// belong to it, so the one delete of `root` frees them all; the printed text is a separate
// allocation with its own free. A call has an effect: takeEffects hands over the pending sounds,
// so a second dump straight after does not list them again.
std::string ScriptDriver::dump() {
  cJSON* root = cJSON_CreateObject();
  engine::Director* director = engine::Director::getInstance();
  // Rounded to the frame, so dumps compare cleanly.
  cJSON_AddNumberToObject(root, "t", std::round(director->getTotalTime() * 1e6) / 1e6);
  if (sceneFlag_)
    cJSON_AddNumberToObject(root, "scene", sceneFlag_());
  else
    cJSON_AddNullToObject(root, "scene");
  if (dumpExtension_) dumpExtension_(root);

  cJSON* sounds = cJSON_AddArrayToObject(root, "sounds");
  cJSON* music = nullptr;
  if (engine::HeadlessAudio* audio = engine::AudioEngine::getInstance()->headless()) {
    for (const std::string& name : audio->takeEffects())
      cJSON_AddItemToArray(sounds, cJSON_CreateString(name.c_str()));
    if (!audio->currentMusic().empty()) music = cJSON_CreateString(audio->currentMusic().c_str());
  }
  cJSON_AddItemToObject(root, "music", music ? music : cJSON_CreateNull());

  cJSON* store = cJSON_AddObjectToObject(root, "store");
  for (const auto& kv : engine::KeyValueStore::getInstance()->allEntries())
    cJSON_AddStringToObject(store, kv.first.c_str(), kv.second.c_str());

  char* text = cJSON_PrintUnformatted(root);
  std::string result = text ? text : "{}";
  cJSON_free(text);
  cJSON_Delete(root);
  return result;
}
