/*
 * Builds property-list text in memory and hands it back as strings; nothing here touches the disk.
 * Both builders open with the same header and pass the names, keys and strings they are given
 * through xmlEscape, so a stray markup character cannot break the document. Numbers go in
 * unescaped.
 */
#include "tools/respack/PlistWriter.h"

#include <sstream>

namespace respack {

// Opens the plist element but not its dict, so each builder has to add the dict and close both
// tags itself.
static const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

std::string xmlEscape(const std::string& s) {
  std::string out;
  // A single pass over the input, so an ampersand written as part of an entity is not escaped
  // again: a<b&c becomes a&lt;b&amp;c.
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string spriteSheetPlist(const std::vector<PlistFrame>& frames, const std::string& textureFile,
                             int sheetWidth, int sheetHeight) {
  std::ostringstream o;
  o << kHeader << "<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const PlistFrame& f : frames) {
    // Frames are stored untrimmed and upright, so offset is zero and the source size equals the
    // packed size. A 10 by 20 frame at 2,2 gives {{2,2},{10,20}}.
    o << "    <key>" << xmlEscape(f.name) << "</key>\n"
      << "    <dict>\n"
      << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << ","
      << f.height << "}}</string>\n"
      << "      <key>offset</key><string>{0,0}</string>\n"
      << "      <key>rotated</key><false/>\n"
      << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height
      << "}}</string>\n"
      << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
      << "    </dict>\n";
  }
  o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
    << "    <key>format</key><integer>2</integer>\n"
    << "    <key>realTextureFileName</key><string>" << xmlEscape(textureFile) << "</string>\n"
    << "    <key>size</key><string>{" << sheetWidth << "," << sheetHeight << "}</string>\n"
    << "    <key>textureFileName</key><string>" << xmlEscape(textureFile) << "</string>\n"
    << "  </dict>\n</dict>\n</plist>\n";
  return o.str();
}

std::string stringDictPlist(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::ostringstream o;
  o << kHeader << "<dict>\n";
  for (const auto& e : entries)
    o << "  <key>" << xmlEscape(e.first) << "</key>\n  <string>" << xmlEscape(e.second)
      << "</string>\n";
  o << "</dict>\n</plist>\n";
  return o.str();
}

}  // namespace respack
