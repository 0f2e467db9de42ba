/*
 * Turns a track or sound name into a stream. A lookup resolves the alias, then tries the cache,
 * then a stream the background preload has under way, and last renders the recipe on the calling
 * thread. Preloading gives the recipes to worker threads, and each result waits in a future until
 * a lookup moves it into the cache. The maps have no lock, so all calls must come from one thread.
 * While preloading is held, a request is only noted; the first lookup or release_preload() lets it
 * start.
 */
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <future>
#include <string>
#include <thread>

#include "engine/audio/audio_tables.h"
#include "engine/io/log.h"

namespace eng {

// Recipes go in before aliases, because an alias is kept only if its target is already a recipe
// name. An alias that points to another alias is therefore dropped with a warning, and one lookup
// step is enough to resolve any name.
AudioLibrary::AudioLibrary(int sample_rate) : sample_rate_(sample_rate) {
  for (const auto& r : music_recipes()) tracks_.emplace(r.name, r);
  for (const auto& r : sound_recipes()) sounds_.emplace(r.name, r);
  // An alias that names no recipe would only ever be silent: leave it out and say so.
  for (const auto& [alias, target] : music_alias_table()) {
    if (tracks_.contains(target)) {
      music_aliases_.emplace(alias, target);
    } else {
      log_warn("audio: music alias '" + alias + "' names no track '" + target + "'");
    }
  }
  for (const auto& [alias, target] : sound_alias_table()) {
    if (sounds_.contains(target)) {
      sound_aliases_.emplace(alias, target);
    } else {
      log_warn("audio: sound alias '" + alias + "' names no sound '" + target + "'");
    }
  }
}

AudioLibrary::~AudioLibrary() {
  // Set before the joins so that workers drop the jobs not yet started. A render already running
  // is finished first, so closing can take that long. The joins must come before the members go,
  // since the workers read the recipes and this flag through the library.
  stopping_ = true;
  for (std::thread& t : workers_) t.join();
}

std::shared_ptr<const AudioStream> AudioLibrary::take_pending(Pending& pending, Cache& cache,
                                                              std::string_view key) {
  auto it = pending.find(key);
  if (it == pending.end()) return nullptr;
  // Blocks until the job is done, even if no worker has started it yet. The pointer is copied out
  // before the erase frees the future that holds it. A null result is not cached, so the caller
  // goes on to render the recipe itself.
  std::shared_ptr<const AudioStream> stream = it->second.get();
  pending.erase(it);
  if (stream) cache.emplace(std::string(key), stream);
  return stream;
}

// The view returned points into the alias map or at the caller's own text, so it must not outlive
// either.
std::string_view AudioLibrary::resolve_music(std::string_view name) const {
  auto it = music_aliases_.find(name);
  return it == music_aliases_.end() ? name : std::string_view(it->second);
}

std::string_view AudioLibrary::resolve_sound(std::string_view name) const {
  auto it = sound_aliases_.find(name);
  return it == sound_aliases_.end() ? name : std::string_view(it->second);
}

// True only the first time a name is seen. Tracks and sounds share the set, so a name missed as
// both is logged once.
bool AudioLibrary::first_miss(std::string_view name) {
  return reported_missing_.emplace(name).second;
}

std::shared_ptr<const AudioStream> AudioLibrary::music(std::string_view name) {
  if (preload_held_) release_preload();  // the game is running: no more holding
  std::string_view key = resolve_music(name);
  if (auto it = music_cache_.find(key); it != music_cache_.end()) return it->second;
  if (auto stream = take_pending(pending_music_, music_cache_, key)) return stream;
  auto recipe = tracks_.find(key);
  if (recipe == tracks_.end()) {
    if (first_miss(name)) {
      log_warn("audio: no music track named '" + std::string(name) + "'; the player stays silent");
    }
    return nullptr;
  }
  auto stream = silent_ ? MusicSynth::silent(recipe->second, sample_rate_)
                        : MusicSynth::render(recipe->second, sample_rate_);
  // Cached under the recipe's name, not the requested one, so all aliases of a track share one
  // stream.
  music_cache_.emplace(recipe->first, stream);
  return stream;
}

std::shared_ptr<const AudioStream> AudioLibrary::sound(std::string_view name) {
  if (preload_held_) release_preload();
  std::string_view key = resolve_sound(name);
  if (auto it = sound_cache_.find(key); it != sound_cache_.end()) return it->second;
  if (auto stream = take_pending(pending_sound_, sound_cache_, key)) return stream;
  auto recipe = sounds_.find(key);
  if (recipe == sounds_.end()) {
    if (first_miss(name)) {
      log_warn("audio: no sound named '" + std::string(name) + "'; nothing plays");
    }
    return nullptr;
  }
  auto stream = silent_ ? SoundSynth::silent(recipe->second, sample_rate_)
                        : SoundSynth::render(recipe->second, sample_rate_);
  sound_cache_.emplace(recipe->first, stream);
  return stream;
}

bool AudioLibrary::has_music(std::string_view name) const {
  return tracks_.contains(resolve_music(name));
}

bool AudioLibrary::has_sound(std::string_view name) const {
  return sounds_.contains(resolve_sound(name));
}

std::vector<std::string> AudioLibrary::music_names() const {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : tracks_) out.push_back(name);
  return out;
}

