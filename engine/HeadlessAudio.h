// HeadlessAudio: the audio backend of tests and the headless driver. It plays
// nothing and remembers, in order, what the game asked for, so a test can check
// "the removal sound played once per star" or "the game music is looping".
// A long session (the driver, hours of virtual time) keeps no history: it
// holds only the effects not yet taken, a number each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class HeadlessAudio : public AudioBackend {
 public:
  // kind: "music", "stopMusic", "pauseMusic", "resumeMusic", "effect",
  // "stopEffect", "pauseAllEffects", "resumeAllEffects", "stopAllEffects",
  // "preloadEffect". name: as the game gave it ("" for the stop/pause/resume
  // kinds, except stopEffect, whose name is the effect's). path: the resolved
  // file, "" when missing. id: the effect's id for "effect" and "stopEffect".
  struct Event {
    std::string kind;
    std::string name;
    std::string path;
    bool loop = false;
    unsigned id = 0;
  };

  void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

  unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& name, const std::string& path) override;

  const std::vector<Event>& events() const { return events_; }
  void clear();
  // Off: no event is kept any more (events() stays empty), only what
  // takeEffects() has still to give. On by default.
  void keepHistory(bool keep);
  // Names of the effects played since the last call (or since the start or
  // clear()), in order; with the history on they stay in events() too.
  std::vector<std::string> takeEffects();
  // Events of one kind, in order (e.g. every "effect").
  std::vector<Event> eventsOfKind(const std::string& kind) const;
  // Names of the effects played after the first `from` events; pass the
  // earlier events().size() to see what one step of the game played.
  std::vector<std::string> effectsSince(size_t from) const;

  // The music's name while it is loaded (playing or paused), "" once stopped.
  const std::string& currentMusic() const { return music_; }
  bool isMusicPaused() const { return musicPaused_; }
  bool isMusicLooping() const { return musicLoop_; }

 private:
  void record(Event event);
  void keepUntaken(const std::string& name);

  std::vector<Event> events_;
  bool history_ = true;
  size_t taken_ = 0;  // with the history on: events_ before this were taken
  // With the history off: the effects not yet taken, as numbers of their names.
  std::vector<std::uint32_t> untaken_;
  std::vector<std::string> names_;
  std::map<std::string, std::uint32_t> numbers_;
  std::string music_;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  unsigned nextId_ = 1;
};

}  // namespace engine
