// The run screen (`main`): the one screen a run is played on. It owns the whole state
// of the run as plain fields named as the game names them, and every card, passive,
// shop and report function reaches the run through it. Entering the tree starts the
// start-up sequence: the save loader builds (or, later, restores) the run, the
// readouts are filled, the settings applied, the meta-progression file touched, and
// after a two-second wait a fresh run gets its difficulty perks; after one more second
// the music and the tick clock start. It holds the run's parts: the stocks with their
// charts, the tick clock, the calendar, the market step, the hand row and the run's
// signals. The state works without a window: tests put a MainScreen in a SceneTree,
// step time and read the fields; the view only follows the state's signals.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "game/catalogue/run_card_types.h"
#include "game/core/card_sounds.h"
#include "game/core/discard_chain.h"
#include "game/core/music_rotation.h"
#include "game/core/play_time.h"
#include "game/core/run_camera.h"
#include "game/core/run_controller.h"
#include "game/core/run_settings_popup.h"
#include "game/core/screen_settings.h"
#include "game/core/run_screen_view.h"
#include "game/core/unlock_notice.h"
#include "game/effects/card_run.h"
#include "game/market/run_stocks.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/market/stock_host.h"
#include "game/market/stock_traits.h"
#include "game/market/trade_values.h"
#include "game/profile/give_up_box.h"
#include "game/profile/level_up.h"
#include "game/profile/life_layer.h"
#include "game/profile/news_channel.h"
#include "game/profile/simple_popup.h"
#include "game/profile/tips_window.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/combo_guide.h"
#include "game/turn/deck_viewer.h"
#include "game/turn/hand_modes.h"
#include "game/turn/market_step.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/shop_defaults.h"
#include "game/turn/tick_clock.h"
#include "game/turn/tutorial_hooks.h"

namespace eng {
class MusicPlayer;
class Timer;
}

namespace qm {
class tutorial_class;

class ChartReadouts;
class PillRow;
class sl;
class DayCycle;
class ScreenAnimations;
class DayPlay;
class DrawLine;
class EndScreenPeek;
class MyPassiveButton;
class MySkillButton;
class PassiveSlots;

class MainScreen;

// What the run's stocks and their list read from the run screen, answered from its
// fields (the fields keep the game's names, which the questions share).
class RunStockHost : public StockListScreen {
 public:
  explicit RunStockHost(MainScreen& run) : run_(run) {}
  bool real_main() const override;
  double current_price() const override;
  double remaining_tick() const override;
  int temp_tick() const override;
  std::vector<const stock*> all_stocks() const override;
  const std::vector<std::string>& possible_sectors() const override;
  bool is_archived() const override;
  std::int64_t archive_id() const override;
  bool on_load() const override;
  bool saveload_finished() const override;
  bool shop_loaded() const override;
  bool game_just_started() const override;
  // A row was pressed: the readouts follow the stock now on show.
  void update_ui() override;
  TraitRun* trait_run() override;
  // Its dividend rate shows in the dividend label.
  void stock_added(stock& s) override;

 private:
  MainScreen& run_;
};

class MainScreen : public eng::Control {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr double BASE_QUEUED_TIME = 0.533;
  static constexpr double STARTUP_WAIT_S = 2.0;
  static constexpr double MUSIC_WAIT_S = 1.0;
  static constexpr int MYSTERY_CALENDAR_PASSIVE = 2514;

  // Construction: the fields at their start values and the screen's controls
  MainScreen();
  ~MainScreen() override;

  // Start-up (runs once, from entering the tree)
  eng::Task startup();
  bool has_booted() const { return booted_; }

  // Outcome flags: a lost or won run stops saving, an endless one saves again
  bool game_over_triggered() const { return game_over_triggered_; }
  void set_game_over_triggered(bool value);
  bool has_won() const { return has_won_; }
  void set_has_won(bool value);
  bool is_endless() const { return is_endless_; }
  void set_is_endless(bool value);
  // The run has ended: lost (a retired endless run too), or won and not continued.
  bool run_is_over() const { return game_over_triggered_ || (has_won_ && !is_endless_); }

  // Card types: replacing the run's types rebuilds the catalogue's shop pools
  const std::vector<int>& id_pool() const { return card_types.id_pool(); }
  void set_id_pool(std::vector<int> types) { card_types.set_id_pool(std::move(types)); }
  std::vector<std::string>& type_pool() { return card_types.type_pool; }

