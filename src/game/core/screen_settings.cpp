/*
 * Carries the saved settings to where they act. ScreenFilter turns the picture switches into
 * effect strengths, and a layer added to the screen passes them to the renderer at each draw;
 * apply_program_settings applies the display mode and sets the bus volumes. The layer keeps only a
 * reference to its filter, so a later apply shows without adding the layer again.
 */
#include "game/core/screen_settings.h"

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "game/save/global_settings.h"

namespace qm {

void ScreenFilter::apply(const global_settings& settings) {
  scanlines_opacity = settings.filter ? 0.2 : 0.0;
  scanlines_width = settings.filter ? 0.1 : 0.0;
  grille_opacity = settings.filter ? 0.1 : 0.0;
  static_noise_intensity = settings.noise ? 0.06 : 0.0;
  glow = settings.glow;
  saturation = settings.desaturate ? 0.8 : 1.2;
}

eng::ScreenEffects ScreenFilter::effects() const {
  eng::ScreenEffects fx;
  fx.scanlines_opacity = static_cast<float>(scanlines_opacity);
  fx.scanlines_width = static_cast<float>(scanlines_width);
  fx.grille_opacity = static_cast<float>(grille_opacity);
  fx.static_noise_intensity = static_cast<float>(static_noise_intensity);
  fx.glow = glow;
  fx.saturation = static_cast<float>(saturation);
  return fx;
}

void ScreenFilter::show_on(eng::Node& screen) const {
  // The name marks a screen that already has its layer, so a second call with another ScreenFilter
  // changes nothing: the first one stays in use.
  if (screen.find_child(ScreenFilterLayer::NAME, false)) return;
  screen.add_child(std::make_unique<ScreenFilterLayer>(*this));
}

ScreenFilterLayer::ScreenFilterLayer(const ScreenFilter& filter) : filter_(filter) {
  set_name(NAME);
  set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void ScreenFilterLayer::_draw(eng::Renderer& renderer) {
  renderer.set_screen_effects(filter_.effects());
}

double apply_program_settings(const global_settings& settings) {
  apply_display_mode(settings);
  eng::AudioServer& server = audio();
  const double sfx_db = global_settings::volume_db(settings.sfx_vol);
  server.set_bus_volume_db(eng::AudioServer::BUS_MASTER,
                           static_cast<float>(global_settings::volume_db(settings.master_vol)));
  server.set_bus_volume_db(eng::AudioServer::BUS_EFFECTS, static_cast<float>(sfx_db));
  server.set_bus_volume_db(eng::AudioServer::BUS_MUSIC,
                           static_cast<float>(global_settings::volume_db(settings.bgm_vol)));
  // Read back from the server, so the line reports the level the bus holds, not the one asked for.
  eng::log_info("MASTER BUS " +
                std::to_string(server.get_bus_volume_db(eng::AudioServer::BUS_MASTER)));
  return sfx_db;
}

}  // namespace qm