std::vector<std::string> AudioLibrary::sound_names() const {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : sounds_) out.push_back(name);
  return out;
}

// The pointer stays good as long as the library does, since the recipes do not change after
// construction. An unknown name gives null.
const TrackRecipe* AudioLibrary::track_recipe(std::string_view name) const {
  auto it = tracks_.find(resolve_music(name));
  return it == tracks_.end() ? nullptr : &it->second;
}

// Returns only when everything is cached: the workers are started first, then each lookup waits
// for its own job. If preloading is held, the first lookup releases it.
void AudioLibrary::preload() {
  preload_in_background();
  for (const auto& [name, recipe] : tracks_) music(name);
  for (const auto& [name, recipe] : sounds_) sound(name);
}

void AudioLibrary::release_preload() {
  // Cleared before the call below, which would otherwise just note the request again.
  preload_held_ = false;
  if (!preload_asked_) return;
  preload_asked_ = false;
  preload_in_background();
}

void AudioLibrary::preload_in_background() {
  if (silent_) return;  // nothing to render: a lookup makes its silent stream at once
  if (preload_held_) {
    preload_asked_ = true;
    return;
  }
  // Each stream is one job; a few workers take the jobs in order, sounds first (short,
  // and any click may ask for one), then the tracks. The recipes are not changed after
  // construction, so the workers read them without a lock; each job hands its stream
  // over through its own promise, and only this thread touches the maps.
  struct Job {
    const SoundRecipe* sound = nullptr;
    const TrackRecipe* track = nullptr;
    std::promise<std::shared_ptr<const AudioStream>> done;
  };
  // Shared with the workers, which go on after this function returns. The list is complete before
  // the first worker starts, so it never moves while one holds a reference into it.
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const auto& [name, recipe] : sounds_) {
    // Skipping what is cached or under way makes a repeated call harmless.
    if (sound_cache_.contains(name) || pending_sound_.contains(name)) continue;
    jobs->push_back(Job{&recipe, nullptr, {}});
    pending_sound_.emplace(name, jobs->back().done.get_future().share());
  }
  for (const auto& [name, recipe] : tracks_) {
    if (music_cache_.contains(name) || pending_music_.contains(name)) continue;
    jobs->push_back(Job{nullptr, &recipe, {}});
    pending_music_.emplace(name, jobs->back().done.get_future().share());
  }
  if (jobs->empty()) return;
  // One core is left to the game's own thread.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  // With 8 cores, 30 jobs get 7 workers and 3 jobs get 3. An unknown core count is reported as 0,
  // becomes 2 and gives one worker.
  const size_t count = std::min<size_t>(jobs->size(), cores - 1);
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (size_t w = 0; w < count; ++w) {
    workers_.emplace_back([this, jobs, next] {
      // The atomic increment hands each index to exactly one worker, and a worker ends once its
      // index passes the last job.
      for (size_t i = (*next)++; i < jobs->size(); i = (*next)++) {
        Job& job = (*jobs)[i];
        // A job not started when the library closes gives null: nobody waits for it.
        if (stopping_) {
          job.done.set_value(nullptr);
        } else if (job.sound) {
          job.done.set_value(SoundSynth::render(*job.sound, sample_rate_));
        } else {
          job.done.set_value(MusicSynth::render(*job.track, sample_rate_));
        }
      }
    });
  }
}

}  // namespace eng
