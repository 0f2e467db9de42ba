/*
 * Turns drawing calls in logical coordinates into calls on the device_ functions. Shapes, textures
 * and text share one path: skip if culled, map to the target, multiply the colour by the current
 * tint, then hand over. The stacks for clip, transform and tint hold values already combined with
 * their parents, so only the top is ever read and a pop restores the outer state. Clips are stored
 * in target coordinates, so a transform pushed later does not move them. begin_frame() must come
 * before a frame's drawing, as it empties all three.
 */
#include "engine/render/renderer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/io/log.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace eng {
namespace {

// A repeatable jitter in [-1, 1] for one character at one shake step.
float jitter(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // The low 16 bits run from 0 to 65535, so dividing gives 0 to 2 and the result runs from -1 to
  // 1.
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

void misuse(const char* what) {
  log_warn(std::string("[renderer] ") + what + " without a matching push; ignored");
}

}  // namespace

void Renderer::begin_frame() {
  draw_calls_ = 0;
  effects_ = {};
  ++frame_seed_;
  // Emptying the stacks keeps a push left open in one frame out of the next. The device holds its
  // own clip, so it has to be told separately.
  clips_.clear();
  transforms_.clear();
  modulates_.clear();
  device_set_clip(std::nullopt);
}

Vec2 Renderer::to_target(Vec2 p) const {
  if (transforms_.empty()) return p;
  const Transform& t = transforms_.back();
  // Scale first, then offset: with offset 100 and scale 2, x = 10 lands on 120.
  return t.offset + p * t.scale;
}

Rect2 Renderer::to_target(const Rect2& r) const {
  if (transforms_.empty()) return r;
  const Transform& t = transforms_.back();
  Vec2 a = t.offset + r.position * t.scale;
  Vec2 size = r.size * t.scale;
  // A negative scale mirrors; keep the rectangle's size positive.
  if (size.x < 0) {
    // With offset 100 and scale -1, a rectangle at x 10 of width 20 maps to 90 with width -20,
    // which becomes 70 with width 20.
    a.x += size.x;
    size.x = -size.x;
  }
  if (size.y < 0) {
    a.y += size.y;
    size.y = -size.y;
  }
  return {a, size};
}

std::optional<Rect2> Renderer::clip_rect() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

bool Renderer::culled() const {
  if (modulate().a <= 0.0f) return true;
  return !clips_.empty() && (clips_.back().size.x <= 0.0f || clips_.back().size.y <= 0.0f);
}

void Renderer::clear(Color color) {
  // Transform, tint and culling play no part here; the colour goes through as given.
  device_clear(color);
}

void Renderer::fill_rect(const Rect2& rect, Color color) {
  if (culled()) return;
  device_fill(to_target(rect), color * modulate());
}

void Renderer::fill_gradient(const Rect2& rect, Color from, Color to, GradientDirection direction) {
  if (culled()) return;
  device_gradient(to_target(rect), from * modulate(), to * modulate(), direction);
}

void Renderer::draw_outline(const Rect2& r, Color color, float width) {
  if (culled() || width <= 0.0f) return;
  // Capped at half the shorter side, so opposite edges meet but never overlap: a 10x4 rectangle
  // asked for width 3 gets 2.
  const float w = std::min({width, r.size.x * 0.5f, r.size.y * 0.5f});
  if (w <= 0.0f) return;
  fill_rect({r.position, {r.size.x, w}}, color);
  fill_rect({{r.left(), r.bottom() - w}, {r.size.x, w}}, color);
  // The side strips run between the top and bottom ones, so no corner is painted twice, which
  // would show with a translucent colour.
  fill_rect({{r.left(), r.top() + w}, {w, r.size.y - 2 * w}}, color);
  fill_rect({{r.right() - w, r.top() + w}, {w, r.size.y - 2 * w}}, color);
}

void Renderer::draw_line(Vec2 from, Vec2 to, Color color, float width) {
  if (culled() || width <= 0.0f) return;
  const Vec2 a = to_target(from), b = to_target(to);
  // The ends are mapped already, so the thickness must be scaled by hand. It follows the
  // horizontal scale, made positive for mirrored drawing.
  const float scale = transforms_.empty() ? 1.0f : std::fabs(transforms_.back().scale.x);
  const float half = width * scale * 0.5f;
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const Color c = color * modulate();
  // A line without length has no direction and would divide by zero below, so it becomes a square
  // dot as wide as the line.
  if (len <= 0.0f) {
    device_fill({{a.x - half, a.y - half}, {2 * half, 2 * half}}, c);
    return;
  }
  // At right angles to the line and half its width long: from (0, 0) to (10, 0) at width 4 it is
  // (0, 2), so the quad spans y -2 to 2.
  const Vec2 n{-d.y / len * half, d.x / len * half};
  device_quad({a + n, b + n, b - n, a - n}, c);
}

void Renderer::draw_texture(const Texture& texture, const Rect2& dest, Color tint, Flip flip) {
  draw_texture_region(texture, dest, {{0, 0}, texture.size()}, tint, flip);
}

void Renderer::draw_texture_region(const Texture& texture, const Rect2& dest, const Rect2& source,
                                   Color tint, Flip flip) {
  if (culled() || !texture.valid()) return;
  device_bitmap(texture.bitmap(), source, to_target(dest), tint * modulate(), flip);
}

void Renderer::draw_text(const TextLayout& layout, Vec2 origin, Color color, float time) {
  FontLibrary* fonts = layout.library();
  if (culled() || !fonts) return;
  for (const PlacedRun& run : layout.runs()) {
    const Color c = run.color.value_or(color) * modulate();
    const Vec2 at = origin + run.position;
    if (!run.shake) {
      auto bitmap = fonts->glyph_run(*run.font, run.text);
      if (!bitmap) continue;
      const Vec2 size{static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
      device_bitmap(bitmap, {{0, 0}, size}, to_target(Rect2{at, size}), c, Flip::None);
      continue;
    }
    // Shaking text: each character on its own, nudged by a step that changes `rate`
    // times a second, by up to half `level` pixels.
    const auto step = static_cast<std::uint32_t>(std::floor(time * run.shake->rate));
    const float reach = run.shake->level * 0.5f;
    float x = 0.0f;
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < run.text.size(); ++index) {
      // The first byte of a UTF-8 character tells its length: 0xE2 starts one of three bytes. A
      // stray continuation byte counts as one, so the loop moves on regardless.
      std::size_t n = 1;
      const auto lead = static_cast<unsigned char>(run.text[i]);
      if (lead >= 0xF0)
        n = 4;
      else if (lead >= 0xE0)
        n = 3;
      else if (lead >= 0xC0)
        n = 2;
      // A character cut off at the end of the text must not be read past it.
      n = std::min(n, run.text.size() - i);
      const std::string_view ch(run.text.data() + i, n);
      i += n;
      // Measured even when there is no bitmap, so such a character still takes its space. The
      // nudge is left out of x, so shaking does not push later characters along.
      const float advance = run.font->width(ch);
      auto bitmap = fonts->glyph_run(*run.font, ch);
      if (bitmap) {
        const Vec2 size{static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
        // The shifted index gives the vertical nudge a value of its own; with the same one,
        // characters would move only along a diagonal.
        const Vec2 nudge{jitter(index, step) * reach, jitter(index + 7919u, step) * reach};
        device_bitmap(bitmap, {{0, 0}, size}, to_target(Rect2{at + Vec2{x, 0} + nudge, size}), c,
                      Flip::None);
      }
      x += advance;
    }
  }
}

void Renderer::draw_text(FontLibrary& fonts, std::string_view text, Vec2 origin,
                         const FontFace& face, int font_size, Color color) {
  if (culled() || text.empty()) return;
  std::vector<TextRun> runs(1);
  runs[0].text = std::string(text);
  LayoutOptions options;
  options.face = face;
  options.font_size = font_size;
  options.wrap = WrapMode::None;
  // The layout is built anew on each call, so text that is drawn every frame costs less through a
  // kept TextLayout.
  draw_text(TextLayout::build(fonts, runs, options), origin, color);
}

void Renderer::push_clip(const Rect2& rect) {
  Rect2 r = to_target(rect);
  // An inner clip can only narrow the outer one. If they do not meet, the empty result makes
  // culled() skip what is drawn inside.
  if (!clips_.empty()) r = r.intersection(clips_.back());
  clips_.push_back(r);
  device_set_clip(r);
}

void Renderer::pop_clip() {
  if (clips_.empty()) return misuse("pop_clip");
  clips_.pop_back();
  device_set_clip(clip_rect());
}

void Renderer::push_transform(Vec2 translation, Vec2 scale) {
  Transform t{translation, scale};
  if (!transforms_.empty()) {
    const Transform& p = transforms_.back();
    // The new translation is in the parent's coordinates: offset 100 and scale 2, then 10 and 3,
    // give offset 120 and scale 6.
    t = {p.offset + translation * p.scale, p.scale * scale};
  }
  transforms_.push_back(t);
}

void Renderer::pop_transform() {
  if (transforms_.empty()) return misuse("pop_transform");
  transforms_.pop_back();
}

void Renderer::push_modulate(Color m) {
  // The product is stored, so two nested tints of alpha 0.5 draw at 0.25.
  modulates_.push_back(modulate() * m);
}

void Renderer::pop_modulate() {
  if (modulates_.empty()) return misuse("pop_modulate");
  modulates_.pop_back();
}

}  // namespace eng
