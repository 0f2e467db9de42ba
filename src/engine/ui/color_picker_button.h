// A button showing a colour; pressing it opens a grid of preset colours under it, and
// picking one sets the colour, emits `color_changed` and closes the grid. ui_cancel or
// pressing the button again closes it without a change. The focus goes into the grid
// when it opens and back to the button when it closes, so a gamepad can pick too.
#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace eng {

class GridContainer;
class Panel;

class ColorPickerButton : public Button {
 public:
  static constexpr int COLUMNS = 8;

  explicit ColorPickerButton(Color color = {}, std::string name = "ColorPickerButton");

  // Colour
  Color get_pick_color() const { return color_; }
  void set_pick_color(Color color) { color_ = color; }  // no signal, as when set by code
  const std::vector<Color>& get_presets() const { return presets_; }
  void set_presets(std::vector<Color> presets);
  static const std::vector<Color>& default_presets();

  // Pop-up
  bool is_popup_open() const;
  void open_popup();
  void close_popup();
  Panel* get_popup() const { return popup_; }

  // Signals
  Signal<Color> color_changed;
  Signal<> popup_closed;

  void _layout() override;
  void _draw(Renderer& renderer) override;

 protected:
  void _pressed() override;

 private:
  void build_swatches();
  void pick(Color color);

  Color color_;
  std::vector<Color> presets_;
  Panel* popup_ = nullptr;
  GridContainer* grid_ = nullptr;
};

}  // namespace eng
