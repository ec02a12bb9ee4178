// Helpers shared by the platform-service tests: a private temporary folder and
// a capture of the engine log.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace platform_test {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/tw-platform-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
  }
  ~TempDir() { removeTree(path_); }
  // A copy would be a second owner that removes the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  // Writes a file, creating its folders.
  void write(const std::string& rel, const std::string& content) const {
    std::string full = path_ + "/" + rel;
    // Makes a folder at each slash after the root: "a/b/c.txt" creates "a", then "a/b". A folder
    // that already exists just makes mkdir fail, which is ignored.
    for (size_t i = path_.size() + 1; i < full.size(); ++i)
      if (full[i] == '/') ::mkdir(full.substr(0, i).c_str(), 0755);
    std::ofstream(full, std::ios::binary) << content;
  }

  // Lists one level without descending, in the order readdir returns, so sort before comparing
  // several names. A folder that can't be opened gives an empty list.
  std::vector<std::string> list(const std::string& rel = "") const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir((rel.empty() ? path_ : path_ + "/" + rel).c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
      }
      ::closedir(d);
    }
    return names;
  }

  // A file that can't be opened reads as an empty string, so this can't tell a missing file from
  // an empty one.
  static std::string read(const std::string& full) {
    std::ifstream in(full, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  static void removeTree(const std::string& p) {
    struct stat st;
    // lstat doesn't follow symbolic links, so a link is unlinked itself and its target is left
    // alone. Folders are emptied first because rmdir refuses one that still has entries.
    if (::lstat(p.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
      if (DIR* d = ::opendir(p.c_str())) {
        while (dirent* e = ::readdir(d)) {
          std::string n = e->d_name;
          if (n != "." && n != "..") removeTree(p + "/" + n);
        }
        ::closedir(d);
      }
      ::rmdir(p.c_str());
    } else {
      ::unlink(p.c_str());
    }
  }

  std::string path_;
};

// Collects every engine log line while alive.
class LogCapture {
 public:
  // The sink holds this object's address, and the lock lets several threads log at once. A second
  // capture takes over the sink, and destroying either one clears it without restoring an earlier
  // sink.
  LogCapture() {
    engine::setLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Returns a copy made under the lock, so the caller can walk it while more lines arrive.
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  // Lines that contain the text.
  int count(const std::string& text) const {
    int n = 0;
    // Goes through lines() without locking here; std::mutex can't be locked twice by the same
    // thread.
    for (const auto& l : lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Kept apart from the text so that a variable set to an empty value is restored as such and
    // not removed. The old text is copied before setenv, which may invalidate the pointer from
    // getenv.
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace platform_test
