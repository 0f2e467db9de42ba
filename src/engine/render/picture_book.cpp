/*
 * Reads the picture text into maps of palettes, grids and entries, and paints an entry into pixels
 * on request. parse() stores palettes and grids as it meets them but holds the picture lines back
 * to the end, so a picture may name things defined further down. An entry is kept only when its
 * palette, its grids and each letter they use are found, and render() relies on that when it
 * fetches grids without checking. Both the check and the painting go through lookup(), so they
 * agree on what a letter means. Problems are collected and reading goes on.
 */
#include "engine/render/picture_book.h"

#include <bitset>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/text/color_names.h"

namespace eng {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    const std::size_t from = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > from) out.emplace_back(line.substr(from, i - from));
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Counts the palettes visited, the first included, so palettes made from each other in a circle
// end the search instead of hanging it.
constexpr int MAX_PALETTE_DEPTH = 8;

}  // namespace

std::string PictureBook::key_of(std::string_view path) {
  if (path.starts_with("res://")) path.remove_prefix(6);
  return std::string(path);
}

PictureBook PictureBook::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    PictureBook book;
    book.errors_.push_back("cannot read the picture file " + file);
    return book;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

PictureBook PictureBook::parse(std::string_view text) {
  PictureBook book;
  std::string grid_name;  // the grid whose rows are being read
  int line_no = 0;
  auto error = [&](const std::string& what) {
    book.errors_.push_back("pictures line " + std::to_string(line_no) + ": " + what);
  };
  auto close_grid = [&] {
    if (grid_name.empty()) return;
    Grid& g = book.grids_[grid_name];
    // A grid named without rows has size 0 and 0 rows, which would pass as square, hence the
    // separate test for empty. The error carries the line that ended the grid, not the one that
    // named it.
    if (g.rows.empty() || static_cast<int>(g.rows.size()) != g.size) {
      error("grid " + grid_name + " is not square");
      book.grids_.erase(grid_name);
    }
    grid_name.clear();
  };
  // Each line keeps its number, so that errors found after the loop still point at the right
  // place.
  std::vector<std::pair<int, std::vector<std::string>>> pictures;
  std::size_t start = 0;
  // With <= a text that ends in a newline yields one last empty line; start then passes the size
  // and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++line_no;
    // A blank or comment line also ends an open grid. A grid row therefore cannot begin with '#',
    // as it would be taken for a comment.
    if (line.empty() || line.front() == '#') {
      close_grid();
      continue;
    }
    const std::vector<std::string> w = words_of(line);
    // While a grid is open, a line of one word is a row, even if that word is "palette". Only a
    // lone "grid" is not, and it ends up as an unreadable line.
    if (!grid_name.empty() && w.size() == 1 && w[0] != "grid") {
      Grid& g = book.grids_[grid_name];
      // The first row sets the width; the others must match it, and close_grid() later wants as
      // many rows.
      if (g.size == 0) g.size = static_cast<int>(w[0].size());
      if (static_cast<int>(w[0].size()) != g.size) {
        error("grid " + grid_name + " has rows of different lengths");
        book.grids_.erase(grid_name);
        grid_name.clear();
        continue;
      }
      g.rows.push_back(w[0]);
      continue;
    }
    close_grid();
    if (w[0] == "grid" && w.size() == 2) {
      if (book.grids_.contains(w[1])) error("grid " + w[1] + " is named twice");
      grid_name = w[1];
      book.grids_[grid_name] = Grid{};
    } else if (w[0] == "palette" && w.size() >= 2) {
      Palette p;
      std::size_t i = 2;
      // The base palette is not checked here, so it may be defined further down. If it never is,
      // the letters expected from it show up as missing when a picture uses them.
      if (w.size() >= 4 && w[2] == "from") {
        p.from = w[3];
        i = 4;
      }
      bool ok = true;
      for (; i < w.size(); ++i) {
        const std::string& pair = w[i];
        // The shortest entry is a letter, '=' and one character; "g=#28c85a" gives 'g' the colour
        // from index 2 on. '.' is refused because render() skips it before asking the palette.
        if (pair.size() < 3 || pair[1] != '=' || pair[0] == '.') {
          error("palette " + w[1] + ": bad entry " + pair);
          ok = false;
          // Goes on so that each bad entry of the line is reported, though one is enough to drop
          // the whole palette.
          continue;
        }
        const std::string value = pair.substr(2);
        if (value == "none") {
          p.letters[pair[0]] = std::nullopt;
        } else if (auto c = parse_color(value)) {
          p.letters[pair[0]] = *c;
        } else {
          error("palette " + w[1] + ": unknown colour " + value);
          ok = false;
        }
      }
      if (ok) book.palettes_[w[1]] = std::move(p);
    } else if (w[0] == "picture" && w.size() >= 4) {
      pictures.emplace_back(line_no, w);
    } else {
      error("cannot read \"" + std::string(line) + "\"");
    }
  }
  close_grid();

  // Entries are checked once everything they may name is known.
  for (const auto& [at, w] : pictures) {
    line_no = at;
    const std::string key = key_of(w[1]);
    Entry e{w[2], {w.begin() + 3, w.end()}};
    bool ok = true;
    if (!book.palettes_.contains(e.palette)) {
      error(key + ": no palette " + e.palette);
      ok = false;
    }
    int size = 0;
    for (const std::string& g : e.grids) {
      auto it = book.grids_.find(g);
      if (it == book.grids_.end()) {
        error(key + ": no grid " + g);
        ok = false;
        continue;
      }
      if (size != 0 && it->second.size != size) {
        error(key + ": grid " + g + " is of another size");
        ok = false;
      }
      size = it->second.size;
      // After a failure the letter check is skipped: the entry is lost already, and with an
      // unknown palette each letter would add an error.
      if (!ok) continue;
      // Each letter the grid uses is looked up once, not once per cell.
      std::bitset<256> used;
      for (const std::string& row : it->second.rows) {
        for (char c : row) used.set(static_cast<unsigned char>(c));
      }
      used.reset(static_cast<unsigned char>('.'));
      for (int c = 0; c < 256; ++c) {
        if (!used.test(static_cast<std::size_t>(c)) || book.lookup(e.palette, static_cast<char>(c)))
          continue;
        error(key + ": palette " + e.palette + " has no letter " +
              std::string(1, static_cast<char>(c)));
        ok = false;
      }
    }
    // The first picture for a path stays; a later one is reported and dropped.
    if (book.entries_.contains(key)) {
      error(key + " has two pictures");
      ok = false;
    }
    if (ok) book.entries_[key] = std::move(e);
  }
  return book;
}

