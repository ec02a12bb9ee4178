// Sprite: a node that shows one rectangle of a texture, a separate picture or
// a frame of a sprite sheet. Its content size is the frame's untrimmed size, so
// a trimmed sheet frame lines up like the original picture; its anchor is the
// centre. Inside a SpriteBatchNode it (and its children, which must be sprites
// of the same texture) draws as part of the batch's one call.
//
// Drawing: one renderer->drawQuad with the texture rectangle (pixels from the
// texture's top-left corner, stored unrotated; `rotated` says the sheet holds it
// turned 90° clockwise), the quad's size and its origin in node space (the
// trimmed part's corner within the untrimmed content, mirrored when flipped),
// the colour with the displayed opacity, and the flips, which mirror the
// texture within the quad.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  // An empty sprite: no texture, size zero, draws nothing.
  static Sprite* create();
  // A separate picture through the texture cache; the whole texture is the frame.
  static Sprite* create(const std::string& fileName);
  // A rectangle (pixels, from the top-left corner) of a separate picture.
  static Sprite* create(const std::string& fileName, const Rect& rect);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

  // The initialisers behind the factories, for classes derived from Sprite;
  // each returns false when the file, frame or texture is missing.
  bool init() override;
  virtual bool initWithFile(const std::string& fileName);
  virtual bool initWithFile(const std::string& fileName, const Rect& rect);
  virtual bool initWithSpriteFrameName(const std::string& frameName);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

  // --- frame ---
  // Shows the frame: texture, rectangle, rotation, trim offset and untrimmed
  // size. Allocates nothing, so animations can switch frames every step. A
  // sprite inside a batch refuses (and logs) a frame of another texture.
  virtual void setDisplayFrame(SpriteFrame* frame);
  // The frame of that name from the frame cache; a missing name is logged and
  // the sprite keeps its frame.
  void setDisplayFrameName(const std::string& frameName);
  // The frame shown: the one last set, or one made from the current rectangle.
  SpriteFrame* displayFrame();
  // True when the sprite shows that frame's rectangle of that frame's texture.
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  // Sets the rectangle shown; the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  // Also says whether the sheet holds it rotated, and the content size.
  void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }
  // The trim offset of the frame shown (from the content's centre, y up).
  Vec2 getUnflippedOffset() const { return offset_; }
  // The trimmed part's bottom-left corner within the content, as drawn. Fixed
  // when the rectangle or a flip is set: a later setContentSize (a stretch by
  // SetSpriteScaleXY, say) moves the anchor, not the picture within the node.
  Vec2 getOffsetPosition() const { return offsetPosition_; }

  // A sprite inside a batch refuses (and logs) a texture other than the batch's.
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }

  // --- looks ---
  void setFlipX(bool flip);
  bool isFlipX() const { return flipX_; }
  void setFlipY(bool flip);
  bool isFlipY() const { return flipY_; }

  // The batch this sprite draws in (through its sprite ancestors), or null.
  SpriteBatchNode* getBatchNode() const;

  // Inside a batch only sprites of the batch's texture may be added; others
  // are logged and refused.
  void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Sprite();

 private:
  bool acceptsTexture(const Texture2D* texture) const;

  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;  // the frame last set; dropped when the rectangle changes
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Vec2 offsetPosition_;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
