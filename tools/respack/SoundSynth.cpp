/*
 * Mixes sounds into a buffer whose length is fixed at construction. Calls to tone and noise add to
 * what is already there, so they may overlap and come in any order; normalise scales the finished
 * mix and therefore belongs after them, and wavBytes turns the samples into a file image without
 * changing them.
 */
#include "tools/respack/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace respack {

SoundSynth::SoundSynth(double seconds)
    : samples_(static_cast<size_t>(seconds * kRate + 0.5), 0.0) {}

// Only the fraction of the phase counts, so one cycle is 0..1. The square stays at 0.7 in size,
// while the other shapes reach 1.
static double waveAt(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * M_PI * p);
    case Wave::Square:
      return p < 0.5 ? 0.7 : -0.7;
    case Wave::Triangle:
      return 4 * std::fabs(p - 0.5) - 1;
    case Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}

void SoundSynth::tone(double start, double dur, double f0, double f1, Wave wave, double volume,
                      double attack, double release, double vibrato) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(dur * kRate);
  double phase = 0;
  // Whatever runs past the end of the buffer is cut off; the buffer never grows.
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double k = dur > 0 ? t / dur : 0;
    // Equal times give equal pitch ratios: from 300 to 1200 Hz the halfway point is 600, not 750.
    // Both frequencies must be above zero.
    double f = f0 * std::pow(f1 / f0, k);
    if (vibrato > 0) f += vibrato * std::sin(2 * M_PI * 6 * t);
    // The phase is summed step by step so the wave stays continuous while the pitch moves.
    phase += f / kRate;
    double env = 1;
    if (t < attack) env = t / attack;
    if (dur - t < release) env *= std::max(0.0, (dur - t) / release);
    samples_[first + i] += volume * env * waveAt(wave, phase);
  }
}

void SoundSynth::noise(double start, double dur, double volume, double brightness, uint32_t seed) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(dur * kRate);
  uint32_t state = seed * 2654435761u + 12345u;
  double lp = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    lp += brightness * (white - lp);
    const double k = static_cast<double>(i) / count;
    // A 4 ms rise, about 88 samples, avoids a click at the start; the squared fade then leaves a
    // quarter of the level at the halfway point.
    const double env = std::min(1.0, i / (0.004 * kRate)) * (1 - k) * (1 - k);
    samples_[first + i] += volume * env * lp;
  }
}

void SoundSynth::normalise(double peak) {
  double m = 0;
  for (double s : samples_) m = std::max(m, std::fabs(s));
  // A silent buffer stays as it is, which avoids dividing by zero.
  if (m <= 0) return;
  for (double& s : samples_) s *= peak / m;
}

static void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

static void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

std::string SoundSynth::wavBytes() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (double s : samples_) {
    const double c = std::max(-1.0, std::min(1.0, s));
    // The cast through int16_t keeps negative samples in two's complement: -1.0 becomes -32767,
    // stored as 01 80.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
  }
  return out;
}

}  // namespace respack
