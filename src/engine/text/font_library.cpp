/*
 * Turns a requested face, size and style into an open Font, substituting a fallback file when the
 * requested one cannot be opened. font() calls resolve(), which asks usable() about each candidate
 * path, and the resolved path becomes part of the key in fonts_. Two missing faces that fall back
 * to the same file therefore share Font objects.
 */
#include "engine/text/font_library.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/io/log.h"

namespace eng {

FontLibrary::FontLibrary() {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) log_error(std::string("[font] TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must close while SDL_ttf is still up: members are destroyed only after this body, and by
  // then ~Font could find the library shut down and skip the close.
  fonts_.clear();
  glyph_cache_.clear();
  if (ttf_ready_) TTF_Quit();
}

bool FontLibrary::usable(const std::string& path, int index) {
  if (path.empty()) return false;
  const std::string key = path + '#' + std::to_string(index);
  auto it = usable_.find(key);
  if (it == usable_.end()) {
    // Opened once to be sure: a damaged or truncated file must not pass for a font.
    std::error_code ec;
    bool ok = ttf_ready_ && std::filesystem::is_regular_file(path, ec);
    if (ok) {
      TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, index);
      ok = probe != nullptr;
      if (probe) TTF_CloseFont(probe);
    }
    it = usable_.emplace(key, ok).first;
  }
  return it->second;
}

FontFace FontLibrary::resolve(const FontFace& face) {
  if (usable(face.path, face.index)) {
    FontFace out = face;
    // Clearing the path makes font() fall back to synthesised bold.
    if (!out.bold_path.empty() && !usable(out.bold_path, out.index)) out.bold_path.clear();
    return out;
  }
  for (const std::string& path : FontTable::fallback_paths()) {
    if (!usable(path, 0)) continue;
    if (reported_.insert(face.path).second) {
      log_warn("[font] missing or unreadable font file \"" + face.path + "\"; using " + path);
    }
    return FontFace{path, 0, ""};
  }
  if (reported_.insert(face.path).second) {
    log_warn("[font] missing or unreadable font file \"" + face.path +
             "\" and no fallback font installed; text sizes are estimated");
  }
  return FontFace{};
}

const Font& FontLibrary::font(const FontFace& face, int size, bool bold, bool italic) {
  const FontFace real = ttf_ready_ ? resolve(face) : FontFace{};
  const bool bold_file = bold && !real.bold_path.empty();
  const std::string& path = bold_file ? real.bold_path : real.path;
  // Without a bold file, path is the regular file, so the bold flag in the key is what keeps the
  // synthesised face apart from the plain one.
  Key key{path, real.index, size, bold, italic};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    FontFace open{path, real.index, ""};
    it = fonts_.emplace(key, std::make_unique<Font>(open, size, bold && !bold_file, italic)).first;
  }
  return *it->second;
}

}  // namespace eng
