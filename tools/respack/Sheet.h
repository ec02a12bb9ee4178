// Sheet: a sprite sheet under construction: a list of frames that is packed,
// drawn into one PNG ("<stem>.png") and described by "<stem>.plist".
#pragma once

#include <string>
#include <vector>

#include "tools/respack/FrameSpec.h"

namespace respack {

class Sheet {
 public:
  explicit Sheet(std::string stem) : stem_(std::move(stem)) {}

  const std::string& stem() const { return stem_; }
  const std::vector<FrameSpec>& frames() const { return frames_; }

  void add(const std::string& name, int width, int height, DrawFn draw);

  // Packs, draws and writes "<stem>.png" and "<stem>.plist" into dir.
  bool write(const std::string& dir) const;

 private:
  std::string stem_;
  std::vector<FrameSpec> frames_;
};

}  // namespace respack
