/*
 * Builds the figure for id 8 and starts it idling; its hooks pass a fixed animation or sound name
 * to the shared helpers, with sounds from the people1 set, while the empty hooks leave the figure
 * as it is.
 */
#include "battle/TWRole8.h"

bool TWRole8::initRole() {
  buildFigure(8);
  playNormalAnimate();
  return true;
}

void TWRole8::playNormalAnimate() { playIdleLoop(); }
void TWRole8::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole8::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole8::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole8::playBeatenAnimate() {}
void TWRole8::playDeadAnimate() {}

void TWRole8::playAttackSound() { playRoleSound("people1_sound3.mp3"); }
void TWRole8::playCrySound() {}
void TWRole8::playWinSound() { playRoleSound("people1_sound1.mp3"); }
void TWRole8::playBeatenSound() {}
void TWRole8::playDeadSound() { playRoleSound("people1_sound2.mp3"); }