  // Passives (the slots and their rules are PassiveSlots'): one more copy of `id`,
  // in a free slot or on the slot holding it already; nullptr when it cannot be held.
  // A passive gained mid-day passes `temp_disabled` and sleeps until the day reset.
  MyPassiveButton* add_new_passive_button(int id, bool temp_disabled = false);
  // The same from a start table: a newly taken slot gets the table's two stacks.
  MyPassiveButton* add_new_passive_button(int id, double stack, double alt_stack,
                                          bool temp_disabled);
  void remove_passive(MyPassiveButton* target);
  // The reset of the day's flags (the day's play and, through it, the passives).
  void reset_all_flags();
  bool has_passive(int id) const;
  MyPassiveButton* find_passive(int id) const;
  PassiveSlots& passive_slots() { return *passive_slots_; }
  // The passive step the tick clock runs, and the steps still to run.
  void trigger_next_passive_rework();
  int queued_passive_tick() const { return static_cast<int>(queued_passive_list.size()); }

  // Stocks (the list, the selection and the rows are `run_stocks`'). A new run calls
  // add_new_stock() with no arguments: the stock draws its own identity and opening
  // candles as its chart enters the chart panel, and shows its first candle. Answers
  // nullptr once the run holds max_stock_count.
  static constexpr std::size_t max_stock_count = RunStocks::max_stock_count;
  virtual stock* add_new_stock();
  // The chart of a stock of this run (nullptr for any other).
  StockChart* chart_of(const stock* s) const;
  // Shows the chart of the stock on show only.
  void refresh_visible_stocks();
  // The stock on show after the fallback of a lost selection; false with none.
  bool ensure_selected_stock();
  int stock_count() const { return static_cast<int>(all_stocks().size()); }
  // The list's own fields, read through: the stocks (owned by their charts), the one
  // cards move and the one on show.
  const std::vector<stock*>& all_stocks() const { return run_stocks->all_stocks; }
  stock* new_stock() const { return run_stocks->new_stock; }
  stock* selected_stock() const { return run_stocks->selected_stock(); }
  std::unique_ptr<RunStocks> run_stocks;
  const StockHost& stock_host() const { return stock_host_; }
  // What the stocks' traits reach of the screen (link_stock_traits).
  TraitRun trait_run;

  // Saving: the run at a save moment (the save loader's save())
  virtual void save();

  // Readout texts, from the run's fields (the view writes them into its labels; the
  // leverage, shares and tokens read as the position fields write them)
  std::string target_readout() const;
  std::string lev_readout() const;
  std::string share_readout() const;
  std::string token_readout() const;
  std::string week_readout() const;
  std::string day_readout() const;
  std::string slot_readout() const;
  std::string start_price_readout() const;
  std::string chart_name_readout() const;
  std::string chart_version_readout() const;

  // Services of the run screen used at start-up
  // Reports an achievement to the store client, except in a custom run.
  void set_achievement(const std::string& ach);
  // Reads the settings file (creating it when missing) and applies it to the screen.
  void setup_settings();
  // The screen's animation speed and picture paces for a game speed (`screen_motion`).
  void set_screen_motion(double time_scale);
  // Writes what the player changes on the run screen itself back into the settings
  // file: the windowed size (not while fullscreen) and the day-separator switch. Every
  // save of the run calls it.
  void save_settings();
  // A volume setting as a bus level: 20 log10(v / 50) dB, silence at 0.
  static double db_convert(double value);
  // Fits the fonts of the fixed labels and buttons.
  void setup_text_ui();
  // Brings the value counts up to the run's fields and, with `show`, writes the trade
  // screen's readouts from them.
  void update_readouts(bool show = true);
  // A week's reset of the cash starts the value readouts' count afresh: today's change
  // counts from the total value the run has now.
  void restart_value_reference();
  // The passive slot counter's text.
  void update_slot_text();
  // The log line.
  void set_log(const std::string& text);
  // Plays rotation theme `target` (0 to 9), or a random one other than the last.
  void play_next_bgm(int target = -1);
  // Every music player of the run: its volume, paused or not; the main trade track
  // faded between two volumes over real time.
  // The fonts of the TRADE and SKIP reward lines for a locale.
  void set_reward_fonts(std::string_view locale);
  void set_music_db(float db);
  void pause_music(bool paused);
  void fade_main_music(float from_db, float to_db, double seconds);
  float music_db() const { return music_db_; }
  bool music_paused() const { return music_paused_; }
  // The intro and the rotation track playing now (none in single-track mode).
  eng::MusicPlayer* intro_track() const { return bgm_in.get(); }
  eng::MusicPlayer* rotation_track() const { return rand_bgm.get(); }

