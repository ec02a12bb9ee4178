// writeFirstRunDefaults: what a new player starts with, written once (when
// "TWFirstGame" still reads 0): level 1, hero 1 owned at level 1 and selected,
// two each of the magic star, the bomb and the brush. A later start writes nothing.
#pragma once

void writeFirstRunDefaults();

// Today's colour for the daily colour mission ("TWMission_StarID") when none
// has ever been drawn (the stored value is not a colour 1..5): one is drawn
// now and stored, so a player whose first starts get no configuration answer
// (no network) still has a colour mission. The day rollover draws a new
// one on each new day as before. True when it drew one.
bool drawMissionStarIfNone();
