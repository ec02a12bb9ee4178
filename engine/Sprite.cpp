/*
 * Keeps the state a sprite needs to draw one quad: texture, source rectangle, rotation, trim
 * offset and flips. The initialisers and frame setters lead to setTextureRect(), which derives the
 * content size and the quad's corner; draw() then only passes the stored values on. frame_
 * remembers which SpriteFrame the state came from and is dropped whenever the rectangle or texture
 * changes by another route. Changes of texture through the setters are first checked against the
 * batch found among the ancestors.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->init());
}

Sprite* Sprite::create(const std::string& fileName) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithFile(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithFile(fileName, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  Sprite* s = new Sprite();
  return autoreleasedIf(s, s->initWithTexture(texture, rect));
}

// Leaves a null texture and an empty rectangle, either of which is enough for draw() to return
// early.
bool Sprite::init() {
  texture_ = nullptr;
  frame_ = nullptr;
  offset_ = Vec2();
  setTextureRect(Rect(), false, Size());
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  Texture2D* t = TextureCache::getInstance()->addImage(fileName);
  return t && initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
  Texture2D* t = TextureCache::getInstance()->addImage(fileName);
  return t && initWithTexture(t, rect);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
  return f && initWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  // setDisplayFrame() reports no result, so a missing frame or texture has to be caught here for
  // the factory to see the failure.
  if (!frame || !frame->getTexture()) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  Size s = texture->getContentSize();
  return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return false;
  texture_ = texture;
  frame_ = nullptr;
  // The offset is cleared before setTextureRect() reads it; with the untrimmed size equal to the
  // rectangle's, the quad's corner comes out at (0, 0).
  offset_ = Vec2();
  setTextureRect(rect, rotated, rect.size);
  return true;
}

// ---------------------------------------------------------------- frame

SpriteBatchNode* Sprite::getBatchNode() const {
  // Climbs past sprite parents; the first ancestor of another kind decides. If it is not a batch,
  // the result is null even when a batch sits higher up.
  const Node* p = parent_;
  while (p && dynamic_cast<const Sprite*>(p)) p = p->getParent();
  return p ? dynamic_cast<SpriteBatchNode*>(const_cast<Node*>(p)) : nullptr;
}

bool Sprite::acceptsTexture(const Texture2D* texture) const {
  SpriteBatchNode* batch = getBatchNode();
  // Textures are compared by pointer, not by path. Outside a batch any texture is accepted,
  // including null.
  if (!batch || batch->getTexture() == texture) return true;
  log("Sprite: refusing a texture other than its batch's (%s instead of %s)",
      texture ? texture->getPath().c_str() : "none",
      batch->getTexture() ? batch->getTexture()->getPath().c_str() : "none");
  return false;
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == texture_.get() || !acceptsTexture(texture)) return;
  texture_ = texture;
  // The remembered frame belongs to the old texture, and displayFrame() would go on returning it.
  // The rectangle and offset stay as they were.
  frame_ = nullptr;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame || frame == frame_.get()) return;
  if (frame->getTexture() != texture_.get() && !acceptsTexture(frame->getTexture())) return;
  texture_ = frame->getTexture();
  // Has to come before setTextureRect(), which computes the quad's corner from offset_.
  offset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  frame_ = frame;  // after setTextureRect, which forgets the previous frame
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
  if (SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
    setDisplayFrame(f);
}

SpriteFrame* Sprite::displayFrame() {
  // A sprite set up from a bare rectangle gets its frame on first request. It is kept, so later
  // calls return the same object until the rectangle or texture changes; without a texture the
  // result is null.
  if (!frame_ && texture_)
    frame_ = SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, contentSize_);
  return frame_.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Compares contents rather than pointers, so two frame objects for the same area both count as
  // displayed. Trim offset and original size play no part.
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
         frame->isRotated() == rotated_;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  frame_ = nullptr;
  setContentSize(untrimmedSize);
  // Works on a copy, so offset_ stays unflipped and flipping twice restores the position. An
  // untrimmed size of 100x80, a rectangle of 60x40 and an offset of (5, -10) give the corner (5 +
  // 20, -10 + 20) = (25, 10); with flipX_ set, x becomes -5 + 20 = 15.
  Vec2 off = offset_;
  if (flipX_) off.x = -off.x;
  if (flipY_) off.y = -off.y;
  offsetPosition_ = Vec2(off.x + (untrimmedSize.width - rect.size.width) / 2,
                         off.y + (untrimmedSize.height - rect.size.height) / 2);
}

void Sprite::setFlipX(bool flip) {
  if (flip == flipX_) return;
  flipX_ = flip;
  // The extra reference keeps the frame alive while setTextureRect() clears frame_; the call is
  // needed because the quad's corner depends on the flip.
  RefPtr<SpriteFrame> keep = frame_;  // the same frame is still shown
  setTextureRect(rect_, rotated_, contentSize_);
  frame_ = keep;
}

void Sprite::setFlipY(bool flip) {
  if (flip == flipY_) return;
  flipY_ = flip;
  RefPtr<SpriteFrame> keep = frame_;
  setTextureRect(rect_, rotated_, contentSize_);
  frame_ = keep;
}

// ---------------------------------------------------------------- tree

void Sprite::addChild(Node* child, int zOrder, int tag) {
  // Applies once this sprite is inside a batch. Before that any child gets through, and
  // SpriteBatchNode::addChild() examines the subtree when it is attached.
  if (child && getBatchNode()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || !acceptsTexture(sprite->getTexture())) {
      log("Sprite: a sprite inside a batch takes only sprites of the batch's texture as children");
      return;
    }
  }
  Node::addChild(child, zOrder, tag);
}

// ---------------------------------------------------------------- drawing

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  Color4B color(color_.r, color_.g, color_.b, getDisplayedOpacity());
  // The quad takes the size of the trimmed rectangle, not the content size; the transparent border
  // cut off by trimming is made up for by offsetPosition_.
  renderer->drawQuad(texture_.get(), rect_, rotated_, rect_.size, offsetPosition_, nodeToWorld,
                     color, flipX_, flipY_);
}

}  // namespace engine
