/*
 * Measures text in a FreeType face without rendering it. Metrics are read in unscaled font units
 * and multiplied by scale, so one face serves every size. The object owns the face and must be
 * destroyed before the FreeType library is shut down.
 */
#include "engine/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace engine {

FontFace::FontFace(FT_FaceRec_* face, std::string path) : face_(face), path_(std::move(path)) {
  if (face_ && face_->family_name) family_ = face_->family_name;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

float FontFace::scale(float size) const {
  // With 1000 units per em, size 20 gives 0.02, so an advance of 500 units becomes 10. Faces that
  // report no em size measure as 0.
  return face_->units_per_EM > 0 ? size / static_cast<float>(face_->units_per_EM) : 0.f;
}

bool FontFace::hasGlyph(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

float FontFace::advance(char32_t c, float size) const {
  FT_UInt index = FT_Get_Char_Index(face_, c);
  // Index 0 means the face has no glyph for the character.
  if (index == 0) return 0;
  FT_Fixed units = 0;
  if (FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &units) != 0) return 0;
  return static_cast<float>(units) * scale(size);
}

float FontFace::kerning(char32_t left, char32_t right, float size) const {
  if (!FT_HAS_KERNING(face_)) return 0;
  FT_UInt a = FT_Get_Char_Index(face_, left), b = FT_Get_Char_Index(face_, right);
  if (a == 0 || b == 0) return 0;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face_, a, b, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return static_cast<float>(delta.x) * scale(size);
}

float FontFace::lineHeight(float size) const {
  return static_cast<float>(face_->height) * scale(size);
}

float FontFace::ascender(float size) const {
  return static_cast<float>(face_->ascender) * scale(size);
}

float FontFace::descender(float size) const {
  // Normally negative, as FreeType measures upward from the baseline.
  return static_cast<float>(face_->descender) * scale(size);
}

}  // namespace engine