  // Number texts of money readouts
  static std::string format_number_big(double value);

  // Small run-screen helpers
  // The interest tooltip's text for the tokens held now.
  std::string interest_tooltip_text() const;
  void _on_interest_tooltip_mouse_entered();
  void _on_interest_tooltip_mouse_exited();
  // The leverage readout's tooltip, shown while the pointer rests on it.
  void _on_leverage_button_mouse_entered() { view.show_leverage_tooltip(); }
  void _on_leverage_button_mouse_exited() { view.hide_leverage_tooltip(); }
  // Character 6's upgrade-mode button explains the upgrade in a tooltip.
  static constexpr int MERGE_CHARACTER = 6;
  void _on_merge_mode_button_mouse_entered();
  void _on_merge_mode_button_mouse_exited();
  eng::Control* merge_tooltip = nullptr;
  void setup_char_6();
  void setup_char_8();
  void check_show_vic_text();
  // Records an unlock in the meta file and adds its line to the end-of-run panel.
  void ach_unlocked(int target);
  UnlockNotice unlock_notice;
  MusicRotation music_rotation;
  void _on_steam_link_pressed();

  // The controls (built in the constructor)
  RunScreenView view;
  sl* loader() const { return sl_; }

  // Signals: the run's announcements that passives and traits listen to, and the
  // screen's own
  RunSignals signals;
  eng::Signal<> booted;  // after the last start-up step
  // The run's readouts (money, position, calendar, slots) may read differently now.
  eng::Signal<> readouts_changed;
  // The log line was replaced.
  eng::Signal<const std::string&> log_changed;
  // The short-selling layout was switched on.
  eng::Signal<> short_selling_enabled;

  // Run identity and options
  int portrait_id = 0;
  int difficulty = 0;
  bool tutorial_enabled = true;
  bool is_new_save = true;
  bool is_archived = false;
  std::int64_t archive_id = 0;
  std::string cur_version;
  bool real_main = true;
  double cus_early_week_debt_mult = 0;
  double cus_week_debt_mult = 0;
  bool cus_all_pool = false;
  bool cus_short_sell = false;
  bool cus_can_skip_card_sel = false;
  bool cus_stacking_balance = false;
  bool cus_deduct_balance = false;
  bool cus_fluid_target_based_on_balance = false;
  int cards_selected_prevday = 0;

  // Start-up and load flags
  bool on_load = true;
  bool saveload_finished = false;

  // Outcome and saving
  bool victory_sequence = false;
  bool can_save = true;
  double fin_score = 0;
  bool shop_loaded = false;

  // Calendar (the day, the week and `victory_day`, with their labels) and targets
  Calendar calendar;
  double week_due_debt = 1400;
  double early_week_debt_mult = 1.0;
  double week_debt_mult = 1.0;

  // Money and position
  double balance = 1000;
  double tokens = 5;
  double lev_stack = 1;
  double share_stack = 0;
  double current_price = 0;
  int max_token_interest = 5;
  bool can_earn_interest = true;
  double short_sell_lev = 0;

  // The price, cash and total-value readouts with their setters and signals (bound to
  // `current_price` and `balance` above, which code may also write directly: the
  // refreshes then count the readouts on from what they showed), and the chart's price
  // lines, mouse price and value readouts they write.
  TradeValues trade_values;
  ChartReadouts* chart_readouts = nullptr;
  // The chart area the mouse price follows the pointer over.
  eng::Control* chart_screen_box = nullptr;
  // Whether a point of the screen is over the chart box while it is shown.
  bool over_chart(eng::Vec2 at) const;
  void _on_chart_screen_box_mouse_entered();
  void _on_chart_screen_box_mouse_exited();
  // The chart's tool panel under the chart (link_chart_tools); shown with the settings'
  // advanced chart options, its separator toggle kept in the settings file.
  DrawLine* draw_line = nullptr;

  // Play time: the wall-clock span the report reads, and the counter the run saves,
  // advanced by the repeating timer started at the end of the start-up.
  double start_time = 0;
  double total_play_time = 0;
  PlayTime play_time;
  eng::Timer* play_time_timer = nullptr;
  void _on_play_time_timeout();

