// Texture2D: a picture known by its pixel size. The headless build reads only the
// size (from the PNG or JPEG header); the window backend attaches GPU data
// through the opaque handle.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  // Reads the size from the file's header; null (and a logged line) when the
  // file is unreadable or not a PNG/JPEG.
  static Texture2D* createWithFile(const std::string& fullPath);
  // A texture of a known size with no file behind it (generated pictures, tests).
  static Texture2D* createWithSize(Size pixels, const std::string& name);

  Size getPixelSize() const { return pixels_; }
  // Points equal pixels: the design resolution is the pack's resolution.
  Size getContentSize() const { return pixels_; }
  const std::string& getPath() const { return path_; }

  // Backend data (a GL texture, say), owned by the backend.
  void setBackendHandle(void* h) { handle_ = h; }
  void* getBackendHandle() const { return handle_; }

 private:
  Texture2D() = default;
  Size pixels_;
  std::string path_;
  void* handle_ = nullptr;
};

// Reads the pixel size of a PNG (IHDR) or JPEG (first SOF marker) in memory.
bool readImageSize(const std::string& bytes, Size& out);

}  // namespace engine
