/*
 * Holds the recipes for the pack's sounds and renders them to WAV files. A table pairs each file
 * stem with a length in seconds and a function that plays into a synthesiser; small helpers for
 * chimes, blips, voices and tunes build on plain tones. Writing a sound means making a buffer of
 * the given length, running the recipe, scaling the mix to the level chosen by its stem, and
 * saving it. Because of that scaling, volumes inside a recipe set only the balance between its
 * parts, not the final loudness.
 */
#include "tools/respack/Sounds.h"

#include <cmath>
#include <functional>
#include <utility>

#include "tools/respack/FileWriter.h"
#include "tools/respack/SoundSynth.h"

namespace respack {

namespace {

// Equal temperament from A4; n in semitones.
double note(int n) { return 440.0 * std::pow(2.0, n / 12.0); }

using Recipe = std::function<void(SoundSynth&)>;

// The recipe must fit into the given seconds, since the synthesiser cuts off what runs over.
struct SoundDef {
  std::string stem;
  double seconds;
  Recipe recipe;
};

// A sine with a quieter, shorter one an octave above. The long release makes both die away like a
// struck bell: with len 0.3 the main tone starts fading after 0.06 s.
void chime(SoundSynth& s, double at, int n, double len, double vol = 0.5) {
  s.tone(at, len, note(n), note(n), Wave::Sine, vol, 0.003, len * 0.8);
  s.tone(at, len * 0.7, note(n + 12), note(n + 12), Wave::Sine, vol * 0.3, 0.003, len * 0.6);
}

// One short sweep from f0 to f1 that fades over its second half.
void blip(SoundSynth& s, double at, double f0, double f1, double len, Wave w = Wave::Square,
          double vol = 0.4) {
  s.tone(at, len, f0, f1, w, vol, 0.002, len * 0.5);
}

void voice(SoundSynth& s, double at, double len, double f0, double f1, double vol, double vibrato) {
  // Two detuned waves give a cartoon voice.
  s.tone(at, len, f0, f1, Wave::Saw, vol * 0.5, 0.02, len * 0.4, vibrato);
  // The factor is 2.01 instead of 2 so that this wave beats slowly against the saw's second
  // harmonic: at 220 Hz it is 442.2 against 440.
  s.tone(at, len, f0 * 2.01, f1 * 2.01, Wave::Sine, vol * 0.4, 0.02, len * 0.4, vibrato);
}

// A looping tune: a chord progression played as an arpeggio over a bass line;
// every note ends inside the loop so it repeats without a click.
void tune(SoundSynth& s, int key, double bpm, const std::vector<std::vector<int>>& chords,
          Wave lead) {
  // At 120 bpm a beat is 0.5 s and a chord 1 s, so four chords fill 4.0 s; at 150 bpm they fill
  // 3.2 s. The length given in the table must match, or the loop gets a gap or loses its end.
  const double beat = 60.0 / bpm;
  // Each chord lasts two beats, its arpeggio in sixteenth notes.
  const double bar = beat * 2;
  for (size_t c = 0; c < chords.size(); ++c) {
    const double t0 = c * bar;
    const std::vector<int>& ch = chords[c];
    // The bass holds the chord's first note two octaves down and stops at 95% of the chord. A
    // chord therefore needs at least one note.
    s.tone(t0, bar * 0.95, note(key + ch[0] - 24), note(key + ch[0] - 24), Wave::Triangle, 0.35,
           0.01, 0.2);
    for (int i = 0; i < 8; ++i) {
      // Walks round the chord and lifts the second half by an octave: {0, 4, 7} plays 0, 4, 7, 0,
      // 16, 19, 12, 16.
      const int n = key + ch[static_cast<size_t>(i) % ch.size()] + (i >= 4 ? 12 : 0);
      s.tone(t0 + i * beat / 4, beat / 4 * 0.9, note(n), note(n), lead, 0.22, 0.005, 0.05);
    }
  }
}

// Builds the whole table anew on each call. Nothing is synthesised here; the recipes run only when
// writeSounds calls them.
std::vector<SoundDef> definitions() {
  std::vector<SoundDef> d;
  auto add = [&d](const std::string& stem, double secs, Recipe r) {
    d.push_back({stem, secs, std::move(r)});
  };

  // Game effects.
  add("game_sound_1", 0.7, [](SoundSynth& s) {
    chime(s, 0, 7, 0.3);
    // Starts as the first chime ends and finishes at 0.7 s, exactly the length of the buffer.
    chime(s, 0.3, 14, 0.4);
  });
  add("game_sound_2", 0.15, [](SoundSynth& s) { blip(s, 0, 660, 990, 0.12, Wave::Square, 0.3); });
  add("game_sound_3", 0.5, [](SoundSynth& s) {
    s.noise(0, 0.45, 0.9, 0.25, 3);
    // The fall from 160 to 40 Hz under dull noise gives the thump its weight.
    s.tone(0, 0.35, 160, 40, Wave::Sine, 0.8, 0.002, 0.2);
  });
  add("game_sound_4", 0.8, [](SoundSynth& s) {
    s.noise(0, 0.75, 0.6, 0.6, 4);
    s.tone(0, 0.7, 300, 1200, Wave::Triangle, 0.15, 0.05, 0.3);
  });
  add("game_sound_5", 0.6, [](SoundSynth& s) {
    // Each blip starts and ends higher than the one before; the last runs from 460 to 840 Hz and
    // is over at 0.48 s.
    for (int i = 0; i < 5; ++i) blip(s, i * 0.1, 300 + i * 40, 600 + i * 60, 0.08, Wave::Sine, 0.5);
  });
  add("game_sound_6", 0.5, [](SoundSynth& s) {
    voice(s, 0, 0.12, 700, 900, 0.5, 20);
    voice(s, 0.18, 0.22, 800, 500, 0.5, 30);
  });
  add("game_sound_7", 1.2, [](SoundSynth& s) {
    chime(s, 0, 2, 0.35);
    chime(s, 0.3, -1, 0.35);
    chime(s, 0.6, -5, 0.6);
  });
  add("game_sound_8", 0.6, [](SoundSynth& s) {
    // Two nearly steady tones about a fifth apart ring on after the short burst of noise that
    // marks the hit.
    s.tone(0, 0.55, 1250, 1200, Wave::Sine, 0.5, 0.001, 0.5);
    s.tone(0, 0.55, 1870, 1850, Wave::Sine, 0.3, 0.001, 0.5);
    s.noise(0, 0.08, 0.6, 0.8, 8);
  });
  add("game_sound_9", 0.8, [](SoundSynth& s) {
    for (int i = 0; i < 6; ++i) chime(s, i * 0.09, 12 + i * 3, 0.3, 0.3);
  });
  add("game_sound_10", 0.45, [](SoundSynth& s) {
    chime(s, 0, 23, 0.12, 0.4);
    chime(s, 0.08, 28, 0.35, 0.45);
  });
  add("game_sound_11", 0.3, [](SoundSynth& s) { blip(s, 0, 500, 700, 0.25, Wave::Triangle); });
  add("game_sound_12", 0.9, [](SoundSynth& s) {
    s.tone(0, 0.8, 200, 1600, Wave::Square, 0.25, 0.01, 0.2);
    chime(s, 0.55, 19, 0.3);
  });
  add("game_sound_13", 1.6, [](SoundSynth& s) {
    // Steps of 5 modulo 17 scatter the notes without repeating one in twelve: 12, 17, 22, 27, 15
    // and so on, all within 12..28. The last chime ends at 1.56 s, inside the buffer.
    for (int i = 0; i < 12; ++i) chime(s, i * 0.11, 12 + (i * 5) % 17, 0.35, 0.28);
  });
  add("game_sound_14", 0.3, [](SoundSynth& s) { blip(s, 0, 880, 440, 0.25, Wave::Triangle); });
  add("game_sound_15", 0.3, [](SoundSynth& s) { blip(s, 0, 440, 880, 0.25, Wave::Triangle); });
  add("game_sound_16", 1.4, [](SoundSynth& s) {
    const int tunes[5] = {0, 4, 7, 12, 16};
    // Four quick notes of a rising major chord lead to the held top note at 0.52 s, where the
    // square tone joins in.
    for (int i = 0; i < 4; ++i) chime(s, i * 0.13, 3 + tunes[i], 0.2, 0.4);
    chime(s, 0.52, 3 + tunes[4], 0.8, 0.5);
    s.tone(0.52, 0.8, note(3 + 7), note(3 + 7), Wave::Square, 0.12, 0.01, 0.4);
  });
  add("game_sound_17", 0.3, [](SoundSynth& s) { blip(s, 0, 600, 300, 0.25); });
  add("game_sound_18", 0.3, [](SoundSynth& s) { blip(s, 0, 300, 600, 0.25); });
  add("game_sound_19", 0.4, [](SoundSynth& s) { chime(s, 0, 16, 0.35); });
  add("game_sound_20", 0.9, [](SoundSynth& s) {
    // Starting pitches fall from 1400 to 590 Hz; at 0.1 s long and 0.07 s apart, neighbouring
    // blips overlap slightly.
    for (int i = 0; i < 10; ++i)
      blip(s, i * 0.07, 1400 - i * 90, 700 - i * 40, 0.1, Wave::Sine, 0.25);
  });
  add("game_sound_21", 0.4, [](SoundSynth& s) { chime(s, 0, 9, 0.35); });
  add("game_sound_22", 2.0, [](SoundSynth& s) {
    // Ten ticks a second for two seconds, each only 30 ms long.
    for (int i = 0; i < 20; ++i) blip(s, i * 0.1, 1800, 1700, 0.03, Wave::Square, 0.25);
  });
  add("game_sound_23", 0.4, [](SoundSynth& s) {
    s.noise(0, 0.35, 0.5, 0.5, 23);
    s.tone(0, 0.3, 500, 1500, Wave::Sine, 0.25, 0.01, 0.15);
  });
  add("game_sound_24", 0.25,
      [](SoundSynth& s) { blip(s, 0, 1000, 1000, 0.12, Wave::Square, 0.35); });
  add("game_sound_chest", 1.2, [](SoundSynth& s) {
    s.noise(0, 0.2, 0.5, 0.2, 42);
    for (int i = 0; i < 5; ++i) chime(s, 0.2 + i * 0.1, 12 + i * 4, 0.4, 0.3);
  });
  add("game_sound_logo", 1.4, [](SoundSynth& s) {
    chime(s, 0, 0, 0.3);
    chime(s, 0.18, 7, 0.3);
    chime(s, 0.36, 12, 0.9, 0.55);
    chime(s, 0.36, 16, 0.9, 0.3);
  });

  // Removal sounds rise a step with every star of a group.
  const int pentatonic[12] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26};
  for (int i = 1; i <= 12; ++i) {
    const int n = pentatonic[i - 1];
    // n is captured by value because the recipe runs long after this loop has ended. The first
    // sound plays 440 Hz, the twelfth, 26 semitones up, about 1976 Hz.
    add("combo_sound" + std::to_string(i), 0.3, [n](SoundSynth& s) { chime(s, 0, n, 0.25, 0.5); });
  }

