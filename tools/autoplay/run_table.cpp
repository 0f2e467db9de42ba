#include "run_table.h"

#include <functional>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/sl.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/tick_clock.h"

namespace autoplay {

using qm::MainScreen;

namespace {

// The run screen with its save points counted: each save of the run (not the leaving
// work's) calls `saved` after it.
class CountedRunScreen : public MainScreen {
 public:
  std::function<void()> saved;
  void save() override {
    MainScreen::save();
    if (saved) saved();
  }
};

}  // namespace

Table::Table(std::uint64_t seed) : choices_(seed * 7919 + 13) {}

Table::~Table() {
  tree_.reset();
  // The next run's choice and the catalogue's run pools as a fresh process has them, so a
  // run played after this one in the same process plays as it would alone.
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
}

void Table::enter_run_screen(double step_s) {
  auto screen = std::make_unique<CountedRunScreen>();
  screen->saved = [this] {
    saves_ += 1;
    if (saved) saved();
  };
  run_ = static_cast<MainScreen*>(screen_->add_child(std::move(screen)));
  advance(3.2, step_s);
  cycle_ = run_->day_cycle;
  day_ = run_->day_play;
  run_->signals.moved_card.connect(run_, [this] { counts.moves += 1; });
  run_->signals.discarded_card.connect(run_, [this] { counts.discards += 1; });
  // Cards delete themselves too; only a ROT click counts here.
  run_->signals.removed_card.connect(run_, [this] { counts.rots += clicking_ ? 1 : 0; });
}

void Table::reload(double step_s) {
  run_->queue_free();
  advance(0.1, step_s);
  run_ = nullptr;
  // Read before the new screen starts: its start-up saves again over the file.
  left_file = qm::SaveLoader::read(qm::sl::slot_file(1));
  enter_run_screen(step_s);
}

void Table::advance(double seconds, double step_s) {
  for (double t = 0; t < seconds - 1e-9; t += step_s) tree_->advance(step_s);
}

void Table::boot(double step_s) {
  tree_ = std::make_unique<eng::SceneTree>();
  // The logical screen the window's top scene is: pointer events find their control.
  screen_ = static_cast<eng::GuiRoot*>(tree_->get_root()->add_child(std::make_unique<eng::GuiRoot>()));
  enter_run_screen(step_s);
}

bool Table::usable(const eng::Button* b) { return b && b->is_visible() && !b->is_disabled(); }

std::vector<qm::MySkillButton*> Table::live_hand() const {
  std::vector<qm::MySkillButton*> cards;
  for (qm::MySkillButton* c : run_->card_hand->hand_slots())
    if (c->has_card() && c->is_visible() && !c->is_disabled()) cards.push_back(c);
  return cards;
}

bool Table::waiting_for_action() const {
  const eng::Button* trade = run_->view.deal_button;
  return day_->desk.button_controls_visible && trade->is_visible() && !trade->is_disabled() &&
         !day_->desk.trade.greyed && !run_->shop_loaded && run_->tick_clock->queued_tick == 0 &&
         day_->queue_count() > 0 && !cycle_->daily_report() && !cycle_->end_day_shop();
}

bool Table::can_short() const {
  const eng::Button* b = run_->view.short_button;
  return usable(b) && !day_->desk.short_button.greyed;
}

bool Table::can_trade() const { return run_->tokens + day_->trade_reward() >= 0; }

bool Table::affords_short() const { return run_->tokens + day_->short_reward() >= 0; }

bool Table::has_desk_action() const {
  const qm::RunScreenView& v = run_->view;
  return can_trade() || (can_short() && affords_short()) || usable(v.skip_round_button) ||
         usable(v.sell_queued_button);
}

qm::dayend_shop* Table::shop() const { return dynamic_cast<qm::dayend_shop*>(cycle_->end_day_shop()); }

bool Table::paused() const {
  const qm::TickClock& clock = *run_->tick_clock;
  return clock.stop_pressed() && !clock.play_stop_disabled() && !run_->has_won() &&
         !run_->game_over_triggered() && !cycle_->daily_report() && !cycle_->end_day_shop();
}

void Table::press_play() {
  // PLAY is a toggle: the click turns it on.
  eng::Button* play = run_->view.play_button;
  if (usable(play)) play->set_pressed(true);
}

bool Table::can_move_on() const {
  const qm::RunScreenView& v = run_->view;
  if (paused() && usable(v.play_button)) return true;
  // A hand waits, and the tokens pay for a way to play it.
  if ((waiting_for_action() && has_desk_action()) || usable(v.start_day_button)) return true;
  if (usable(v.continue_button) && v.victory_screen->is_visible()) return true;
  if (run_->game_over_triggered()) return true;
  if (const qm::dayend_report* report = cycle_->daily_report()) {
    // The report counts up before its Next comes.
    return !report->settled || (cycle_->next_button_control->is_visible() &&
                                !cycle_->next_button->is_disabled());
  }
  if (const qm::dayend_shop* s = shop()) {
    if (s->phase() == qm::dayend_shop::Phase::CardChoice)
      return s->confirm_enabled() || s->nega_add_target().empty() || s->posi_add_target().empty();
    if (s->phase() == qm::dayend_shop::Phase::WeeklyEvent)
      return usable(s->view.event.confirm_button);
    // The card-type step is left by an offer and its confirm, then TAKE or SKIP; the
    // removal by a place and its confirm.
    if (s->phase() == qm::dayend_shop::Phase::AddType) {
      const qm::PoolView& p = s->view.pool;
      return usable(p.offers[0].button) || usable(p.confirm_button) || usable(p.skip_button);
    }
    if (s->phase() == qm::dayend_shop::Phase::RemoveType)
      return usable(s->view.pool.places[0].button) || usable(s->view.pool.delete_confirm_button);
    // An open pack is left by taking an offer or skipping it.
    if (s->phase() == qm::dayend_shop::Phase::PackChoice)
      return usable(s->view.real.skip_passive_button) || usable(s->view.real.perks[0].button);
    return false;  // past the card choice only START DAY leads on
  }
  return false;
}

void Table::left_click_anywhere() {
  for (bool down : {true, false}) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Action;
    e.action = "left_click";
    e.pressed = down;
    tree_->push_input(e);
  }
}

