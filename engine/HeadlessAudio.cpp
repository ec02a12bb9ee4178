/*
 * Turns every audio request into an appended event while the history is on, and keeps the music's
 * name, pause and loop flags beside it so that music queries work in either mode. Effects reach
 * takeEffects by one of two routes: a cursor into events_ with the history on, or a queue of name
 * numbers, emptied by each take, with it off. keepHistory carries the untaken effects from one
 * route to the other.
 */
#include "engine/HeadlessAudio.h"

#include <utility>

namespace engine {

void HeadlessAudio::record(Event event) {
  if (history_) events_.push_back(std::move(event));
}

void HeadlessAudio::playBackgroundMusic(const std::string& name, const std::string& path,
                                        bool loop) {
  record({"music", name, path, loop, 0});
  music_ = name;
  musicPaused_ = false;
  musicLoop_ = loop;
}

void HeadlessAudio::stopBackgroundMusic() {
  record({"stopMusic", "", "", false, 0});
  music_.clear();
  musicPaused_ = false;
  musicLoop_ = false;
}

void HeadlessAudio::pauseBackgroundMusic() {
  record({"pauseMusic", "", "", false, 0});
  // With no music loaded the request is still recorded, but the flag stays false.
  if (!music_.empty()) musicPaused_ = true;
}

void HeadlessAudio::resumeBackgroundMusic() {
  record({"resumeMusic", "", "", false, 0});
  musicPaused_ = false;
}

bool HeadlessAudio::isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }

unsigned HeadlessAudio::playEffect(const std::string& name, const std::string& path, bool loop) {
  unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // 0 is never an id
  if (history_) {
    events_.push_back({"effect", name, path, loop, id});
    return id;
  }
  keepUntaken(name);
  return id;
}

// numbers_ and names_ are inverse tables, so playing a, b, a from empty tables queues 0, 1, 0 and
// stores each name once. Neither table is ever cleared, which keeps queued numbers valid as
// indexes.
void HeadlessAudio::keepUntaken(const std::string& name) {
  auto found = numbers_.find(name);
  if (found == numbers_.end()) {
    found = numbers_.emplace(name, static_cast<std::uint32_t>(names_.size())).first;
    names_.push_back(name);
  }
  untaken_.push_back(found->second);
}

void HeadlessAudio::clear() {
  events_.clear();
  untaken_.clear();
  // The cursor must go back with events_, or later effects would be skipped.
  taken_ = 0;
}

void HeadlessAudio::keepHistory(bool keep) {
  if (keep == history_) return;
  // What was not taken yet stays to be taken.
  std::vector<std::string> untaken = takeEffects();
  clear();
  // Flipped only after takeEffects, which chooses its store by this flag.
  history_ = keep;
  for (const std::string& name : untaken) {
    if (keep)
      events_.push_back({"effect", name, "", false, 0});
    else
      keepUntaken(name);
  }
}

std::vector<std::string> HeadlessAudio::takeEffects() {
  std::vector<std::string> out;
  if (history_) {
    out = effectsSince(taken_);
    // Counts events of every kind: after one music and two effect events it becomes 3.
    taken_ = events_.size();
    return out;
  }
  out.reserve(untaken_.size());
  for (std::uint32_t n : untaken_) out.push_back(names_[n]);
  untaken_.clear();
  // Given back: a burst of effects leaves no capacity behind.
  untaken_.shrink_to_fit();
  return out;
}

void HeadlessAudio::stopEffect(unsigned id) {
  std::string name;
  // Finds nothing once clear has dropped the effect's event; the name then stays empty.
  for (const Event& e : events_)
    if (e.kind == "effect" && e.id == id) name = e.name;
  record({"stopEffect", name, "", false, id});
}

void HeadlessAudio::pauseAllEffects() { record({"pauseAllEffects", "", "", false, 0}); }

void HeadlessAudio::resumeAllEffects() {
  record({"resumeAllEffects", "", "", false, 0});
}

void HeadlessAudio::stopAllEffects() { record({"stopAllEffects", "", "", false, 0}); }

void HeadlessAudio::preloadEffect(const std::string& name, const std::string& path) {
  record({"preloadEffect", name, path, false, 0});
}

std::vector<HeadlessAudio::Event> HeadlessAudio::eventsOfKind(const std::string& kind) const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

std::vector<std::string> HeadlessAudio::effectsSince(size_t from) const {
  std::vector<std::string> out;
  for (size_t i = from; i < events_.size(); ++i)
    if (events_[i].kind == "effect") out.push_back(events_[i].name);
  return out;
}

}  // namespace engine
