// HeroFigures: the eight figure classes of the battle, TWRole1..TWRole8, and
// the table that is their whole difference: one row per figure with its
// frame counts, how often its shows play, and its sounds. Each class plays
// its own row through TWHeroFigure; an enemy is a figure of another id.
#pragma once

#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"

namespace HeroFigures {

struct Row {
  TWBaseRole::FrameCounts frames;
  // How many times the attack, cry and win frames run in one show.
  unsigned attackLoops, cryLoops, winLoops;
  // Sounds, null for silence.
  const char* attackSound;
  const char* crySound;
  const char* winSound;
  const char* deadSound;
  // There is no dying picture; a figure with this sound cries out instead
  // (so a dying enemy of that class is heard twice, with its dead sound).
  const char* deadAnimateSound;
};

// The row of figure n, 1..8; anything else reads figure 1's.
const Row& row(int figure);

}  // namespace HeroFigures

// A figure that plays its row: the idle loop, the attack, cry and win shows,
// no beaten show (nothing in the game shows one), and the row's sounds.
class TWHeroFigure : public TWBaseRole {
 public:
  bool initRole() override;

  void playNormalAnimate() override;
  void playAttackAnimate() override;
  void playCryAnimate() override;
  void playWinAnimate() override;
  void playBeatenAnimate() override;
  void playDeadAnimate() override;

  void playAttackSound() override;
  void playCrySound() override;
  void playWinSound() override;
  void playBeatenSound() override;
  void playDeadSound() override;

 protected:
  explicit TWHeroFigure(int figure) : figure(figure) {}

 private:
  const HeroFigures::Row& figureRow() const { return HeroFigures::row(figure); }
  // Through the sound switch; a null sound is silence.
  static void playRowSound(const char* file);

  int figure;
};

class TWRole1 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole1() : TWHeroFigure(1) {}
};

class TWRole2 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole2() : TWHeroFigure(2) {}
};

class TWRole3 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole3() : TWHeroFigure(3) {}
};

class TWRole4 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole4() : TWHeroFigure(4) {}
};

class TWRole5 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole5() : TWHeroFigure(5) {}
};

class TWRole6 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole6() : TWHeroFigure(6) {}
};

class TWRole7 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole7() : TWHeroFigure(7) {}
};

class TWRole8 : public TWHeroFigure {
 protected:
  friend class TWBaseRole;
  TWRole8() : TWHeroFigure(8) {}
};
