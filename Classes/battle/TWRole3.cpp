/*
 * Ties role class 3 to figure 3 and its sounds by passing fixed arguments to the base class
 * helpers, with the attack, win and dead sounds taken from the same files as TWRole1.
 */
#include "battle/TWRole3.h"

bool TWRole3::initRole() {
  buildFigure(3);
  playNormalAnimate();
  return true;
}

void TWRole3::playNormalAnimate() { playIdleLoop(); }
void TWRole3::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole3::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole3::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole3::playBeatenAnimate() {}
// Empty, unlike in TWRole1, so a death is heard only through playDeadSound.
void TWRole3::playDeadAnimate() {}

void TWRole3::playAttackSound() { playRoleSound("people2_sound3.mp3"); }
void TWRole3::playCrySound() {}
void TWRole3::playWinSound() { playRoleSound("people2_sound1.mp3"); }
void TWRole3::playBeatenSound() {}
void TWRole3::playDeadSound() { playRoleSound("people2_sound2.mp3"); }
