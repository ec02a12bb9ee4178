// PackFiles: the resource pack's files the game opens by name, one list for
// the game, the pack generator (which writes them) and the tests, beside the
// sprite sheets (PackSheets): the teaching board's database and the bitmap
// font.
#pragma once

namespace PackFiles {

// The tutorial's board, copied to the writable folder on the first launch.
constexpr const char* kTeachDatabase = "tileWarden.db";
// The game's bitmap font: "<stem>.fnt" and its page picture.
constexpr const char* kFontStem = "wantTTF";
constexpr const char* kFont = "wantTTF.fnt";

}  // namespace PackFiles
