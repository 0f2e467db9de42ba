// The headless back end: draws into an ARGB8888 SDL_Surface the size of the logical
// screen (1920x1080 by default) and writes it out as a PNG. Screenshots, golden-pixel
// tests and the drawn icons all come from here.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/renderer.h"

struct SDL_Surface;

namespace eng {

class SoftwareRenderer : public Renderer {
 public:
  explicit SoftwareRenderer(int width = 1920, int height = 1080);
  ~SoftwareRenderer() override;

  // Runs the screen effects' pass over the picture.
  void end_frame() override;

  // Output.
  SDL_Surface* surface() const { return surface_; }
  Color pixel(int x, int y) const;  // transparent black outside
  Texture snapshot() const;         // a copy of the picture so far
  // The picture as PNG bytes; empty (with a console message) on failure.
  std::string encode_png() const;
  // Any path (tools, tests): temporary file beside it, synced, then renamed; false with
  // a console message, leaving an older file at `path` whole.
  bool save_png(const std::string& path) const;
  // A path inside the data folder, through its atomic, confined writer.
  bool save_png_data(std::string_view relative) const;

 protected:
  void device_clear(Color color) override;
  void device_fill(const Rect2& rect, Color color) override;
  void device_gradient(const Rect2& rect, Color from, Color to, GradientDirection dir) override;
  void device_quad(const std::array<Vec2, 4>& corners, Color color) override;
  void device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& source,
                     const Rect2& dest, Color tint, Flip flip) override;
  void device_set_clip(const std::optional<Rect2>& clip) override;

 private:
  struct Span {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel ranges
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  Span pixels_of(const Rect2& rect) const;  // pixels whose centres lie inside, clipped
  void blend(int x, int y, Color c);

  SDL_Surface* surface_ = nullptr;
  Span clip_;
  screen_fx::Pass effects_pass_;
};

}  // namespace eng