  // Menus.
  add("menu_sound_1", 0.12, [](SoundSynth& s) { blip(s, 0, 1200, 900, 0.06, Wave::Square, 0.3); });
  // Shared by the two stems below, so both files hold the same sound.
  auto refusal = [](SoundSynth& s) {
    blip(s, 0, 180, 170, 0.14, Wave::Square, 0.4);
    blip(s, 0.17, 150, 140, 0.2, Wave::Square, 0.4);
  };
  add("menu_sound_2", 0.45, refusal);
  add("menu_sound2", 0.45, refusal);
  add("menu_sound_3", 0.2, [](SoundSynth& s) { blip(s, 0, 900, 500, 0.15, Wave::Triangle, 0.45); });
  add("menu_sound_4", 0.4, [](SoundSynth& s) {
    chime(s, 0, 7, 0.15);
    chime(s, 0.1, 14, 0.3);
  });
  add("menu_sound_5", 0.35, [](SoundSynth& s) {
    chime(s, 0, 19, 0.1, 0.35);
    chime(s, 0.07, 24, 0.25, 0.4);
  });
  add("menu_sound_6", 0.7, [](SoundSynth& s) {
    for (int i = 0; i < 4; ++i) chime(s, i * 0.1, 7 + i * 5, 0.3, 0.35);
  });
  add("menu_sound_7", 0.8, [](SoundSynth& s) {
    chime(s, 0, 12, 0.25);
    chime(s, 0.15, 16, 0.25);
    chime(s, 0.3, 19, 0.5);
  });

