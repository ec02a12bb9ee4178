// DriverProcess: the game's headless driver as a child process, driven line by
// line through its standard input (script "-"), reading one JSON dump per
// `dump`. The end-to-end tests play real games through it.
//
// A driver that hangs must fail its test, not stall the run: every answer and
// the driver's exit are awaited for at most answerTimeout() seconds of real
// time (a guard against a hang, not a measure of the game's speed). Past it the
// driver is killed, errors() says so, and dump() gives null / finish() -1.
#pragma once

#include <cJSON.h>

#include <string>
#include <vector>

class DriverProcess {
 public:
  // Starts build/tilewarden --headless --data-dir DIR --seed N --script -,
  // with `extraArgs` after them (a "--resources DIR" among them replaces the
  // build's resource pack).
  DriverProcess(const std::string& dataDir, unsigned seed,
                const std::vector<std::string>& extraArgs = {});
  // The same with other options in place of "--seed N" ("--frame", or none
  // at all for the host's own seed).
  DriverProcess(const std::string& dataDir, const std::vector<std::string>& options);
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The driver's process id while it runs.
  int pid() const { return pid_; }
  void send(const std::string& line);
  // Sends "dump" and parses the line that comes back; null when the driver died.
  // The caller owns the result (cJSON_Delete).
  cJSON* dump();
  // Closes the driver's input and waits for it; its exit code.
  int finish();
  // Everything the driver wrote to standard error so far (read after finish()).
  const std::string& errors() const { return errors_; }

  // Real seconds an answer or the exit may take; 120 unless set.
  int answerTimeout() const { return answerTimeoutSeconds_; }
  void setAnswerTimeout(int seconds) { answerTimeoutSeconds_ = seconds; }
  // True once the driver was killed for not answering in time.
  bool timedOut() const { return timedOut_; }

 private:
  std::string readLine();
  void drainErrors();
  void killForTimeout(const char* waitingFor);

  int pid_ = -1;
  int in_ = -1;   // our end of its standard input
  int out_ = -1;  // our end of its standard output
  int err_ = -1;  // our end of its standard error
  std::string buffer_;
  std::string errors_;
  int answerTimeoutSeconds_ = 120;
  bool timedOut_ = false;
};

// A fresh, empty folder under the system's temporary folder.
std::string makeTempDir(const char* tag);
