#pragma once
// HandModes is the run screen's side of changing the hand for tokens before it is
// played: which of the four modes is on (normal, MOVE, DISCARD and the third mode, which
// is UPGRADE for character 6 and ROT for character 8), what each costs and how the cost
// is shown (the three mode buttons, the cost label, the pending cost on the token
// display), the tinted frame around the chosen button, the highlights, the cursors, the
// banner that announces a mode, and the first card picked in MOVE.
//
// Setting one of the four mode flags true sets the other three false; setting
// `hand_mode_norm` true is how every other part of the game ends a mode. What a click on
// a card does in a mode is the card's own (MySkillButton::_on_pressed); it reads the
// flags, the costs and `free_hand_modif` here and calls raise_price() after a paid
// action.
//
// The run screen holds one and calls build() once its view exists. The seams are what
// the card instances and the modes call on the run screen that is not built here; an
// empty seam does nothing or gives the default written beside it.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/input/mouse_cursor_shape.h"
#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;
class MySkillButton;
class ShineSweep;
struct RunScreenView;

class HandModes {
 public:
  static constexpr int UPGRADE_CHARACTER = 6;
  static constexpr int ROT_CHARACTER = 8;
  static constexpr int FREE_MODIFICATION_CHARACTER = 10;  // one free modification a day
  static constexpr int UPGRADE_COST_FACTOR = 10;
  static constexpr int ROT_START_COST = 3;
  static constexpr int ROT_COST_STEP = 3;
  static constexpr float THIRD_BUTTON_WIDTH = 120.0f;
  static constexpr int THIRD_BUTTON_MIN_FONT = 12;
  static constexpr float MOVE_BUTTON_LIMIT = 140.0f;
  static constexpr float OTHER_BUTTON_LIMIT = 141.0f;
  static constexpr int TUTORIAL_MOVE_STEP = 31;
  static constexpr double BANNER_SECONDS = 1.6;
  static constexpr eng::Color MOVE_TINT{0.0f, 1.0f, 1.0f, 1.0f};
  static constexpr eng::Color REMOVE_TINT{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr eng::Color UPGRADE_TINT{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr eng::Color ROT_TINT{0.77f, 0.625f, 1.0f, 1.0f};

  enum class Mode { Normal, Move, Remove, Merge };

  struct Seams {
    std::function<void()> show_combos_visually;          // combo highlights of the hand; none
    std::function<void(bool)> show_guide_combo;          // the combo guide under the hand; none
    std::function<eng::Control*()> guide_combo;          // its control, a focus target; none
    std::function<void()> show_tutorial_next;            // the tutorial's Next button; none
    std::function<void()> reset_tutorial_highlights;     // none
    std::function<void()> next_tutorial_step;            // the tutorial goes one step on; none
    std::function<void()> _on_all_cards_button_pressed;  // the deck viewer opens or closes; none
    std::function<void()> enable_pills;                  // every pill usable again; none
    // The token balance changes by an action: writes `tokens` and its display (the
    // count alone, which drops a pending cost). Default: the run's token setter of the
    // cards, else the run screen's field and readouts.
    std::function<void(double)> set_tokens;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{
          NamedSeam{"show_combos_visually", &Seams::show_combos_visually},
          NamedSeam{"show_guide_combo", &Seams::show_guide_combo},
          NamedSeam{"guide_combo", &Seams::guide_combo},
          NamedSeam{"show_tutorial_next", &Seams::show_tutorial_next},
          NamedSeam{"reset_tutorial_highlights", &Seams::reset_tutorial_highlights},
          NamedSeam{"next_tutorial_step", &Seams::next_tutorial_step},
          NamedSeam{"_on_all_cards_button_pressed", &Seams::_on_all_cards_button_pressed},
          NamedSeam{"enable_pills", &Seams::enable_pills},
          NamedSeam{"set_tokens", &Seams::set_tokens}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit HandModes(MainScreen& run) : run_(run) {}
  HandModes(const HandModes&) = delete;
  HandModes& operator=(const HandModes&) = delete;

  // Adds the highlights, the frame, the cost label and the banner next to the view's
  // mode buttons and connects the buttons.
  void build(RunScreenView& view);

  // ---- Mode flags
  bool hand_mode_norm() const { return norm_; }
  bool hand_mode_move() const { return move_; }
  bool hand_mode_remove() const { return remove_; }
  bool hand_mode_merge() const { return merge_; }
  void set_hand_mode_norm(bool value);
  void set_hand_mode_move(bool value);
  void set_hand_mode_remove(bool value);
  void set_hand_mode_merge(bool value);
  // The mode on: Normal when none of MOVE, DISCARD and the third mode is.
  Mode mode() const;
  // The first card picked in MOVE; clearing it (or picking another) hides its mark.
  MySkillButton* mode_move_target_1() const;
  void set_mode_move_target_1(MySkillButton* card);

  // ---- Costs
  int base_hand_modify_cost = 0;
  int modify_cost_scale = 1;
  int free_hand_modif = 0;
  int hand_modify_cost() const { return hand_modify_cost_; }
  void set_hand_modify_cost(int value);  // never below 0; refreshes the labels
  int rot_cost() const { return rot_cost_; }
  void set_rot_cost(int value);
  // UPGRADE: ten times the MOVE and DISCARD price.
  int upgrade_cost() const { return hand_modify_cost_ * UPGRADE_COST_FACTOR; }
  // What the token display shows as pending in the mode on.
  int pending_cost() const;
  // After a paid MOVE, DISCARD or UPGRADE: a free modification is used up, else the
  // price rises by `modify_cost_scale`.
  void raise_price();
  // Cards discarded by hand this day; the day's reset clears it. Counting one more
  // through the setter rewards a day of 30 or more with the crowd's unlock and its
  // achievement (each time the count is set at 30 or above).
  static constexpr int CROWD_DISCARDS = 30;
  static constexpr int CROWD_NOTICE = 10;
  int discarded_cards_today = 0;
  void set_discarded_cards_today(int value);

  // ---- Mode buttons
  void _on_move_mode_button_pressed();
  void _on_remove_mode_button_pressed();
  void _on_merge_mode_button_pressed();
  // The mode buttons and the desk's TRADE and SKIP, switched off while ROT takes a card.
  void set_hand_actions_disabled(bool disabled);

  // ---- Feedback of a refused action: the refused sound of `card`, normal mode, the
  // token display shakes sideways and the screen shakes a little.
  void refuse(MySkillButton* card);
  // The token display's sideways shake alone.
  void shake_tokens();
  void take_tokens(double amount);

  // ---- What the screen shows (read by tests and the screenshot tool)
  eng::CursorShape cursor() const { return cursor_; }
  const std::string& banner_text() const { return banner_text_; }
  double banner_speed_scale() const { return banner_speed_scale_; }
  std::string modify_cost_label() const;
  eng::Control* frame() const { return card_mode_highlighter; }
  eng::Control* move_mode_highlight = nullptr;  // a sweep over its tint (`move_highlight`)
  ShineSweep* move_highlight() const { return move_highlight_; }
  // The sweep's pace: the base pace divided by the game speed (the run screen's motion).
  void set_highlight_speed(double speed);
  eng::Control* remove_mode_highlight = nullptr;
  eng::Control* merge_mode_highlight = nullptr;
  eng::Control* card_mode_highlighter = nullptr;
  eng::RichTextLabel* modify_cost_text = nullptr;
  eng::RichTextLabel* mode_banner = nullptr;
  int screen_shakes = 0;  // "ScreenShake_weak" plays so far

  Seams seams;

 private:
  void show_pending_cost();
  void show_tokens_alone();
  void hide_hand_marks();
  void put_frame_around(eng::Button* button, eng::Color tint);
  void set_cursor(eng::CursorShape shape);
  void switched_on_banner();
  void play_banner_animation();
  void focus_tutorial_slot();
  void fit_mode_buttons();
  bool controller_mode() const;
  double game_speed() const;

  MainScreen& run_;
  RunScreenView* view_ = nullptr;
  bool norm_ = false;
  bool move_ = false;
  ShineSweep* move_highlight_ = nullptr;
  bool remove_ = false;
  bool merge_ = false;
  MySkillButton* target_ = nullptr;
  std::weak_ptr<const void> target_life_;
  int hand_modify_cost_ = 0;
  int rot_cost_ = ROT_START_COST;
  eng::CursorShape cursor_ = eng::CursorShape::Normal;
  std::string banner_text_;
  double banner_speed_scale_ = 1.0;
};

}  // namespace qm
