// The window back end: draws through an SDL_Renderer at a logical 1920x1080 that SDL
// scales and letterboxes to the window. Textures are uploaded on first draw and kept
// while their image lives; end_frame drops the uploads of images that are gone.
// Shapes and images are gathered into one SDL_RenderGeometry call for as long as they
// share a texture (shapes have none) and a clip, so a frame is tens of calls rather than
// hundreds; they are drawn in the order given. A clear waits for the frame's first draw:
// when that is an opaque fill over the whole screen (a screen's backdrop) and no bars
// show, the clear takes its colour and the fill is not drawn, since a software
// rasterizer clears far faster than it shades a screen.
//
// The screen effects (screen_effects.h): at the frame's end, when any is on, the
// finished frame is read back once (the letterboxed screen in the output's own pixels,
// straight into a streaming texture's buffer), the software back end's pass runs over it
// with the patterns placed in logical pixels, and it goes back in one upload and one
// unscaled copy. The window's first picture goes up plain, so the start-up does not wait
// for the pass (nor for the software rasteriser's first copy of a streaming texture);
// the effects show from the second frame on. An output that cannot be read back or
// given a streaming texture shows the frame without the effects, with one console line
// the first time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderer : public Renderer {
 public:
  // The SDL_Renderer stays the caller's; it must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer, Vec2 logical_size = {1920.0f, 1080.0f});
  ~SdlRenderer() override;

  // Frame.
  void begin_frame() override;
  void end_frame() override;
  void present();
  std::size_t uploaded_count() const { return uploads_.size(); }

  // Letterboxing: where the logical screen lands in an output of window_w x window_h
  // pixels, placed as SDL places it (scaled to fit, centred, bars on the long side).
  static Rect2 letterbox(int window_w, int window_h, Vec2 logical);
  // A point in output pixels as a logical position (points on the bars fall outside).
  static Vec2 window_to_logical(Vec2 point, int window_w, int window_h, Vec2 logical);
  // The letterbox of the current output size.
  Rect2 viewport() const;

 protected:
  void device_clear(Color color) override;
  void device_fill(const Rect2& rect, Color color) override;
  void device_gradient(const Rect2& rect, Color from, Color to, GradientDirection dir) override;
  void device_quad(const std::array<Vec2, 4>& corners, Color color) override;
  void device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& source,
                     const Rect2& dest, Color tint, Flip flip) override;
  void device_set_clip(const std::optional<Rect2>& clip) override;

 private:
  struct Upload {
    std::weak_ptr<const Bitmap> image;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* upload(const std::shared_ptr<const Bitmap>& bitmap);
  // The waiting clear, made before anything else is drawn.
  void settle_clear();
  // An opaque fill of `r` under the current clip covers every pixel of the output.
  bool covers_output(const Rect2& r, Color color) const;
  // Adds a quad (corners clockwise from the top left, with their colours and texture
  // coordinates) to the batch, drawing the batch first when it holds another texture or
  // was gathered under another clip.
  void add_quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                const std::array<Color, 4>& colors, const std::array<Vec2, 4>& uv = {});
  void flush();  // draws the batch

  // The screen effects' pass, once a frame, over what the frame drew.
  void finish_frame();
  // The first time the effects cannot be drawn: one console line.
  void leave_out(const char* why);

  struct Batch;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Batch> batch_;
  std::optional<Color> pending_clear_;
  std::optional<Rect2> clip_;  // the current clip, in target pixels
  std::unordered_map<std::uint64_t, Upload> uploads_;

  bool finished_ = true;            // the pass ran for this frame
  bool presented_ = false;          // the window's first picture is up
  SDL_Texture* shown_ = nullptr;    // streaming, the output's size: the frame with its effects
  int shown_w_ = 0, shown_h_ = 0;
  screen_fx::Pass effects_pass_;
  bool left_out_ = false;  // already reported
};

}  // namespace eng
