/*
 * Groups the quads of a sprite subtree between one beginBatch() and endBatch() on the renderer.
 * That works because addChild() admits a node only after accepts() has found the batch's texture
 * on it and on its descendants. A successful init call must come first, since both the check and
 * the drawing rely on texture_.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFileName, unsigned capacity) {
  SpriteBatchNode* b = new SpriteBatchNode();
  return autoreleasedIf(b, b->initWithFile(textureFileName, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
  SpriteBatchNode* b = new SpriteBatchNode();
  return autoreleasedIf(b, b->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithFile(const std::string& textureFileName, unsigned capacity) {
  // A failed load arrives as a null texture, which initWithTexture() turns into false.
  return initWithTexture(TextureCache::getInstance()->addImage(textureFileName), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
  if (!texture) return false;
  texture_ = texture;
  capacity_ = capacity;
  // Makes room up front, so adding children up to this number does not reallocate the list.
  children_.reserve(capacity);
  return true;
}

bool SpriteBatchNode::accepts(const Node* node) const {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  if (!sprite || sprite->getTexture() != texture_.get()) return false;
  // A sprite can bring children it was given outside the batch, so the whole subtree is checked;
  // one unsuitable descendant rejects it all.
  for (const Node* c : node->getChildren())
    if (!accepts(c)) return false;
  return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  if (!child) return;
  if (!accepts(child)) {
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    const Texture2D* t = sprite ? sprite->getTexture() : nullptr;
    log("SpriteBatchNode: refusing a child that is not a sprite of %s (%s)",
        texture_->getPath().c_str(),
        !sprite ? "not a sprite"
        : t     ? t->getPath().c_str()
                : "sprite without texture");
    return;
  }
  Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
  // Returns before beginBatch(), so a hidden batch leaves no unmatched begin and its children are
  // not visited.
  if (!visible_) return;
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  renderer->beginBatch(texture_.get());
  for (Node* child : getChildren()) child->visit(renderer, toWorld);
  renderer->endBatch();
}

}  // namespace engine
