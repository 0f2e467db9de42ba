/*
 * Draws the current colour on a button and keeps a hidden panel of swatches as its child. Pressing
 * the button toggles the panel, and pressing a swatch stores its colour, closes the panel and then
 * announces the choice. The panel's size is derived from the grid's, so the grid is measured
 * first. Changing the presets rebuilds every swatch.
 */
#include "engine/ui/color_picker_button.h"

#include "engine/render/renderer.h"
#include "engine/ui/color_swatch.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"

namespace eng {
namespace {

constexpr float POPUP_PADDING = 6.0f;

}  // namespace

// Built on the first call and shared by all buttons, each of which copies it. The 24 colours make
// three full rows at 8 columns.
const std::vector<Color>& ColorPickerButton::default_presets() {
  static const std::vector<Color> presets = {
      Color::rgb8(255, 255, 255), Color::rgb8(192, 192, 192), Color::rgb8(128, 128, 128),
      Color::rgb8(64, 64, 64),    Color::rgb8(0, 0, 0),       Color::rgb8(178, 34, 34),
      Color::rgb8(255, 0, 0),     Color::rgb8(255, 99, 71),   Color::rgb8(255, 165, 0),
      Color::rgb8(255, 215, 0),   Color::rgb8(255, 255, 0),   Color::rgb8(173, 255, 47),
      Color::rgb8(0, 128, 0),     Color::rgb8(0, 255, 0),     Color::rgb8(46, 139, 87),
      Color::rgb8(0, 255, 127),   Color::rgb8(64, 224, 208),  Color::rgb8(0, 255, 255),
      Color::rgb8(30, 144, 255),  Color::rgb8(0, 0, 255),     Color::rgb8(75, 0, 130),
      Color::rgb8(186, 85, 211),  Color::rgb8(255, 0, 255),   Color::rgb8(255, 105, 180),
  };
  return presets;
}

ColorPickerButton::ColorPickerButton(Color color, std::string name)
    : Button("", std::move(name)), color_(color), presets_(default_presets()) {
  set_custom_minimum_size({48, 24});
  // Lets a swatch panel moved or resized from outside queue this button's `_layout`, which puts it
  // back.
  set_places_children(true);
  popup_ = add_child_new<Panel>("Popup");
  // With relative layers off, the panel sits at 4095 whatever the button's own layer is, and Z_MAX
  // stays free above it.
  popup_->set_z_index(Z_MAX - 1);
  popup_->set_z_as_relative(false);
  popup_->hide();
  grid_ = popup_->add_child_new<GridContainer>("Swatches");
  grid_->set_columns(COLUMNS);
  grid_->set_position({POPUP_PADDING, POPUP_PADDING});
  build_swatches();
}

void ColorPickerButton::set_presets(std::vector<Color> presets) {
  presets_ = std::move(presets);
  build_swatches();
}

void ColorPickerButton::build_swatches() {
  while (grid_->get_child_count() > 0) grid_->remove_child(grid_->get_child(0)).reset();
  for (std::size_t i = 0; i < presets_.size(); ++i) {
    auto* swatch = grid_->add_child_new<ColorSwatch>(presets_[i], "Swatch" + std::to_string(i));
    swatch->pressed.connect(this, [this, swatch] { pick(swatch->color); });
    swatch->gui_input.connect(this, [this](InputEvent& e) {
      if (e.is_action_pressed("ui_cancel")) {
        close_popup();
        e.handled = true;
      }
    });
  }
}

bool ColorPickerButton::is_popup_open() const {
  return popup_->is_visible();
}

void ColorPickerButton::open_popup() {
  popup_->show();
  // Runs at once instead of waiting for the next pass, so the panel has its size and place before
  // a swatch takes the focus.
  _layout();
  if (grid_->get_child_count() > 0) static_cast<Control*>(grid_->get_child(0))->grab_focus();
}

void ColorPickerButton::close_popup() {
  // Without this, closing a closed panel would still pull the focus here and emit `popup_closed`.
  if (!is_popup_open()) return;
  popup_->hide();
  grab_focus();
  popup_closed.emit();
}

void ColorPickerButton::pick(Color color) {
  color_ = color;
  // `popup_closed` therefore fires before `color_changed`, and listeners of both already see the
  // new colour.
  close_popup();
  color_changed.emit(color);
}

void ColorPickerButton::_pressed() {
  if (is_popup_open())
    close_popup();
  else
    open_popup();
}

void ColorPickerButton::_layout() {
  const Vec2 grid = grid_->get_combined_minimum_size();
  grid_->set_size(grid);
  popup_->set_size(grid + Vec2{POPUP_PADDING * 2, POPUP_PADDING * 2});
  // Leaves a gap of 2 under the button: at a height of 24 the panel starts at y = 26.
  popup_->set_position({0.0f, get_size().y + 2.0f});
}

void ColorPickerButton::_draw(Renderer& renderer) {
  draw_frame(renderer);
  const Vec2 size = get_size();
  const Vec2 pad = get_theme().button_padding;
  // The padding is taken off twice because it applies on both sides, leaving the frame visible
  // around the colour.
  renderer.fill_rect({pad, size - pad * 2.0f}, color_);
}

}  // namespace eng
