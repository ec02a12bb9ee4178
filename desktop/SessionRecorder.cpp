/*
 * Writes inputs as script lines and keeps the replay's clock in step with the session. last_ is
 * the frame the replay will have reached after the lines written so far; waitUntil closes the gap
 * from there to the next input. open comes first, since inputs before it are dropped, and finish
 * writes the last wait and renames the file. The destructor finishes a recording that is still
 * open.
 */
#include "SessionRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

SessionRecorder::~SessionRecorder() {
  if (!out_.is_open()) return;
  std::string error;
  if (!finish(error)) engine::log("host: the recording was not finished: %s", error.c_str());
}

bool SessionRecorder::open(const std::string& path, std::uint32_t seed, std::string& error) {
  path_ = path;
  out_.open(path + ".part", std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + path + ".part";
    return false;
  }
  engine::seedRandom(seed);
  last_ = engine::Director::getInstance()->getFrameCount();
  out_ << "# a recorded session: play it with --script from a data folder as it was when it began\n"
       << "seed " << seed << '\n';
  out_.flush();
  return true;
}

void SessionRecorder::waitUntil(std::uint64_t frame) {
  if (frame <= last_) return;
  const double interval = engine::Director::getInstance()->getAnimationInterval();
  // Whole frames: the driver's wait runs round(seconds / interval) of them.
  char text[64];
  // From last_ 100 to frame 130 at 1/60 second a frame this writes "wait 0.5".
  std::snprintf(text, sizeof text, "wait %.9g", static_cast<double>(frame - last_) * interval);
  out_ << text << '\n';
  last_ = frame;
}

void SessionRecorder::input(const std::string& command, std::uint64_t before) {
  if (!out_.is_open()) return;
  waitUntil(before);
  out_ << command << '\n';
  out_.flush();
  // Past the frame an input with a frame of its own left the replay at.
  last_ = std::max(last_, engine::Director::getInstance()->getFrameCount());
}

void SessionRecorder::input(const std::string& command) {
  input(command, engine::Director::getInstance()->getFrameCount());
}

void SessionRecorder::inputWithAFrame(const std::string& command) {
  if (!out_.is_open()) return;
  const std::uint64_t now = engine::Director::getInstance()->getFrameCount();
  waitUntil(now);
  out_ << command << '\n';
  out_.flush();
  // A second input in the same frame comes one frame late in the replay.
  last_ = std::max(last_, now) + 1;
}

bool SessionRecorder::finish(std::string& error) {
  if (!out_.is_open()) return true;
  waitUntil(engine::Director::getInstance()->getFrameCount());
  out_.flush();
  // A failed write leaves the stream in error, so this one test covers the lines before it as
  // well. Its result is acted on before the rename, which keeps a broken recording from taking the
  // final name.
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written) {
    error = "cannot write " + path_ + ".part";
    return false;
  }
  if (std::rename((path_ + ".part").c_str(), path_.c_str()) != 0) {
    error = "cannot rename " + path_ + ".part to " + path_;
    return false;
  }
  return true;
}

std::string pointCommand(const char* verb, float x, float y) {
  char text[96];
  std::snprintf(text, sizeof text, "%s %.9g %.9g", verb, static_cast<double>(x),
                static_cast<double>(y));
  return text;
}

std::string wheelCommand(float x, float y, float notches) {
  char text[32];
  std::snprintf(text, sizeof text, " %.9g", static_cast<double>(notches));
  return pointCommand("wheel", x, y) + text;
}

std::string typeCommand(const std::string& text) {
  std::string command = "type ";
  for (const char c : text) {
    if (c == ' ')
      command += "\\s";
    else if (c == '\\')
      command += "\\\\";
    else
      command += c;
  }
  return command;
}

std::string typedText(const std::string& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    // A backslash before another character, or at the end, stays as it is: a\sb becomes "a b",
    // while a\xb is unchanged.
    if (words[i] == '\\' && i + 1 < words.size() && (words[i + 1] == 's' || words[i + 1] == '\\')) {
      text += words[i + 1] == 's' ? ' ' : '\\';
      ++i;
    } else {
      text += words[i];
    }
  }
  return text;
}
