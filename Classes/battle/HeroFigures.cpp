/*
 * Turns one table row per figure into behaviour. A show passes an animation and the row's loop
 * count to the base class's playOnce, and a sound goes through playRowSound, which skips null
 * entries. Shows and sounds are separate calls, except that the dead show is itself only a sound.
 */
#include "battle/HeroFigures.h"

namespace HeroFigures {

namespace {

// The sound sets are shared: figures 2, 4 and 8 use the people1 files and the others people2,
// except that figure 5 wins with people3.
constexpr const char* kP1Win = "people1_sound1.mp3";
constexpr const char* kP1Dead = "people1_sound2.mp3";
constexpr const char* kP1Attack = "people1_sound3.mp3";
constexpr const char* kP2Win = "people2_sound1.mp3";
constexpr const char* kP2Dead = "people2_sound2.mp3";
constexpr const char* kP2Attack = "people2_sound3.mp3";
constexpr const char* kP3Win = "people3_sound1.mp3";

// frames {normal, attack, cry, win}, loops {attack, cry, win},
// sounds {attack, cry, win, dead, dead animation}
constexpr Row kRows[RoleTables::kRoleCount] = {
    {{1, 2, 3, 1}, 1, 2, 1, kP2Attack, nullptr, kP2Win, kP2Dead, kP2Dead},
    {{2, 2, 4, 2}, 1, 2, 1, kP1Attack, kP1Dead, kP1Win, kP1Dead, kP1Dead},
    {{1, 2, 3, 1}, 1, 2, 1, kP2Attack, nullptr, kP2Win, kP2Dead, nullptr},
    {{2, 2, 6, 3}, 1, 2, 1, kP1Attack, nullptr, kP1Win, kP1Dead, nullptr},
    {{2, 2, 4, 2}, 1, 2, 1, kP2Attack, nullptr, kP3Win, kP2Dead, nullptr},
    {{1, 2, 3, 2}, 1, 2, 1, kP2Attack, nullptr, kP2Win, kP2Dead, nullptr},
    {{1, 4, 4, 4}, 1, 2, 1, kP2Attack, nullptr, kP2Win, kP2Dead, nullptr},
    {{3, 3, 4, 2}, 1, 2, 1, kP1Attack, nullptr, kP1Win, kP1Dead, nullptr},
};

}  // namespace

const Row& row(int figure) {
  // Ids 0 and 9 both read figure 1's row, so the returned reference is valid for any int.
  if (figure < 1 || figure > RoleTables::kRoleCount) figure = 1;
  return kRows[figure - 1];
}

}  // namespace HeroFigures

bool TWHeroFigure::initRole() {
  // The figure is built before its idle loop is started on it.
  buildFigure(figure);
  playNormalAnimate();
  return true;
}

void TWHeroFigure::playNormalAnimate() { playIdleLoop(); }
void TWHeroFigure::playAttackAnimate() { playOnce(RoleAnimation::Attack, figureRow().attackLoops); }
void TWHeroFigure::playCryAnimate() { playOnce(RoleAnimation::Cry, figureRow().cryLoops); }
void TWHeroFigure::playWinAnimate() { playOnce(RoleAnimation::Win, figureRow().winLoops); }
void TWHeroFigure::playBeatenAnimate() {}
// Rows 1 and 2 alone carry this sound; for figures 3 to 8 the call does nothing.
void TWHeroFigure::playDeadAnimate() { playRowSound(figureRow().deadAnimateSound); }

void TWHeroFigure::playAttackSound() { playRowSound(figureRow().attackSound); }
void TWHeroFigure::playCrySound() { playRowSound(figureRow().crySound); }
void TWHeroFigure::playWinSound() { playRowSound(figureRow().winSound); }
void TWHeroFigure::playBeatenSound() {}
void TWHeroFigure::playDeadSound() { playRowSound(figureRow().deadSound); }

void TWHeroFigure::playRowSound(const char* file) {
  if (file) playRoleSound(file);
}
