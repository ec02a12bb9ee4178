#include "BackKey.h"

#include "frame/BackHandler.h"

bool pressBackKey() { return pressBack(); }
