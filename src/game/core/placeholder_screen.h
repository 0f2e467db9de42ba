// A plain screen that stands where a real screen is not built yet: a heading, a line
// of text and one button that asks the top-level scene for another screen. It proves
// the screen switching end to end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/control.h"

namespace qm {

class PlaceholderScreen : public eng::Control {
 public:
  // Construction: the heading, the button's text and the scene the button opens
  PlaceholderScreen(std::string heading, std::string button_text, std::string next_scene);

  // Presses the button (what a click, Enter or the pad's A does).
  void open_next();

  // Registers the stand-ins under the scene paths whose screens do not exist yet.
  static void register_stand_ins();
  // The run screen's stand-in.
  static std::unique_ptr<eng::Node> make_run_stand_in();

 protected:
  void _ready() override;

 private:
  std::string heading_;
  std::string button_text_;
  std::string next_scene_;
};

}  // namespace qm
