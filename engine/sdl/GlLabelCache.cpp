/*
 * Turns a label into a texture and hands the same picture back until the label looks different.
 * pictureFor is given the current frame number and stamps it on the entry; sweep later compares
 * that stamp to discard stale entries. Textures are registered with the GlTextureStore, so drop
 * tells the store before letting one go.
 */
#include "engine/sdl/GlLabelCache.h"

#include <cstdio>

#include "engine/LabelTTF.h"
#include "engine/sdl/GlTextureStore.h"
#include "engine/sdl/TextRasteriser.h"

namespace engine {

GlLabelCache::~GlLabelCache() {
  // drop works through the store_ reference, so the store has to outlive the cache.
  for (auto& kv : items_) drop(kv.second);
}

void GlLabelCache::drop(Item& item) {
  if (item.picture.texture) store_.forget(item.picture.texture.get());
  item.picture.texture.reset();
}

std::string GlLabelCache::looksOf(const LabelTTF& label) {
  // Everything the picture depends on; the node colour and opacity are not
  // in it (they tint the picture when it is drawn).
  char numbers[256];
  const Size dim = label.getDimensions();
  const Size so = label.getShadowOffset();
  const Color3B f = label.getFontFillColor(), s = label.getStrokeColor();
  std::snprintf(numbers, sizeof numbers, "%g|%g,%g|%d,%d|%u,%u,%u|%d:%u,%u,%u:%g|%d:%g,%g,%g,%g",
                label.getFontSize(), dim.width, dim.height,
                static_cast<int>(label.getHorizontalAlignment()),
                static_cast<int>(label.getVerticalAlignment()), f.r, f.g, f.b,
                label.isStrokeEnabled() ? 1 : 0, s.r, s.g, s.b, label.getStrokeSize(),
                label.isShadowEnabled() ? 1 : 0, so.width, so.height, label.getShadowOpacity(),
                label.getShadowBlur());
  return label.getFontName() + '|' + numbers + '|' + label.getString();
}

const GlLabelCache::Picture* GlLabelCache::pictureFor(const LabelTTF& label, unsigned long frame) {
  auto it = items_.find(&label);
  std::string looks = looksOf(label);
  if (it != items_.end() && it->second.revision == label.revision() && it->second.looks == looks) {
    it->second.lastFrame = frame;
    // An empty result is cached too, so an unchanged label with nothing to show is not rasterised
    // on every call.
    return it->second.empty ? nullptr : &it->second.picture;
  }
  Item& item = items_[&label];
  drop(item);
  item.revision = label.revision();
  item.looks = std::move(looks);
  item.lastFrame = frame;
  ++rasterised_;
  TextImage image = TextRasteriser::rasterise(label);
  item.empty = image.empty();
  if (item.empty) return nullptr;
  item.picture.texture = Texture2D::createWithSize(
      Size(static_cast<float>(image.width), static_cast<float>(image.height)), "");
  store_.adopt(item.picture.texture.get(), image.rgba.data(), image.width, image.height);
  item.picture.width = image.width;
  item.picture.height = image.height;
  item.picture.origin = image.origin;
  item.picture.size = image.size;
  // The pointer leads into the map entry: it holds until that entry is swept or the cache is
  // destroyed, and a later change of the label rewrites what it points to.
  return &item.picture;
}

void GlLabelCache::sweep(unsigned long frame, unsigned long frames) {
  for (auto it = items_.begin(); it != items_.end();) {
    // With 120 frames, a label last drawn in frame 100 is kept in frame 220 and dropped in 221.
    if (frame - it->second.lastFrame > frames) {
      drop(it->second);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
