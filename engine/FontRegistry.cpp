/*
 * Turns a font name into an ordered list of loaded faces. facesFor gets a path from fontFileFor,
 * which tries the pack, then the overrides and the name table, and hands it to faceForFile, which
 * loads the face or reuses the one cached under that path. The fallback file goes the same way.
 * The host's files sit in a static outside the instance, so destroyInstance drops faces, overrides
 * and report records but keeps them.
 */
#include "engine/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

FontRegistry* g_instance = nullptr;

struct HostFonts {
  SystemFontFiles files;
  std::function<SystemFontFiles()> lookup;  // still to be asked, when set
};

// Built at the first call, so it is ready even for a host that sets its fonts during static
// initialisation.
HostFonts& hostFontState() {
  static HostFonts state;
  return state;
}

const SystemFontFiles& hostFonts() {
  HostFonts& state = hostFontState();
  if (state.lookup) {
    // Cleared first: a lookup that asks for the fonts itself finds none.
    auto lookup = std::move(state.lookup);
    // A moved-from std::function may still test as set, so this is what makes the lookup run only
    // once.
    state.lookup = nullptr;
    state.files = lookup();
  }
  return state.files;
}

bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  // The size test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool isFontFileName(const std::string& name) {
  return endsWith(name, ".ttf") || endsWith(name, ".ttc") || endsWith(name, ".otf") ||
         endsWith(name, ".TTF");
}

}  // namespace

void FontRegistry::setSystemFonts(const SystemFontFiles& files) {
  // Replacing the whole state also drops a lookup that has not run yet.
  hostFontState() = HostFonts{files, nullptr};
}

void FontRegistry::setSystemFontLookup(std::function<SystemFontFiles()> lookup) {
  hostFontState() = HostFonts{SystemFontFiles{}, std::move(lookup)};
}

const SystemFontFiles& FontRegistry::systemFonts() { return hostFonts(); }

FontRegistry* FontRegistry::getInstance() {
  if (!g_instance) g_instance = new FontRegistry();
  return g_instance;
}

void FontRegistry::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

FontRegistry::FontRegistry() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    log("FontRegistry: FreeType could not start; text labels will have no size");
    library = nullptr;
  }
  library_ = library;
}

FontRegistry::~FontRegistry() {
  faces_.clear();  // faces before the library that made them
  if (library_) FT_Done_FreeType(library_);
}

std::string FontRegistry::packedFontFile(const std::string& fontName) const {
  // An empty name would otherwise be probed as ".ttf".
  if (fontName.empty()) return std::string();
  // Probed quietly: most names are system fonts the pack does not carry, and
  // that is not a missing resource.
  const std::string file = isFontFileName(fontName) ? fontName : fontName + ".ttf";
  return FileUtils::getInstance()->findFile(file);
}

std::string FontRegistry::tableFontFile(const std::string& fontName) {
  auto over = overrides_.find(fontName);
  // An override is returned even when it is empty, and before hostFonts() is called, so it does
  // not start the host's lookup.
  if (over != overrides_.end()) return over->second;
  static const std::set<std::string> kBold = {"Arial-BoldMT", "Arial Bold", "Arial-Bold",
                                              "Helvetica-Bold", "Helvetica Bold"};
  static const std::set<std::string> kRegular = {"",          "Arial",           "ArialMT",
                                                 "Helvetica", "Liberation Sans", "sans-serif"};
  if (kBold.count(fontName)) return hostFonts().sansBold;
  std::string file = hostFonts().sansRegular;
  // insert().second is true only for a name not yet in the set; testing kRegular first keeps known
  // names out of it.
  if (!kRegular.count(fontName) && reportedNames_.insert(fontName).second)
    log("FontRegistry: no font \"%s\" in the pack or the system table; using %s", fontName.c_str(),
        file.empty() ? "nothing" : file.c_str());
  return file;
}

std::string FontRegistry::fontFileFor(const std::string& fontName) {
  std::string packed = packedFontFile(fontName);
  if (!packed.empty()) return packed;
  std::string file = tableFontFile(fontName);
  if (file.empty() && reportedUninstalled_.insert(fontName).second)
    log("FontRegistry: no font file for \"%s\": none packed, none given by the host (on Debian "
        "fonts-liberation2 or fonts-dejavu-core)",
        fontName.c_str());
  return file;
}

std::string FontRegistry::fallbackFontFile() {
  // The flag decides, not the path, since an empty override is a valid choice.
  if (hasFallbackOverride_) return fallbackOverride_;
  return hostFonts().fallback;
}

void FontRegistry::setSystemFontFile(const std::string& fontName, const std::string& path) {
  overrides_[fontName] = path;
}

void FontRegistry::setFallbackFontFile(const std::string& path) {
  fallbackOverride_ = path;
  hasFallbackOverride_ = true;
}

bool FontRegistry::firstReportOfMissing(const std::string& fontName, char32_t c) {
  return reportedMissing_.insert({fontName, c}).second;
}

FontFace* FontRegistry::faceForFile(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<FontFace> face;
  FT_Face ft = nullptr;
  if (!library_) {
    // FreeType's failure was logged once already.
  } else if (FT_New_Face(library_, path.c_str(), 0, &ft) != 0 || !ft) {
    log("FontRegistry: cannot load font %s", path.c_str());
  } else if (!FT_IS_SCALABLE(ft)) {
    log("FontRegistry: %s is a bitmap-only font; labels need outlines", path.c_str());
    // No FontFace takes over this handle, so it is closed here.
    FT_Done_Face(ft);
  } else {
    // make_unique cannot reach the private constructor; the registry can, as a friend.
    face.reset(new FontFace(ft, path));
  }
  // Taken before the move below, which leaves face null.
  FontFace* result = face.get();
  faces_[path] = std::move(face);  // failures are remembered too, so logged once
  return result;
}

std::vector<FontFace*> FontRegistry::facesFor(const std::string& fontName) {
  std::vector<FontFace*> faces;
  if (FontFace* main = faceForFile(fontFileFor(fontName))) faces.push_back(main);
  FontFace* fallback = faceForFile(fallbackFontFile());
  // Equal paths give the same cached pointer, so a fallback that is also the main face is listed
  // once; when the main face failed, the fallback stands alone.
  if (fallback && (faces.empty() || faces[0] != fallback)) faces.push_back(fallback);
  return faces;
}

}  // namespace engine
