/*
 * Opens one SDL_ttf face and answers size questions about text in it, falling back to arithmetic
 * when no font is open. Text widths go through measure(), which consults a per-font cache before
 * asking SDL_ttf. The const methods write to the shared scratch_ and measured_, so one Font must
 * not be used from two threads at once without a lock.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>

#include <atomic>
#include <string>

#include "engine/io/log.h"

namespace eng {
namespace {

// Ids are not handed out twice, even after a Font is destroyed, so GlyphRunCache keys built from
// them cannot match another font's runs.
std::atomic<std::uint64_t> next_font_id{1};

int count_code_points(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

Font::Font(const FontFace& face, int size, bool synth_bold, bool italic)
    : size_(size > 0 ? size : 1), id_(next_font_id++) {
  if (face.path.empty()) return;
  font_ = TTF_OpenFontIndex(face.path.c_str(), size_, face.index);
  if (!font_) {
    log_warn("[font] cannot open \"" + face.path + "\" (face " + std::to_string(face.index) +
             "): " + TTF_GetError() + "; text sizes are estimated");
    return;
  }
  int style = TTF_STYLE_NORMAL;
  if (synth_bold) style |= TTF_STYLE_BOLD;
  if (italic) style |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font_, style);
}

Font::~Font() {
  // TTF_Quit may already have run at exit; closing then would touch freed FreeType state.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

Vec2 Font::measure(std::string_view text) const {
  if (text.empty()) return {0.0f, static_cast<float>(height())};
  if (!font_) {
    // Five characters at size 16 are estimated as 5 * 16 * 0.5 = 40 wide and 16 high.
    return {count_code_points(text) * size_ * 0.5f, static_cast<float>(size_)};
  }
  if (auto it = measured_.find(scratch_.assign(text)); it != measured_.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, scratch_.c_str(), &w, &h) != 0)
    return {0.0f, static_cast<float>(height())};
  if (measured_.size() >= MEASURE_CACHE_LIMIT) measured_.clear();
  const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  measured_.emplace(scratch_, size);
  return size;
}

// The pointer is good only until the next call that writes scratch_, here or in measure().
const char* Font::c_string(std::string_view text) const {
  scratch_.assign(text);
  return scratch_.c_str();
}

int Font::height() const {
  return font_ ? TTF_FontHeight(font_) : size_;
}
int Font::ascent() const {
  return font_ ? TTF_FontAscent(font_) : size_;
}
int Font::line_skip() const {
  return font_ ? TTF_FontLineSkip(font_) : size_;
}

SDL_Surface* Font::render(std::string_view text) const {
  if (!font_ || text.empty()) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, c_string(text), SDL_Color{255, 255, 255, 255});
  return s;  // null when the text has no width (only spaces in some fonts)
}

}  // namespace eng
