#include "DriverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::string makeTempDir(const char* tag) {
  std::string pattern = std::string("/tmp/tw-") + tag + "-XXXXXX";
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
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // Standard error is drained at the end; keep the pipe from filling meanwhile.
  fcntl(err_, F_SETFL, O_NONBLOCK);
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
  char chunk[4096];
  ssize_t n;
  while ((n = read(err_, chunk, sizeof chunk)) > 0) errors_.append(chunk, static_cast<size_t>(n));
}

std::string DriverProcess::readLine() {
  for (;;) {
    const auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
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
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  fcntl(err_, F_SETFL, 0);
  char chunk[4096];
  ssize_t n;
  while ((n = read(err_, chunk, sizeof chunk)) > 0) errors_.append(chunk, static_cast<size_t>(n));
  close(err_);
  close(out_);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
