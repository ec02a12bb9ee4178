// SessionRecorder: writes a session as a driver script that replays it. The
// first line seeds the random generator (the recorder seeds it with the same
// number as it starts, so the replay's seed line sets the generator exactly as
// the session had it); then every input as the driver command it maps to, with
// the virtual time since the previous input as a `wait` of whole frames, and
// at the end the time after the last input. The script goes to FILE.part as it
// is written and becomes FILE at finish, so a file of that name is always a
// whole recording.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Starts the recording at the director's current frame and seeds the
  // random generator with `seed`; false, with `error` set, when FILE.part
  // cannot be written.
  bool open(const std::string& path, std::uint32_t seed, std::string& error);
  bool isOpen() const { return out_.is_open(); }

  // One input that ran from frame `before` to the director's current frame.
  void input(const std::string& command, std::uint64_t before);
  // An input that took no time, at the director's current frame.
  void input(const std::string& command);
  // An input of the window, at the director's current frame, whose driver
  // command runs one frame of its own after it (`type`, and `key` for the
  // keys an edit box takes): the wait before the next input is a frame less.
  void inputWithAFrame(const std::string& command);

  // The time since the last input, then FILE.part becomes FILE.
  bool finish(std::string& error);

 private:
  void waitUntil(std::uint64_t frame);

  std::ofstream out_;
  std::string path_;
  std::uint64_t last_ = 0;  // the director's frame after the last input
};

// The driver command of a point input (down, move, up) in design points,
// written so it reads back as the same float.
std::string pointCommand(const char* verb, float x, float y);
// The driver command of a wheel turn of `notches` (positive away from the
// user) with the pointer at design point (x, y): `wheel X Y N`.
std::string wheelCommand(float x, float y, float notches);

// The driver command that types `text` as it is: a space is written "\s" and
// a backslash "\\", so the text is one word the driver's `type` reads back
// whole (see typedText).
std::string typeCommand(const std::string& text);
// What `type`'s joined words stand for: "\s" a space, "\\" a backslash,
// everything else as it is.
std::string typedText(const std::string& words);
