// Owns the opened fonts and the glyph-run cache. Fonts are opened once per (file, face,
// size, bold, italic) and live as long as the library, so a `const Font*` from it stays
// valid. A missing or damaged font file is reported once on the console and replaced by
// the first usable fallback font.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/text/font.h"
#include "engine/text/font_table.h"
#include "engine/text/glyph_run_cache.h"

namespace eng {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Fonts.
  const Font& font(const FontFace& face, int size, bool bold = false, bool italic = false);
  // The face itself when its file is usable, else the first fallback that is.
  FontFace resolve(const FontFace& face);

  // Rendered runs.
  std::shared_ptr<const Bitmap> glyph_run(const Font& font, std::string_view text) {
    return glyph_cache_.get(font, text);
  }
  GlyphRunCache& glyph_cache() { return glyph_cache_; }

 private:
  using Key = std::tuple<std::string, int, int, bool, bool>;
  // The file exists and FreeType can open that face of it; checked once per face.
  bool usable(const std::string& path, int index);

  bool ttf_ready_ = false;
  std::map<std::string, bool> usable_;  // "path#index" -> usable
  std::set<std::string> reported_;
  std::map<Key, std::unique_ptr<Font>> fonts_;
  GlyphRunCache glyph_cache_;
};

}  // namespace eng
