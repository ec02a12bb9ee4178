// SpriteFrame: a rectangle of a texture (pixels, from the top-left corner),
// possibly rotated 90° in the sheet, with the trimmed offset and original size.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                             Size originalSize);
  ~SpriteFrame() override;

  Texture2D* getTexture() const { return texture_; }
  // In the sheet; when rotated, the rectangle's stored size is the unrotated one
  // (width and height as the frame is shown).
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;
  Texture2D* texture_ = nullptr;  // retained
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