  // Settings mirrored on the screen
  bool enable_flash = true;
  bool enable_screenshake = true;
  bool old_bgm = false;
  double queued_time_mult = 1;
  bool bigger_tooltips = false;
  // Sets it and lays out again the tooltips already made: the hand's, the passives', the
  // open shop's.
  void set_bigger_tooltips(bool big);
  bool card_popup = true;
  bool modify_reset = false;
  bool confirm_action = false;
  bool mouse_move = false;
  ScreenFilter screen_filter;  // drawn over every frame the screen is in
  // The paces of the screen's moving pictures, kept the same on screen at every game
  // speed: its animations (played by `animations`), the trade screen background's spin
  // (`view.backdrop`), START DAY's shine (`view.start_day_shine`) and MOVE's highlight
  // (`hand_modes.move_highlight()`); `set_screen_motion` hands each its pace.
  struct ScreenMotion {
    double animation_speed = 1.0;
    double spin_speed = 10.0;
    double shine_speed = 0.7;
    double highlight_speed = 0.7;
  } screen_motion;
  // The camera over the screen: the shake and the pointer's drift.
  RunCamera camera;

  // Profile screen and life layer
  static constexpr double PRESET_STAT = 50;
  double preset_health = PRESET_STAT, preset_max_health = PRESET_STAT;
  double preset_sanity = PRESET_STAT, preset_max_sanity = PRESET_STAT;
  double preset_reputation = PRESET_STAT, preset_max_reputation = PRESET_STAT;
  double preset_excitement = PRESET_STAT, preset_max_excitement = PRESET_STAT;
  double all_stat_modifier = -15;
  double health = PRESET_STAT, max_health = PRESET_STAT, health_modifier = -15;
  double sanity = PRESET_STAT, max_sanity = PRESET_STAT, sanity_modifier = -15;
  double reputation = PRESET_STAT, max_reputation = PRESET_STAT, reputation_modifier = -15;
  double excitement = PRESET_STAT, max_excitement = PRESET_STAT, excitement_modifier = -15;
  double inflation = 5;
  // The life layer's saved fields, which nothing in a run plays (`phase` is the tick
  // clock's), and the experience track: kept and written back as the run file held them.
  LifeLayer life;
  LevelUp level_up{life};
  void set_year_objective_amount(double value) {
    life.year_objective_amount = value;
    set_objective_text();
  }
  // The life layer's yearly objective text and its checks after every candle: the game
  // has no objective and no life-layer checks, so both do nothing.
  void set_objective_text() {}
  void extra_new_day_checker() {}

  // The news channel over the trade view
  NewsChannel news;
  void _on_news_button_pressed() { news._on_news_button_pressed(); }
  void _on_news_coverer_pressed() { news._on_news_coverer_pressed(); }
  // A fake news post's rewrite of `target_stock`'s coming candles, written to its candle
  // file at once. Only a run in play whose saves keep candle files (not an archive, not
  // the tutorial) is rewritten; false when nothing changed.
  bool modify_stock_price(stock& target_stock, double modify_multiplier, int modify_dur);

  // The tick clock (a child node; it holds `queued_time`, `phase` and the play state)
  TickClock* tick_clock = nullptr;

  // The market step of the clock's bar steps: every stock's chart shows its next day
  std::unique_ptr<MarketStep> market_step;

  // The end of a day and of a run: the report, the shop's opening, the end screens
  DayCycle* day_cycle = nullptr;
  ScreenAnimations* animations = nullptr;  // the screen's and the cards' animations

  // The deck and the hand row (a node of the hand area; bound to the deck fields below)
  CardHand* card_hand = nullptr;

  // Hand modes (MOVE, DISCARD, UPGRADE or ROT) with their costs
  HandModes hand_modes{*this};
  // The deck viewer over the chart, its deck buttons and the shop's target mode
  DeckViewer deck_viewer{*this};

  // The settings panel over the trade screen
  RunSettingsPopup settings_popup;
  void _on_settings_button_pressed() { settings_popup._on_settings_button_pressed(); }
  void _on_setting_coverer_trade_pressed() { settings_popup._on_setting_coverer_trade_pressed(); }
  // Pad and keyboard play: controller mode, focus jumps, the cursor's hiding.
  RunController controller;
  // The home button (and the pad's home action): to the title screen, refused while the
  // button is off (a day starting, a pill's discard), so that the run on disk and the
  // candles on disk never part.
  void _on_back_to_home_button_pressed();

