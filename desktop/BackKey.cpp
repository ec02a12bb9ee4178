/*
 * Both keys end in pressBack, the pause key only after a type check.
 */
#include "BackKey.h"

#include "frame/BackHandler.h"
#include "session/TWGameUI.h"
#include "session/TWPauseUI.h"

bool pressBackKey() { return pressBack(); }

bool pressPauseKey() {
  BackHandler* top = backHandlerOnTop();
  // A null top fails both casts, so it returns false too.
  if (!dynamic_cast<TWGameUI*>(top) && !dynamic_cast<TWPauseUI*>(top)) return false;
  return pressBack();
}
