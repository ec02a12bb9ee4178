/*
 * Gives this star class its pictures by passing colour 3 to initColour.
 */
#include "board/TWChess3.h"

bool TWChess3::initAttribute() { return initColour(3); }
