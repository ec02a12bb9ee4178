/*
 * Forks the driver with three pipes as its standard streams, writes commands down one and takes
 * answers back a line at a time from another. Both timed waits poll output and error together, so
 * the child cannot stall on a full pipe while its parent waits. Bytes past the first newline stay
 * in buffer_ for the next readLine(), and error text gathers in errors_. A missed deadline kills
 * the child and sets timedOut_, after which readLine() returns at once; finish() still has to reap
 * it, and the destructor calls that if nobody has.
 */
#include "DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative timeout as no limit. Part milliseconds are dropped,
// so 0.4 ms left already counts as expired.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

std::string makeTempDir(const char* tag) {
  std::string pattern = std::string("/tmp/tw-") + tag + "-XXXXXX";
  // mkdtemp() writes the folder's name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? dir : "";
}

DriverProcess::DriverProcess(const std::string& dataDir, unsigned seed,
                             const std::vector<std::string>& extraArgs)
    : DriverProcess(dataDir, [&] {
        std::vector<std::string> options = {"--seed", std::to_string(seed)};
        options.insert(options.end(), extraArgs.begin(), extraArgs.end());
        return options;
      }()) {}

DriverProcess::DriverProcess(const std::string& dataDir, const std::vector<std::string>& options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
  const std::string exe = std::string(TW_BINARY_DIR) + "/tilewarden";
  std::vector<std::string> args = {exe, "--headless", "--data-dir", dataDir};
  args.insert(args.end(), options.begin(), options.end());
  if (std::find(options.begin(), options.end(), "--resources") == options.end()) {
    args.push_back("--resources");
    args.push_back(TW_BINARY_DIR "/Resources");
  }
  args.push_back("--script");
  args.push_back("-");
  // The pointers lead into the strings of `args`, which must stay unchanged until execv(). All of
  // this is built before the fork, leaving the child only system calls to make.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // If the child kept in[1], it would hold its own input open and never see the end of its
    // script when finish() closes in_.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execv(exe.c_str(), argv.data());
    // Reached only when execv() fails. _exit() skips the exit handlers and buffered output copied
    // from the test process; started() is still true then, and finish() returns 127.
    _exit(127);
  }
  // With the child's ends closed here, reading out_ comes to an end once the driver has gone.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // Standard error is drained at the end; keep the pipe from filling meanwhile.
  fcntl(err_, F_SETFL, O_NONBLOCK);
  // Writing to a dead driver now fails inside send() instead of killing the test process; the
  // setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
  if (pid_ > 0) {
    finish();
  }
}

void DriverProcess::send(const std::string& line) {
  if (in_ < 0) return;
  const std::string text = line + "\n";
  if (write(in_, text.data(), text.size()) < 0) {
    close(in_);
    in_ = -1;
  }
  // Keep standard error from blocking the child.
  drainErrors();
}

// Counts on err_ being non-blocking: read() gives -1 once the pipe is empty, which ends the loop.
void DriverProcess::drainErrors() {
  if (err_ < 0) return;
  char chunk[4096];
  ssize_t n;
  while ((n = read(err_, chunk, sizeof chunk)) > 0) errors_.append(chunk, static_cast<size_t>(n));
}

void DriverProcess::killForTimeout(const char* waitingFor) {
  timedOut_ = true;
  errors_ += "\n[DriverProcess] no " + std::string(waitingFor) + " within " +
             std::to_string(answerTimeoutSeconds_) + " s; the driver is killed\n";
  // pid_ is kept, since the killed child must still be reaped by finish().
  if (pid_ > 0) kill(pid_, SIGKILL);
}

std::string DriverProcess::readLine() {
  if (out_ < 0 || timedOut_) return "";
  // Set once for the whole line, so a driver that trickles out bytes gains no extra time.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(answerTimeoutSeconds_);
  for (;;) {
    const auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    // Wait for standard output, emptying standard error meanwhile so that a
    // chatty driver never blocks on a full pipe.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const int left = millisecondsLeft(deadline);
    if (left == 0) {
      killForTimeout("answer");
      return "";
    }
    if (poll(fds, 2, left) < 0) continue;  // interrupted; the deadline still holds
    if (fds[1].revents & POLLIN) drainErrors();
    // A hang-up counts as readable too: bytes left by a dead driver are read first, and then
    // read() gives 0.
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return "";
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

cJSON* DriverProcess::dump() {
  send("dump");
  const std::string line = readLine();
  return line.empty() ? nullptr : cJSON_Parse(line.c_str());
}

int DriverProcess::finish() {
  if (pid_ <= 0) return -1;
  if (in_ >= 0) close(in_);
  in_ = -1;
  // The driver plays out the rest of its input before it exits; wait for that
  // within the deadline, keeping standard error flowing.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(answerTimeoutSeconds_);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (millisecondsLeft(deadline) == 0) {
      killForTimeout("exit");
      waitpid(pid_, &status, 0);
      break;
    }
    // Output nobody reads any more is kept, so the driver never blocks on it.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, 5) <= 0) continue;
    if (fds[1].revents & POLLIN) drainErrors();
    if (fds[0].revents & POLLIN) {
      char chunk[65536];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n > 0) buffer_.append(chunk, static_cast<size_t>(n));
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // After the driver closes its output, poll() returns at once each time; the sleep keeps this
      // loop from spinning until the exit is seen.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  pid_ = -1;
  // Blocking again, so the last drain reads through to the end of the pipe. A driver ended by a
  // signal gives -1 below, as it has no exit code.
  fcntl(err_, F_SETFL, 0);
  drainErrors();
  close(err_);
  close(out_);
  err_ = -1;
  out_ = -1;
  if (timedOut_) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
