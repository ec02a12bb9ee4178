// PlistWriter: the two XML property lists of the pack: a sprite sheet's frame
// list (format 2, the form the engine's sprite-frame cache reads) and a plain
// dictionary of strings (config.plist).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace respack {

struct PlistFrame {
  std::string name;
  int x, y, width, height;
};

std::string spriteSheetPlist(const std::vector<PlistFrame>& frames, const std::string& textureFile,
                             int sheetWidth, int sheetHeight);

// Keys are written in the order given.
std::string stringDictPlist(const std::vector<std::pair<std::string, std::string>>& entries);

// Escapes &, <, > and quotes for XML text.
std::string xmlEscape(const std::string& s);

}  // namespace respack
