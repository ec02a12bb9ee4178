/*
 * Looks up font files through fontconfig and hands their paths to FontRegistry. Each public lookup
 * opens its own configuration, runs one or more patterns through matchFile and closes it again. An
 * empty path stands for a font that was not found. Installation either registers a lookup to run
 * later or passes on paths found earlier, and both ways log what is missing.
 */
#include "engine/fontconfig/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include "engine/Log.h"

namespace engine {

namespace {

// A configuration of its own for each lookup, released after it, so the
// program keeps none of fontconfig's memory.
class FontConfig {
 public:
  FontConfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontConfig() {
    if (config_) FcConfigDestroy(config_);
  }
  // A copy would destroy the same configuration a second time.
  FontConfig(const FontConfig&) = delete;
  FontConfig& operator=(const FontConfig&) = delete;
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

std::string matchFile(FcConfig* config, const std::string& pattern, char32_t mustCover) {
  // The configuration is null when fontconfig could not load; the result is then the same empty
  // path as for no match.
  if (!config) return std::string();
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!query) return std::string();
  std::string file;
  // FcFontMatch expects a query that has been through both substitutions: the configuration's
  // rules first, then defaults for whatever is still unset.
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, query, &result);
  if (match && result == FcResultMatch) {
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    // Fontconfig returns the nearest font, which may lack the wanted character, so the match's own
    // character set is checked; 0 skips this.
    const bool covers =
        mustCover == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                           FcCharSetHasChar(chars, static_cast<FcChar32>(mustCover)));
    if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
  }
  // The path belongs to the match, so it has to be copied into the string before this.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(query);
  return file;
}

}  // namespace

std::string findSystemFontFile(const std::string& pattern, char32_t mustCover) {
  FontConfig config;
  return matchFile(config.get(), pattern, mustCover);
}

SystemFontFiles findSystemFonts() {
  // One configuration serves all three matches, so fontconfig loads once.
  FontConfig config;
  SystemFontFiles files;
  files.sansRegular = matchFile(config.get(), "Liberation Sans:style=Regular", 0);
  files.sansBold = matchFile(config.get(), "Liberation Sans:style=Bold", 0);
  // 金, the first character of the coin texts.
  files.fallback = matchFile(config.get(), "WenQuanYi Micro Hei:lang=zh-cn", 0x91D1);
  return files;
}

namespace {

void logMissing(const SystemFontFiles& files) {
  if (files.sansRegular.empty() || files.sansBold.empty())
    log("SystemFonts: fontconfig found no sans font; labels keep to the fonts in the pack "
        "(on Debian install fonts-liberation2)");
  if (files.fallback.empty())
    log("SystemFonts: fontconfig found no font for Chinese text (on Debian install "
        "fonts-wqy-microhei)");
}

}  // namespace

void installSystemFonts() {
  FontRegistry::setSystemFontLookup([] {
    const SystemFontFiles files = findSystemFonts();
    logMissing(files);
    return files;
  });
}

void installSystemFonts(const SystemFontFiles& files) {
  logMissing(files);
  FontRegistry::setSystemFonts(files);
}

}  // namespace engine
