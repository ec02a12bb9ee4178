/*
 * Builds autoreleased frames that hold their own reference to the texture from create() until the
 * destructor. The short create() is the untrimmed, unrotated case: zero offset and the rectangle's
 * size as original size.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
  SpriteFrame* f = new SpriteFrame();
  f->texture_ = texture;
  safeRetain(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  f->originalSize_ = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

}  // namespace engine
