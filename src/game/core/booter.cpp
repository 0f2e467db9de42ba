#include "game/core/booter.h"

#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "game/core/main_screen.h"
#include "game/core/placeholder_screen.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/title/start_screen.h"

namespace qm {

booter::booter(const eng::UiTheme& theme)
    : Node("booter"), bootpath(scenes::TOP_MANAGER), theme_(theme) {}

void booter::_enter_tree() {
  loader_.start([path = bootpath] { return SceneLibrary::instantiate(path); });
}

void booter::_process(double /*dt*/) {
  if (loaded_) return;
  // The first picture is the first screen's, never an empty frame: the first frame
  // waits for the build (the top scene alone, a moment's work); later frames only ask.
  if (first_frame_) {
    first_frame_ = false;
    loader_.wait();
  }
  if (!loader_.is_ready()) return;
  progress[0] = 1.0;
  loaded_ = loader_.take();
  if (!loaded_) {
    eng::log_error("The top-level scene could not be built; the game cannot go on");
    set_process(false);
    return;
  }
  // Replace the whole tree below the root once the frame's walk is over; this boot
  // scene is among what goes, so nothing of it is touched after its removal.
  get_tree()->call_deferred(this, [this] {
    eng::Node* root = get_tree()->get_root();
    std::unique_ptr<eng::Node> top = std::move(loaded_);
    std::vector<std::unique_ptr<eng::Node>> old;
    for (eng::Node* child : root->get_children()) old.push_back(root->remove_child(child));
    root->add_child(std::move(top));
  });
}

void register_game_scenes(const eng::UiTheme& theme) {
  SceneLibrary::register_scene(scenes::TOP_MANAGER,
                               [theme] { return std::make_unique<the_top>(theme); });
  register_run_screen();
  register_title_screen();
  PlaceholderScreen::register_stand_ins();
}

}  // namespace qm
