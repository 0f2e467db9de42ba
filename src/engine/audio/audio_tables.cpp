/*
 * Builds the synthesisers' music and sound recipes, and the alias lists that point other names at
 * them. Each table comes from one make function that runs on the first call of its accessor and is
 * then kept, so callers share one constant copy. Recipes and aliases are tied together only by
 * equal strings: renaming a recipe means changing its alias targets too. Nothing is rendered here;
 * the numbers take effect when a synthesiser reads them.
 */
#include "engine/audio/audio_tables.h"

#include <string>

namespace eng {
namespace {

constexpr double BEAT = 0.533;
constexpr double FAST_BEAT = 0.267;  // rand_bgm_2 only; not half of BEAT

// Fills the fields that are given for every track; the rest keep TrackRecipe's defaults unless the
// caller overrides them. The seed feeds the drum noise and the arpeggio order in
// MusicSynth::render, so changing it changes how the track sounds.
TrackRecipe track(const char* name, int root, bool minor, std::array<int, 4> progression, Wave bass,
                  Wave pad, Wave arp, uint32_t seed) {
  TrackRecipe r;
  r.name = name;
  r.beat_period = BEAT;
  r.root_midi = root;
  r.minor = minor;
  r.progression = progression;
  r.bass_wave = bass;
  r.pad_wave = pad;
  r.arp_wave = arp;
  r.seed = seed;
  return r;
}

// The drum masks are read from the right, one bit per half beat: bit 0 is the first beat, bit 1
// the half beat after it, bit 2 the second beat. MusicSynth::render takes the step modulo 16, so a
// bar of four beats uses the low eight bits and one of eight beats all sixteen. Each recipe is
// copied into the list, so its fields have to be set before push_back.
std::vector<TrackRecipe> make_tracks() {
  std::vector<TrackRecipe> t;
  using W = Wave;

  auto trade = track("trade_bgm", 45, true, {0, 5, 3, 4}, W::Saw, W::Triangle, W::Square, 11);
  trade.repeat_count = 8;
  trade.arp_level = 0.06f;
  t.push_back(trade);

  auto intro = track("bgm_in", 40, true, {0, 0, 5, 4}, W::Triangle, W::Sine, W::Sine, 12);
  intro.repeat_count = 2;
  // Kick on steps 0 and 4, the first and third beats; the hat's odd bits put it on the half beats
  // between.
  intro.kick = 0b0001'0001;
  intro.snare = 0;
  intro.hat = 0b1010'1010;
  intro.arp_per_beat = 1;
  t.push_back(intro);

  auto r1 = track("rand_bgm_1", 38, true, {0, 3, 4, 0}, W::Square, W::Triangle, W::Sine, 21);
  t.push_back(r1);

  // The fast one: its beat is 0.267 s, eight beats to the bar.
  auto r2 = track("rand_bgm_2", 43, true, {0, 6, 5, 4}, W::Saw, W::Saw, W::Square, 22);
  r2.beat_period = FAST_BEAT;
  // Eight beats make sixteen half-beat steps, so the masks below use their full width: kick on
  // beats 1 and 5, snare on 3 and 7, hat on every beat. A bar lasts 8 * 0.267 = 2.136 s.
  r2.beats_per_bar = 8;
  r2.kick = 0b0000'0001'0000'0001;
  r2.snare = 0b0001'0000'0001'0000;
  r2.hat = 0b0101'0101'0101'0101;
  r2.arp_per_beat = 1;
  r2.repeat_count = 6;
  r2.pad_level = 0.05f;
  t.push_back(r2);

  auto r3 = track("rand_bgm_3", 41, false, {0, 4, 5, 3}, W::Triangle, W::Sine, W::Triangle, 23);
  r3.hat = 0b1010'1010;
  t.push_back(r3);

  auto r4 = track("rand_bgm_4", 36, true, {0, 5, 6, 4}, W::Saw, W::Square, W::Sine, 24);
  r4.kick = 0b0011'0001;
  r4.pad_level = 0.05f;
  t.push_back(r4);

  auto r5 = track("rand_bgm_5", 44, false, {0, 3, 0, 4}, W::Square, W::Triangle, W::Square, 25);
  // Four notes a beat start 0.533 / 4 = 0.133 s apart, and each rings 1.8 times that long, so
  // neighbours overlap.
  r5.arp_per_beat = 4;
  r5.arp_level = 0.05f;
  t.push_back(r5);

  auto r6 = track("rand_bgm_6", 39, true, {0, 2, 5, 4}, W::Triangle, W::Saw, W::Sine, 26);
  // Bits 0 and 4 are clear, so the hat rests on the first and third beats and fills the other
  // steps.
  r6.hat = 0b1110'1110;
  r6.pad_level = 0.05f;
  t.push_back(r6);

  auto r7 = track("rand_bgm_7", 42, false, {5, 3, 0, 4}, W::Sine, W::Triangle, W::Triangle, 27);
  r7.bass_level = 0.28f;
  r7.kick = 0b1001'0001;
  t.push_back(r7);

  auto r8 = track("rand_bgm_8", 37, true, {0, 6, 3, 4}, W::Square, W::Sine, W::Saw, 28);
  r8.arp_level = 0.05f;
  r8.hat = 0b1111'1111;
  t.push_back(r8);

  auto r9 = track("rand_bgm_9", 46, false, {0, 5, 1, 4}, W::Saw, W::Triangle, W::Sine, 29);
  r9.arp_per_beat = 3;
  t.push_back(r9);

  auto r10 = track("rand_bgm_10", 40, true, {0, 4, 5, 2}, W::Triangle, W::Square, W::Triangle, 30);
  r10.pad_level = 0.05f;
  r10.kick = 0b0101'0001;
  t.push_back(r10);

  auto ambience =
      track("high_gain_ambience", 33, false, {0, 3, 4, 0}, W::Sine, W::Triangle, W::Sine, 31);
  // An ambient track takes its own path in MusicSynth::render, without drums, stepped bass or
  // arpeggio. There bass_level sets the swelling low root and arp_level the chimes, and the drum
  // masks have no effect.
  ambience.ambient = true;
  // Four bars go through the four-chord progression exactly once per section.
  ambience.bars = 4;
  ambience.repeat_count = 2;
  ambience.pad_level = 0.12f;
  ambience.bass_level = 0.2f;
  ambience.arp_level = 0.05f;
  t.push_back(ambience);

  auto title = track("title_bgm", 41, false, {0, 5, 3, 4}, W::Sine, W::Triangle, W::Sine, 32);
  title.kick = 0b0000'0001;
  title.snare = 0b0100'0000;
  title.hat = 0b1010'1010;
  title.drum_level = 0.4f;
  title.repeat_count = 4;
  t.push_back(title);
  return t;
}

// Arguments are positional, so a note that wants noise has to spell out hz_end as well: "roll"
// passes its default of 0.
SoundNote note(double start, double hz, double length, Wave wave, float level, double decay,
               double hz_end = 0.0, float noise = 0.0f) {
  SoundNote n;
  n.start = start;
  n.hz = hz;
  n.hz_end = hz_end;
  n.length = length;
  n.wave = wave;
  n.level = level;
  n.decay = decay;
  n.noise = noise;
  return n;
}

// Notes of a chord played one after another.
std::vector<SoundNote> arpeggio(std::initializer_list<double> hz, double spacing, double length,
                                Wave wave, float level) {
  std::vector<SoundNote> out;
  double start = 0.0;
  for (double f : hz) {
    // The decay follows the length, and a length above the spacing makes notes overlap: "combo_1"
    // starts notes at 0, 0.05 and 0.10, each 0.18 long with a decay of 0.072, and ends at 0.28.
    out.push_back(note(start, f, length, wave, level, length * 0.4));
    start += spacing;
  }
  return out;
}

std::vector<SoundRecipe> make_sounds() {
  using W = Wave;
  std::vector<SoundRecipe> s;
  auto add = [&](const char* name, std::vector<SoundNote> notes) {
    s.push_back(SoundRecipe{name, std::move(notes)});
  };
  add("click", {note(0, 1800, 0.03, W::Sine, 0.5f, 0.008, 1200)});
  add("hover", {note(0, 1100, 0.04, W::Sine, 0.25f, 0.012)});
  add("button", {note(0, 900, 0.05, W::Triangle, 0.45f, 0.015, 700)});
  add("blip", {note(0, 1320, 0.06, W::Square, 0.2f, 0.02)});
  add("tick_rise", {note(0, 880, 0.05, W::Triangle, 0.35f, 0.02, 1320)});
  add("tick_fall", {note(0, 660, 0.05, W::Triangle, 0.35f, 0.02, 440)});
  add("passive_tick", {note(0, 1560, 0.035, W::Sine, 0.35f, 0.01)});
  add("panel_bounce", {note(0, 520, 0.05, W::Sine, 0.25f, 0.02, 620)});
  // The combo sounds gain a note each time (3, 4, 5) and start higher: 523.3, 587.3, then 659.3
  // Hz.
  add("combo_1", arpeggio({523.3, 659.3, 784.0}, 0.05, 0.18, W::Square, 0.18f));
  add("combo_2", arpeggio({587.3, 740.0, 880.0, 1174.7}, 0.045, 0.18, W::Square, 0.18f));
  add("combo_3", arpeggio({659.3, 830.6, 987.8, 1318.5, 1661.2}, 0.04, 0.2, W::Square, 0.18f));
  add("buy", arpeggio({784.0, 1174.7}, 0.06, 0.15, W::Triangle, 0.4f));
  add("purchase", arpeggio({392.0, 523.3, 659.3, 784.0}, 0.07, 0.3, W::Triangle, 0.35f));
  // The positive sale climbs a C major chord over an octave; the negative one goes down a C minor
  // chord in a saw wave.
  add("sell_positive", arpeggio({523.3, 659.3, 784.0, 1046.5}, 0.06, 0.35, W::Triangle, 0.35f));
  add("sell_negative", arpeggio({392.0, 311.1, 261.6, 196.0}, 0.08, 0.35, W::Saw, 0.22f));
  add("cash", {note(0, 1975.5, 0.12, W::Square, 0.15f, 0.05),
               note(0.07, 2637.0, 0.25, W::Square, 0.15f, 0.1)});
  // The four large-fall sounds drop further each time.
  add("card_sfx_low_1", {note(0, 440, 0.25, W::Saw, 0.25f, 0.12, 330)});
  add("card_sfx_low_2", {note(0, 415.3, 0.3, W::Saw, 0.27f, 0.14, 277.2)});
  add("card_sfx_low_3", {note(0, 392.0, 0.35, W::Saw, 0.29f, 0.16, 220.0)});
  // Two notes at once: the sine starts two octaves under the saw (370 / 4 = 92.5 Hz).
  add("card_sfx_low_4", {note(0, 370.0, 0.45, W::Saw, 0.31f, 0.2, 164.8),
                         note(0, 92.5, 0.45, W::Sine, 0.3f, 0.2, 55.0)});
  add("refused",
      {note(0, 140, 0.08, W::Square, 0.25f, 0.06), note(0.1, 140, 0.1, W::Square, 0.25f, 0.07)});
  add("cant_move", {note(0, 180, 0.12, W::Square, 0.22f, 0.07, 150)});
  add("no_card", {note(0, 300, 0.08, W::Triangle, 0.25f, 0.03, 200)});
  add("card_delete", {note(0, 1200, 0.3, W::Saw, 0.2f, 0.12, 120, 0.5f)});
  add("card_select", arpeggio({659.3, 987.8}, 0.05, 0.2, W::Sine, 0.35f));
  // This sound and the next mirror each other, 660 to 990 Hz and back, so change them as a pair.
  add("play_stop", {note(0, 660, 0.06, W::Square, 0.2f, 0.03, 990)});
  add("stop_play", {note(0, 990, 0.06, W::Square, 0.2f, 0.03, 660)});
  add("reroll", {note(0, 300, 0.25, W::Triangle, 0.3f, 0.15, 1200, 0.2f)});
  add("pack", arpeggio({523.3, 784.0, 1046.5}, 0.04, 0.25, W::Sine, 0.35f));
  add("rare_shop",
      arpeggio({440.0, 554.4, 659.3, 880.0, 1108.7, 1318.5}, 0.05, 0.4, W::Triangle, 0.25f));
  add("pill_use", {note(0, 500, 0.15, W::Sine, 0.4f, 0.08, 1000)});
  add("pill_sell", arpeggio({880.0, 1318.5}, 0.05, 0.12, W::Triangle, 0.3f));
  add("pill_delete", {note(0, 700, 0.2, W::Triangle, 0.3f, 0.1, 150, 0.3f)});
  add("new_message", arpeggio({1046.5, 1318.5}, 0.08, 0.15, W::Sine, 0.3f));
  add("verdict",
      {note(0, 220, 0.4, W::Square, 0.2f, 0.2), note(0, 330, 0.4, W::Triangle, 0.2f, 0.2)});
  add("week_pass", arpeggio({523.3, 659.3, 784.0, 1046.5, 1318.5}, 0.07, 0.5, W::Triangle, 0.3f));
  add("game_over_1", {note(0, 110, 0.8, W::Saw, 0.35f, 0.4, 55, 0.3f)});
  // Four notes falling by semitones; the last starts at 3 * 0.35 = 1.05 and ends at 1.85.
  add("game_over", arpeggio({392.0, 370.0, 349.2, 329.6}, 0.35, 0.8, W::Square, 0.18f));
  add("victory",
      arpeggio({523.3, 659.3, 784.0, 1046.5, 784.0, 1046.5}, 0.12, 0.6, W::Square, 0.18f));
  // Shop, title and tutorial sounds.
  add("roll", {note(0, 2200, 0.025, W::Triangle, 0.3f, 0.006, 0, 0.3f)});
  add("roll_finish", arpeggio({784.0, 987.8, 1174.7, 1568.0}, 0.05, 0.3, W::Triangle, 0.3f));
  add("event_finished", arpeggio({659.3, 784.0, 1046.5}, 0.06, 0.25, W::Sine, 0.35f));
  add("alert", arpeggio({880.0, 1108.7, 1318.5, 1760.0}, 0.06, 0.35, W::Sine, 0.3f));
  add("start", {note(0, 392.0, 0.4, W::Triangle, 0.35f, 0.2, 784.0),
                note(0.08, 587.3, 0.4, W::Sine, 0.25f, 0.2)});
  add("back", {note(0, 700, 0.08, W::Triangle, 0.4f, 0.03, 450)});
  add("success",
      arpeggio({523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0}, 0.06, 0.45, W::Sine, 0.3f));
  // Message typing: a run of soft blips that the caller stops when the text is out.
  add("message", {note(0.00, 1500, 0.02, W::Square, 0.12f, 0.006),
                  note(0.06, 1700, 0.02, W::Square, 0.12f, 0.006),
                  note(0.12, 1400, 0.02, W::Square, 0.12f, 0.006),
                  note(0.18, 1600, 0.02, W::Square, 0.12f, 0.006),
                  note(0.24, 1500, 0.02, W::Square, 0.12f, 0.006),
                  note(0.30, 1750, 0.02, W::Square, 0.12f, 0.006),
                  note(0.36, 1450, 0.02, W::Square, 0.12f, 0.006)});
  return s;
}

AliasTable make_music_aliases() {
  // The run screen's music players by node name.
  AliasTable a{{"TradeBGM", "trade_bgm"},
               {"BgmIn", "bgm_in"},
               {"HighGainAmbience", "high_gain_ambience"},
               {"bgm", "title_bgm"}};
  for (int i = 1; i <= 10; ++i) {
    // Pairs RandBgm1 with rand_bgm_1 and so on up to 10; another numbered track in make_tracks
    // needs a higher bound here.
    a.emplace_back("RandBgm" + std::to_string(i), "rand_bgm_" + std::to_string(i));
  }
  return a;
}

// Several names may share one recipe: clickAudio, click_audio and audio_pill_click all give
// "click". The right-hand string has to equal a name added in make_sounds.
AliasTable make_sound_aliases() {
  return {
      // Nodes of the run screen and the tick clock.
      {"ComboSfx", "combo_1"},
      {"ComboSfx2", "combo_2"},
      {"ComboSfx3", "combo_3"},
      {"combo", "combo_1"},
      {"clickAudio", "click"},
      {"click_audio", "click"},
      {"playStopAudio", "play_stop"},
      {"StopPlayAudio", "stop_play"},
      {"generic_button_audio", "button"},
      {"cash_perk_sfx", "cash"},
      {"skill_sel_audio", "card_select"},
      {"hover_audio", "hover"},
      {"new_message_arrival", "new_message"},
      {"simple_tick", "passive_tick"},
      {"tick", "passive_tick"},
      {"sell", "sell_positive"},
      // The trading desk and the day's position.
      {"buyAudio", "buy"},
      {"sellPositiveAudio", "sell_positive"},
      {"sellNegativeAudio", "sell_negative"},
      {"errorAudio", "refused"},
      {"noCardAudio", "no_card"},
      // End of a run.
      {"game_over_sfx_1", "game_over_1"},
      {"game_over_sfx", "game_over"},
      {"victory_sfx", "victory"},
      // A card in the hand or queue.
      {"no_skill_sfx", "no_card"},
      {"deleted_audio", "card_delete"},
      {"cant_move_audio", "cant_move"},
      {"confirm", "blip"},
      // A pill slot.
      {"audio_pill_click", "click"},
      {"audio_pill_use", "pill_use"},
      {"audio_pill_delete", "pill_delete"},
      // Shop and report.
      {"no_buy", "refused"},
      {"refusal", "refused"},
      {"pass", "week_pass"},
  };
}

}  // namespace

// A function-local static is built once, on the first call, even when several threads arrive
// together, and the reference stays valid until statics are destroyed at exit. The other three
// accessors work the same way.
const std::vector<TrackRecipe>& music_recipes() {
  static const std::vector<TrackRecipe> tracks = make_tracks();
  return tracks;
}

const std::vector<SoundRecipe>& sound_recipes() {
  static const std::vector<SoundRecipe> sounds = make_sounds();
  return sounds;
}

const AliasTable& music_alias_table() {
  static const AliasTable aliases = make_music_aliases();
  return aliases;
}

const AliasTable& sound_alias_table() {
  static const AliasTable aliases = make_sound_aliases();
  return aliases;
}

}  // namespace eng
