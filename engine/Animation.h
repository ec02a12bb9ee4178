// Animation: the frames of a frame animation, the seconds each is shown and how
// many times the whole run plays. Run it on a sprite with an Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Animation : public Ref {
 public:
  static Animation* create();
  // Null frames in the list are skipped.
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                           unsigned loops = 1);
  ~Animation() override;

  void addSpriteFrame(SpriteFrame* frame);
  // A frame cut from a rectangle of the texture (pixels from its top-left corner).
  void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
  // A frame from the sprite-frame cache; a missing name is logged and skipped.
  void addSpriteFrameWithName(const std::string& frameName);

  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }  // retained
  std::size_t frameCount() const { return frames_.size(); }

  float getDelayPerUnit() const { return delay_; }
  void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  // One pass through the frames: frames × delay.
  float getDuration() const { return static_cast<float>(frames_.size()) * delay_; }

  // When set, Animate puts back the frame the sprite showed before it started.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

 private:
  Animation() = default;
  std::vector<SpriteFrame*> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
