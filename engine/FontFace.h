// FontFace: one loaded outline font file, measured in design points. A font
// size in points is its pixel size (the design resolution is the pack's), and
// all measures are exact unhinted values scaled from font units, so a layout
// does not depend on hinting or on which size was asked for before.
// Faces are owned by FontRegistry; use them on the main thread.
#pragma once

#include <string>

struct FT_FaceRec_;

namespace engine {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& getPath() const { return path_; }
  const std::string& getFamilyName() const { return family_; }

  bool hasGlyph(char32_t c) const;
  // Horizontal advance of c at size points; 0 for a glyph the face lacks.
  float advance(char32_t c, float size) const;
  // Kerning between two characters of this face (usually negative), or 0.
  float kerning(char32_t left, char32_t right, float size) const;
  // The face's recommended distance between baselines.
  float lineHeight(float size) const;
  // Above the baseline (positive) and below it (negative).
  float ascender(float size) const;
  float descender(float size) const;

  // For a rasteriser in the window backend.
  FT_FaceRec_* getFreeTypeFace() const { return face_; }

 private:
  friend class FontRegistry;
  FontFace(FT_FaceRec_* face, std::string path);
  float scale(float size) const;

  FT_FaceRec_* face_;
  std::string path_;
  std::string family_;
};

}  // namespace engine
