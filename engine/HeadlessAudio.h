// HeadlessAudio: the audio backend of tests and the headless driver. It plays
// nothing and remembers, in order, what the game asked for, so a test can check
// "the removal sound played once per star" or "the game music is looping".
#pragma once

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
  void clear() { events_.clear(); }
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
  std::vector<Event> events_;
  std::string music_;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  unsigned nextId_ = 1;
};

}  // namespace engine
