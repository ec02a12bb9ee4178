// TWRole3: role class 3, the figure drawn from the "ui_people3" frames.
#pragma once

#include "battle/TWBaseRole.h"

class TWRole3 : public TWBaseRole {
 public:
  // Returns true in every case, after the figure is built and idling.
  bool initRole() override;

  void playNormalAnimate() override;
  void playAttackAnimate() override;
  void playCryAnimate() override;
  void playWinAnimate() override;
  void playBeatenAnimate() override;
  // Does nothing for this class; the dead sound has its own method.
  void playDeadAnimate() override;

  void playAttackSound() override;
  void playCrySound() override;
  void playWinSound() override;
  void playBeatenSound() override;
  void playDeadSound() override;

 protected:
  // Gives TWBaseRole access to the protected constructor below.
  friend class TWBaseRole;
  TWRole3() = default;
};
