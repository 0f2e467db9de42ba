/*
 * Adapts the run screen to the interface the day-end shop works through, and opens that shop. Most
 * calls forward straight to a field or part of MainScreen and keep no copy, so the shop sees the
 * run's current values and its changes land in the run at once. The pill row, the day play and the
 * start button may be absent and are tested before use. load_day_end_shop makes a shop that
 * carries its own MainShopRun, gives it the presets and then the run, and hands it to the parent
 * node.
 */
#include "game/dayend/main_shop_run.h"

#include "engine/audio/audio_server.h"
#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/passives/passive_offers.h"
#include "game/pills/pill_dic.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/deck_viewer.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"

namespace qm {

int MainShopRun::today_rework_day() const {
  return run_.calendar.today_rework_day();
}
int MainShopRun::today_rework_week() const {
  return run_.calendar.today_rework_week();
}
int MainShopRun::difficulty() const {
  return run_.difficulty;
}
int MainShopRun::portrait_id() const {
  return run_.portrait_id;
}
// Read from the SaveNum singleton, unlike its neighbours, which read the run.
int MainShopRun::current_char() const {
  return SaveNum::instance().current_char;
}
bool MainShopRun::cus_all_pool() const {
  return run_.cus_all_pool;
}
bool MainShopRun::cus_can_skip_card_sel() const {
  return run_.cus_can_skip_card_sel;
}

// The values go in by position, so their order must follow the fields of EventRulesRun.
EventRulesRun MainShopRun::event_rules() const {
  return {run_.portrait_id, run_.cus_short_sell, run_.cus_can_skip_card_sel, run_.id_pool()};
}
bool MainShopRun::has_passive(int passive_id) const {
  return run_.has_passive(passive_id);
}
double MainShopRun::tuto_current_step() const {
  return run_.tuto_current_step;
}
void MainShopRun::set_tuto_current_step(double step) {
  run_.tuto_current_step = step;
}
bool MainShopRun::on_load() const {
  return run_.on_load;
}

double MainShopRun::tokens() const {
  return run_.tokens;
}
void MainShopRun::set_tokens(double value) {
  run_.position_fields.set_tokens(value);
}
void MainShopRun::shake_tokens() {
  run_.hand_modes.shake_tokens();
}

int MainShopRun::add_count() const {
  return run_.shop_defaults.add_count;
}

void MainShopRun::set_cards_selected_prevday(int count) {
  run_.cards_selected_prevday = count;
}
CardHand& MainShopRun::card_hand() {
  return *run_.card_hand;
}
// Reached through the card hand, so the run's card_hand must be set before this is called.
ItemDic& MainShopRun::catalogue() {
  return run_.card_hand->catalogue();
}

double MainShopRun::rare_shop_chance() const {
  return run_.shop_defaults.rare_shop_chance;
}
double MainShopRun::shop_price_mult() const {
  return run_.shop_defaults.shop_price_mult;
}
int MainShopRun::start_reroll_cost() const {
  return run_.shop_defaults.start_reroll_cost;
}
int MainShopRun::rare_reroll_cost() const {
  return run_.shop_defaults.rare_reroll_cost;
}
std::int64_t MainShopRun::remaining_rare_reroll() const {
  return run_.shop_defaults.remaining_rare_reroll;
}
std::vector<std::string> MainShopRun::type_pool() const {
  return run_.card_types.type_pool;
}

void MainShopRun::add_card_type(int type) {
  run_.card_types.append_type(type);
}
void MainShopRun::remove_card_type(int type) {
  run_.card_types.remove_type(type);
}

ShopDefaults& MainShopRun::shop_defaults() {
  return run_.shop_defaults;
}
bool MainShopRun::confirm_action() const {
  return run_.confirm_action;
}
bool MainShopRun::tutorial_enabled() const {
  return run_.tutorial_enabled;
}
// perk_spawn_test makes a test bound to this run, which is then asked about the one id.
bool MainShopRun::can_spawn_passive(const std::string& passive_id) {
  return perk_spawn_test(&run_)(passive_id);
}
bool MainShopRun::can_spawn_pill(int pill_id) {
  return PillsDic::instance().can_be_spawned(pill_id, &run_);
}

// Without a pill row both the count and the maximum read 0, so comparing them finds no free place.
int MainShopRun::held_pill_count() const {
  return run_.pill_row ? static_cast<int>(run_.pill_row->all_pill_indexes.size()) : 0;
}
int MainShopRun::max_pill() const {
  return run_.pill_row ? run_.pill_row->max_pill() : 0;
}
// Does nothing without a pill row, which agrees with max_pill() answering 0.
void MainShopRun::add_new_pill(int pill_id) {
  if (run_.pill_row) run_.pill_row->add_new_pill(pill_id);
}
void MainShopRun::add_new_passive_button(int passive_id) {
  run_.add_new_passive_button(passive_id);
}
void MainShopRun::emit_perk_selected() {
  run_.signals.perk_selected.emit();
}
void MainShopRun::emit_buy_perk_button_pressed() {
  run_.signals.buy_perk_button_pressed.emit();
}
// Needs both the day play and its play_animation hook; when either is absent nothing plays.
// enable_flash chooses between the two variants of the animation.
void MainShopRun::play_shop_trigger_off() {
  if (run_.day_play && run_.day_play->seams.play_animation)
    run_.day_play->seams.play_animation(run_.enable_flash ? "shop_trigger_off"
                                                          : "shop_trigger_off_noflash");
}

// Works as a switch: a viewer that is already open is closed, whatever it was opened for, and the
// target is left alone.
void MainShopRun::toggle_card_selection() {
  DeckViewer& viewer = run_.deck_viewer;
  if (viewer.is_open()) {
    viewer.close();
    return;
  }
  // edit_target is the hidden card that RunDayEndShop makes; the viewer hands it back through
  // target_chosen, where it is recognised by its address.
  viewer.set_edit_target_skill(edit_target);
  viewer.open(DeckViewer::View::Full, true);
}

void MainShopRun::set_can_save(bool can_save) {
  run_.can_save = can_save;
}

// The button and the desk are tested separately, so one can be missing while the other is still
// updated.
void MainShopRun::set_start_day_enabled(bool enabled) {
  if (eng::Button* button = run_.view.start_day_button) button->set_disabled(!enabled);
  // The desk the button mirrors agrees, so that a redraw of the desk keeps it.
  if (run_.day_play) run_.day_play->desk.start_day.enabled = enabled;
}

eng::Control* MainShopRun::start_day_control() const {
  return run_.view.start_day_button;
}

// A button hidden by one of its parents counts as unavailable, since visibility is asked of the
// whole tree. Having no button also answers false.
bool MainShopRun::start_day_available() const {
  const eng::Button* button = run_.view.start_day_button;
  return button && button->is_visible_in_tree() && !button->is_disabled();
}

void MainShopRun::save() {
  run_.save();
}

// The button is enabled before the day play's handler runs, so whatever that handler does to it
// has the last word.
void MainShopRun::on_day_start() {
  set_start_day_enabled(true);
  if (run_.day_play) run_.day_play->on_day_start();
}

void MainShopRun::emit_shop_rerolled() {
  run_.signals.shop_rerolled.emit();
}

void MainShopRun::emit_marked_card_sel() {
  run_.signals.marked_card_sel.emit();
}

void MainShopRun::play_skill_sel_audio() {
  audio().play_sound("skill_sel_audio");
}

void MainShopRun::play_sound(std::string_view name) {
  audio().play_sound(name);
}

void MainShopRun::set_log(const std::string& text) {
  run_.set_log(text);
}

void MainShopRun::play_new_phase_animation() {
  if (run_.day_play && run_.day_play->seams.play_animation)
    run_.day_play->seams.play_animation(run_.enable_flash ? "NewPhase" : "NewPhase_noflash");
}

bool MainShopRun::bigger_tooltips() const {
  return run_.bigger_tooltips;
}

// An empty text means that no controller is in use, so there is no button mark to show.
std::string MainShopRun::pad_glyph() const {
  if (!run_.controller.is_controller()) return {};
  // The X button sits where each family prints its own mark.
  switch (eng::Input::singleton().get_controller_type()) {
    case eng::ControllerType::PlayStation:
      return "(\u25A1)";
    case eng::ControllerType::Switch:
      return "(Y)";
    // Controller types without a case of their own get this mark.
    default:
      return "(X)";
  }
}

eng::Rng& MainShopRun::random() {
  return eng::rng();
}

namespace {

// The shop with the run it reads: the answers live exactly as long as the shop. It also
// holds the hidden card the deck viewer fills when the player picks the card to remove
// or raise; the pick becomes the shop's target card.
class RunDayEndShop : public dayend_shop {
 public:
  // The card is made as a child of the shop, and its address is kept in two places: in run_ for
  // toggle_card_selection, and in the handler below for the comparison.
  explicit RunDayEndShop(MainScreen& mainscreen) : run_(mainscreen) {
    auto* target = add_child_new<MySkillButton>("edit_target_skill");
    target->shop_mode = true;
    target->set_mainscreen(&mainscreen);
    target->hide();
    run_.edit_target = target;
    mainscreen.deck_viewer.target_chosen.connect(this, [this, target](MySkillButton& card) {
      // The signal brings the card that was filled; one that is not this shop's own is ignored.
      if (&card == target) choose_deck_card(card.mydictkey);
    });
  }
  // The object lies inside the shop, so the address passed to set_mainscreen stays valid as long
  // as the shop lives.
  ShopRun& run() { return run_; }

 private:
  MainShopRun run_;
};

}  // namespace

dayend_shop* load_day_end_shop(MainScreen& mainscreen, const ShopPresets& presets,
                               eng::Node* holder) {
  // The search below looks only at the direct children of this parent, so a shop opened under a
  // different holder is not found.
  eng::Node* parent = holder ? holder : &mainscreen;
  // One shop at a time: a second call while one is open answers the open one.
  for (eng::Node* child : parent->get_children()) {
    auto* open = dynamic_cast<dayend_shop*>(child);
    // A shop queued for deletion may still be among the children; it does not count as open, so a
    // new one can be made beside it.
    if (open && !open->is_queued_for_deletion()) return open;
  }
  auto shop = std::make_unique<RunDayEndShop>(mainscreen);
  // The presets and the run both go in before add_child, because joining the tree runs the shop's
  // opening.
  shop->apply_presets(presets);
  shop->set_mainscreen(&shop->run());
  // Set only when a shop is made; the early return above leaves the flag as it was.
  mainscreen.shop_loaded = true;
  // The day cycle, which opens every shop through here, saves the run a second later.
  return static_cast<dayend_shop*>(parent->add_child(std::move(shop)));
}

}  // namespace qm
