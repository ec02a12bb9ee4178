// PlistParser: reads XML property lists (sprite sheets, the game's texts) into
// a PlistValue tree. A small reader of its own: elements with attributes, text,
// the five named entities and numeric character references, comments, CDATA,
// and the <?xml?> / <!DOCTYPE> prologue. Malformed input is refused with one
// log line naming the source, the line and what was wrong; the output value is
// left empty. Nesting deeper than kMaxDepth is refused, so hostile files cannot
// exhaust the stack.
#pragma once

#include <string>

#include "engine/PlistValue.h"

namespace engine {

class PlistParser {
 public:
  static constexpr int kMaxDepth = 256;

  // `source` names the text in log lines (a file name, say).
  bool parseString(const std::string& xml, PlistValue& out, const std::string& source = "(string)");
  // Resolves the name through FileUtils (absolute paths are taken as they are).
  bool parseFile(const std::string& name, PlistValue& out);

  // What was wrong with the last refused input ("" after a success).
  const std::string& getError() const { return error_; }

 private:
  std::string error_;
};

}  // namespace engine
