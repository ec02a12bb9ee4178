#include "engine/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/WriteSteps.h"

namespace engine {

namespace {

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;

// Appends a slash only when one is absent, so a file name can be joined directly. An empty path
// becomes "/".
std::string withSlash(std::string p) {
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

// Stops at one character, so the root folder "/" is not reduced to an empty string.
std::string withoutSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An absolute path from the environment; a relative one counts as unset, as
// the XDG base-directory rules have it.
std::string absoluteEnv(const char* name) {
  std::string p = envOr(name);
  return !p.empty() && p[0] == '/' ? p : std::string();
}

// Where nothing can ever be created: every open under it fails (ENOTDIR).
constexpr const char* kNowhere = "/dev/null/";

// The private folder of a player without a home.
std::string privateTempFolder(std::string& problem) {
  const std::string path = "/tmp/tilewarden-" + std::to_string(::geteuid());
  problem = FileUtils::privateFolderProblem(path);
  return problem.empty() ? path : std::string();
}

std::string defaultWritablePath(std::string& problem) {
  std::string p = envOr("TW_DATA_DIR");
  if (!p.empty()) return p;
  p = absoluteEnv("XDG_DATA_HOME");
  if (!p.empty()) return withSlash(p) + "tilewarden";
  p = FileUtils::homeFolder();
  if (!p.empty()) return withSlash(p) + ".local/share/tilewarden";
  // No home at all (a bare service account): a folder shared with every
  // local user would let them read the progress and plant the settings.
  p = privateTempFolder(problem);
  return p.empty() ? kNowhere : p;
}

std::string defaultResourceRoot() {
  std::string p = envOr("TW_RESOURCE_DIR");
  if (!p.empty()) return p;
  char exe[4096];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "Resources";  // relative to the working folder as a last resort
  // readlink does not write a terminating zero, so the length comes from n. An executable at
  // /opt/game/app gives /opt/game/Resources.
  std::string path(exe, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/Resources";
}

// The names a missing file may be packaged under, in the order they are tried.
std::vector<std::string> candidateNames(const std::string& name) {
  // The requested name stays first, so a substitute is used only when that is not found: "a.mp3"
  // gives a.mp3, a.wav, a.ogg.
  std::vector<std::string> names{name};
  if (endsWith(name, ".mp3")) {
    std::string stem = name.substr(0, name.size() - 4);
    names.push_back(stem + ".wav");
    names.push_back(stem + ".ogg");
  } else if (endsWith(name, ".pvr.ccz")) {
    names.push_back(name.substr(0, name.size() - 8) + ".png");
  }
  return names;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new FileUtils();
  return g_instance;
}

// Pointers from earlier getInstance calls dangle after this. The next getInstance builds a new
// object with default roots, no search paths and an empty cache.
void FileUtils::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

std::string FileUtils::homeFolder() {
  const std::string home = absoluteEnv("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir || found->pw_dir[0] != '/')
    return "";
  // Only a home that is there and this user's own ("/nonexistent" is common).
  struct stat st;
  if (::stat(found->pw_dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return "";
  return found->pw_dir;
}

std::string FileUtils::userConfigFolder() {
  std::string p = absoluteEnv("XDG_CONFIG_HOME");
  if (!p.empty()) return withSlash(p) + "tilewarden/";
  p = homeFolder();
  return p.empty() ? std::string() : withSlash(p) + ".config/tilewarden/";
}

std::string FileUtils::writableFolderProblem() {
  const std::string path = getWritablePath();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!defaultProblem_.empty()) return defaultProblem_;
  return folderProblem(path);
}

std::string FileUtils::privateFolderProblem(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot create the private data folder " + path + ": " + std::strerror(errno);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0)
    return "the private data folder " + path +
           " is not a folder of this user's alone (another user may have made it)";
  return "";
}

std::string FileUtils::folderProblem(const std::string& path) {
  const std::string folder = withoutSlash(path);
  if (!createDirectories(folder))
    return "cannot create the data folder " + folder + ": " + std::strerror(errno);
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "cannot write to the data folder " + folder + ": " + std::strerror(errno);
  return "";
}

std::string FileUtils::getWritablePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writablePath_.empty()) {
    writablePath_ = withSlash(defaultWritablePath(defaultProblem_));
    if (!defaultProblem_.empty()) log("FileUtils: %s; nothing is kept", defaultProblem_.c_str());
    if (defaultProblem_.empty() && !createDirectories(writablePath_))
      log("FileUtils: cannot create writable folder %s: %s", writablePath_.c_str(),
          std::strerror(errno));
  }
  return writablePath_;
}

namespace {
// Folders given on the command line may be relative; everything after works
// with absolute paths, so that a resolved path never gets resolved again.
std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}
}  // namespace

void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  writablePath_ = withSlash(absolute(path));
  defaultProblem_.clear();
  if (!createDirectories(writablePath_))
    log("FileUtils: cannot create writable folder %s: %s", writablePath_.c_str(),
        std::strerror(errno));
}

std::string FileUtils::getResourceRoot() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (resourceRoot_.empty()) resourceRoot_ = withoutSlash(defaultResourceRoot());
  return resourceRoot_;
}

void FileUtils::setResourceRoot(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty path stays empty here, which makes the next lookup work out the default root again.
  resourceRoot_ = withoutSlash(absolute(path));
  cache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_.clear();
  for (const auto& p : paths) searchPaths_.push_back(withoutSlash(p));
  // Cached results depend on the folders and their order, so they are dropped when either may have
  // changed.
  cache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return searchPaths_;
}

// The caller holds mutex_ and has filled resourceRoot_. Names form the outer loop, so the exact
// name in any folder beats a substitute: with search path "hd", a.mp3 in the root wins over
// hd/a.wav.
std::string FileUtils::resolveLocked(const std::string& name) const {
  for (const std::string& candidate : candidateNames(name)) {
    if (candidate[0] == '/') {
      if (isRegularFile(candidate)) return candidate;
      continue;
    }
    for (const std::string& dir : searchPaths_) {
      std::string base = dir[0] == '/' ? dir : resourceRoot_ + "/" + dir;
      std::string path = base + "/" + candidate;
      if (isRegularFile(path)) return path;
    }
    std::string path = resourceRoot_ + "/" + candidate;
    if (isRegularFile(path)) return path;
  }
  return std::string();
}

std::string FileUtils::findFile(const std::string& name) {
  if (name.empty()) return std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  if (resourceRoot_.empty()) resourceRoot_ = withoutSlash(defaultResourceRoot());
  auto it = cache_.find(name);
  // A hit is returned without probing the disk again.
  if (it != cache_.end()) return it->second;
  const std::string found = resolveLocked(name);
  // Misses are not cached: each lookup of a missing file is reported.
  if (!found.empty()) cache_[name] = found;
  return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  // Called without holding mutex_, since findFile takes it itself.
  const std::string found = findFile(name);
  if (found.empty()) logMissingResource("file", name.empty() ? "(empty name)" : name);
  return found;
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
  return !fullPath.empty() && isRegularFile(fullPath);
}

bool FileUtils::getFileData(const std::string& fullPath, std::string& out) const {
  out.clear();
  if (fullPath.empty()) return false;  // a failed resolution was already reported
  const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // Checking the open descriptor rather than the path ensures that the file tested is the file
  // read. The type test matters because a folder can also be opened read-only.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    log("FileUtils: cannot read %s", fullPath.c_str());
    return false;
  }
  // Read in blocks, not a character at a time: the size stat gives is where
  // the first block ends, and a file that grew meanwhile is read to its end.
  std::size_t used = 0;
  // The extra byte lets the end be seen without growing the buffer: a 10-byte file gets 11 bytes,
  // the first read fills 10 and the next returns 0. It also keeps the size above zero, so doubling
  // works for an empty file.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    if (used == out.size()) out.resize(out.size() * 2);
    const ssize_t n = ::read(fd, &out[used], out.size() - used);
    // A signal interrupted the read before any data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      log("FileUtils: read error in %s", fullPath.c_str());
      out.clear();
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(used);
  return true;
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data) const {
  if (fullPath.empty()) return false;
  // Being in the same folder keeps the temporary file on the same file system, which rename
  // requires. mkstemp replaces the six X characters in place, hence the writable, zero-terminated
  // copy.
  std::string tmpl = fullPath + ".XXXXXX";
  std::vector<char> tmp(tmpl.begin(), tmpl.end());
  tmp.push_back('\0');
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    log("FileUtils: cannot create a temporary file for %s: %s", fullPath.c_str(),
        std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);  // mkstemp's 0600 would hide the file from the player's other tools
  const char* p = data.data();
  size_t left = data.size();
  bool ok = true;
  writeStep();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Without the sync a crash right after the rename could leave an empty file
  // under the real name on some file systems.
  writeStep();
  if (ok && ::fsync(fd) != 0) ok = false;
  writeStep();
  // Closed even after an earlier failure, so the descriptor does not leak. A failed close also
  // prevents the rename.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.data(), fullPath.c_str()) != 0) ok = false;
  writeStep();
  if (!ok) {
    log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
    ::unlink(tmp.data());
    return false;
  }
  // Make the rename itself durable.
  size_t slash = fullPath.rfind('/');
  // Keeps the slash, so a file directly under the root gives "/" rather than an empty name.
  std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool FileUtils::createDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    size_t next = path.find('/', pos + 1);
    partial = path.substr(0, next);
    if (!partial.empty() && partial != "/") {
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    pos = next;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace engine