// Tells two cases apart: null means no palette in the chain has the letter, a pointer to an empty
// optional means it is "none". A palette's own letters are tried before those of its base, so they
// override it. The pointer leads into palettes_ and must not outlive the book.
const std::optional<Color>* PictureBook::lookup(const std::string& palette, char letter) const {
  std::string name = palette;
  for (int depth = 0; depth < MAX_PALETTE_DEPTH && !name.empty(); ++depth) {
    auto it = palettes_.find(name);
    if (it == palettes_.end()) return nullptr;
    if (auto l = it->second.letters.find(letter); l != it->second.letters.end()) return &l->second;
    name = it->second.from;
  }
  return nullptr;
}

bool PictureBook::has(std::string_view path) const { return entries_.contains(key_of(path)); }

const PictureBook::Entry* PictureBook::entry(std::string_view path) const {
  auto it = entries_.find(key_of(path));
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<Color> PictureBook::color(std::string_view palette, char letter) const {
  const std::optional<Color>* c = lookup(std::string(palette), letter);
  // Folds both cases into an empty result, so a caller cannot tell a missing letter from a
  // see-through one.
  return c ? *c : std::nullopt;
}

std::vector<std::string> PictureBook::paths() const {
  std::vector<std::string> out;
  // The map is ordered, so the paths come out sorted.
  for (const auto& [k, _] : entries_) out.push_back(k);
  return out;
}

Texture PictureBook::render(std::string_view path, int size) const {
  const Entry* e = entry(path);
  if (!e || size <= 0) return Texture();
  // Zero is fully transparent, which is what cells that no grid paints remain.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size, 0);
  for (const std::string& name : e->grids) {
    const Grid& g = grids_.at(name);
    for (int y = 0; y < size; ++y) {
      // Multiplying before dividing picks the cell: a 16-cell grid at 64 pixels uses row 0 for y 0
      // to 3 and row 15 for y 63. As y stays below size, the index stays inside the grid.
      const std::string& row = g.rows[static_cast<std::size_t>(y * g.size / size)];
      for (int x = 0; x < size; ++x) {
        const char c = row[static_cast<std::size_t>(x * g.size / size)];
        if (c == '.') continue;
        const std::optional<Color>* col = lookup(e->palette, c);
        // "none" leaves the pixel of the grid below as it is; it does not cut a hole.
        if (!col || !*col) continue;
        const Color& k = **col;
        // A later grid replaces the pixel outright, without blending, even where its colour is
        // partly transparent. The order is alpha, red, green, blue from the top byte down.
        argb[static_cast<std::size_t>(y) * size + x] =
            (std::uint32_t(k.a8()) << 24) | (std::uint32_t(k.r8()) << 16) |
            (std::uint32_t(k.g8()) << 8) | std::uint32_t(k.b8());
      }
    }
  }
  return Texture::from_pixels(size, size, argb.data());
}

}  // namespace eng
