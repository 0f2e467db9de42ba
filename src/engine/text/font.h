// One opened font at one size and style. Measuring works without a window (FreeType
// needs no video). When no font file could be opened at all, a Font still answers with
// an estimate (half the size per character), so layout never fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/text/font_table.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng {

class Font {
 public:
  // Opening: `synth_bold` asks FreeType to embolden a face that has no bold file.
  Font(const FontFace& face, int size, bool synth_bold, bool italic);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Metrics, in pixels.
  Vec2 measure(std::string_view text) const;
  float width(std::string_view text) const { return measure(text).x; }
  int height() const;
  int ascent() const;
  int line_skip() const;

  // Rendering: white text on transparent, ARGB8888; the caller owns it. Null for text
  // with no visible width.
  SDL_Surface* render(std::string_view text) const;

  // Identity.
  bool valid() const { return font_ != nullptr; }
  int size() const { return size_; }
  std::uint64_t id() const { return id_; }

 private:
  // SDL_ttf wants terminated strings; measuring every frame should not allocate.
  const char* c_string(std::string_view text) const;

  _TTF_Font* font_ = nullptr;
  mutable std::string scratch_;
  // Sizes already measured: labels re-measure the same words every frame, and shaping
  // them again is most of the cost of a layout. Emptied when it grows past its bound.
  static constexpr std::size_t MEASURE_CACHE_LIMIT = 4096;
  mutable std::unordered_map<std::string, Vec2> measured_;
  int size_ = 16;
  std::uint64_t id_ = 0;
};

}  // namespace eng
