// The game's pixel pictures, kept as text in data/pictures: palettes of letters, square
// grids of those letters, and one line per image path naming a palette and the grids
// laid over each other (a frame first, then a motif, then any badge). Read once; a
// picture is made at ICON_SIZE by repeating each grid cell, so it never blurs.
//
//   palette NAME [from OTHER] L=COLOUR ...   COLOUR: a colour name, #rrggbb or "none"
//   grid NAME                                 followed by its rows, all of one length
//   picture PATH PALETTE GRID [GRID...]
//
// '#' starts a comment line; '.' in a grid is always see-through. Letters a palette
// lacks come from the palette it is made from.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class PictureBook {
 public:
  struct Entry {
    std::string palette;
    std::vector<std::string> grids;
  };

  // Reading. Problems (an unknown letter, a grid of the wrong shape, an entry naming
  // what is not there) are collected one line each; the bad line is left out.
  static PictureBook parse(std::string_view text);
  static PictureBook load(const std::string& file);  // a missing file: an error line
  const std::vector<std::string>& errors() const { return errors_; }

  // Lookup by image path as the game names it ("res://" and all).
  bool has(std::string_view path) const;
  const Entry* entry(std::string_view path) const;
  std::optional<Color> color(std::string_view palette, char letter) const;
  std::vector<std::string> paths() const;

  // The picture at `size` pixels square; invalid when the path has none.
  Texture render(std::string_view path, int size) const;

 private:
  struct Grid {
    int size = 0;
    std::vector<std::string> rows;
  };
  struct Palette {
    std::string from;
    std::map<char, std::optional<Color>> letters;  // nullopt: see-through
  };

  static std::string key_of(std::string_view path);
  const std::optional<Color>* lookup(const std::string& palette, char letter) const;

  std::map<std::string, Palette> palettes_;
  std::map<std::string, Grid> grids_;
  std::map<std::string, Entry> entries_;
  std::vector<std::string> errors_;
};

}  // namespace eng
