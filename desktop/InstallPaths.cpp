/*
 * Finds the program's parts by resolving the running executable and then testing places relative
 * to its folder. Both lookups start from programFolder and prefer what lies beside the program to
 * what is installed.
 */
#include "InstallPaths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

// Set by the build from the install folders, relative to the program's folder.
#ifndef TW_DATA_FROM_BIN
#define TW_DATA_FROM_BIN "../share/tilewarden"
#endif
#ifndef TW_MODULE_FROM_BIN
#define TW_MODULE_FROM_BIN "../lib/tilewarden"
#endif

namespace {

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string programFolder() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string installedResourceRoot() {
  const std::string here = programFolder();
  if (here.empty()) return "";
  if (isFolder(here + "Resources")) return here + "Resources";
  const std::string installed = here + TW_DATA_FROM_BIN;
  return isFolder(installed) ? installed : "";
}

std::string windowModulePath() {
  const std::string here = programFolder();
  const std::string beside = here + "libtilewarden_window.so";
  if (isFile(beside)) return beside;
  const std::string installed = here + TW_MODULE_FROM_BIN "/libtilewarden_window.so";
  // With neither file there, the path beside the program is still returned, so a result does not
  // prove the module exists.
  return isFile(installed) ? installed : beside;
}
