/*
 * Gives this star class its pictures by passing colour 4 to initColour.
 */
#include "board/TWChess4.h"

bool TWChess4::initAttribute() { return initColour(4); }
