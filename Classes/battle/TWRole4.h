// TWRole4: role class 4, the figure drawn from the "ui_people4" frames.
#pragma once

#include "battle/TWBaseRole.h"

// Role 4 supplies its own setup, animations and sounds through the overrides below, while creation
// stays with TWBaseRole: the constructor is protected, so only the class itself, its friends or a
// subclass can construct one.
class TWRole4 : public TWBaseRole {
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
  TWRole4() = default;
};
