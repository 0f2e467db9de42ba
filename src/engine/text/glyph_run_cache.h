// Rendered text runs (white on transparent) keyed by font and text, so a frame that
// draws the same labels as the last one renders no glyphs. Bounded: the least recently
// used runs go first once the entry or byte limit is passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/bitmap.h"

namespace eng {

class Font;

class GlyphRunCache {
 public:
  explicit GlyphRunCache(std::size_t max_entries = 2048, std::size_t max_bytes = 64u << 20);

  // The run for this text in this font, rendered on first use. Null for text that
  // draws nothing (empty, or spaces only).
  std::shared_ptr<const Bitmap> get(const Font& font, std::string_view text);

  // Statistics, for tests and benchmarks.
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }
  void clear();

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const Bitmap> bitmap;
    std::size_t bytes = 0;
  };
  void evict();

  std::size_t max_entries_;
  std::size_t max_bytes_;
  std::size_t bytes_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
  std::string key_;       // scratch for lookups
  std::list<Entry> lru_;  // front: most recent
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace eng
