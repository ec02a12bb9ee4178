/*
 * Builds the figure for id 6 and leaves it idling, after which attack, cry and win each play a
 * one-off animation; only attack, win and dead have a sound, and dead has no animation of its own.
 */
#include "battle/TWRole6.h"

bool TWRole6::initRole() {
  buildFigure(6);
  playNormalAnimate();
  return true;
}

void TWRole6::playNormalAnimate() { playIdleLoop(); }
void TWRole6::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole6::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole6::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole6::playBeatenAnimate() {}
void TWRole6::playDeadAnimate() {}

void TWRole6::playAttackSound() { playRoleSound("people2_sound3.mp3"); }
void TWRole6::playCrySound() {}
void TWRole6::playWinSound() { playRoleSound("people2_sound1.mp3"); }
void TWRole6::playBeatenSound() {}
void TWRole6::playDeadSound() { playRoleSound("people2_sound2.mp3"); }
