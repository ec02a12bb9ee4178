/*
 * Gives this star class its pictures by passing colour 2 to initColour.
 */
#include "board/TWChess2.h"

bool TWChess2::initAttribute() { return initColour(2); }
