#include "tools/respack/FontLibrary.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <cstdio>
#include FT_FREETYPE_H

namespace respack {

FontLibrary* FontLibrary::instance_ = nullptr;

static const cairo_user_data_key_t kFaceKey = {};

// The file fontconfig matches for a pattern, "" when it matches none. A
// configuration of its own, released after the lookup.
static std::string matchFontFile(const char* pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string file;
  if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern))) {
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcChar8* path = nullptr;
    if (match && result == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
  }
  FcConfigDestroy(config);
  return file;
}

std::string FontLibrary::path(FontStyle style) {
  // fontconfig stands in with its own choice when a family is missing.
  static const char* const kPatterns[4] = {
      "DejaVu Sans:style=Bold",
      "DejaVu Sans:style=Book",
      "Liberation Sans:style=Bold",
      "WenQuanYi Micro Hei:lang=zh-cn",
  };
  return matchFontFile(kPatterns[static_cast<int>(style)]);
}

FontLibrary& FontLibrary::instance() {
  if (!instance_) instance_ = new FontLibrary();
  return *instance_;
}

void FontLibrary::shutdown() {
  delete instance_;
  instance_ = nullptr;
  cairo_debug_reset_static_data();
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

FontLibrary::~FontLibrary() {
  for (auto& f : faces_) {
    if (f) cairo_font_face_destroy(f);
    f = nullptr;
  }
  // cairo keeps faces in caches until its static data is reset; the FT_Face
  // destructors attached below run then, so the library goes last.
  cairo_debug_reset_static_data();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

static void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* FontLibrary::face(FontStyle style) {
  cairo_font_face_t*& slot = faces_[static_cast<int>(style)];
  if (slot) return slot;
  const std::string file = path(style);
  FT_Face ft = nullptr;
  if (library_ && !file.empty() &&
      FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &ft) == 0) {
    slot = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(slot, &kFaceKey, ft, doneFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(slot);
      FT_Done_Face(ft);
      slot = nullptr;
    }
  }
  if (!slot) {
    std::fprintf(stderr, "respack: font for style %d not found, using cairo's sans\n",
                 static_cast<int>(style));
    slot =
        cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  }
  return slot;
}

}  // namespace respack
