/*
 * Builds the frame list of an animation and owns what is in it. The ways to add a frame all end in
 * addSpriteFrame(), which skips null and retains the rest, so each raw pointer in frames_ stands
 * for one reference that the destructor gives back; a frame listed twice is retained twice.
 */
#include "engine/Animation.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() {
  Animation* a = new Animation();
  a->autorelease();
  return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
  Animation* a = create();
  a->frames_.reserve(frames.size());
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->setDelayPerUnit(delay);
  a->loops_ = loops;
  return a;
}

Animation::~Animation() {
  for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();
  frames_.push_back(frame);
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
  if (texture) addSpriteFrame(SpriteFrame::create(texture, rect));
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
  addSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
}

}  // namespace engine
