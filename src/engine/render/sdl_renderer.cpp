#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/io/log.h"

namespace eng {
namespace {

SDL_Color to_sdl(Color c) {
  return SDL_Color{c.r8(), c.g8(), c.b8(), c.a8()};
}

SDL_Vertex vertex(Vec2 p, Color c) {
  return SDL_Vertex{{p.x, p.y}, to_sdl(c), {0.0f, 0.0f}};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Vec2 logical_size)
    : Renderer(logical_size), renderer_(renderer) {
  if (!renderer_) {
    log_error("[renderer] no SDL_Renderer given; nothing will be drawn");
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logical_size.x),
                           static_cast<int>(logical_size.y));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, up] : uploads_) SDL_DestroyTexture(up.texture);
}

Rect2 SdlRenderer::letterbox(int window_w, int window_h, Vec2 logical) {
  if (window_w <= 0 || window_h <= 0 || logical.x <= 0.0f || logical.y <= 0.0f) return {};
  const float w = static_cast<float>(window_w), h = static_cast<float>(window_h);
  const float want = logical.x / logical.y, real = w / h;
  if (std::fabs(want - real) < 0.0001f) return {{0.0f, 0.0f}, {w, h}};
  if (want > real) {
    // Wider picture than window: full width, bars above and below.
    const int vh = static_cast<int>(std::floor(logical.y * (w / logical.x)));
    return {{0.0f, static_cast<float>((window_h - vh) / 2)}, {w, static_cast<float>(vh)}};
  }
  const int vw = static_cast<int>(std::floor(logical.x * (h / logical.y)));
  return {{static_cast<float>((window_w - vw) / 2), 0.0f}, {static_cast<float>(vw), h}};
}

Vec2 SdlRenderer::window_to_logical(Vec2 point, int window_w, int window_h, Vec2 logical) {
  const Rect2 box = letterbox(window_w, window_h, logical);
  if (box.size.x <= 0.0f || box.size.y <= 0.0f) return {};
  return {(point.x - box.left()) * logical.x / box.size.x,
          (point.y - box.top()) * logical.y / box.size.y};
}

Rect2 SdlRenderer::viewport() const {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  return letterbox(w, h, logical_size());
}

void SdlRenderer::end_frame() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlRenderer::upload(const std::shared_ptr<const Bitmap>& bitmap) {
  if (auto it = uploads_.find(bitmap->id()); it != uploads_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, bitmap->surface());
  if (!t) {
    log_error(std::string("[renderer] cannot upload texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  uploads_.emplace(bitmap->id(), Upload{bitmap, t});
  return t;
}

void SdlRenderer::device_clear(Color color) {
  if (!renderer_) return;
  // SDL_RenderClear ignores the clip, as clear() promises.
  SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_RenderClear(renderer_);
}

void SdlRenderer::device_fill(const Rect2& r, Color color) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
  const SDL_FRect rect{r.left(), r.top(), r.size.x, r.size.y};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::device_gradient(const Rect2& r, Color from, Color to, GradientDirection dir) {
  if (!renderer_) return;
  const bool vertical = dir == GradientDirection::Vertical;
  const SDL_Vertex v[4] = {
      vertex(r.position, from),
      vertex({r.right(), r.top()}, vertical ? from : to),
      vertex({r.right(), r.bottom()}, to),
      vertex({r.left(), r.bottom()}, vertical ? to : from),
  };
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::device_quad(const std::array<Vec2, 4>& p, Color color) {
  if (!renderer_) return;
  const SDL_Vertex v[4] = {vertex(p[0], color), vertex(p[1], color), vertex(p[2], color),
                           vertex(p[3], color)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::device_bitmap(const std::shared_ptr<const Bitmap>& bitmap, const Rect2& src,
                                const Rect2& dest, Color tint, Flip flip) {
  if (!renderer_ || !bitmap || !bitmap->surface()) return;
  SDL_Texture* t = upload(bitmap);
  if (!t) return;
  SDL_SetTextureColorMod(t, tint.r8(), tint.g8(), tint.b8());
  SDL_SetTextureAlphaMod(t, tint.a8());
  const SDL_Rect s{
      static_cast<int>(std::lround(src.left())), static_cast<int>(std::lround(src.top())),
      static_cast<int>(std::lround(src.size.x)), static_cast<int>(std::lround(src.size.y))};
  const SDL_FRect d{dest.left(), dest.top(), dest.size.x, dest.size.y};
  const auto f = static_cast<SDL_RendererFlip>(
      (flip == Flip::Horizontal || flip == Flip::Both ? SDL_FLIP_HORIZONTAL : 0) |
      (flip == Flip::Vertical || flip == Flip::Both ? SDL_FLIP_VERTICAL : 0));
  SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, f);
}

void SdlRenderer::device_set_clip(const std::optional<Rect2>& clip) {
  if (!renderer_) return;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::lround(clip->left())),
            y0 = static_cast<int>(std::lround(clip->top()));
  const int x1 = static_cast<int>(std::lround(clip->right())),
            y1 = static_cast<int>(std::lround(clip->bottom()));
  // An empty SDL clip rect means "no clip", so an empty clip becomes one off-screen pixel.
  const SDL_Rect r =
      x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace eng
