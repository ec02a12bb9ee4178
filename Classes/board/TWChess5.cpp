/*
 * Gives this star class its pictures by passing colour 5 to initColour.
 */
#include "board/TWChess5.h"

bool TWChess5::initAttribute() { return initColour(5); }
