/*
 * Builds the figure for id 5 and starts its idle loop, then serves each animation and sound
 * request through shared helpers; crying and being beaten make no sound, and the beaten and dead
 * animations do nothing.
 */
#include "battle/TWRole5.h"

bool TWRole5::initRole() {
  buildFigure(5);
  playNormalAnimate();
  return true;
}

void TWRole5::playNormalAnimate() { playIdleLoop(); }
void TWRole5::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole5::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole5::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole5::playBeatenAnimate() {}
void TWRole5::playDeadAnimate() {}

void TWRole5::playAttackSound() { playRoleSound("people2_sound3.mp3"); }
void TWRole5::playCrySound() {}
void TWRole5::playWinSound() { playRoleSound("people3_sound1.mp3"); }
void TWRole5::playBeatenSound() {}
void TWRole5::playDeadSound() { playRoleSound("people2_sound2.mp3"); }
