// GlLabelCache: the rasterised pictures of the system-font labels, one per
// label, made again when the label changes (its revision, or anything it
// shows, differs) and dropped when the label has not been drawn for a while.
// Keys are label addresses; a label born at a dead one's address is caught by
// comparing what both show.
#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class GlTextureStore;
class LabelTTF;

class GlLabelCache {
 public:
  struct Picture {
    RefPtr<Texture2D> texture;
    int width = 0, height = 0;  // pixels
    Vec2 origin;                // in the label's space
    Size size;                  // in points
  };

  explicit GlLabelCache(GlTextureStore& store) : store_(store) {}
  ~GlLabelCache();
  GlLabelCache(const GlLabelCache&) = delete;
  GlLabelCache& operator=(const GlLabelCache&) = delete;

  // Null when the label shows nothing (no text, no font).
  const Picture* pictureFor(const LabelTTF& label, unsigned long frame);
  // Drops the pictures of labels not drawn in the last `frames` frames.
  void sweep(unsigned long frame, unsigned long frames = 120);
  std::size_t size() const { return items_.size(); }
  // How many pictures were rasterised (for tests of the caching).
  unsigned long rasterised() const { return rasterised_; }

 private:
  struct Item {
    unsigned revision = 0;
    std::string looks;
    Picture picture;
    bool empty = false;
    unsigned long lastFrame = 0;
  };
  static std::string looksOf(const LabelTTF& label);
  void drop(Item& item);

  GlTextureStore& store_;
  std::map<const LabelTTF*, Item> items_;
  unsigned long rasterised_ = 0;
};

}  // namespace engine
