#include "engine/audio/audio_library.h"

#include <algorithm>
#include <future>
#include <string>
#include <thread>

#include "engine/audio/audio_tables.h"
#include "engine/io/log.h"

namespace eng {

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

std::string_view AudioLibrary::resolve_music(std::string_view name) const {
  auto it = music_aliases_.find(name);
  return it == music_aliases_.end() ? name : std::string_view(it->second);
}

std::string_view AudioLibrary::resolve_sound(std::string_view name) const {
  auto it = sound_aliases_.find(name);
  return it == sound_aliases_.end() ? name : std::string_view(it->second);
}

bool AudioLibrary::first_miss(std::string_view name) {
  return reported_missing_.emplace(name).second;
}

std::shared_ptr<const AudioStream> AudioLibrary::music(std::string_view name) {
  std::string_view key = resolve_music(name);
  if (auto it = music_cache_.find(key); it != music_cache_.end()) return it->second;
  auto recipe = tracks_.find(key);
  if (recipe == tracks_.end()) {
    if (first_miss(name)) {
      log_warn("audio: no music track named '" + std::string(name) + "'; the player stays silent");
    }
    return nullptr;
  }
  auto stream = MusicSynth::render(recipe->second, sample_rate_);
  music_cache_.emplace(recipe->first, stream);
  return stream;
}

std::shared_ptr<const AudioStream> AudioLibrary::sound(std::string_view name) {
  std::string_view key = resolve_sound(name);
  if (auto it = sound_cache_.find(key); it != sound_cache_.end()) return it->second;
  auto recipe = sounds_.find(key);
  if (recipe == sounds_.end()) {
    if (first_miss(name)) {
      log_warn("audio: no sound named '" + std::string(name) + "'; nothing plays");
    }
    return nullptr;
  }
  auto stream = SoundSynth::render(recipe->second, sample_rate_);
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

const TrackRecipe* AudioLibrary::track_recipe(std::string_view name) const {
  auto it = tracks_.find(resolve_music(name));
  return it == tracks_.end() ? nullptr : &it->second;
}

void AudioLibrary::preload() {
  // Tracks are independent and each takes a while: render them side by side, a few per
  // worker, and store them here on the calling thread.
  std::vector<const TrackRecipe*> todo;
  for (const auto& [name, recipe] : tracks_) {
    if (!music_cache_.contains(name)) todo.push_back(&recipe);
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min<size_t>(todo.size(), cores);
  std::vector<std::shared_ptr<const AudioStream>> rendered(todo.size());
  std::vector<std::future<void>> jobs;
  for (size_t w = 0; w < workers; ++w) {
    jobs.push_back(std::async(std::launch::async, [&, w] {
      for (size_t i = w; i < todo.size(); i += workers) {
        rendered[i] = MusicSynth::render(*todo[i], sample_rate_);
      }
    }));
  }
  for (auto& job : jobs) job.get();
  for (size_t i = 0; i < todo.size(); ++i) music_cache_.emplace(todo[i]->name, rendered[i]);
  for (const auto& [name, recipe] : sounds_) sound(name);
}

}  // namespace eng