  // Hero voices: three voice sets, each with a cheer (1), a groan (2) and a
  // battle cry (3).
  const double pitch[3] = {220, 330, 180};
  // All three sets use the same shapes scaled by a base pitch: at 220 Hz the first cheer note
  // sweeps from 264 to 352 Hz.
  for (int v = 0; v < 3; ++v) {
    const double p = pitch[v];
    const std::string stem = "people" + std::to_string(v + 1) + "_sound";
    add(stem + "1", 0.6, [p](SoundSynth& s) {
      voice(s, 0, 0.18, p * 1.2, p * 1.6, 0.5, 8);
      voice(s, 0.2, 0.35, p * 1.5, p * 2.0, 0.5, 12);
    });
    add(stem + "2", 0.8, [p](SoundSynth& s) { voice(s, 0, 0.75, p * 1.3, p * 0.6, 0.55, 15); });
    add(stem + "3", 0.4, [p](SoundSynth& s) {
      // Taking the seed from the pitch gives each voice set its own noise, the same on every run.
      s.noise(0, 0.12, 0.3, 0.5, static_cast<uint32_t>(p));
      voice(s, 0.02, 0.3, p * 1.1, p * 1.5, 0.55, 5);
    });
  }

  // Music: short loops, two for the menu (1, 2) and four for the game (3..6).
  add("music_1", 4.0, [](SoundSynth& s) {
    // Chord numbers are semitones above the key, and negative ones lie below it.
    tune(s, 0, 120, {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}, Wave::Triangle);
  });
  add("music_2", 4.0, [](SoundSynth& s) {
    tune(s, 2, 120, {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}}, Wave::Sine);
  });
  add("music_3", 3.2, [](SoundSynth& s) {
    tune(s, -3, 150, {{0, 4, 7}, {7, 11, 14}, {5, 9, 12}, {0, 4, 7}}, Wave::Square);
  });
  add("music_4", 3.2, [](SoundSynth& s) {
    tune(s, 5, 150, {{0, 3, 7}, {3, 7, 10}, {-2, 2, 5}, {-5, -2, 2}}, Wave::Square);
  });
  add("music_5", 4.0, [](SoundSynth& s) {
    tune(s, 0, 120, {{0, 7, 12}, {-2, 5, 10}, {-4, 3, 8}, {-5, 2, 7}}, Wave::Triangle);
  });
  add("music_6", 3.2, [](SoundSynth& s) {
    tune(s, 7, 150, {{0, 4, 7}, {-3, 0, 4}, {2, 5, 9}, {-5, -1, 2}}, Wave::Saw);
  });
  return d;
}

