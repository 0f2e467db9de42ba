// The first scene of the game: it builds the top-level scene on a background loader
// and, as soon as the load is complete, replaces itself with it. Its first frame waits
// for that build, so the first picture is already the first screen's; it shows
// nothing of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/platform/background_loader.h"
#include "engine/ui/ui_theme.h"

namespace qm {

class booter : public eng::Node {
 public:
  // Construction: the theme the top-level scene starts with (fonts and icons of the app)
  explicit booter(const eng::UiTheme& theme = eng::UiTheme::fallback());

  std::string bootpath;
  std::vector<double> progress{0.0};  // loaded fraction, 0 to 1

 protected:
  void _enter_tree() override;
  void _process(double dt) override;

 private:
  eng::UiTheme theme_;
  eng::BackgroundLoader loader_;
  std::unique_ptr<eng::Node> loaded_;
  bool first_frame_ = true;
};

// Registers the game's screens under their scene paths (and the stand-ins for those
// not built yet).
void register_game_scenes(const eng::UiTheme& theme);

}  // namespace qm
