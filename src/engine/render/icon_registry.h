// Every image path the game names ("Graphics/UI/shop/shop13.png", a card's thumbnail)
// resolves here. A PNG found at the path under the data folder is used as it is;
// otherwise a picture is drawn by code: a frame in a hue derived from the name and
// the first letters of the file's stem, with a few recognisable pictures for common
// stems (bull, bear, lock, null, shop). get() never fails and caches per path, so a real
// image can replace a drawn one later without touching callers.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng {

class FontLibrary;

class IconRegistry {
 public:
  static constexpr int ICON_SIZE = 64;

  // `data_dir` is where real images are looked for; empty: drawn icons only.
  explicit IconRegistry(FontLibrary& fonts, std::string data_dir = QM_DATA_DIR);

  // Lookup.
  const Texture& get(std::string_view path);
  void clear() { cache_.clear(); }

  // The stem of a path ("Graphics/UI/remakeskillicons/bull01.png" -> "bull01").
  static std::string stem_of(std::string_view path);

 private:
  Texture load_real(std::string_view path) const;
  Texture draw(std::string_view path);

  FontLibrary& fonts_;
  std::string data_dir_;
  std::unordered_map<std::string, Texture> cache_;
};

}  // namespace eng
