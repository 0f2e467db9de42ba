// The settings panel: one pop-up that the title screen and the run screen open over
// themselves. Its controls show the settings file; every change is written to the file
// at once and the host applies the file again, so it takes effect with the panel open.
// The host closes the panel by freeing it. The file is read again before every save,
// so changes made elsewhere in between survive.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {
class Button;
class HSlider;
class Label;
class ProgressBar;
class RichTextLabel;
}  // namespace eng

namespace qm {

class settings : public eng::Control {
 public:
  // What the panel uses of its host (`mainscreen`).
  struct Host {
    std::function<bool()> is_controller;   // none: false
    std::function<void()> setup_settings;  // read the file and apply it
  };

  // A toggle and the setting it stands for.
  struct ToggleRow {
    const char* key;
    const char* label;
    const char* tooltip;
  };
  static const std::vector<ToggleRow>& toggle_rows();
  static constexpr std::array<int, 4> SPEEDS = {1, 2, 4, 8};
  static constexpr double VOLUME_STEP = 5;
  static constexpr std::array<const char*, 3> VOLUME_KEYS = {"master_vol", "sfx_vol", "bgm_vol"};

  settings();

  // Setting the host: in controller mode the controls take the gamepad focus and the
  // first toggle has it. Until a host is set, volume changes are shown, not saved.
  void set_mainscreen(Host host);
  bool has_mainscreen() const { return has_host_; }

  // Shows the file on the controls; never writes it.
  void update_settings_load();
  // Reads the file, sets every toggle's key and the volumes, writes it back, and asks
  // the host to apply it.
  void update_settings_save();

  // The controls, for the host, tests and tools
  eng::Button* toggle(const std::string& key) const;
  eng::Button* speed_toggle(int index) const { return speed_toggles_[index]; }
  struct VolumeRow {
    eng::HSlider* slider = nullptr;
    eng::Button* minus = nullptr;
    eng::Button* plus = nullptr;
    eng::ProgressBar* bar = nullptr;
    eng::RichTextLabel* label = nullptr;
  };
  const VolumeRow& volume_row(int index) const { return volumes_[index]; }
  eng::RichTextLabel* tooltip_desc() const { return tooltip_desc_; }
  eng::RichTextLabel* title() const { return title_; }
  // The title at its full size, or smaller until it takes one line (on entering the tree).
  void fit_title();
  eng::Control* tooltip() const { return tooltip_; }

  void show_tooltip(const std::string& desc, eng::Vec2 newposition);
  void hide_tooltip();
  // The translated tooltip of the speed toggle `index`.
  static std::string speed_tooltip(int index);

 protected:
  void _enter_tree() override;

 private:
  void build();
  void _on_toggle_pressed(const std::string& key);
  void _on_speed_pressed(int index);
  void _on_volume_changed(int index, double value);
  void show_volume(int index, double value);
  void set_tooltip_scale(bool big);

  Host host_;
  bool has_host_ = false;
  std::vector<std::pair<std::string, eng::Button*>> toggles_;
  std::array<eng::Button*, 4> speed_toggles_{};
  std::array<VolumeRow, 3> volumes_{};
  eng::RichTextLabel* title_ = nullptr;
  eng::Control* tooltip_ = nullptr;
  eng::RichTextLabel* tooltip_desc_ = nullptr;
};

}  // namespace qm
