/*
 * Renders a recipe into one section of audio that repeats without a cut, or into a silent stream
 * of the same length. Rendering walks the bars, derives each bar's chord from the progression and
 * adds every note to one shared float buffer: the pad first, then drums, bass and arpeggio, or a
 * low root and chimes for an ambient track. Only when all notes are in is the buffer scaled to the
 * common peak and converted to PCM.
 */
#include "engine/audio/music_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/envelope.h"

namespace eng {
namespace {

constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR{0, 2, 3, 5, 7, 8, 10};

// Semitones above the root of scale degree `degree` (any integer, octaves wrap).
int degree_semitones(int degree, bool minor) {
  const auto& scale = minor ? MINOR : MAJOR;
  // Integer division truncates towards zero, so negative degrees are shifted to round down: degree
  // -1 gives octave -1 and index 6, which in minor is -12 + 10 = -2.
  int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int index = degree - octave * 7;
  return octave * 12 + scale[static_cast<size_t>(index)];
}

class Section {
 public:
  // At least one frame, as the cursor takes positions modulo the size.
  Section(int64_t frames, int rate)
      : buffer_(static_cast<size_t>(std::max<int64_t>(1, frames)), 0.0f), rate_(rate) {}

  std::vector<float>& buffer() { return buffer_; }

  void tone(int64_t start, double hz, double length, double attack, double decay, Wave wave,
            float level) {
    auto n = static_cast<int64_t>(length * rate_);
    Envelope env(attack, decay, length, rate_);
    // Cycles per sample; the phase is computed afresh from i, so no rounding error builds up over
    // a long note.
    const double dt = hz / rate_;
    Cursor at(*this, start);
    for (int64_t i = 0; i < n; ++i) {
      at.add(level * env.next() * Oscillator::wave(wave, dt * static_cast<double>(i), dt));
    }
  }

  void kick(int64_t start, double length, float level) {
    auto n = static_cast<int64_t>(length * rate_);
    Envelope env(0.001, 0.16, length, rate_);
    // The pitch falls from 158 Hz to 48 Hz with a 30 ms time constant.
    const double sweep_step = std::exp(-1.0 / (0.03 * rate_));
    double sweep = 110.0;
    double phase = 0.0;
    Cursor at(*this, start);
    for (int64_t i = 0; i < n; ++i) {
      // The phase is summed because the pitch changes at each sample; current frequency times
      // elapsed time would give a wrong sweep.
      phase += (48.0 + sweep) / rate_;
      sweep *= sweep_step;
      at.add(level * env.next() * Oscillator::sine(phase));
    }
  }

  // The caller's noise state is advanced in place and shared with the hat, so each hit continues
  // the sequence instead of repeating the same burst.
  void snare(int64_t start, double length, float level, uint32_t& noise) {
    auto n = static_cast<int64_t>(length * rate_);
    Envelope body_env(0.001, 0.04, length, rate_);
    Envelope hiss_env(0.001, 0.07, length, rate_);
    Cursor at(*this, start);
    for (int64_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / rate_;
      float body = Oscillator::sine(185.0 * t) * body_env.next();
      float hiss = Oscillator::noise(noise) * hiss_env.next();
      at.add(level * (0.45f * body + 0.55f * hiss));
    }
  }

  void hat(int64_t start, double length, float level, uint32_t& noise) {
    auto n = static_cast<int64_t>(length * rate_);
    Envelope env(0.0005, 0.015, length, rate_);
    float previous = 0.0f;
    Cursor at(*this, start);
    for (int64_t i = 0; i < n; ++i) {
      float white = Oscillator::noise(noise);
      float bright = white - previous;  // first difference: a cheap high-pass
      previous = white;
      at.add(level * 0.5f * bright * env.next());
    }
  }

 private:
  // Writes consecutive samples from a start frame, wrapping over the section end so that
  // notes ringing past it continue at its start and the repeat is seamless.
  class Cursor {
   public:
    Cursor(Section& section, int64_t start)
        : data_(section.buffer_.data()), size_(section.buffer_.size()) {
      auto n = static_cast<int64_t>(size_);
      int64_t i = start % n;
      index_ = static_cast<size_t>(i < 0 ? i + n : i);
    }
    void add(float s) {
      data_[index_] += s;
      if (++index_ == size_) index_ = 0;
    }

   private:
    float* data_;
    size_t size_;
    size_t index_ = 0;
  };

