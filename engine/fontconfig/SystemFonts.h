// SystemFonts: the font files of a desktop system, found through fontconfig,
// for FontRegistry. The game's labels name Arial and its bold face; Liberation
// Sans has Arial's metrics, and fontconfig's own choice (DejaVu Sans on most
// systems) stands in when it is missing. The fallback face is a font that
// covers Chinese, WenQuanYi Micro Hei where installed.
#pragma once

#include <string>

#include "engine/FontRegistry.h"

namespace engine {

// The file fontconfig matches for a pattern ("Liberation Sans:bold"); "" when
// fontconfig cannot start or matches nothing. When `mustCover` is not 0 the
// match must have that character, else "" too.
std::string findSystemFontFile(const std::string& pattern, char32_t mustCover = 0);

// The files FontRegistry::setSystemFonts wants, looked up now.
SystemFontFiles findSystemFonts();

// Gives FontRegistry the way to look the files up, the first time a label
// needs one (fontconfig takes several milliseconds to start); the ones
// missing are logged then.
void installSystemFonts();
// Gives FontRegistry files looked up ahead (findSystemFonts, on any thread);
// the ones missing are logged now.
void installSystemFonts(const SystemFontFiles& files);

}  // namespace engine
