#include "battle/TWRole2.h"

bool TWRole2::initRole() {
  buildFigure(2);
  playNormalAnimate();
  return true;
}

void TWRole2::playNormalAnimate() { playIdleLoop(); }
void TWRole2::playAttackAnimate() { playOnce(RoleAnimation::Attack, 1); }
void TWRole2::playCryAnimate() { playOnce(RoleAnimation::Cry, 2); }
void TWRole2::playWinAnimate() { playOnce(RoleAnimation::Win, 1); }
// Nothing in the game shows a beaten figure.
void TWRole2::playBeatenAnimate() {}
// There is no dying picture; the figure cries out instead (so a dying
// enemy of this class is heard twice, with its dead sound).
void TWRole2::playDeadAnimate() { playRoleSound("people1_sound2.mp3"); }

void TWRole2::playAttackSound() { playRoleSound("people1_sound3.mp3"); }
void TWRole2::playCrySound() { playRoleSound("people1_sound2.mp3"); }
void TWRole2::playWinSound() { playRoleSound("people1_sound1.mp3"); }
void TWRole2::playBeatenSound() {}
void TWRole2::playDeadSound() { playRoleSound("people1_sound2.mp3"); }
