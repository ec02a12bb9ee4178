#include "battle/TWRole1.h"

bool TWRole1::initRole() {
  buildFigure(1);
  playNormalAnimate();
  return true;
}

void TWRole1::playNormalAnimate() { playIdleLoop(); }
void TWRole1::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole1::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole1::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole1::playBeatenAnimate() {}
// There is no dying picture; the figure cries out instead (so a dying
// enemy of this class is heard twice, with its dead sound).
void TWRole1::playDeadAnimate() { playRoleSound("people2_sound2.mp3"); }

void TWRole1::playAttackSound() { playRoleSound("people2_sound3.mp3"); }
void TWRole1::playCrySound() {}
void TWRole1::playWinSound() { playRoleSound("people2_sound1.mp3"); }
void TWRole1::playBeatenSound() {}
void TWRole1::playDeadSound() { playRoleSound("people2_sound2.mp3"); }
