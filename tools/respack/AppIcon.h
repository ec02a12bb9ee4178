// AppIcon: the application's icon, a corner of the board: four star tiles
// (red, yellow, blue and green, with their marks) on a rounded square of the
// night sky ringed in the purple of the fifth kind. It is drawn anew for each
// size rather than scaled down: the small sizes keep flat tiles on whole
// pixels with no marks and a relatively thicker rim; only the large ones get
// the board's full bevelled tiles and a few stars in the sky.
//
//   DIR/hicolor/<N>x<N>/apps/org.tilewarden.TileWarden.png   the desktop's icons
//   <pack>/Texture/app_icon.png                               the window's icon
#pragma once

#include <string>
#include <vector>

namespace respack {

// The freedesktop hicolor sizes the desktop's icons are written in.
const std::vector<int>& appIconSizes();

// The icon, size x size pixels, as PNG bytes (the same on every run).
std::string appIconPng(int size);

// Writes DIR/hicolor/<N>x<N>/apps/org.tilewarden.TileWarden.png for every
// size; false (with a log line) when one cannot be written.
bool writeAppIcons(const std::string& dir);

// The window's icon in the pack: textureDir/app_icon.png, 64 x 64.
bool writeWindowIcon(const std::string& textureDir);

}  // namespace respack
