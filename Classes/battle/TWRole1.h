// TWRole1: role class 1, the figure drawn from the "ui_people1" frames.
#pragma once

#include "battle/TWBaseRole.h"

class TWRole1 : public TWBaseRole {
 public:
  // Builds figure 1, then starts its idle loop; it has no failure path and returns true.
  bool initRole() override;

  void playNormalAnimate() override;
  void playAttackAnimate() override;
  void playCryAnimate() override;
  void playWinAnimate() override;
  void playBeatenAnimate() override;
  // Changes no picture; it plays the same sound file as playDeadSound.
  void playDeadAnimate() override;

  void playAttackSound() override;
  void playCrySound() override;
  void playWinSound() override;
  void playBeatenSound() override;
  void playDeadSound() override;

 protected:
  // The constructor is protected, so this lets TWBaseRole create the object.
  friend class TWBaseRole;
  TWRole1() = default;
};
