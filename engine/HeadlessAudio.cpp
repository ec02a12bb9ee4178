/*
 * Records each call as an Event in one ordered list and, beside it, keeps the music's name, pause
 * and loop flags that answer the state queries. Nothing ends by itself: music counts as playing
 * until it is paused or stopped, and clear() empties the list without touching the music state or
 * the next id.
 */
#include "engine/HeadlessAudio.h"

namespace engine {

void HeadlessAudio::playBackgroundMusic(const std::string& name, const std::string& path,
                                        bool loop) {
  events_.push_back({"music", name, path, loop, 0});
  // The name alone marks music as loaded; an empty path still counts as playing.
  music_ = name;
  musicPaused_ = false;
  musicLoop_ = loop;
}

void HeadlessAudio::stopBackgroundMusic() {
  events_.push_back({"stopMusic", "", "", false, 0});
  music_.clear();
  musicPaused_ = false;
  musicLoop_ = false;
}

void HeadlessAudio::pauseBackgroundMusic() {
  events_.push_back({"pauseMusic", "", "", false, 0});
  // The request is recorded either way, but with no music there is nothing to mark as paused.
  if (!music_.empty()) musicPaused_ = true;
}

void HeadlessAudio::resumeBackgroundMusic() {
  events_.push_back({"resumeMusic", "", "", false, 0});
  musicPaused_ = false;
}

bool HeadlessAudio::isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }

unsigned HeadlessAudio::playEffect(const std::string& name, const std::string& path, bool loop) {
  unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // 0 is never an id
  events_.push_back({"effect", name, path, loop, id});
  return id;
}

void HeadlessAudio::stopEffect(unsigned id) {
  std::string name;
  // An id that is not in the list, such as one played before clear(), leaves the name empty.
  for (const Event& e : events_)
    if (e.kind == "effect" && e.id == id) name = e.name;
  events_.push_back({"stopEffect", name, "", false, id});
}

void HeadlessAudio::pauseAllEffects() { events_.push_back({"pauseAllEffects", "", "", false, 0}); }

void HeadlessAudio::resumeAllEffects() {
  events_.push_back({"resumeAllEffects", "", "", false, 0});
}

void HeadlessAudio::stopAllEffects() { events_.push_back({"stopAllEffects", "", "", false, 0}); }

void HeadlessAudio::preloadEffect(const std::string& name, const std::string& path) {
  events_.push_back({"preloadEffect", name, path, false, 0});
}

std::vector<HeadlessAudio::Event> HeadlessAudio::eventsOfKind(const std::string& kind) const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

std::vector<std::string> HeadlessAudio::effectsSince(size_t from) const {
  std::vector<std::string> out;
  // A from at or past the end gives an empty result.
  for (size_t i = from; i < events_.size(); ++i)
    if (events_[i].kind == "effect") out.push_back(events_[i].name);
  return out;
}

}  // namespace engine
