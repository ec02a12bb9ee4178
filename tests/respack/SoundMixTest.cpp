// The pack's sounds mixed as the game plays them: the busiest moments of play
// (a long removal with the hero's attack, its hit, coins and a falling enemy;
// a bomb; the end of a board) over every game tune at every point of its loop,
// summed as the mixer sums its channels at full volume. The loudest of them
// must stay below full scale with a decibel to spare, or the speaker clips.
// TW_MIX_OUT=<file.wav> writes the loudest mix found, for a look with sox.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kPack = std::string(TW_BINARY_DIR) + "/Resources/Texture";
constexpr int kRate = 22050;
// -1 dBFS: the resampler to the device's rate may overshoot a little.
const double kCeiling = std::pow(10.0, -1.0 / 20.0);

// The samples of a 16-bit mono WAV of the pack as -1..1, empty if unreadable.
std::vector<double> samplesOf(const std::string& stem) {
  static std::map<std::string, std::vector<double>> cache;
  auto found = cache.find(stem);
  if (found != cache.end()) return found->second;
  std::ifstream in(kPack + "/" + stem + ".wav", std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string d = ss.str();
  std::vector<double> out;
  if (d.size() > 44 && d.compare(36, 4, "data") == 0) {
    for (size_t i = 44; i + 1 < d.size(); i += 2) {
      const auto v = static_cast<int16_t>(static_cast<unsigned char>(d[i]) |
                                          (static_cast<unsigned char>(d[i + 1]) << 8));
      out.push_back(v / 32768.0);
    }
  }
  cache[stem] = out;
  return out;
}

struct Cue {
  std::string sound;
  double at;  // seconds into the moment
};

struct Moment {
  std::string what;
  std::vector<Cue> cues;
  double seconds;
};

// What the game plays around its busiest moments, hero voice v, enemy voice w.
std::vector<Moment> moments() {
  std::vector<Moment> all;
  for (int v = 1; v <= 3; ++v) {
    for (int w = 1; w <= 3; ++w) {
      const std::string hero = "people" + std::to_string(v) + "_sound";
      const std::string enemy = "people" + std::to_string(w) + "_sound";
      // Thirteen stars go: the hero's battle cry and throw, a removal sound
      // per star every 0.06 s, two coins; the enemy throws back; both hits
      // land, the enemy falls and the hero cheers.
      Moment removal{"a long removal, heroes " + std::to_string(v) + "/" + std::to_string(w),
                     {{hero + "3", 0},
                      {"game_sound_23", 0},
                      {"game_sound_10", 0},
                      {"game_sound_10", 0.06},
                      {enemy + "3", 0.2},
                      {"game_sound_23", 0.2},
                      {"game_sound_3", 0.35},
                      {enemy + "2", 0.35},
                      {hero + "1", 0.35},
                      {"game_sound_3", 0.5},
                      {hero + "2", 0.5}},
                     1.2};
      for (int k = 1; k <= 12; ++k)
        removal.cues.push_back({"combo_sound" + std::to_string(k), 0.06 * (k - 1)});
      all.push_back(removal);

      // The bomb goes off on nine stars of its block.
      Moment bomb{"a bomb, hero " + std::to_string(v),
                  {{"game_sound_3", 0},
                   {hero + "3", 0},
                   {"game_sound_23", 0},
                   {"game_sound_3", 0.35},
                   {enemy + "2", 0.35}},
                  1.0};
      for (int k = 1; k <= 9; ++k)
        bomb.cues.push_back({"combo_sound" + std::to_string(k), 0.06 * (k - 1)});
      all.push_back(bomb);
    }
  }
  // The end of a board: the level's sound, the stars bursting one by one.
  Moment end{"the end of a board", {{"game_sound_16", 0}, {"game_sound_3", 0}}, 3.0};
  for (int k = 1; k <= 11; ++k)
    end.cues.push_back({"combo_sound" + std::to_string(k), 2.0 + 0.2 * (k - 1)});
  all.push_back(end);
  return all;
}

// The effects of a moment summed, without the music.
std::vector<double> effectsOf(const Moment& m) {
  std::vector<double> mix(static_cast<size_t>(m.seconds * kRate), 0.0);
  for (const Cue& c : m.cues) {
    const std::vector<double>& s = samplesOf(c.sound);
    EXPECT_FALSE(s.empty()) << c.sound;
    const size_t first = static_cast<size_t>(c.at * kRate);
    for (size_t i = 0; i < s.size() && first + i < mix.size(); ++i) mix[first + i] += s[i];
  }
  return mix;
}

double peakOf(const std::vector<double>& samples) {
  double peak = 0;
  for (double x : samples) peak = std::max(peak, std::fabs(x));
  return peak;
}

void writeWav(const std::string& path, const std::vector<double>& samples) {
  std::string out = "RIFF";
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  for (double x : samples) {
    const double c = std::max(-1.0, std::min(1.0, x));
    put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))), 2);
  }
  std::ofstream(path, std::ios::binary) << out;
}

TEST(SoundMix, TheLoudestMomentsOfPlayStayBelowFullScale) {
  // The music may be anywhere in its loop: its own peak is counted on top of
  // the effects' peak, which no alignment can exceed.
  double musicPeak = 0;
  std::string tune;
  for (int t = 3; t <= 6; ++t) {
    const std::vector<double> music = samplesOf("music_" + std::to_string(t));
    ASSERT_FALSE(music.empty());
    if (peakOf(music) > musicPeak) {
      musicPeak = peakOf(music);
      tune = "music_" + std::to_string(t);
    }
  }
  double loudest = 0;
  std::string where;
  std::vector<double> worst;
  for (const Moment& m : moments()) {
    std::vector<double> effects = effectsOf(m);
    const double peak = peakOf(effects) + musicPeak;
    if (peak > loudest) {
      loudest = peak;
      where = m.what + " over " + tune;
      worst = std::move(effects);
    }
  }
  const double dbfs = 20 * std::log10(loudest);
  EXPECT_LE(loudest, kCeiling) << "peak " << dbfs << " dBFS: " << where;
  std::printf("loudest moment: %s, at most %.2f dBFS\n", where.c_str(), dbfs);
  if (const char* out = std::getenv("TW_MIX_OUT")) {
    // The worst effects with the loudest tune's peak of the same sign lined
    // up under theirs.
    const std::vector<double> music = samplesOf(tune);
    size_t at = 0, top = 0;
    for (size_t i = 0; i < worst.size(); ++i)
      if (std::fabs(worst[i]) > std::fabs(worst[at])) at = i;
    const double sign = worst[at] < 0 ? -1.0 : 1.0;
    for (size_t i = 0; i < music.size(); ++i)
      if (sign * music[i] > sign * music[top]) top = i;
    for (size_t i = 0; i < worst.size(); ++i)
      worst[i] += music[(top + music.size() * 4 + i - at) % music.size()];
    writeWav(out, worst);
  }
}

}  // namespace
