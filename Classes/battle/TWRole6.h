// TWRole6: role class 6, the figure drawn from the "ui_people6" frames.
#pragma once

#include "battle/TWBaseRole.h"

// Role 6 overrides the setup, animation and sound hooks of TWBaseRole, so callers can work through
// the base pointer; the friendship gives the base class access to the protected constructor.
class TWRole6 : public TWBaseRole {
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
  friend class TWBaseRole;
  TWRole6() = default;
};
