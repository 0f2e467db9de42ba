// What screen code draws with. The same calls drive the window (SdlRenderer) and
// headless PNG output (SoftwareRenderer): shapes, gradients, textures and laid-out text,
// under a stack of clip rectangles, a stack of translate+scale transforms and a stack of
// colour modulates (a node's `modulate` multiplies everything drawn under it).
// Coordinates are logical screen pixels (1920x1080 unless the back end says otherwise).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen_effects.h"
#include "engine/render/texture.h"

namespace eng {

class FontLibrary;
class TextLayout;
struct FontFace;

enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
enum class GradientDirection { Vertical, Horizontal };  // from top / from left

class Renderer {
 public:
  explicit Renderer(Vec2 logical_size) : logical_size_(logical_size) {}
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Frame: begin resets every stack and the screen effects; end lets the back end finish
  // (run the effects pass, prune caches).
  virtual void begin_frame();
  virtual void end_frame() {}
  void clear(Color color);  // the whole target, whatever the clip
  Vec2 logical_size() const { return logical_size_; }
  // Calls the back end made since begin_frame: the window's SDL draw calls (a batch of
  // many shapes is one), the software back end's primitives.
  int draw_calls() const { return draw_calls_; }

  // The pass over the finished frame (screen_effects.h): none unless a screen names
  // them while it is drawn, so a screen's effects end with the screen. The noise's
  // pattern comes from the frame's seed, the count of frames begun: the same frame of
  // a fresh renderer always draws the same noise.
  void set_screen_effects(const ScreenEffects& effects) { effects_ = effects; }
  const ScreenEffects& screen_effects() const { return effects_; }
  std::uint32_t frame_seed() const { return frame_seed_; }

  // Shapes.
  void fill_rect(const Rect2& rect, Color color);
  void fill_gradient(const Rect2& rect, Color from, Color to,
                     GradientDirection direction = GradientDirection::Vertical);
  void draw_outline(const Rect2& rect, Color color, float width = 1.0f);  // inside the rect
  void draw_line(Vec2 from, Vec2 to, Color color, float width = 1.0f);

  // Images and text.
  void draw_texture(const Texture& texture, const Rect2& dest, Color tint = {},
                    Flip flip = Flip::None);
  void draw_texture_region(const Texture& texture, const Rect2& dest, const Rect2& source,
                           Color tint = {}, Flip flip = Flip::None);
  // Runs without a colour of their own take `color`; [shake] runs jitter with `time`.
  void draw_text(const TextLayout& layout, Vec2 origin, Color color = {}, float time = 0.0f);
  // Plain text (no markup) in one font, top-left at `origin`; '\n' starts a new line.
  void draw_text(FontLibrary& fonts, std::string_view text, Vec2 origin, const FontFace& face,
                 int font_size, Color color = {});

  // State stacks. Clips intersect the current one; transforms and modulates compose.
  void push_clip(const Rect2& rect);
  void pop_clip();
  void push_transform(Vec2 translation, Vec2 scale = {1.0f, 1.0f});
  void pop_transform();
  void push_modulate(Color modulate);
  void pop_modulate();
  Color modulate() const { return modulates_.empty() ? Color{} : modulates_.back(); }
  std::optional<Rect2> clip_rect() const;  // in target pixels; none: unclipped
  Vec2 to_target(Vec2 p) const;

 protected:
  // Back-end primitives, in target pixels, already transformed and modulated.
  virtual void device_clear(Color color) = 0;
  virtual void device_fill(const Rect2& rect, Color color) = 0;
  virtual void device_gradient(const Rect2& rect, Color from, Color to, GradientDirection dir) = 0;
  virtual void device_quad(const std::array<Vec2, 4>& corners, Color color) = 0;  // convex
  virtual void device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& source,
                             const Rect2& dest, Color tint, Flip flip) = 0;
  virtual void device_set_clip(const std::optional<Rect2>& clip) = 0;
  void count_call() { ++draw_calls_; }  // a back end's own call, for draw_calls()

 private:
  struct Transform {
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};
  };
  Rect2 to_target(const Rect2& r) const;
  bool culled() const;

  Vec2 logical_size_;
  int draw_calls_ = 0;
  ScreenEffects effects_;
  std::uint32_t frame_seed_ = 0;
  std::vector<Rect2> clips_;
  std::vector<Transform> transforms_;
  std::vector<Color> modulates_;
};

}  // namespace eng
