// FontRegistry: what file a system-font name ("Arial") stands for, and the
// loaded faces. A font of that name packed with the game ("<name>.ttf" on the
// resource search paths) wins; otherwise a built-in table maps the names the
// game uses to the host's system fonts: the bold names ("Arial-BoldMT"...) to
// its bold sans face, every other name (Arial, Helvetica, the empty name) to
// its regular one. Characters the face lacks (the Chinese messages) come from
// a fallback face. The engine knows no font folders: the host finds the files
// (a desktop host asks fontconfig, see engine/fontconfig/SystemFonts.h) and
// gives them with setSystemFonts, or gives with setSystemFontLookup the way to
// find them, asked the first time a label needs a system font: a run that
// shows no such label never starts fontconfig. Faces are loaded once and kept until
// destroyInstance. Main thread only, like every label.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/FontFace.h"

struct FT_LibraryRec_;

namespace engine {

// The system font files a host found; "" for one it has not.
struct SystemFontFiles {
  std::string sansRegular;  // Arial's place: Liberation Sans has its metrics
  std::string sansBold;
  std::string fallback;  // covers the Chinese texts
};

class FontRegistry {
 public:
  // The host's font files, kept across instances (a host sets them once at
  // start). Without them only fonts packed with the game are found.
  static void setSystemFonts(const SystemFontFiles& files);
  // The files found later, by `lookup`, at the first call that needs them; a
  // later setSystemFonts or setSystemFontLookup replaces it.
  static void setSystemFontLookup(std::function<SystemFontFiles()> lookup);
  static const SystemFontFiles& systemFonts();

  static FontRegistry* getInstance();
  static void destroyInstance();

  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The font file for a name: the packed "<name>.ttf" (or the name itself when
  // it is a font file name), else the table's file; "" when nothing is found.
  std::string fontFileFor(const std::string& fontName);
  // The file of the face that covers what the main faces lack; "" when none.
  std::string fallbackFontFile();

  // The faces asked in order for a character: the name's face, then the
  // fallback. Never null entries; empty when no font can be loaded at all.
  std::vector<FontFace*> facesFor(const std::string& fontName);
  // The loaded face of a file, or null (logged once per file).
  FontFace* faceForFile(const std::string& path);

  // True the first time a label finds that no face of fontName has c, so each
  // missing character is reported once, not at every relayout.
  bool firstReportOfMissing(const std::string& fontName, char32_t c);

  // Replaces the table's choice for a name (a host with other fonts installed).
  void setSystemFontFile(const std::string& fontName, const std::string& path);
  // Replaces the fallback face's file ("" turns the fallback off).
  void setFallbackFontFile(const std::string& path);

 private:
  FontRegistry();
  ~FontRegistry();
  std::string packedFontFile(const std::string& fontName) const;
  std::string tableFontFile(const std::string& fontName);

  FT_LibraryRec_* library_ = nullptr;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;  // by path; null entry = failed
  std::map<std::string, std::string> overrides_;
  std::string fallbackOverride_;
  bool hasFallbackOverride_ = false;
  std::set<std::string> reportedNames_;        // unknown names, told once
  std::set<std::string> reportedUninstalled_;  // names with no file at all, told once
  std::set<std::pair<std::string, char32_t>> reportedMissing_;
};

}  // namespace engine