void Table::press(eng::Button* b) {
  left_click_anywhere();
  // A toggle flips as a click flips it, then announces the press.
  if (b->is_toggle_mode()) b->set_pressed(!b->is_pressed());
  b->pressed.emit();
}

void Table::press_start_day() {
  if (usable(run_->view.start_day_button)) run_->view.start_day_button->pressed.emit();
}

eng::Button* Table::mode_button(qm::HandModes::Mode mode) const {
  using Mode = qm::HandModes::Mode;
  switch (mode) {
    case Mode::Move:
      return run_->view.move_mode_button;
    case Mode::Remove:
      return run_->view.remove_mode_button;
    case Mode::Merge:
      return run_->view.merge_mode_button;
    case Mode::Normal:
      break;
  }
  return nullptr;
}

int Table::cost_of(qm::HandModes::Mode mode) const {
  const qm::HandModes& modes = run_->hand_modes;
  if (mode != qm::HandModes::Mode::Merge) return modes.hand_modify_cost();
  return run_->portrait_id == qm::HandModes::UPGRADE_CHARACTER ? modes.upgrade_cost()
                                                               : modes.rot_cost();
}

bool Table::enter_mode(qm::HandModes::Mode mode) {
  const qm::HandModes::Mode on = run_->hand_modes.mode();
  if (on == mode) return true;
  // Another mode first goes back to the normal one through its own button.
  eng::Button* b = on == qm::HandModes::Mode::Normal ? mode_button(mode) : mode_button(on);
  if (!usable(b)) return false;
  press(b);
  counts.modes += on == qm::HandModes::Mode::Normal ? 1 : 0;
  return run_->hand_modes.mode() == mode;
}

void Table::click(qm::MySkillButton& card) {
  const qm::HandModes& modes = run_->hand_modes;
  const int shakes = modes.screen_shakes;
  const int level = card.level;
  const bool prompt = card.prompt_open();
  card.mouse_entered.emit();
  left_click_anywhere();
  clicking_ = true;
  card.pressed.emit();
  clicking_ = false;
  card.mouse_exited.emit();
  counts.clicks += 1;
  if (modes.screen_shakes > shakes) counts.refusals += 1;
  if (card.level > level) counts.upgrades += 1;
  if (!prompt && card.prompt_open()) counts.prompts += 1;
}

}  // namespace autoplay
