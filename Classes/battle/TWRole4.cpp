/*
 * Ties role class 4 to figure 4 through the base class helpers, sharing its attack, win and dead
 * sound files with TWRole2, though here the cry is silent.
 */
#include "battle/TWRole4.h"

bool TWRole4::initRole() {
  buildFigure(4);
  playNormalAnimate();
  return true;
}

void TWRole4::playNormalAnimate() { playIdleLoop(); }
void TWRole4::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole4::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole4::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole4::playBeatenAnimate() {}
// Empty, so unlike in TWRole2 the dead sound is not doubled.
void TWRole4::playDeadAnimate() {}

void TWRole4::playAttackSound() { playRoleSound("people1_sound3.mp3"); }
void TWRole4::playCrySound() {}
void TWRole4::playWinSound() { playRoleSound("people1_sound1.mp3"); }
void TWRole4::playBeatenSound() {}
void TWRole4::playDeadSound() { playRoleSound("people1_sound2.mp3"); }
