/*
 * Builds a panel of custom deck rules, six on/off rows and two stepped multipliers, and writes
 * changes straight into the SaveNum it was constructed with. The constructor creates the controls
 * first and then wires them, because the handlers and the toggles() table use the finished
 * pointers. Entering the tree runs setup_buttons(), which loads the saved values into the
 * controls. After that, a press or slider move goes through a handler that updates both the save
 * and what is drawn beside the control. Two of the rows depend on the balance carrying over, and
 * they are dimmed, disabled and cleared along with it.
 */
#include "game/title/cus_deck_settings.h"

#include <cmath>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/title/save_num.h"
#include "game/ui/basic_tooltip.h"

namespace qm {
namespace {

// The distance from one toggle row to the next; a 40 high box leaves 12 free below it.
constexpr float ROW_H = 52.0f;
constexpr float BOX = 40.0f;
// To the deck panel's right margin, as far from its edge as the lists are from the left.
constexpr float WIDTH = 500.0f;
// Shifts the two rows that depend on BALANCE CARRIES OVER, so they read as its sub-options.
constexpr float INDENT = 36.0f;
constexpr float VALUE_W = 110.0f;  // a multiplier's readout ("+0.0x"), right-aligned
constexpr float GAP = 10.0f;
// What is left of the width after two buttons, the readout and three gaps: 500 - 80 - 110 - 30 =
// 280. Across, that gives minus at 0 to 40, slider at 50 to 330, plus at 340 to 380 and readout at
// 390 to 500.
constexpr float SLIDER_W = WIDTH - 2 * BOX - VALUE_W - 3 * GAP;

// The help texts go whole, line breaks included, through tr() when the tooltip is shown, so
// rewording one also changes the text that is looked up for translation.
constexpr const char* HELP_ALL_POOL =
    "WHEN ENABLED, CARDS OF ALL TYPES WILL APPEAR IN THE SHOP.\nWHEN DISABLED, STARTING TYPES "
    "WILL BE CHOSEN BASED ON THE SELECTED CARDS.";
constexpr const char* HELP_SHORT =
    "WHEN ENABLED, OPTION TO SKIP IS REPLACED WITH THE OPTION TO SHORT SELL.";
constexpr const char* HELP_SKIP =
    "WHEN ENABLED, CARD SELECTION CAN BE SKIPPED WITHOUT CHOOSING ANY CARDS.";
constexpr const char* HELP_STACKING =
    "WHEN ENABLED, BALANCE WILL NOT RESET AT THE END OF EACH WEEK.\nIT'S RECOMMENDED TO ENABLE AT "
    "LEAST ONE OF TWO OPTIONS BELOW WHEN SELECTING THIS OPTION.";
constexpr const char* HELP_FLUID =
    "WHEN ENABLED, TARGET AMOUNT WILL BE ADJUSTED RELATIVE TO BALANCE AT WEEK START.\nHAS NO "
    "EFFECT IF ABOVE OPTION IS DISABLED.";
constexpr const char* HELP_DEDUCT =
    "WHEN ENABLED, TARGET AMOUNT WILL BE DEDUCTED FROM BALANCE AT THE END OF EACH WEEK.\nIT IS "
    "RECOMMENDED TO ADJUST TARGET MULT WHEN ENABLING THIS OPTION.";
constexpr const char* HELP_EARLY =
    "MODIFY WEEKLY TARGET AMOUNT BY A SELECTED RATE FOR WEEKS 1 AND 2.\nTHIS IS APPLIED "
    "ADDITIVELY, ON TOP OF DIFFICULTY MODIFIERS AND THE BASE VALUE OF 1.0X";
constexpr const char* HELP_LATE =
    "MODIFY WEEKLY TARGET AMOUNT BY A SELECTED RATE FOR WEEK 3 AND ONWARDS.\nTHIS IS APPLIED "
    "ADDITIVELY, ON TOP OF DIFFICULTY MODIFIERS AND THE BASE VALUE OF 1.0X";

// The size has to be set here, before toggle_row() runs, since that reads the row's width to size
// its caption.
eng::Control* row(eng::Control& parent, const std::string& name, eng::Vec2 at, float width) {
  auto* r = parent.add_child_new<eng::Control>(name);
  r->set_position(at);
  r->set_size({width, ROW_H});
  r->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return r;
}

// Starts empty; the caller sets the text. Because the label ignores the mouse, clicking a caption
// does not flip its toggle: the box itself must be pressed.
eng::RichTextLabel* text(eng::Control& parent, const std::string& name, eng::Vec2 at,
                         eng::Vec2 size, int font_size) {
  auto* label = parent.add_child_new<eng::RichTextLabel>("", name);
  label->set_position(at);
  label->set_size(size);
  label->set_font_size(font_size);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

eng::Button* small_button(eng::Control& parent, const std::string& label, const std::string& name,
                          eng::Vec2 at) {
  auto* b = parent.add_child_new<eng::Button>(label, name);
  b->set_position(at);
  b->set_size({BOX, BOX});
  b->set_font_size(24);
  b->set_focus_mode(eng::Control::FOCUS_NONE);
  return b;
}

}  // namespace

CusDeckSettings::CusDeckSettings(SaveNum& save_num)
    : eng::Control("CusDeckSettings"), save_num_(save_num) {
  set_size({WIDTH, 640});
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  float y = 0;
  // Captures y by reference and moves it down one row per call, so the order of the calls below is
  // the order on screen. The indent is also taken off the width, which keeps the right edges
  // aligned: 36 + 464 = 500.
  const auto next_row = [&](const std::string& name, float indent) {
    eng::Control* r = row(*this, name, {indent, y}, WIDTH - indent);
    y += ROW_H;
    return r;
  };
  cus_all_pool_button = toggle_row(*next_row("cus_all_pool", 0), "cus_all_pool_button",
                                   "CARDS OF ALL TYPES IN THE SHOP");
  cus_short_button =
      toggle_row(*next_row("cus_short", 0), "cus_short_button", "SHORT SELLING INSTEAD OF SKIP");
  cus_can_skip_button_button = toggle_row(*next_row("cus_can_skip", 0), "cus_can_skip_button_button",
                                          "CARD SELECTION CAN BE SKIPPED");
  cus_stacking_balance_button = toggle_row(*next_row("cus_stacking_balance", 0),
                                           "cus_stacking_balance_button", "BALANCE CARRIES OVER");
  // The row itself is kept as a member, unlike the four above, because set_dependents_enabled()
  // tints box and caption together through it.
  cus_fluid_target = next_row("cus_fluid_target", INDENT);
  cus_fluid_target_button =
      toggle_row(*cus_fluid_target, "cus_fluid_target_button", "TARGET FOLLOWS BALANCE");
  cus_deduct_balance = next_row("cus_deduct_balance", INDENT);
  cus_deduct_balance_button =
      toggle_row(*cus_deduct_balance, "cus_deduct_balance_button", "TARGET DEDUCTED FROM BALANCE");

  // Holds references to the member pointers, not copies, so the assignments in the loop below fill
  // in the panel's own members. Both multipliers thus share one layout.
  struct Multiplier {
    eng::RichTextLabel*& title;
    const char* title_name;
    const char* caption;
    eng::RichTextLabel*& value;
    const char* value_name;
    eng::HSlider*& slider;
    const char* slider_name;
    eng::Button*& minus;
    const char* minus_name;
    eng::Button*& plus;
    const char* plus_name;
    eng::ProgressBar*& bar;
    const char* bar_name;
  };
  Multiplier rows[] = {
      {target_early_title, "target_early_title", "TARGET MULT, WEEKS 1 AND 2", target_early_text,
       "target_early_text", target_early_slider, "target_early_slider",
       target_early_slider_button_minus, "target_early_slider_button_minus",
       target_early_slider_button_plus, "target_early_slider_button_plus", target_modi_early_button,
       "target_modi_early_button"},
      {target_modi_title, "target_modi_title", "TARGET MULT, WEEK 3 ONWARDS", target_modi_current,
       "target_modi_current", target_modi_slider, "target_modi_slider", target_modi_button_minus,
       "target_modi_button_minus", target_modi_button_plus, "target_modi_button_plus",
       target_modi_button, "target_modi_button"},
  };
  // Six rows of 52 end at 312, so the first multiplier block starts at 328 and the second at 428.
  y += 16;
  for (Multiplier& m : rows) {
    m.title = text(*this, m.title_name, {0, y}, {WIDTH, 28}, 16);
    m.title->set_text(eng::tr(m.caption));
    m.minus = small_button(*this, "-", m.minus_name, {0, y + 34});
    m.slider = add_child_new<eng::HSlider>(m.slider_name);
    m.slider->set_position({BOX + GAP, y + 40});
    m.slider->set_size({SLIDER_W, 28});
    m.slider->set_min(SLIDER_MIN);
    m.slider->set_max(SLIDER_MAX);
    m.slider->set_step(SLIDER_STEP);
    m.slider->set_value_no_signal(0);
    m.plus = small_button(*this, "+", m.plus_name, {BOX + SLIDER_W + 2 * GAP, y + 34});
    m.value = text(*this, m.value_name, {WIDTH - VALUE_W, y + 38}, {VALUE_W, 36}, 22);
    m.bar = add_child_new<eng::ProgressBar>(m.bar_name);
    m.bar->set_position({BOX + GAP, y + 74});
    m.bar->set_size({SLIDER_W, 6});
    // The bar gets the slider's range, so a value fills the same share of both.
    m.bar->set_min(SLIDER_MIN);
    m.bar->set_max(SLIDER_MAX);
    m.bar->set_step(0);
    m.bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    y += 100;
  }

  target_early_slider->value_changed.connect(
      this, [this](double v) { _on_target_early_slider_value_changed(v); });
  target_modi_slider->value_changed.connect(
      this, [this](double v) { _on_target_modi_slider_value_changed(v); });
  target_early_slider->drag_ended.connect(
      this, [this](bool changed) { _on_target_early_slider_drag_ended(changed); });
  target_modi_slider->drag_ended.connect(
      this, [this](bool changed) { _on_target_modi_slider_drag_ended(changed); });
  // Copies the slider pointer into the returned closure, so it must be called after the loop above
  // has created the sliders. A press changes the slider rather than the save; the value_changed
  // handler then updates readout, bar and save together.
  const auto step = [](eng::HSlider* slider, double by) {
    return [slider, by] { slider->set_value(slider->get_value() + by); };
  };
  target_early_slider_button_plus->pressed.connect(this, step(target_early_slider, SLIDER_STEP));
  target_early_slider_button_minus->pressed.connect(this, step(target_early_slider, -SLIDER_STEP));
  target_modi_button_plus->pressed.connect(this, step(target_modi_slider, SLIDER_STEP));
  target_modi_button_minus->pressed.connect(this, step(target_modi_slider, -SLIDER_STEP));

  tooltip = add_child_new<basic_tooltip>();
  for (const Toggle& t : toggles()) {
    // The button is copied out of t because the table is a temporary that is gone once the loop
    // ends.
    t.button->pressed.connect(this, [this, b = t.button] { _on_toggle_pressed(*b); });
    connect_help(*t.button, t.help, *t.button);
  }
  // Both buttons of a row explain it at the row's title.
  connect_help(*target_early_slider_button_plus, HELP_EARLY, *target_early_title);
  connect_help(*target_early_slider_button_minus, HELP_EARLY, *target_early_title);
  connect_help(*target_modi_button_plus, HELP_LATE, *target_modi_title);
  connect_help(*target_modi_button_minus, HELP_LATE, *target_modi_title);
}

// The one place that ties a box to its SaveNum field and help text. Loading, saving, help and the
// focus list all go through it, so a new option needs its entry here. The pointers are read at the
// time of the call, so calling it before the boxes exist would yield unset ones.
std::vector<CusDeckSettings::Toggle> CusDeckSettings::toggles() const {
  return {
      {cus_all_pool_button, &SaveNum::cus_all_pool, HELP_ALL_POOL},
      {cus_short_button, &SaveNum::cus_short_sell, HELP_SHORT},
      {cus_can_skip_button_button, &SaveNum::cus_can_skip_card_sel, HELP_SKIP},
      {cus_stacking_balance_button, &SaveNum::cus_stacking_balance, HELP_STACKING},
      {cus_fluid_target_button, &SaveNum::cus_fluid_target_based_on_balance, HELP_FLUID},
      {cus_deduct_balance_button, &SaveNum::cus_deduct_balance, HELP_DEDUCT},
  };
}

// Toggles in table order, then minus and plus of each multiplier. The sliders are left out: their
// buttons do the stepping.
std::vector<eng::Button*> CusDeckSettings::focusable_controls() const {
  std::vector<eng::Button*> list;
  for (const Toggle& t : toggles()) list.push_back(t.button);
  for (eng::Button* b : {target_early_slider_button_minus, target_early_slider_button_plus,
                         target_modi_button_minus, target_modi_button_plus})
    list.push_back(b);
  return list;
}

eng::Button* CusDeckSettings::toggle_row(eng::Control& r, const std::string& name,
                                         const std::string& caption) {
  auto* b = r.add_child_new<eng::Button>("", name);
  b->set_toggle_mode(true);
  b->set_size({BOX, BOX});
  b->set_font_size(24);
  b->set_focus_mode(FOCUS_NONE);
  auto* label = text(r, name + "_label", {BOX + 14, 8}, {r.get_size().x - BOX - 14, 30}, 20);
  label->set_text(eng::tr(caption));
  return b;
}

// The closure keeps the help pointer and a reference to the anchor, so both must outlive the
// connection; string literals and this panel's own controls do. The anchor's position is worked
// out at the time of showing and made relative to the panel, so it holds after the panel has
// moved.
void CusDeckSettings::connect_help(eng::Button& control, const char* help, eng::Control& anchor) {
  const auto show = [this, help, &anchor] {
    show_tooltip(eng::tr(help), anchor.get_global_position() - get_global_position());
  };
  control.mouse_entered.connect(this, show);
  control.focus_entered.connect(this, show);
  control.mouse_exited.connect(this, [this] { hide_tooltip(); });
  control.focus_exited.connect(this, [this] { hide_tooltip(); });
}

void CusDeckSettings::_enter_tree() {
  setup_buttons();
}

// ---- Setting up ----

void CusDeckSettings::mark(eng::Button& toggle) {
  toggle.set_text(toggle.is_pressed() ? "X" : "");
}

void CusDeckSettings::setup_buttons() {
  for (const Toggle& t : toggles()) {
    // Set without a signal, so loading does not run the press handler; the X then has to be
    // refreshed by hand with mark().
    t.button->set_pressed_no_signal(save_num_.*t.field);
    mark(*t.button);
  }
  // Uses the saved flag directly, as the press handler that normally does this has not run.
  set_dependents_enabled(save_num_.cus_stacking_balance);
  target_early_slider->set_value(save_num_.cus_early_week_debt_mult);
  target_modi_slider->set_value(save_num_.cus_week_debt_mult);
  // Written whether or not the sliders moved.
  _on_target_early_slider_value_changed(target_early_slider->get_value());
  _on_target_modi_slider_value_changed(target_modi_slider->get_value());
}

// Changes red, green and blue but keeps the row's alpha. It leaves the pressed states and the save
// alone; clearing those is up to _on_toggle_pressed().
void CusDeckSettings::set_dependents_enabled(bool enabled) {
  const float v = enabled ? 1.0f : DIM;
  for (eng::Control* r : {cus_fluid_target, cus_deduct_balance}) {
    eng::Color c = r->get_modulate();
    c.r = v;
    c.g = v;
    c.b = v;
    r->set_modulate(c);
  }
  cus_fluid_target_button->set_disabled(!enabled);
  cus_deduct_balance_button->set_disabled(!enabled);
}

std::string CusDeckSettings::value_text(double value) {
  // Works on the number's text: "1.25" has its dot at 1, keeps 3 characters and becomes "+1.2x",
  // while "2" becomes "+2.0x". A negative number brings its own minus sign, and zero counts as
  // positive.
  std::string digits = GameNumbers::text(value);
  // Cut, not rounded, to one decimal; a whole number gets its ".0".
  const std::size_t dot = digits.find('.');
  if (dot == std::string::npos)
    digits += ".0";
  else
    digits = digits.substr(0, dot + 2);
  return std::string("[right]") + (value >= 0 ? "+" : "") + digits + "x";
}

// ---- Handlers ----

void CusDeckSettings::_on_toggle_pressed(eng::Button& toggle) {
  for (const Toggle& t : toggles()) {
    if (t.button != &toggle) continue;
    save_num_.*t.field = toggle.is_pressed();
  }
  mark(toggle);
  if (&toggle != cus_stacking_balance_button) return;
  if (!toggle.is_pressed()) {
    save_num_.cus_stacking_balance = false;
    // Turning the carry-over off also clears its two dependents. Their boxes are changed without a
    // signal, so their fields must be written here, or save and boxes would disagree. Turning it
    // on again enables the rows but leaves them unticked.
    save_num_.cus_fluid_target_based_on_balance = false;
    save_num_.cus_deduct_balance = false;
    for (eng::Button* b : {cus_fluid_target_button, cus_deduct_balance_button}) {
      b->set_pressed_no_signal(false);
      mark(*b);
    }
  }
  set_dependents_enabled(toggle.is_pressed());
}

// Also called directly by setup_buttons(), so the readout and bar are filled even when loading
// leaves the slider where it was. What is saved is the slider's own reading.
void CusDeckSettings::_on_target_early_slider_value_changed(double value) {
  target_early_text->set_text(value_text(value));
  target_modi_early_button->set_value(value);
  save_num_.cus_early_week_debt_mult = value;
}

void CusDeckSettings::_on_target_modi_slider_value_changed(double value) {
  target_modi_current->set_text(value_text(value));
  target_modi_button->set_value(value);
  save_num_.cus_week_debt_mult = value;
}

void CusDeckSettings::_on_target_early_slider_drag_ended(bool value_changed) {
  // Stores the slider's final reading if the drag changed it; readout and bar are left to the
  // value_changed handler.
  if (value_changed) save_num_.cus_early_week_debt_mult = target_early_slider->get_value();
}

void CusDeckSettings::_on_target_modi_slider_drag_ended(bool value_changed) {
  if (value_changed) save_num_.cus_week_debt_mult = target_modi_slider->get_value();
}

// ---- Help tooltip ----

void CusDeckSettings::show_tooltip(std::string_view desc, eng::Vec2 newposition) {
  // Expects text that is already translated and a position relative to this panel, to which the
  // fixed shift is added.
  tooltip->setup_tooltip(desc, newposition + TOOLTIP_SHIFT);
  tooltip->show();
}

void CusDeckSettings::hide_tooltip() {
  tooltip->hide();
}

}  // namespace qm
