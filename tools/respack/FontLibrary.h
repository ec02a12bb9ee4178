// FontLibrary: the free fonts the pack draws its words with, found through
// fontconfig by family (DejaVu Sans, Liberation Sans, WenQuanYi Micro Hei:
// Debian's fonts-dejavu-core, fonts-liberation2 and fonts-wqy-microhei), so
// the same files give the same pixels on every build that has them.
#pragma once

#include <cairo.h>

#include <string>

namespace respack {

enum class FontStyle { Bold, Regular, Rounded, Cjk };

class FontLibrary {
 public:
  static FontLibrary& instance();
  // Releases every face; call once at the very end of the program.
  static void shutdown();

  // A cairo face for the style; falls back to cairo's own sans face when the
  // font file is missing (logged once).
  cairo_font_face_t* face(FontStyle style);
  // The font file behind a style ("" when none was found).
  static std::string path(FontStyle style);

 private:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  void* library_ = nullptr;  // FT_Library
  cairo_font_face_t* faces_[4] = {nullptr, nullptr, nullptr, nullptr};
  static FontLibrary* instance_;
};

}  // namespace respack