  // The combo guide under the hand, the quick restart behind GIVE UP (with its
  // countdown), the tips window and the end screens' peek at the chart
  ComboGuide combo_guide;
  GiveUpBox give_up;
  TipsWindow tips_window;
  EndScreenPeek* end_screen_peek = nullptr;
  void _on_surrender_button_pressed() { give_up._on_surrender_button_pressed(); }
  void _on_giveup_confirm_pressed() { give_up._on_giveup_confirm_pressed(); }
  double restart_time() const { return give_up.restart_time(); }
  void set_restart_time(double seconds) { give_up.set_restart_time(seconds); }

  // The side windows and the simple pop-up
  SimplePopUp simple_popup;
  void trigger_simple_popup(const std::string& title_text, const std::string& desc_text);
  void clear_open_buttons();
  void _on_pop_up_clear_button_pressed();
  void _on_button_coverer_pressed();
  // The run screen has no message feed: nothing is shown.
  void show_message(const std::string& title_text, const std::string& desc_text,
                    const std::string& sender_text = "null", const std::string& thumbnail = "");
  bool new_year_event = false;  // saved with the run; nothing sets it

  // Read at start-up
  int character_skill_id = 11;
  int passive_slot = 999;
  double zoomout_limit = 0.3;

  // The run's position fields (bound to `share_stack`, `lev_stack` and `tokens` above;
  // they hold the position's value and gain and `on_pill`), its pill row (a node of the
  // pill area), the shop's run-long prices and chances, and the tutorial's step counter.
  // `on_pill` and `tuto_current_step` read and write the values held there.
  PositionFields position_fields;
  bool& on_pill = position_fields.on_pill;
  PillRow* pill_row = nullptr;
  ShopDefaults shop_defaults;
  TutorialHooks tutorial_hooks;
  TutorialStep tuto_current_step{tutorial_hooks};
  // The tutorial's layer over the screen (`tutorial`, built by link_tutorial) and the
  // press of its Next button (tutorial_next.cpp).
  tutorial_class* tutorial = nullptr;
  void _on_tutorial_next_button_pressed();

  // Deck dictionaries (deck entries under their deck keys)
  Json full_deck = Json::object();
  Json current_remaining_deck = Json::object();
  Json current_trash_deck = Json::object();
  Json current_hand = Json::object();

  // Passives held, in the order they were added (one entry per slot, not per copy),
  // and the passive steps reserved in the current play
  std::vector<int> all_passive_indexes;
  std::vector<MyPassiveButton*> all_passive_buttons;
  std::vector<MyPassiveButton*> queued_passive_list;

  // The run's card types and the types still on offer
  RunCardTypes card_types;

  // What the cards' functions act on
  CardRun card_run;
  // Discard effects that pause run one at a time; the card sounds of a day.
  DiscardChain discard_chain{card_run, signals.discarding_finished};
  CardSounds card_sounds;

  // The trading day: the start-day press, the desk's actions, the position, queue play
  DayPlay* day_play = nullptr;
  // The card the day's play is resolving now (none between plays).
  MySkillButton* current_queue_skill() const;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  // Follows the pointer over the chart area for the mouse price; a right click ends a
  // hand mode.
  void _input(eng::InputEvent& e) override;

 private:
  // The leaving work: the save loader's leave().
  void _on_tree_exiting();
  // Start-up pieces
  void link_trade_values();
  void touch_meta_file();
  void apply_short_selling();
  void show_archived_view();
  void add_difficulty_perks();
  void start_music();
  // Tells the tick clock which players to take the beats from.
  void update_beat_sources();
  double game_speed() const;

  sl* sl_ = nullptr;
  // Holds the value readouts and the price warning on the trade screen.
  eng::Control* trade_readouts_ = nullptr;
  std::unique_ptr<PassiveSlots> passive_slots_;
  RunStockHost stock_host_{*this};
  float music_db_ = 0.0f;
  bool music_paused_ = false;
  std::unique_ptr<eng::MusicPlayer> trade_bgm;
  std::unique_ptr<eng::MusicPlayer> bgm_in;
  std::unique_ptr<eng::MusicPlayer> rand_bgm;
  double sfx_volume_db_ = 0.0;
  bool game_over_triggered_ = false;
  bool has_won_ = false;
  bool is_endless_ = false;
  bool started_ = false;
  bool exited_ = false;
  bool booted_ = false;
};

// Registers the run screen under the run screen's scene path.
void register_run_screen();

}  // namespace qm
