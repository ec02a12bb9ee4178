// TWBaseRole: one figure of the battle, hero or enemy. A sprite showing the
// whole figure with an overlay child on which its four frame animations run
// (normal, attack, cry, win), plus the sounds it makes. The eight role classes
// TWRole1..TWRole8 differ only in their frame counts and sounds, one row each
// of the table in HeroFigures.h; an enemy is a role of another id placed on
// the right by the battle line.
//
// Frames come from "people_animate.plist" (the battle line loads it). Sounds go
// through the player's sound switch, so a silenced game only animates.
#pragma once

#include <array>

// Complete types for the retained fields, so that the role classes' implicit
// destructors compile wherever they are emitted.
#include "engine/Animation.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

class TWBaseRole : public engine::Sprite {
 public:
  // Seconds every frame of a role animation is shown.
  static constexpr float kFrameDelay = 0.15f;

  // TWRole1..TWRole8 for ids 1..8, a TWRole1 for anything else. Never null:
  // a figure whose frames are missing still comes back, just without picture.
  static TWBaseRole* create(int id);

  ~TWBaseRole() override;

  // Builds the figure, the overlay and the four animations, then starts the
  // idle loop. Always true.
  virtual bool initRole();

  // Each stops whatever runs on the overlay and starts its own animation;
  // attack, cry and win fall back to the idle loop 1 s after their frames.
  virtual void playNormalAnimate();
  virtual void playAttackAnimate();
  virtual void playCryAnimate();
  virtual void playWinAnimate();
  virtual void playBeatenAnimate();
  virtual void playDeadAnimate();

  virtual void playAttackSound();
  virtual void playCrySound();
  virtual void playWinSound();
  virtual void playBeatenSound();
  virtual void playDeadSound();

  // Set when an enemy has arrived, cleared when either side dies; while it is
  // clear neither side attacks.
  bool getIsAttack() const { return isAttack; }
  void setIsAttack(bool ready) { isAttack = ready; }

  // The role class's number (1..8), which names its frames.
  int getRoleNumber() const { return roleNumber; }
  engine::Sprite* getOverlay() const { return overlay; }
  // Which of the four retained animations, for tests and the shop's preview.
  enum class RoleAnimation { Normal = 0, Attack = 1, Cry = 2, Win = 3 };
  engine::Animation* getAnimation(RoleAnimation which) const;

  // How many frames each animation of role class n (1..8) has.
  struct FrameCounts {
    int normal, attack, cry, win;
  };
  static FrameCounts frameCountsOf(int roleNumber);

 protected:
  TWBaseRole() = default;
  // The shared body of initRole: figure, overlay and animations of class n.
  bool buildFigure(int n);
  // Plays one effect through the sound switch.
  static void playRoleSound(const char* file);
  // The idle loop: hidden overlay, the normal frames blinking in now and then.
  void playIdleLoop();
  // Fade in, the frames (loops times), a second's rest, then the idle loop.
  void playOnce(RoleAnimation which, unsigned loops);

  int roleNumber = 1;
  engine::Sprite* overlay = nullptr;  // child of this sprite
  std::array<engine::RefPtr<engine::Animation>, 4> animations;
  bool isAttack = false;
};
