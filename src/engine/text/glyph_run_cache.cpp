#include "engine/text/glyph_run_cache.h"

#include <SDL.h>

#include "engine/text/font.h"

namespace eng {

GlyphRunCache::GlyphRunCache(std::size_t max_entries, std::size_t max_bytes)
    : max_entries_(max_entries > 0 ? max_entries : 1), max_bytes_(max_bytes) {}

std::shared_ptr<const Bitmap> GlyphRunCache::get(const Font& font, std::string_view text) {
  // The key is built in a kept buffer, so a hit allocates nothing.
  key_.assign(std::to_string(font.id()));
  key_.push_back('\x1f');
  key_.append(text);
  if (auto it = entries_.find(key_); it != entries_.end()) {
    ++hits_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->bitmap;
  }
  ++misses_;
  std::shared_ptr<const Bitmap> bitmap;
  if (SDL_Surface* s = font.render(text)) {
    bitmap = Bitmap::from_surface(s);
    SDL_FreeSurface(s);
  }
  // Runs that draw nothing are cached too, so spaces are not re-rendered every frame.
  const std::size_t bytes =
      bitmap ? static_cast<std::size_t>(bitmap->width()) * bitmap->height() * 4 : 0;
  lru_.push_front(Entry{key_, bitmap, bytes});
  entries_.emplace(key_, lru_.begin());
  bytes_ += bytes;
  evict();
  return bitmap;
}

void GlyphRunCache::evict() {
  // The newest entry always stays, even if it alone passes the byte limit.
  while (lru_.size() > 1 && (lru_.size() > max_entries_ || bytes_ > max_bytes_)) {
    bytes_ -= lru_.back().bytes;
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

void GlyphRunCache::clear() {
  lru_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace eng