// The loudest sample of each sound, by what it is. The mixer adds up every
// channel at full volume, and the busiest moments of play stack a dozen
// removal sounds, two throws and two hits, three voices and a coin on the
// music: their levels leave the sum below full scale. Removal sounds come
// in the densest clusters and are the quietest; the music sits under all.
double peakFor(const std::string& stem) {
  // Searching backwards from position 0 can match only at the very start, so this is a plain
  // prefix test.
  auto starts = [&stem](const char* prefix) { return stem.rfind(prefix, 0) == 0; };
  if (starts("music_")) return 0.18;
  if (starts("combo_sound")) return 0.12;
  if (starts("people")) return 0.15;
  return 0.17;
}

}  // namespace

// Reads the same table as writeSounds, so the listed stems and the written files stay in step.
std::vector<std::string> soundStems() {
  std::vector<std::string> out;
  for (const SoundDef& def : definitions()) out.push_back(def.stem);
  return out;
}

bool writeSounds(const std::string& dir) {
  bool ok = true;
  for (const SoundDef& def : definitions()) {
    // A fresh buffer for each sound, so nothing carries over from the one before.
    SoundSynth synth(def.seconds);
    def.recipe(synth);
    // Has to follow the recipe, since it measures the finished mix.
    synth.normalise(peakFor(def.stem));
    // Writes before looking at ok, so a failure is remembered but the remaining sounds are still
    // written.
    ok = writeFileAtomic(dir + "/" + def.stem + ".wav", synth.wavBytes()) && ok;
  }
  return ok;
}

}  // namespace respack