  std::vector<float> buffer_;
  int rate_;
};

// Callers round absolute times, not step lengths, so the error stays within about half a sample
// anywhere in the section.
int64_t frame_of(double seconds, int rate) {
  return std::llround(seconds * rate);
}

int section_beats(const TrackRecipe& r) { return std::max(1, r.beats_per_bar * r.bars); }

// Both silent and render use this, so their streams agree in length: 16 beats of 0.533 s at 44100
// Hz are 376084.8, rounded to 376085 frames.
int64_t section_frames(const TrackRecipe& r, int rate) {
  return std::max<int64_t>(1, frame_of(section_beats(r) * r.beat_period, rate));
}

AudioStream::Info track_info(const TrackRecipe& r, int rate) {
  AudioStream::Info info;
  info.name = r.name;
  info.sample_rate = rate;
  info.repeat_count = std::max(1, r.repeat_count);
  info.beat_period = r.beat_period;
  info.beats = section_beats(r) * info.repeat_count;
  info.loop = r.loop;
  return info;
}

}  // namespace

std::shared_ptr<const AudioStream> MusicSynth::silent(const TrackRecipe& r, int rate) {
  return std::make_shared<const AudioStream>(track_info(r, rate), section_frames(r, rate));
}

std::shared_ptr<const AudioStream> MusicSynth::render(const TrackRecipe& r, int rate) {
  Section section(section_frames(r, rate), rate);
  // Two separate generators, both wrapping modulo 2^32: however many noise samples the drums draw,
  // the arpeggio order stays the same. A given seed repeats the same track.
  uint32_t noise = r.seed * 2654435761u + 1u;
  uint32_t pick = r.seed * 40503u + 7u;
  const double beat = r.beat_period;
  const double half = beat / 2.0;
  const int steps_per_bar = r.beats_per_bar * 2;

  for (int bar = 0; bar < r.bars; ++bar) {
    const int degree = r.progression[static_cast<size_t>(bar % 4)];
    const double bar_start = bar * r.beats_per_bar * beat;
    const double bar_length = r.beats_per_bar * beat;
    // Every second scale degree makes a triad: degree 5 in minor takes degrees 5, 7 and 9, which
    // are 8, 12 and 15 semitones above the root.
    const int chord[3] = {degree_semitones(degree, r.minor), degree_semitones(degree + 2, r.minor),
                          degree_semitones(degree + 4, r.minor)};

    // Pad: the bar's chord, held.
    for (int tone : chord) {
      double hz = Oscillator::midi_hz(r.root_midi + 12 + tone);
      double attack = r.ambient ? bar_length * 0.4 : 0.04;
      double decay = r.ambient ? bar_length * 2.0 : bar_length * 1.5;
      // Ambient pads last 1.3 bars, so they overlap the next chord, and the last bar's tail wraps
      // into the first.
      section.tone(frame_of(bar_start, rate), hz, bar_length * (r.ambient ? 1.3 : 1.0), attack,
                   decay, r.pad_wave, r.pad_level);
    }
    if (r.ambient) {
      // A low root that swells with the bar, and soft chimes on the bar's beats.
      section.tone(frame_of(bar_start, rate), Oscillator::midi_hz(r.root_midi + chord[0]),
                   bar_length * 1.2, bar_length * 0.3, bar_length, Wave::Sine, r.bass_level);
      for (int b = 0; b < r.beats_per_bar; ++b) {
        pick = pick * 1103515245u + 12345u;
        // The high bits are taken because the low bits of such a generator repeat in short cycles.
        int tone = chord[(pick >> 16) % 3];
        section.tone(frame_of(bar_start + b * beat, rate),
                     Oscillator::midi_hz(r.root_midi + 24 + tone), beat * 1.5, 0.01, beat * 0.5,
                     r.arp_wave, r.arp_level);
      }
      continue;
    }

    for (int step = 0; step < steps_per_bar; ++step) {
      const double t = bar_start + step * half;
      const int64_t start = frame_of(t, rate);
      const uint16_t bit = static_cast<uint16_t>(1u << (step % 16));
      if (r.kick & bit) section.kick(start, std::min(0.35, beat * 0.95), r.drum_level);
      if (r.snare & bit)
        section.snare(start, std::min(0.2, beat * 0.9), r.drum_level * 0.6f, noise);
      if (r.hat & bit) section.hat(start, std::min(0.06, half * 0.9), r.drum_level * 0.35f, noise);
      // Bass: the chord root on the beats, its fifth on some off-beats.
      bool on_beat = step % 2 == 0;
      if (on_beat || (step % 4 == 3)) {
        // Steps 3, 7 and so on take the fifth an octave down, which puts it below the root: 7 - 12
        // = -5.
        int tone = on_beat ? chord[0] : chord[2] - 12;
        section.tone(start, Oscillator::midi_hz(r.root_midi + tone), half * 0.9, 0.004, half * 0.6,
                     r.bass_wave, r.bass_level);
      }
    }

    // Arpeggio: chord tones two octaves up, in an order the seed picks per bar.
    if (r.arp_per_beat > 0) {
      pick = pick * 1103515245u + 12345u;
      const int pattern = static_cast<int>((pick >> 16) % 3);  // up, down, up-down
      const int notes = r.beats_per_bar * r.arp_per_beat;
      const double spacing = beat / r.arp_per_beat;
      for (int n = 0; n < notes; ++n) {
        // For n = 0 to 3 the up-down pattern gives 0, 1, 2, 1. The rising pattern also lifts every
        // other group of three, so notes 3 to 5 lie 12 semitones above notes 0 to 2.
        int index = pattern == 0 ? n % 3 : pattern == 1 ? 2 - n % 3 : (n % 4 == 3 ? 1 : n % 4 % 3);
        int octave = (n / 3) % 2 == 1 && pattern == 0 ? 12 : 0;
        double hz = Oscillator::midi_hz(r.root_midi + 24 + chord[index] + octave);
        section.tone(frame_of(bar_start + n * spacing, rate), hz, spacing * 1.8, 0.003,
                     spacing * 0.5, r.arp_wave, r.arp_level);
      }
    }
  }

  // Same peak for every track, a little below full scale.
  auto& buffer = section.buffer();
  float peak = 0.0f;
  for (float s : buffer) peak = std::max(peak, std::abs(s));
  // A section with nothing audible in it stays at zero instead of being divided by a zero peak.
  if (peak > 0.0f) {
    float scale = 0.7f / peak;
    for (float& s : buffer) s *= scale;
  }

  return AudioStream::from_float(track_info(r, rate), buffer);
}

}  // namespace eng
