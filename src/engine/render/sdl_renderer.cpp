/*
 * Back end that queues shapes and bitmaps as quads and hands them to SDL in as few draw calls as
 * it can. Each device call becomes four vertices in a shared batch, sent when the texture or clip
 * changes, a clear comes in, or the frame begins, ends or is presented. A clear is held back, so
 * it is never pending while quads are queued. Once the batch is out, the frame's end reads the
 * screen back, runs the effects over it and copies it over itself. Textures are kept per bitmap
 * until the bitmap is gone.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/log.h"

namespace eng {
namespace {

SDL_Color to_sdl(Color c) {
  return SDL_Color{c.r8(), c.g8(), c.b8(), c.a8()};
}

// The rectangle SDL clips to for a clip in target pixels. An empty SDL clip rect means
// "no clip", so an empty clip becomes one off-screen pixel.
SDL_Rect sdl_clip(const Rect2& clip) {
  // Edges are rounded, not the size, so clips that share an edge still meet: left 10.4 and right
  // 15.6 give 10 to 16, six pixels wide.
  const int x0 = static_cast<int>(std::lround(clip.left())),
            y0 = static_cast<int>(std::lround(clip.top()));
  const int x1 = static_cast<int>(std::lround(clip.right())),
            y1 = static_cast<int>(std::lround(clip.bottom()));
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
}

// Clockwise from the top left. The gradient's colours, the bitmap's texture coordinates and the
// indices in add_quad all count on this order.
std::array<Vec2, 4> corners(const Rect2& r) {
  return {r.position, Vec2{r.right(), r.top()}, Vec2{r.right(), r.bottom()},
          Vec2{r.left(), r.bottom()}};
}

bool same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

}  // namespace

// Quads waiting for one SDL call, all with the same texture and clip. Sending them empties the
// lists but keeps the texture and clip, which describe the next quads too.
struct SdlRenderer::Batch {
  SDL_Texture* texture = nullptr;  // of every quad in it; none: shapes
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool clip_known = false;       // until the frame's first draw sets SDL's clip
  std::optional<SDL_Rect> clip;  // as SDL has it; none: unclipped
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Vec2 logical_size)
    : Renderer(logical_size), renderer_(renderer), batch_(std::make_unique<Batch>()) {
  // With no renderer the object still works as a sink: the device calls return before they queue
  // anything.
  if (!renderer_) {
    log_error("[renderer] no SDL_Renderer given; nothing will be drawn");
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical_size.x),
                           static_cast<int>(logical_size.y));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // The SDL_Renderer itself is not destroyed here. It has to outlive this object, because
  // destroying it frees its textures as well.
  for (auto& [id, up] : uploads_) SDL_DestroyTexture(up.texture);
  if (shown_) SDL_DestroyTexture(shown_);
}

Rect2 SdlRenderer::letterbox(int window_w, int window_h, Vec2 logical) {
  if (window_w <= 0 || window_h <= 0 || logical.x <= 0.0f || logical.y <= 0.0f) return {};
  const float w = static_cast<float>(window_w), h = static_cast<float>(window_h);
  const float want = logical.x / logical.y, real = w / h;
  // Nearly equal shapes fill the window, so rounding cannot leave a one-pixel bar.
  if (std::fabs(want - real) < 0.0001f) return {{0.0f, 0.0f}, {w, h}};
  if (want > real) {
    // Wider picture than window: full width, bars above and below.
    const int vh = static_cast<int>(std::floor(logical.y * (w / logical.x)));
    // A 1920x1080 picture in a 1280x1024 window is 720 high, with (1024 - 720) / 2 = 152 rows
    // above it.
    return {{0.0f, static_cast<float>((window_h - vh) / 2)}, {w, static_cast<float>(vh)}};
  }
  // In a 2560x1080 window the same picture is 1920 wide, starting at column 320.
  const int vw = static_cast<int>(std::floor(logical.x * (h / logical.y)));
  return {{static_cast<float>((window_w - vw) / 2), 0.0f}, {static_cast<float>(vw), h}};
}

Vec2 SdlRenderer::window_to_logical(Vec2 point, int window_w, int window_h, Vec2 logical) {
  const Rect2 box = letterbox(window_w, window_h, logical);
  if (box.size.x <= 0.0f || box.size.y <= 0.0f) return {};
  // With the box at row 152 and 1280x720 in size, window point (640, 512) becomes (960, 540).
  // Nothing is clamped: a point in the bars comes out negative or past the logical size.
  return {(point.x - box.left()) * logical.x / box.size.x,
          (point.y - box.top()) * logical.y / box.size.y};
}

Rect2 SdlRenderer::viewport() const {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  return letterbox(w, h, logical_size());
}

void SdlRenderer::begin_frame() {
  flush();
  // A frame left unfinished is completed first, since the base class then resets the effects this
  // step reads.
  if (!finished_) finish_frame();
  batch_->clip_known = false;  // whatever else changed SDL's clip, the frame sets its own
  finished_ = false;
  Renderer::begin_frame();
}

void SdlRenderer::end_frame() {
  settle_clear();
  flush();
  if (!finished_) finish_frame();
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    // Done after the flush, so no queued quad still names a texture that is destroyed here. A
    // bitmap freed in mid-frame keeps its texture until this point.
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::present() {
  settle_clear();
  flush();
  if (!finished_) finish_frame();
  if (renderer_) SDL_RenderPresent(renderer_);
  // Set after this frame's own finish, so the effects start only with frames finished after the
  // first present.
  presented_ = true;
}

SDL_Texture* SdlRenderer::upload(const std::shared_ptr<const Bitmap>& bitmap) {
  // One texture per bitmap id. A failed upload is not remembered, so the next draw of that bitmap
  // tries again.
  if (auto it = uploads_.find(bitmap->id()); it != uploads_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, bitmap->surface());
  if (!t) {
    log_error(std::string("[renderer] cannot upload texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // tints come in the vertex colours
  uploads_.emplace(bitmap->id(), Upload{bitmap, t});
  return t;
}

void SdlRenderer::add_quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                           const std::array<Color, 4>& colors, const std::array<Vec2, 4>& uv) {
  settle_clear();
  Batch& b = *batch_;
  const std::optional<SDL_Rect> clip =
      clip_ ? std::optional<SDL_Rect>(sdl_clip(*clip_)) : std::nullopt;
  // Queued quads belong to the old clip, so they must go out before SDL is given the new one.
  if (!b.clip_known || !same(b.clip, clip)) {
    flush();
    b.clip_known = true;
    b.clip = clip;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
  }
  if (texture != b.texture) {
    flush();
    b.texture = texture;
  }
  // Indices count from the quad's first vertex: the third quad in a batch starts at 8 and adds 8,
  // 9, 10 and 8, 10, 11.
  const int first = static_cast<int>(b.vertices.size());
  for (int i = 0; i < 4; ++i)
    b.vertices.push_back({{corners[i].x, corners[i].y}, to_sdl(colors[i]), {uv[i].x, uv[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(first + i);
}

void SdlRenderer::flush() {
  Batch& b = *batch_;
  // An empty batch costs no draw call, so flushing twice in a row does no harm.
  if (b.vertices.empty()) return;
  count_call();
  SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                     b.indices.data(), static_cast<int>(b.indices.size()));
  b.vertices.clear();
  b.indices.clear();
}

void SdlRenderer::device_clear(Color color) {
  if (!renderer_) return;
  flush();  // what came before is drawn, then cleared away
  // Held back so that an opaque fill of the whole output can take its place; a second clear simply
  // replaces the colour.
  pending_clear_ = color;
}

void SdlRenderer::settle_clear() {
  if (!pending_clear_) return;
  const Color color = *pending_clear_;
  pending_clear_.reset();
  // SDL_RenderClear ignores the clip, as clear() promises.
  count_call();
  SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_RenderClear(renderer_);
}

bool SdlRenderer::covers_output(const Rect2& r, Color color) const {
  // A translucent fill has to blend with the cleared colour, so it cannot replace it.
  if (color.a8() != 255) return false;
  const Rect2 screen{{0, 0}, logical_size()};
  const auto covers = [](const Rect2& outer, const Rect2& inner) {
    return outer.left() <= inner.left() && outer.top() <= inner.top() &&
           outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
  };
  if (!covers(r, screen) || (clip_ && !covers(*clip_, screen))) return false;
  // The clear also paints the bars beside a letterboxed screen, which the fill does not.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  return letterbox(w, h, logical_size()) ==
         Rect2{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
}

void SdlRenderer::device_fill(const Rect2& r, Color color) {
  if (!renderer_) return;
  // Clearing to black and then filling the screen with opaque blue becomes a single blue clear.
  // Nothing can have been drawn in between, as add_quad settles the clear first.
  if (pending_clear_ && covers_output(r, color)) {
    pending_clear_ = color;
    return;
  }
  add_quad(nullptr, corners(r), {color, color, color, color});
}

void SdlRenderer::device_gradient(const Rect2& r, Color from, Color to, GradientDirection dir) {
  if (!renderer_) return;
  const bool vertical = dir == GradientDirection::Vertical;
  // Vertical gives from, from, to, to around the corners; horizontal gives from, to, to, from.
  add_quad(nullptr, corners(r), {from, vertical ? from : to, to, vertical ? to : from});
}

void SdlRenderer::device_quad(const std::array<Vec2, 4>& p, Color color) {
  if (!renderer_) return;
  add_quad(nullptr, p, {color, color, color, color});
}

void SdlRenderer::device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& src,
                                const Rect2& dest, Color tint, Flip flip) {
  if (!renderer_ || !bitmap || !bitmap->surface()) return;
  SDL_Texture* t = upload(bitmap);
  if (!t) return;
  // The source in whole texels, as a copy takes it, in the texture's 0..1 coordinates.
  const float w = static_cast<float>(bitmap->width()), h = static_cast<float>(bitmap->height());
  // Position and size are rounded separately: left 10.4 and width 5.2 in a 64-texel image read
  // from 10/64 to 15/64.
  float u0 = static_cast<float>(std::lround(src.left())) / w;
  float v0 = static_cast<float>(std::lround(src.top())) / h;
  float u1 = u0 + static_cast<float>(std::lround(src.size.x)) / w;
  float v1 = v0 + static_cast<float>(std::lround(src.size.y)) / h;
  // Flipping swaps texture coordinates only; the corners on screen stay where they are.
  if (flip == Flip::Horizontal || flip == Flip::Both) std::swap(u0, u1);
  if (flip == Flip::Vertical || flip == Flip::Both) std::swap(v0, v1);
  add_quad(t, corners(dest), {tint, tint, tint, tint},
           {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}});
}

void SdlRenderer::device_set_clip(const std::optional<Rect2>& clip) {
  // Taken up by the next draw: controls push and pop the same clip over and over, and
  // only a clip that changes between two draws ends a batch.
  clip_ = clip;
}

}  // namespace eng

namespace eng {

void SdlRenderer::leave_out(const char* why) {
  // Logged once per renderer, though finish_frame goes on trying each frame.
  if (left_out_) return;
  left_out_ = true;
  log_warn(std::string("[renderer] the screen effects left out: ") + why);
}

void SdlRenderer::finish_frame() {
  // Set before the early returns, so end_frame followed by present cannot apply the effects twice.
  finished_ = true;
  const ScreenEffects& fx = screen_effects();
  if (!renderer_ || !fx.any() || !presented_) return;
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) return leave_out(SDL_GetError());
  const Rect2 box = letterbox(out_w, out_h, logical_size());
  const SDL_Rect screen{static_cast<int>(box.left()), static_cast<int>(box.top()),
                        static_cast<int>(box.size.x), static_cast<int>(box.size.y)};
  if (screen.w <= 0 || screen.h <= 0) return;
  // Remade only when the picture's size changes. If creation fails the pointer stays null, and the
  // next frame tries again.
  if (!shown_ || shown_w_ != screen.w || shown_h_ != screen.h) {
    if (shown_) SDL_DestroyTexture(shown_);
    shown_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               screen.w, screen.h);
    shown_w_ = screen.w, shown_h_ = screen.h;
    if (!shown_) return leave_out(SDL_GetError());
    SDL_SetTextureBlendMode(shown_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(shown_, SDL_ScaleModeNearest);
  }
  // The read-back and the copy in output pixels: the logical scaling off for the moment,
  // so the copy puts every pixel back where it was read.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL's clip was just removed behind the batch's back, so the next quad must set its own.
  batch_->clip_known = false;
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, nullptr);
  void* pixels = nullptr;
  int pitch = 0;
  const char* failed = nullptr;
  if (SDL_LockTexture(shown_, nullptr, &pixels, &pitch) != 0) {
    failed = SDL_GetError();
  } else {
    const bool read =
        SDL_RenderReadPixels(renderer_, &screen, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    if (read) {
      // The buffer has the output's size while lines and cells are placed in logical pixels: at
      // 720 rows for 1080, output row 1 takes logical row 2.
      effects_pass_.run(static_cast<std::uint32_t*>(pixels), screen.w, screen.h, pitch, fx,
                        frame_seed(), static_cast<int>(logical_size().x),
                        static_cast<int>(logical_size().y));
    } else {
      failed = SDL_GetError();
    }
    // Unlocking hands the changed pixels to the texture, so it must come before the copy.
    SDL_UnlockTexture(shown_);
    if (read) {
      SDL_RenderCopy(renderer_, shown_, nullptr, &screen);
      count_call();
    }
  }
  // Reached on failure too, which is why errors are only noted above: returning early would leave
  // later draws unscaled.
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical_size().x),
                           static_cast<int>(logical_size().y));
  if (failed) leave_out(failed);
}

}  // namespace eng
