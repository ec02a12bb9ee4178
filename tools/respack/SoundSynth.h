// SoundSynth: a tiny additive synthesiser for the pack's effects and music:
// tones with a pitch sweep and an envelope, seeded noise, mixed into one mono
// buffer and written as 16-bit PCM WAV at 22050 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

enum class Wave { Sine, Square, Triangle, Saw };

class SoundSynth {
 public:
  static constexpr int kRate = 22050;

  explicit SoundSynth(double seconds);

  // Adds a tone from start for dur seconds, its pitch moving from f0 to f1
  // (exponentially), with attack and release times; vibrato in Hz depth.
  void tone(double start, double dur, double f0, double f1, Wave wave, double volume,
            double attack = 0.005, double release = 0.05, double vibrato = 0);
  // Adds noise (fixed seed) through a one-pole low-pass of the given
  // brightness 0..1, fading out over dur.
  void noise(double start, double dur, double volume, double brightness, uint32_t seed = 1);
  // Scales the mix so the loudest sample reaches peak (0..1).
  void normalise(double peak = 0.8);

  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  std::string wavBytes() const;

 private:
  std::vector<double> samples_;
};

}  // namespace respack
