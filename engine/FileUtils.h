// FileUtils: where the game's files live and how names become paths.
// Two roots: the resource root (read-only packaged files, searched through the
// search paths) and the writable folder (the key-value store, the snapshot, the
// copied database). Names are resolved against each search path in order, then
// the root itself; absolute paths are taken as they are. The packaged music and
// textures may come in another format than the game names them, so a missing
// ".mp3" falls back to ".wav" then ".ogg", and a missing ".pvr.ccz" to ".png".
// Thread-safe: the key-value store may open from a host thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // Always ends in "/". Defaults to $TW_DATA_DIR, else $XDG_DATA_HOME/tilewarden
  // (an absolute one: a relative XDG_DATA_HOME is ignored), else
  // <home>/.local/share/tilewarden; the folder is created when missing. With
  // no home at all, /tmp/tilewarden-<uid>, created 0700 and used only while it
  // is this user's alone; when it is not, a path under which nothing can be
  // created (every write fails and is logged) and writableFolderProblem() says why.
  std::string getWritablePath();
  void setWritablePath(const std::string& path);
  // Why the writable folder cannot be used, "" when it can: it cannot be
  // created (a file on the way, a name too long), is not a folder, or cannot
  // be written to; or the default has no safe folder (above).
  std::string writableFolderProblem();
  // The same checks for any folder (created when missing).
  static std::string folderProblem(const std::string& path);
  // Why `path` is not a private folder, "" when it is: made 0700 when missing,
  // it must be a folder (not a link) of this user that no one else may enter.
  static std::string privateFolderProblem(const std::string& path);

  // The player's home: $HOME when it is an absolute path, else the account's
  // home folder when it exists and is the user's own; "" for neither.
  static std::string homeFolder();
  // The game's settings folder, ending in "/": $XDG_CONFIG_HOME/tilewarden/
  // (an absolute one), else <home>/.config/tilewarden/; "" without a home.
  static std::string userConfigFolder();

  // Defaults to $TW_RESOURCE_DIR, else "Resources" beside the running executable.
  std::string getResourceRoot();
  void setResourceRoot(const std::string& path);

  // Folders relative to the resource root (or absolute), tried in order.
  void setSearchPaths(const std::vector<std::string>& paths);
  std::vector<std::string> getSearchPaths() const;

  // The full path of an existing file, or "" (logged as a missing resource).
  std::string fullPathForFilename(const std::string& name);
  // The same lookup for a file that may well be absent (an optional font,
  // say): "" without a log line.
  std::string findFile(const std::string& name);

  // True for an existing regular file.
  bool isFileExist(const std::string& fullPath) const;
  // Reads the whole file; false (and logged) when it cannot be read.
  bool getFileData(const std::string& fullPath, std::string& out) const;
  // Writes a temporary file in the same folder, syncs it and renames it over
  // fullPath, so a reader sees either the old or the new content, never a part.
  bool writeFileAtomically(const std::string& fullPath, const std::string& data) const;

  // mkdir -p; true when the folder exists afterwards.
  static bool createDirectories(const std::string& path);

 private:
  FileUtils() = default;
  std::string resolveLocked(const std::string& name) const;

  mutable std::mutex mutex_;
  std::string writablePath_;    // "" until first asked or set
  std::string defaultProblem_;  // why the default writable folder is unsafe, or ""
  std::string resourceRoot_;    // without trailing "/"; "" until first asked or set
  std::vector<std::string> searchPaths_;
  std::map<std::string, std::string> cache_;  // name -> resolved full path (hits only)
};

}  // namespace engine
