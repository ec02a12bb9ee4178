/*
 * Builds the figure for id 7 and sets it idling, then maps attack, cry and win to one-off
 * animations and attack, win and dead to sound files; the remaining hooks are deliberate no-ops
 * for callers that use every role alike.
 */
#include "battle/TWRole7.h"

bool TWRole7::initRole() {
  buildFigure(7);
  playNormalAnimate();
  return true;
}

void TWRole7::playNormalAnimate() { playIdleLoop(); }
void TWRole7::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole7::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole7::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole7::playBeatenAnimate() {}
void TWRole7::playDeadAnimate() {}

void TWRole7::playAttackSound() { playRoleSound("people2_sound3.mp3"); }
void TWRole7::playCrySound() {}
void TWRole7::playWinSound() { playRoleSound("people2_sound1.mp3"); }
void TWRole7::playBeatenSound() {}
void TWRole7::playDeadSound() { playRoleSound("people2_sound2.mp3"); }
