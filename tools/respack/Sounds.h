// Sounds: every effect and music track the game plays, synthesised and
// written as "<stem>.wav" (the game names them "<stem>.mp3"; the engine's
// audio resolves the stem to the WAV file).
#pragma once

#include <string>
#include <vector>

namespace respack {

// The stems of every sound written, effects first, then music.
std::vector<std::string> soundStems();

bool writeSounds(const std::string& dir);

}  // namespace respack
