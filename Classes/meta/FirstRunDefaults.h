// writeFirstRunDefaults: what a new player starts with, written once (when
// "TWFirstGame" still reads 0): level 1, hero 1 owned at level 1 and selected,
// two each of the magic star, the bomb and the brush. A later start writes nothing.
#pragma once

void writeFirstRunDefaults();
