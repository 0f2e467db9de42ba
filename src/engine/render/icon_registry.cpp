/*
 * Turns an image path into a texture, falling back from a file on disk to the picture book and
 * then to an icon drawn here. get() runs that chain once per path and caches whatever came out,
 * drawn icons included, until clear() is called. draw() picks a motif from the start of the
 * lower-case stem and a hue from a hash of the whole path, so a path looks the same on every run.
 * The drawing helpers use fixed coordinates on a 64-pixel square and would not follow a change of
 * ICON_SIZE.
 */
#include "engine/render/icon_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/io/log.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/text/text_layout.h"

namespace eng {
namespace {

constexpr float S = static_cast<float>(IconRegistry::ICON_SIZE);
constexpr Color BACKGROUND = Color::rgb8(18, 22, 30);
constexpr Color NEUTRAL = Color::rgb8(120, 128, 140);
constexpr Color BULL_GREEN = Color::rgb8(40, 200, 90);
constexpr Color BEAR_RED = Color::rgb8(220, 60, 60);
constexpr Color GOLD = Color::rgb8(230, 190, 60);

// The 32-bit FNV-1a hash, whose value does not depend on the standard library as std::hash does.
// The multiplication is meant to wrap, which is well defined for unsigned numbers.
std::uint32_t fnv1a(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// HSV to RGB with the hue given in turns, not degrees. Hue 0.5, saturation 0.65 and value 0.9 give
// h = 3, c = x = 0.585 and m = 0.315, so case 3 returns the cyan (0.315, 0.9, 0.9).
Color hue_color(float hue, float sat, float val) {
  const float h = std::fmod(hue, 1.0f) * 6.0f;
  const float c = val * sat, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f)), m = val - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

std::string lower(std::string_view s) {
  std::string out(s);
  // Only ASCII letters change, whatever the locale; the bytes of UTF-8 characters pass through
  // untouched.
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// A chunky arrow up (or down) from lines: the stock-market bull and bear.
void arrow(Renderer& r, bool up, Color c) {
  // Y grows downwards, so the arrow up has its tip at 14 and its foot at 50. The barbs end 16
  // pixels behind the tip: at 30 going up, at 34 going down.
  const float tip = up ? 14.0f : 50.0f, base = up ? 50.0f : 14.0f, head = up ? 30.0f : 34.0f;
  // The shaft stops 4 pixels short of the tip, so its blunt end does not stick out past the point.
  r.draw_line({32, base}, {32, tip + (up ? 4.0f : -4.0f)}, c, 8.0f);
  r.draw_line({32, tip}, {16, head}, c, 7.0f);
  r.draw_line({32, tip}, {48, head}, c, 7.0f);
}

void padlock(Renderer& r, Color c) {
  // The shackle is a whole outline down to y 32; the body drawn next starts at y 28 and hides most
  // of its lower edge, which leaves a hoop.
  r.draw_outline({{22, 12}, {20, 22}}, c, 5.0f);
  r.fill_rect({{16, 28}, {32, 24}}, c);
  r.fill_rect({{30, 36}, {4, 8}}, BACKGROUND);
}

void shop_bag(Renderer& r, Color c) {
  r.draw_outline({{24, 12}, {16, 14}}, c, 4.0f);
  r.fill_rect({{14, 22}, {36, 30}}, c);
  r.fill_rect({{29, 30}, {6, 14}}, BACKGROUND);
}

void glyph(Renderer& r, FontLibrary& fonts, std::string_view letters, Color c) {
  LayoutOptions o;
  o.face = FontTable::face_for("en", FontRole::Pixel);
  o.font_size = 32;
  o.wrap = WrapMode::None;
  o.width = S;
  std::vector<TextRun> runs{TextRun{}};
  runs[0].text = std::string(letters);
  runs[0].bold = true;
  runs[0].align = TextAlign::Center;
  // The letters get 52 of the 64 pixels, to stay clear of the frame. The size found goes back into
  // the options, since the layout is built from them.
  const int size = fit_font_size(fonts, runs, o, {S - 12.0f, S}, FitMode::Width, 12);
  o.font_size = size;
  const TextLayout layout = TextLayout::build(fonts, runs, o);
  r.draw_text(layout, {0.0f, (S - layout.size().y) * 0.5f}, c);
}

}  // namespace

IconRegistry::IconRegistry(FontLibrary& fonts, std::string data_dir)
    : fonts_(fonts), data_dir_(std::move(data_dir)) {
  // The book stays empty here and load_real() refuses as well, so each path ends in draw().
  if (data_dir_.empty()) return;
  book_ = PictureBook::load((std::filesystem::path(data_dir_) / PICTURE_FILE).string());
  for (const std::string& e : book_.errors()) log_warn("[icons] " + e);
}

bool IconRegistry::has_picture(std::string_view path) const {
  // The book is asked first because that is a map lookup, while load_real() bypasses the cache and
  // loads the file again on each call.
  return book_.has(path) || load_real(path).valid();
}

std::string IconRegistry::stem_of(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // Only the last extension goes: "a/bull.01.png" gives "bull.01". A name that merely starts with
  // a dot, such as ".png", is kept whole.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

const Texture& IconRegistry::get(std::string_view path) {
  const std::string key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Texture t = load_real(path);
  if (!t.valid()) t = book_.render(path, ICON_SIZE);
  if (!t.valid()) {
    // An empty path gets its placeholder without a warning. For others the drawn icon is cached
    // below, which keeps the warning from repeating each frame.
    if (!path.empty()) log_warn("[icons] no picture for \"" + key + "\"; drawing its letters");
    t = draw(path);
  }
  return cache_.emplace(key, std::move(t)).first->second;
}

Texture IconRegistry::load_real(std::string_view path) const {
  if (data_dir_.empty() || path.empty()) return Texture();
  std::string_view rel = path;
  if (rel.starts_with("res://")) rel.remove_prefix(6);
  // Paths come from data: never read outside the data folder.
  const std::filesystem::path p(rel);
  // Joining an absolute path to the data folder would discard the folder, so it is turned away
  // before the join.
  if (p.is_absolute()) return Texture();
  for (const auto& part : p) {
    if (part == "..") return Texture();
  }
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::path(data_dir_) / p;
  if (!std::filesystem::is_regular_file(full, ec)) return Texture();
  // Nor through a symlink that leads out of it.
  const std::filesystem::path root = std::filesystem::canonical(data_dir_, ec);
  const std::filesystem::path real = std::filesystem::canonical(full, ec);
  if (ec) return Texture();
  // Compared folder by folder, not as text: with the root /game/data, a file in /game/data2 shares
  // the letters but differs in the last component.
  const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (end != root.end()) return Texture();
  return Texture::load(full.string());
}

Texture IconRegistry::draw(std::string_view path) {
  SoftwareRenderer r(ICON_SIZE, ICON_SIZE);
  r.clear(BACKGROUND);
  if (path.empty()) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, NEUTRAL, 3.0f);
    r.fill_rect({{26, 26}, {12, 12}}, NEUTRAL);
    return r.snapshot();
  }
  const std::string stem = lower(stem_of(path));
  if (stem.starts_with("broken")) {
    // A mark laid over a card (a card marked for deletion): cracks on a see-through
    // ground, so the card under it stays recognisable.
    r.clear(Color{0.0f, 0.0f, 0.0f, 0.0f});
    const Color crack = Color::rgb8(235, 235, 240);
    r.draw_line({10, 6}, {26, 24}, crack, 3.0f);
    r.draw_line({26, 24}, {20, 36}, crack, 3.0f);
    r.draw_line({20, 36}, {38, 50}, crack, 3.0f);
    r.draw_line({38, 50}, {34, 60}, crack, 3.0f);
    r.draw_line({26, 24}, {46, 20}, crack, 2.0f);
    r.draw_line({46, 20}, {58, 8}, crack, 2.0f);
    r.draw_line({38, 50}, {56, 44}, crack, 2.0f);
    return r.snapshot();
  }
  // The whole path is hashed, not the stem, so files of one name in different folders can differ
  // in hue. A remainder of 90 gives hue 0.25, and the hue stays below 1.
  const std::uint32_t h = fnv1a(path);
  const Color frame = hue_color(static_cast<float>(h % 360) / 360.0f, 0.65f, 0.9f);
  r.fill_gradient({{4, 4}, {S - 8, S - 8}}, frame * Color{0.35f, 0.35f, 0.35f, 1.0f}, BACKGROUND);
  // These are prefix tests on the lower-case stem: "Bull01" matches, and so would "bullet".
  if (stem.starts_with("bull")) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, BULL_GREEN, 3.0f);
    arrow(r, true, BULL_GREEN);
  } else if (stem.starts_with("bear")) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, BEAR_RED, 3.0f);
    arrow(r, false, BEAR_RED);
  } else if (stem.starts_with("lock")) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, NEUTRAL, 3.0f);
    padlock(r, NEUTRAL);
  } else if (stem.starts_with("null")) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, NEUTRAL, 3.0f);
    r.draw_line({12, 52}, {52, 12}, NEUTRAL, 4.0f);
  } else if (stem.starts_with("shop")) {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, GOLD, 3.0f);
    shop_bag(r, GOLD);
  } else {
    r.draw_outline({{2, 2}, {S - 4, S - 4}}, frame, 3.0f);
    std::string letters;
    // Takes the first two ASCII letters or digits and skips the rest: "_card-7" gives "CA", "7_up"
    // gives "7U". A stem with none, such as one in Chinese, shows "?".
    for (char c : stem) {
      if (letters.size() == 2) break;
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        letters.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
      }
    }
    glyph(r, fonts_, letters.empty() ? std::string_view("?") : std::string_view(letters), frame);
  }
  return r.snapshot();
}

}  // namespace eng
