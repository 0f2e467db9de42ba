#pragma once
// MainShopRun answers the day-end shop's questions from the run screen's fields (its
// prices and chances from the run's ShopDefaults, the tutorial's step from its
// TutorialHooks), and `load_day_end_shop` is how the run screen opens a shop: the entry
// point the day cycle calls after the daily report, and the first start-day press
// before day 1. The report's next button is hidden whenever a shop opens, so a shop never
// finds it available.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dayend/dayend_shop.h"
#include "game/dayend/shop_run.h"

namespace eng {
class Node;
}

namespace qm {

class MainScreen;
class MySkillButton;

class MainShopRun : public ShopRun {
 public:
  explicit MainShopRun(MainScreen& mainscreen) : run_(mainscreen) {}
  // The card the deck viewer fills in its target mode; the shop owns it.
  MySkillButton* edit_target = nullptr;

  int today_rework_day() const override;
  int today_rework_week() const override;
  int difficulty() const override;
  int portrait_id() const override;
  int current_char() const override;
  bool cus_all_pool() const override;
  bool cus_can_skip_card_sel() const override;
  EventRulesRun event_rules() const override;
  bool has_passive(int passive_id) const override;
  double tuto_current_step() const override;
  void set_tuto_current_step(double step) override;
  bool on_load() const override;

  double tokens() const override;
  void set_tokens(double value) override;
  void shake_tokens() override;

  int add_count() const override;
  void set_cards_selected_prevday(int count) override;
  CardHand& card_hand() override;
  ItemDic& catalogue() override;

  double rare_shop_chance() const override;
  double shop_price_mult() const override;
  int start_reroll_cost() const override;
  int rare_reroll_cost() const override;
  std::int64_t remaining_rare_reroll() const override;
  std::vector<std::string> type_pool() const override;
  void add_card_type(int type) override;
  void remove_card_type(int type) override;

  ShopDefaults& shop_defaults() override;
  bool confirm_action() const override;
  bool tutorial_enabled() const override;
  bool can_spawn_passive(const std::string& passive_id) override;
  bool can_spawn_pill(int pill_id) override;
  int held_pill_count() const override;
  int max_pill() const override;
  void add_new_pill(int pill_id) override;
  void add_new_passive_button(int passive_id) override;
  void emit_perk_selected() override;
  void emit_buy_perk_button_pressed() override;
  void play_shop_trigger_off() override;
  void toggle_card_selection() override;

  void set_can_save(bool can_save) override;
  void set_start_day_enabled(bool enabled) override;
  bool start_day_available() const override;
  eng::Control* start_day_control() const override;
  bool next_button_available() const override { return false; }
  void save() override;
  void on_day_start() override;
  void emit_shop_rerolled() override;
  void emit_marked_card_sel() override;
  void play_skill_sel_audio() override;
  void play_sound(std::string_view name) override;
  void set_log(const std::string& text) override;
  void play_new_phase_animation() override;
  MainScreen* run_screen() override { return &run_; }
  bool bigger_tooltips() const override;
  std::string pad_glyph() const override;
  eng::Rng& random() override;

 private:
  MainScreen& run_;
};

// Opens the day-end shop over the run: makes it, hands in the offers given, gives it
// the run last and adds it to `holder` (the run screen itself when null), which runs
// its opening; the run is marked as having a shop open (the day cycle saves it a second
// later).
// Answers the shop, which `holder` owns; while a shop is open there it answers that one
// and makes no other.
dayend_shop* load_day_end_shop(MainScreen& mainscreen, const ShopPresets& presets = {},
                               eng::Node* holder = nullptr);

}  // namespace qm
