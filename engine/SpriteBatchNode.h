// SpriteBatchNode: draws every sprite under it, all of one texture, in one draw
// call. Its children (and their children) must be sprites of that texture; any
// other node is logged and refused. The batch draws nothing of its own.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
 public:
  static constexpr unsigned kDefaultCapacity = 29;

  // Null when the texture file is missing.
  static SpriteBatchNode* create(const std::string& textureFileName,
                                 unsigned capacity = kDefaultCapacity);
  static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                            unsigned capacity = kDefaultCapacity);

  bool initWithTexture(Texture2D* texture, unsigned capacity);
  bool initWithFile(const std::string& textureFileName, unsigned capacity);

  Texture2D* getTexture() const { return texture_.get(); }
  // How many sprites the batch was made for; it grows past that on demand.
  unsigned getCapacity() const { return capacity_; }

  void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

  // renderer->beginBatch(texture), every sprite's quad in drawing order, endBatch.
  void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

 protected:
  SpriteBatchNode() = default;

 private:
  bool accepts(const Node* node) const;

  RefPtr<Texture2D> texture_;
  unsigned capacity_ = kDefaultCapacity;
};

}  // namespace engine
