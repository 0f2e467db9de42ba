// Every image path the game names ("Graphics/UI/shop/shop13.png", a card's thumbnail)
// resolves here. A PNG found at the path under the data folder is used as it is;
// otherwise the game's own pixel picture for the path (data/pictures, read once when the
// registry is made); a path with neither is drawn by code as a last resort (a frame in a
// hue derived from the name and the first letters of the file's stem) and logged once.
// get() never fails and caches per path, so a real image can replace a drawn one later
// without touching callers.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/picture_book.h"
#include "engine/render/texture.h"

namespace eng {

class FontLibrary;

class IconRegistry {
 public:
  static constexpr int ICON_SIZE = 64;

  // Where the pictures are kept, under the data folder.
  static constexpr const char* PICTURE_FILE = "pictures/pictures.txt";

  // `data_dir` is where real images and the picture file are looked for; empty: drawn
  // icons only.
  explicit IconRegistry(FontLibrary& fonts, std::string data_dir = QM_DATA_DIR);

  // Lookup.
  const Texture& get(std::string_view path);
  void clear() { cache_.clear(); }
  // Whether the path has a picture of its own (a real image or one from the picture
  // file), rather than the drawn last resort.
  bool has_picture(std::string_view path) const;
  const PictureBook& pictures() const { return book_; }

  // The stem of a path ("Graphics/UI/remakeskillicons/bull01.png" -> "bull01").
  static std::string stem_of(std::string_view path);

 private:
  Texture load_real(std::string_view path) const;
  Texture draw(std::string_view path);

  FontLibrary& fonts_;
  std::string data_dir_;
  PictureBook book_;
  std::unordered_map<std::string, Texture> cache_;
};

}  // namespace eng
