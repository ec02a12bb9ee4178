// FileWriter: writes whole files atomically (temporary file, then rename) so a
// build that is interrupted never leaves half a picture in the pack.
#pragma once

#include <string>

namespace respack {

// Writes bytes to path through path + ".tmp" and a rename. Returns false (and
// logs the reason) when the file cannot be written.
bool writeFileAtomic(const std::string& path, const std::string& bytes);

// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

// Reads a whole file; false when it cannot be opened.
bool readFile(const std::string& path, std::string& out);

}  // namespace respack
