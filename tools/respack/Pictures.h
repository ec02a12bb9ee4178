// Pictures: the separate picture files (not sheet frames): the night-sky
// background "game_bg.jpg", the loading strip, the logo, the dialog, pause
// and tutorial panels, the help page with the rules, and the series-login
// board with its take button.
#pragma once

#include <string>

namespace respack {

bool writePictures(const std::string& dir);

}  // namespace respack
