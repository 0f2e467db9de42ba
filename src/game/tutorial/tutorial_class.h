// The tutorial layer of the run screen: a cover over the screen, a layer above it that
// the controls a step talks about are lifted into (highlighted, each keeping its place
// on screen, and put back where it was), two arrows, an input blocker, and the
// supervisor's message box (speech box with a typed-in text, portrait, Next button).
// `trigger_next_tutorial` presents the step the run holds, from the step table; one
// presentation runs at a time: a newer step stops the older one at its next pause.
// What a step does to the run itself goes through the seams.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "game/core/seam_list.h"
#include "game/tutorial/tutorial_steps.h"

namespace eng {
class Button;
class ColorRect;
class Panel;
class RichTextLabel;
class TextureRect;
class Tween;
}  // namespace eng

namespace qm {

// The supervisor's picture: it leans towards the pointer.
class TutoPortrait : public eng::Control {
 public:
  static constexpr float TILT_DIVISOR = 20.0f;
  explicit TutoPortrait(std::string name = "TutoPortrait");
  // The lean for a pointer at `pointer` (screen coordinates).
  void look_at(eng::Vec2 pointer);
  float x_rot = 0.0f;
  float y_rot = 0.0f;
  void _input(eng::InputEvent& event) override;

 private:
  eng::TextureRect* picture_ = nullptr;
};

class tutorial_class : public eng::Control {
 public:
  // When in the presentation a step's run effects take place.
  enum class Moment { First, BeforeReveal, AfterReveal };
  static constexpr double GLIDE_S = 0.2;
  static constexpr double REVEAL_S = 0.4;
  static constexpr double DEAL_COVER_S = 2.5;
  static constexpr double LAYER_PAUSE_S = 0.5;

  struct Seams {
    // The step the run holds, as a code of tenths; 0 without a run.
    std::function<int()> step;
    // The run-screen controls behind an element; none: nothing to lift.
    std::function<std::vector<eng::Control*>(TutorialElement)> element;
    // The keyword colouring and the script's line wrap of the run screen; none: as is.
    std::function<std::string(std::string_view)> format_text;
    std::function<std::string(const eng::RichTextLabel&)> wrap_text;
    // A step's translated text with the run's own figures put in; none: as is.
    std::function<std::string(int code, std::string text)> fill_in;
    // The run's difficulty (-1 names the player TRAINEE); none: 0.
    std::function<int()> difficulty;
    // A gamepad is in use, and making the run screen's controls take the focus or not.
    std::function<bool()> is_controller;
    std::function<void(bool)> set_run_focusable;
    // The run screen's own input cover, shown or hidden; none.
    std::function<void(bool)> show_mouse_blocker;
    // The step's effects on the run at a moment of its presentation; none.
    std::function<void(const TutorialRow&, Moment)> apply;
    std::function<void(std::string_view)> play_sound;  // none: the audio server's
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"step", &Seams::step},
                                       NamedSeam{"element", &Seams::element},
                                       NamedSeam{"format_text", &Seams::format_text},
                                       NamedSeam{"wrap_text", &Seams::wrap_text},
                                       NamedSeam{"fill_in", &Seams::fill_in},
                                       NamedSeam{"difficulty", &Seams::difficulty},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"set_run_focusable", &Seams::set_run_focusable},
                                       NamedSeam{"show_mouse_blocker", &Seams::show_mouse_blocker},
                                       NamedSeam{"apply", &Seams::apply},
                                       NamedSeam{"play_sound", &Seams::play_sound}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit tutorial_class(std::string name = "Tutorial");

  // Lifting controls
  void highlight_node(eng::Control& target_node);
  void unhighlight_nodes();
  bool is_highlighted(const eng::Control& node) const;
  std::size_t highlighted_count() const { return highlighted_nodes_.size(); }

  // The message box
  void resize_tuto_text();
  void tween_position(eng::Vec2 target_pos = TutorialSteps::HOME_BOX);
  void set_arrow_pos(eng::Vec2 arrow_pos);
  void set_arrow_pos2(eng::Vec2 arrow_pos);
  // Arrow 1 turned to point down (and back).
  void set_arrow_turned(bool turned);
  void hide_arrows();
  // The Next button offered (and taking the gamepad focus) or withdrawn.
  void show_next(bool shown);
  bool next_shown() const;
  void show_blocker(bool shown);

  // Presenting
  void trigger_next_tutorial();
  // A presentation is under way (glide or reveal not finished).
  bool presenting() const { return presenting_; }

  Seams seams;
  eng::Signal<> tween_position_finished;

  // Parts, by the names the run screen knows them by
  eng::ColorRect* tut_color_rect = nullptr;
  eng::Control* highlighted_nodes = nullptr;  // the layer lifted controls go into
  eng::Control* arrow = nullptr;
  eng::RichTextLabel* arrow_texture = nullptr;
  eng::Control* arrow_2 = nullptr;
  eng::RichTextLabel* arrow_texture_2 = nullptr;
  eng::Control* tut_mouse_blocker = nullptr;
  eng::Control* tuto_body = nullptr;
  eng::Control* tuto_message = nullptr;
  eng::Panel* tuto_message_frame = nullptr;
  eng::Panel* tuto_desc_frame = nullptr;
  eng::RichTextLabel* tuto_desc_text = nullptr;
  eng::Control* tuto_message_dir = nullptr;
  TutoPortrait* tuto_portrait = nullptr;
  eng::Control* tuto_next = nullptr;
  eng::Button* tutorial_next_button = nullptr;

 private:
  struct Lifted {
    eng::Control* node = nullptr;
    eng::Node* prev_parent = nullptr;
    int child_index = 0;
  };
  eng::Task present(int code, unsigned generation);
  std::string step_text(const TutorialRow& row) const;
  void lift(const TutorialRow& row);
  void apply(const TutorialRow& row, Moment moment);
  void sound(std::string_view name);
  bool superseded(unsigned generation) const { return generation != generation_; }

  std::vector<Lifted> highlighted_nodes_;
  std::shared_ptr<eng::Tween> glide_;
  std::shared_ptr<eng::Tween> reveal_;
  unsigned generation_ = 0;
  bool presenting_ = false;
};

}  // namespace qm
