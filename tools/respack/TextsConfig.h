// TextsConfig: "config.plist", the captions and descriptions the screens
// read by key.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace respack {

// Every key with its English text, in file order.
const std::vector<std::pair<std::string, std::string>>& gameTexts();

bool writeTextsConfig(const std::string& dir);

}  // namespace respack
