// A title screen under an interface root over a fresh data folder, with time driven by
// hand and input sent as the window would send it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/gui_root.h"
#include "game/core/game_window.h"
#include "game/catalogue/item_dic.h"
#include "game/core/services.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"
#include "game/title/start_screen.h"

namespace qm::testing {

class TitleFixture : public ::testing::Test {
 protected:
  using Json = MetaFile::Json;

  void SetUp() override {
    eng::set_locale("en");
    SaveNum::reset();
    eng::Input::singleton().reset();
  }
  void TearDown() override {
    tree_.reset();
    SaveNum::reset();
    ItemDic::instance().reset_run_state();  // a run the title started
    eng::Input::singleton().reset();
    eng::set_locale("en");
  }

  // The title screen, entered, as its first picture shows it: the rest of its start-up
  // waits for the next frame.
  start_screen* open_first_picture() {
    tree_ = std::make_unique<eng::SceneTree>();
    root_ =
        static_cast<eng::GuiRoot*>(tree_->get_root()->add_child(std::make_unique<eng::GuiRoot>()));
    return static_cast<start_screen*>(root_->add_child(std::make_unique<start_screen>()));
  }
  // The title screen, entered, one frame on (its whole start-up has run).
  start_screen* open() {
    start_screen* title = open_first_picture();
    tree_->advance(0.0);
    return title;
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) tree_->advance(0.05);
  }
  void send(eng::InputEvent e) { tree_->push_input(e); }
  void action(const std::string& name) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Action;
    e.action = name;
    e.pressed = true;
    send(e);
  }
  // The accept action pressed and released, as Enter or the pad's A gives it.
  void accept() {
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::Action;
      e.action = "ui_accept";
      e.pressed = down;
      send(e);
    }
  }
  // A button pressed with the keyboard: focused, then accepted.
  void press(eng::Control& button) {
    button.grab_focus();
    accept();
  }
  void pad_button() {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::PadButton;
    e.pressed = true;
    send(e);
  }
  void pad_axis(float value) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::PadAxis;
    e.axis_value = value;
    send(e);
  }
  void mouse_motion(eng::Vec2 position, eng::Vec2 delta) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    e.position = position;
    e.delta = delta;
    send(e);
  }
  eng::Control* focused() const { return root_->get_focus_owner(); }

  // The meta file's queue entry `id` set to `state` (the file made first when missing).
  static void queue(const std::string& id, int state) {
    if (!MetaFile::read().ok()) MetaFile::startup();
    ASSERT_TRUE(MetaFile::edit([&](Json& d) { d["ach_queue_dic"][id]["is_queued"] = state; }));
    MetaFile::meta_backup();
  }
  static Json meta() { return MetaFile::read().data; }

  eng::TempDataDir data_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  ScopedGameWindow headless_window_{nullptr};
  std::unique_ptr<eng::SceneTree> tree_;
  eng::GuiRoot* root_ = nullptr;
};

}  // namespace qm::testing
