/*
 * Gives this star class its pictures by passing colour 1 to initColour.
 */
#include "board/TWChess1.h"

bool TWChess1::initAttribute() { return initColour(1); }
