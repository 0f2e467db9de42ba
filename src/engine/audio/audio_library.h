// The game's music and sounds by name, all synthesised by our own code: a table of track
// recipes (the intro, the single trade track, ten rotation tracks, the high-gain ambience,
// the title music) and of sound recipes. Several of the game's sound and music nodes
// share one recipe, so a name may also be an alias of a recipe ("ComboSfx" is "combo_1");
// aliases share the rendered stream. A stream is rendered the first time it is asked for
// and kept; `preload` renders everything up front, and `preload_in_background` starts the
// same on worker threads and returns at once (the game's start-up, so the first picture
// does not wait for synthesis and a lookup waits for its own stream only). An unknown
// name gives one console message and null. Lookups are for one thread (the game's).
#pragma once

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/music_synth.h"
#include "engine/audio/sound_synth.h"

namespace eng {

class AudioLibrary {
 public:
  explicit AudioLibrary(int sample_rate);
  // Stops the background rendering after the streams being rendered now.
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  // Lookups by recipe name or alias (null, with a message the first time, when unknown)
  std::shared_ptr<const AudioStream> music(std::string_view name);
  std::shared_ptr<const AudioStream> sound(std::string_view name);
  bool has_music(std::string_view name) const;
  bool has_sound(std::string_view name) const;

  // Catalogue: recipe names only, sorted; aliases with the recipe each stands for
  std::vector<std::string> music_names() const;
  std::vector<std::string> sound_names() const;
  const std::map<std::string, std::string, std::less<>>& music_aliases() const {
    return music_aliases_;
  }
  const std::map<std::string, std::string, std::less<>>& sound_aliases() const {
    return sound_aliases_;
  }
  // The recipe behind a name or alias; null when there is none.
  const TrackRecipe* track_recipe(std::string_view name) const;

  // Renders every stream now.
  void preload();
  // Starts rendering every stream not yet rendered on worker threads and returns.
  void preload_in_background();
  // The window's start holds the background rendering until its first picture is up, so
  // the workers do not compete with it for cores: while held, `preload_in_background`
  // is only remembered; `release_preload`, or the first lookup, starts it.
  void hold_preload() { preload_held_ = true; }
  void release_preload();
  // Whether background workers were started.
  bool preload_started() const { return !workers_.empty(); }

  // Where nothing hears the output (autoplay, a machine without a sound card) only the
  // streams' lengths and beats are read: silent streams of the same length are made
  // instead, without synthesis. Set before the first lookup or preload.
  void set_silent(bool silent) { silent_ = silent; }
  bool is_silent() const { return silent_; }

 private:
  std::string_view resolve_music(std::string_view name) const;
  std::string_view resolve_sound(std::string_view name) const;
  // True the first time a missing name is reported, so a name asked for every frame
  // logs once.
  bool first_miss(std::string_view name);
  // The stream a background job renders for the name, moved into the cache; null when
  // no job has it.
  using Cache = std::map<std::string, std::shared_ptr<const AudioStream>, std::less<>>;
  using Pending =
      std::map<std::string, std::shared_future<std::shared_ptr<const AudioStream>>, std::less<>>;
  static std::shared_ptr<const AudioStream> take_pending(Pending& pending, Cache& cache,
                                                         std::string_view key);

  int sample_rate_ = 44100;
  bool silent_ = false;
  bool preload_held_ = false;
  bool preload_asked_ = false;
  std::map<std::string, TrackRecipe, std::less<>> tracks_;
  std::map<std::string, SoundRecipe, std::less<>> sounds_;
  std::map<std::string, std::string, std::less<>> music_aliases_;
  std::map<std::string, std::string, std::less<>> sound_aliases_;
  Cache music_cache_;
  Cache sound_cache_;
  std::set<std::string, std::less<>> reported_missing_;
  Pending pending_music_;
  Pending pending_sound_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace eng
