#include "game/core/run_screen_view.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/shaking_label.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/vbox_container.h"
#include "game/core/main_screen.h"
#include "game/core/spinning_backdrop.h"
#include "engine/audio/audio_server.h"
#include "game/core/services.h"
#include "game/market/select_stock_button.h"
#include "game/ui/basic_tooltip.h"
#include "game/ui/shine_sweep.h"

namespace qm {
namespace {

// A warm band, faint enough that START DAY's caption reads through it.
constexpr eng::Color START_DAY_GLINT{1.0f, 0.95f, 0.7f, 0.35f};

template <class Label = eng::RichTextLabel>
Label* label(eng::Control& parent, const char* name, eng::Rect2 rect, int size) {
  auto* l = parent.add_child_new<Label>("", name);
  l->set_position(rect.position);
  l->set_size(rect.size);
  l->set_font_size(size);
  l->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return l;
}

eng::Button* button(eng::Control& parent, const char* name, const std::string& text,
                    eng::Rect2 rect, int size) {
  auto* b = parent.add_child_new<eng::Button>(eng::tr(text), name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(size);
  return b;
}

// The desk's confirmations and the short-selling help: a panel around a text, in
// `holder`, above the rest.
eng::Control* small_tooltip(eng::Control& holder, const std::string& text) {
  auto* tip = holder.add_child_new<eng::Panel>("BasicTooltip");
  tip->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tip->set_z_index(100);
  auto* body = tip->add_child_new<eng::RichTextLabel>(text, "Text");
  body->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  body->set_font_size(18);
  body->set_position({8.0f, 6.0f});
  body->set_size({360.0f, 0.0f});
  body->set_size({360.0f, body->get_content_height()});
  tip->set_size({376.0f, body->get_size().y + 12.0f});
  return tip;
}

void free_basic_tooltips(eng::Control& holder) {
  for (eng::Node* child : holder.get_children())
    if (child->get_name() == "BasicTooltip") child->queue_free();
}

}  // namespace

void RunScreenView::build(eng::Control& screen) {
  backdrop = screen.add_child_new<SpinningBackdrop>();
  backdrop->set_size({1920.0f, 1080.0f});

  // The chart area on the left, its name and version above it.
  auto* chart = screen.add_child_new<eng::Panel>("ChartPanel");
  chart->set_position({40.0f, 90.0f});
  chart->set_size({1200.0f, 640.0f});
  chart_panel = chart;
  stock_list = chart->add_child_new<eng::Control>("StockList");
  stock_list->set_size(chart->get_size());
  stock_list->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  chart_name_text = label(screen, "ChartName", {{40, 20}, {1200, 36}}, 28);
  chart_version_text = label(screen, "ChartVersion", {{40, 54}, {1200, 30}}, 20);
  load_text = label(screen, "LoadText", {{40, 433}, {1200, 80}}, 64);
  // The price readout stands in the band above the chart, clear of the report and the
  // shop that cover the chart; its fitting places it 9 down inside its frame.
  price_var_frame = screen.add_child_new<eng::Control>("PriceVarFrame");
  price_var_frame->set_position({980.0f, 10.0f});
  price_var_frame->set_size({250.0f, 60.0f});
  price_var_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  price_var_text = label(*price_var_frame, "PriceVarText", {{0, 9}, {250, 40}}, 25);
  // The right-aligned readouts bounce about their right end, where their text is.
  price_var_frame->set_pivot_offset({250.0f, 30.0f});

  // The stock rows over the readouts column, one row per stock.
  wishlist = screen.add_child_new<eng::Panel>("Wishlist");
  wishlist->set_position({1280.0f, 18.0f});
  wishlist->set_size({SelectStockButton::ROW_WIDTH + 16.0f, SelectStockButton::ROW_HEIGHT + 12.0f});
  stock_label_list = wishlist->add_child_new<eng::VBoxContainer>("StockLabelList");
  stock_label_list->set_position({8.0f, 6.0f});
  stock_label_list->set_size({SelectStockButton::ROW_WIDTH, SelectStockButton::ROW_HEIGHT});
  // The stock's dividend rate beside its row, under its caption.
  const float dividend_x = 1280.0f + SelectStockButton::ROW_WIDTH + 30.0f;
  dividend_title = label(screen, "DividendTitle", {{dividend_x, 24}, {150, 20}}, 16);
  dividend_title->set_text(eng::tr("DIVIDEND"));
  stock_wl_dividend = label(screen, "stock_wl_dividend", {{dividend_x, 46}, {150, 28}}, 22);
  stock_wl_dividend->set_text("0%");

  // The readouts column on the right.
  auto* desk = screen.add_child_new<eng::Panel>("TradeDesk");
  desk->set_position({1280.0f, 90.0f});
  desk->set_size({600.0f, 640.0f});
  cash_title = label(screen, "CashTitle", {{1300, 94}, {560, 18}}, 16);
  cash_title->set_text(eng::tr("AVAILABLE"));
  cash_text = label(screen, "CashText", {{1300, 110}, {560, 60}}, 44);
  // The week's target: its title, and the amount under it.
  target_title = label(screen, "targetText", {{1300, TARGET_TITLE_Y}, {560, 22}}, 18);
  target_text = label(screen, "TargetText", {{1300, TARGET_AMOUNT_Y}, {560, 22}}, 18);
  // The leverage and shares readouts right of the position panel, each in the frame
  // that bounces when its value is set.
  auto readout_frame = [&screen](const char* name, eng::Rect2 rect) {
    auto* frame = screen.add_child_new<eng::Control>(name);
    frame->set_position(rect.position);
    frame->set_size(rect.size);
    frame->set_pivot_offset({rect.size.x, rect.size.y / 2.0f});
    frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return frame;
  };
  lev_frame = readout_frame("LevFrame", {{1600, 180}, {260, 32}});
  lev_text = label(*lev_frame, "LevText", {{0, 0}, {260, 32}}, 24);
  share_frame = readout_frame("ShareFrame", {{1600, 215}, {260, 32}});
  share_text = label(*share_frame, "ShareText", {{0, 0}, {260, 32}}, 24);
  token_text = label<eng::ShakingLabel>(screen, "TokenText", {{1300, 250}, {560, 32}}, 24);
  // The position panel, left of the leverage and shares readouts, under its title.
  total_value_title = label(screen, "TotalValueTitle", {{1300, 164}, {280, 20}}, 16);
  total_value_title->set_text(eng::tr("ASSETS"));
  auto* help = button(screen, "ShortsTooltip", "?", {{1300, 163}, {20, 20}}, 14);
  help->hide();
  shorts_tooltip = help;
  position_frame = screen.add_child_new<eng::Panel>("PositionFrame");
  position_frame->set_position({1300.0f, 186.0f});
  position_frame->set_size({280.0f, 68.0f});
  position_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  position_frame->set_pivot_offset({140.0f, 34.0f});  // a good day's bounce grows it in place
  position_text = label(screen, "PositionText", {{1308, 190}, {264, 60}}, 22);
  auto outline = [&screen](const char* name, float out, float width, eng::Color colour) {
    // `out` px outside the panel (inside when negative).
    auto* o = screen.add_child_new<eng::Panel>(name);
    o->set_position({1300.0f - out, 186.0f - out});
    o->set_size({280.0f + 2 * out, 68.0f + 2 * out});
    eng::StyleBox style;
    style.border_color = colour;
    style.border_width = width;
    style.draw_center = false;
    o->set_style(style);
    o->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    o->hide();
    return o;
  };
  // Drawn on the panel's own edge and just inside it: the readouts around stay clear.
  value_outline_1 = outline("value_outline_1", 0.0f, 3.0f, eng::Color::rgb8(120, 220, 120));
  value_outline_2 = outline("value_outline_2", -5.0f, 2.0f, eng::Color::rgb8(255, 215, 90));
  leverage_tooltip = screen.add_child_new<eng::Control>("LeverageButton");
  leverage_tooltip->set_position({1760.0f, 180.0f});
  leverage_tooltip->set_size({100.0f, 32.0f});
  interest_tooltip = screen.add_child_new<eng::Control>("InterestTooltip");
  interest_tooltip->set_position({1600.0f, 250.0f});
  interest_tooltip->set_size({260.0f, 32.0f});
  // The calendar block: weekday, day and week.
  auto* days = screen.add_child_new<eng::Control>("DayInfo");
  days->set_position({1300.0f, CALENDAR_BLOCK_Y});
  days->set_size({560.0f, 0.0f});
  days->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  day_info = days;
  day_text = label(*days, "DayText", {{0, 580}, {560, 30}}, 20);
  day_text_3 = label(*days, "DayText3", {{0, 611}, {560, 24}}, 20);
  day_text_4 = label(*days, "DayText4", {{0, 631}, {560, 24}}, 20);
  // The day's tick gate left of the day and week rows; the hourglass rides on the
  // counter so that the two shake together.
  remaining_tick_text =
      label<eng::ShakingLabel>(*days, "RemainingTickText", {{40, 611}, {90, 40}}, 32);
  remaining_tick_text->set_text("00");
  auto* hourglass = remaining_tick_text->add_child_new<eng::TextureRect>("TickHourglass");
  hourglass->set_texture_path("Graphics/UI/skills/hourglass1.png");
  hourglass->set_ignore_texture_size(true);
  hourglass->set_position({-40.0f, 2.0f});
  hourglass->set_size({32.0f, 32.0f});
  tick_hourglass = hourglass;
  slot_text = label(screen, "SlotText", {{1300, 430}, {560, 30}}, 20);
  // The buff box: hidden until the cards' multiplier first moves, then placed after the
  // hand's title (`place_boost_display`).
  boost_frame = screen.add_child_new<eng::Panel>("BoostDisplay");
  boost_frame->set_position({1300.0f, 464.0f});
  boost_frame->set_size({BOOST_WIDTH, 42.0f});
  boost_frame->set_pivot_offset({BOOST_WIDTH / 2.0f, 21.0f});
  boost_frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  boost_frame->hide();
  boost_text = label(*boost_frame, "BoostText", {{0, 6}, {BOOST_WIDTH, 30}}, 20);

  // Trade actions under the readouts.
  deal_button = button(screen, "BuyQueuedButton", "", {{1300, 520}, {180, 60}}, 32);
  short_button = button(screen, "ShortQueuedButton", "", {{1490, 520}, {180, 60}}, 32);
  skip_round_button = button(screen, "SkipRoundButton", "", {{1680, 520}, {180, 60}}, 32);
  deal_button_text = label(*deal_button, "Text", {{0, 7}, {180, 46}}, 32);
  short_button_text = label(*short_button, "Text", {{0, 6}, {180, 46}}, 32);
  skip_round_button_text = label(*skip_round_button, "Text", {{0, 7}, {180, 46}}, 32);
  deal_button_text->set_text("[center]" + eng::tr("TRADE"));
  short_button_text->set_text("[center]" + eng::tr("SHORT"));
  skip_round_button_text->set_text("[center]" + eng::tr("SKIP"));
  // Each reward line stands in a holder of its own, at the height the fitting places it
  // by (TRADE and SHORT at 50, SKIP at 7), all on the same line of their buttons.
  auto reward = [](eng::Button& b, float fit_y) {
    auto* holder = b.add_child_new<eng::Control>("RewardHolder");
    holder->set_position({0.0f, REWARD_LINE_Y - fit_y});
    holder->set_size({180.0f, 0.0f});
    holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return label(*holder, "Reward", {{0, fit_y}, {180, 18}}, 16);
  };
  trade_reward_text = reward(*deal_button, TRADE_REWARD_Y);
  short_reward_text = reward(*short_button, SHORT_REWARD_Y);
  skip_reward_text = reward(*skip_round_button, SKIP_REWARD_Y);
  short_button->hide();
  start_day_button = button(screen, "StartDayButton", "START DAY", {{1300, 600}, {560, 0}}, 24);
  start_day_shine = start_day_button->add_child_new<ShineSweep>(
      "StartDayShine", ShineSweep::Look{START_DAY_GLINT, 0.3f, {0, 0, 0, 0}});
  start_day_shine->set_size(start_day_button->get_size());
  start_day_button->resized.connect(start_day_shine, [shine = start_day_shine, b = start_day_button] {
    shine->set_size(b->get_size());
  });
  // It shines exactly while START DAY is offered: shown and enabled.
  start_day_shine->show_while([button = start_day_button] {
    return button->is_visible_in_tree() && !button->is_disabled();
  });
  build_desk_extras(screen);

  // The tick clock's toggles under the chart's right end.
  play_stop = screen.add_child_new<eng::Control>("PlayStop");
  play_stop->set_position({1000.0f, 738.0f});
  play_stop->set_size({240.0f, 34.0f});
  play_stop->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  play_button = button(*play_stop, "PlayButton", "PLAY", {{0, 0}, {56, 34}}, 16);
  stop_button = button(*play_stop, "StopButton", "STOP", {{60, 0}, {56, 34}}, 16);
  play_speed_1 = button(*play_stop, "PlaySpeed1", "1X", {{124, 0}, {56, 34}}, 16);
  play_speed_2 = button(*play_stop, "PlaySpeed2", "2X", {{184, 0}, {56, 34}}, 16);
  tick_text = label(screen, "TickText", {{600, 744}, {390, 26}}, 18);

  // The hand below the chart.
  cards_title = label(screen, "CardsTitle", {{40, 744}, {1200, 44}}, 35);
  boost_frame->set_position(boost_place());
  hand_area = screen.add_child_new<eng::Control>("HandArea");
  hand_area->set_position({40.0f, 800.0f});
  hand_area->set_size({1200.0f, 220.0f});
  hand_area->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The queue count at the right end under the hand, clear of the log line's text.
  active_module_count = label(screen, "ActiveModuleCount", {{40, 996}, {1200, 28}}, 20);
  log_text = label(screen, "LogText", {{40, 1030}, {1200, 36}}, 22);
  auto* modes = screen.add_child_new<eng::Control>("HandModes");
  modes->set_position({1323.0f, 760.0f});
  modes->set_size({420.0f, 40.0f});
  modes->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  move_mode_button = button(*modes, "MoveModeButton", "MOVE", {{0, 0}, {140, 40}}, 16);
  remove_mode_button = button(*modes, "RemoveModeButton", "DISCARD", {{150, 0}, {140, 40}}, 16);
  merge_mode_button = button(*modes, "MergeModeButton", "UPGRADE", {{229, 0}, {120, 40}}, 16);
  merge_mode_button->hide();
  // One deck button shows at a time, between the arrows that change its pile.
  view_deck_prev_button = button(screen, "ViewDeckPrevButton", "<", {{1300, 820}, {40, 40}}, 20);
  all_cards_button = button(screen, "AllCardsButton", "DECK", {{1345, 820}, {125, 40}}, 20);
  remaining_cards_button =
      button(screen, "RemainingCardsButton", "REMAINING", {{1345, 820}, {125, 40}}, 20);
  discard_cards_button =
      button(screen, "DiscardCardsButton", "DISCARDED", {{1345, 820}, {125, 40}}, 20);
  view_deck_next_button = button(screen, "ViewDeckNextButton", ">", {{1475, 820}, {40, 40}}, 20);
  // The pill row under the deck buttons (the band under START DAY holds the passives).
  pill_area = screen.add_child_new<eng::Control>("PillArea");
  pill_area->set_position({1300.0f, 885.0f});
  pill_area->set_size({501.0f, 60.0f});
  pill_area->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The pill action's keys beside the row (the row shows it while it has a slot).
  controller_pill_hotkey = label(screen, "ControllerPillHotkey", {{1242, 904}, {54, 24}}, 14);
  controller_pill_hotkey->set_text("[right][color=#8a93a6]P / R3[/color]");
  controller_pill_hotkey->hide();
  surrender_button = button(screen, "SurrenderButton", "GIVE UP", {{1750, 1020}, {140, 40}}, 16);
  back_to_home_button =
      button(screen, "BackToHomeButton", "HOME", {{1430, 1020}, {150, 40}}, 16);

  // The pad's resting place when no control should hold the focus: it draws nothing
  // and, from the middle of the hand's band, the directions lead to the hand and desk.
  temp_focus_button = screen.add_child_new<eng::BaseButton>("TempFocusButton");
  temp_focus_button->set_position({639.0f, 909.0f});
  temp_focus_button->set_size({2.0f, 2.0f});
  temp_focus_button->set_focus_mode(eng::Control::FOCUS_NONE);
  temp_focus_button->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  temp_focus_button->focus_exited.connect(temp_focus_button, [b = temp_focus_button] {
    b->set_focus_mode(eng::Control::FOCUS_NONE);
  });

  // End screens, hidden until a run ends; centred over the chart, clear of the desk.
  gameover_screen = screen.add_child_new<eng::Panel>("GameOverScreen");
  gameover_screen->set_position({240.0f, 240.0f});
  gameover_screen->set_size({800.0f, 600.0f});
  gameover_screen->hide();
  replay_button_gameover =
      button(*gameover_screen, "ReplayButton", "REPLAY", {{150, 480}, {224, 60}}, 30);
  mainmenu_button_gameover =
      button(*gameover_screen, "MainMenuButton", "MAIN MENU", {{426, 480}, {224, 60}}, 30);
  victory_screen = screen.add_child_new<eng::Panel>("VictoryScreen");
  victory_screen->set_position({240.0f, 240.0f});
  victory_screen->set_size({800.0f, 600.0f});
  victory_screen->hide();
  continue_button =
      button(*victory_screen, "ContinueButton", "CONTINUE", {{38, 480}, {224, 60}}, 30);
  replay_button = button(*victory_screen, "ReplayButton", "REPLAY", {{288, 480}, {224, 60}}, 30);
  mainmenu_button =
      button(*victory_screen, "MainMenuButton", "MAIN MENU", {{538, 480}, {224, 60}}, 30);
  // The unlock list stands under the run's figures (which end at y 380); the buttons
  // make room for a long list (`size_victory_frame`).
  vic_body = victory_screen->add_child_new<eng::Control>("VicBody");
  vic_body->set_position({40.0f, VIC_BODY_TOP});
  vic_body->set_size({720.0f, 60.0f});
  vic_text = label(*vic_body, "VicText", {{0, 20}, {720, 40}}, 20);
  end_banner = label(screen, "EndBanner", {{240, 150}, {800, 80}}, 56);
}

ChartArea RunScreenView::chart_area() const {
  // Room above for the price label, below for the volume lines, and on the right for
  // the price-axis labels inside the panel's border.
  return {10.0, 1128.0, 60.0, 600.0};
}

namespace {

// The readouts are shown again after every candle and change, mostly with the same
// figures. Each keeps the figures (bit for bit, so -0 and NaN are never mistaken for
// others) and the language its text was made from, and makes it again only when one of
// them moved, or when something else wrote over the label since.
class ReadoutText {
 public:
  using Key = std::array<std::uint64_t, 3>;

  template <typename Make>
  void show(eng::RichTextLabel& label, const Key& key, Make&& make) {
    if (made_ && key == key_ && label.get_text() == text_) return;
    label.set_text(make());
    key_ = key;
    text_ = label.get_text();
    made_ = true;
  }

 private:
  bool made_ = false;
  Key key_{};
  std::string text_;
};

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct RunReadoutTexts {
  ReadoutText target, lev, share, token, position, slot;
};

}  // namespace

void RunScreenView::bind(MainScreen& mainscreen) {
  MainScreen* run = &mainscreen;
  auto texts = std::make_shared<RunReadoutTexts>();
  mainscreen.readouts_changed.connect(&mainscreen, [this, run, texts] {
    // The cash readout is counted by the run's trade values.
    const std::uint64_t language = eng::translation_generation();
    texts->target.show(*target_text, {bits(run->week_due_debt), language},
                       [run] { return run->target_readout(); });
    texts->lev.show(*lev_text, {bits(run->lev_stack)}, [run] { return run->lev_readout(); });
    texts->share.show(*share_text, {bits(run->share_stack)},
                      [run] { return run->share_readout(); });
    texts->token.show(*token_text, {bits(run->tokens), language},
                      [run] { return run->token_readout(); });
    const PositionFields& position = run->position_fields;
    texts->position.show(
        *position_text, {bits(position.total_assets()), bits(position.gain_percent()), language},
        [&position] {
          return PositionFields::position_text(position.total_assets(), position.gain_percent());
        });
    position_frame->set_modulate(
        PositionFields::frame_color(position.gain_percent(), run->calendar.today_rework_week()));
    day_text_4->set_text(run->week_readout());
    day_text_3->set_text(run->day_readout());
    texts->slot.show(*slot_text,
                     {run->all_passive_indexes.size(),
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(run->passive_slot)),
                      language},
                     [run] { return run->slot_readout(); });
  });
  mainscreen.log_changed.connect(&mainscreen,
                                 [this](const std::string& text) { log_text->set_text(text); });
  leverage_tooltip->mouse_entered.connect(&mainscreen,
                                          [run] { run->_on_leverage_button_mouse_entered(); });
  leverage_tooltip->mouse_exited.connect(&mainscreen,
                                         [run] { run->_on_leverage_button_mouse_exited(); });
  interest_tooltip->mouse_entered.connect(&mainscreen,
                                          [run] { run->_on_interest_tooltip_mouse_entered(); });
  interest_tooltip->mouse_exited.connect(&mainscreen,
                                         [run] { run->_on_interest_tooltip_mouse_exited(); });
  interest_tooltip->focus_entered.connect(&mainscreen,
                                          [run] { run->_on_interest_tooltip_mouse_entered(); });
  interest_tooltip->focus_exited.connect(&mainscreen,
                                         [run] { run->_on_interest_tooltip_mouse_exited(); });
  merge_mode_button->mouse_entered.connect(&mainscreen,
                                           [run] { run->_on_merge_mode_button_mouse_entered(); });
  merge_mode_button->mouse_exited.connect(&mainscreen,
                                          [run] { run->_on_merge_mode_button_mouse_exited(); });
}

eng::RichTextLabel* RunScreenView::calendar_label(std::string_view name) const {
  if (name == "DayText") return day_text;
  if (name == "DayText3") return day_text_3;
  if (name == "DayText4") return day_text_4;
  if (name == "targetText") return target_title;
  if (name == "RemainingTickText") return remaining_tick_text;
  return nullptr;
}

void RunScreenView::show_calendar(const Calendar::Labels& labels) {
  day_text->set_text(labels.DayText);
  if (auto color = eng::parse_color(labels.DayText_color)) day_text->set_default_color(*color);
  day_text_3->set_text(labels.DayText3);
  day_text_4->set_text(labels.DayText4);
  // Labels the run has not written yet keep what they were built with.
  if (!labels.targetText.empty()) target_title->set_text(labels.targetText);
  if (!labels.RemainingTickText.empty()) remaining_tick_text->set_text(labels.RemainingTickText);
}

void RunScreenView::shake_tick_counter() { remaining_tick_text->shake(); }

void RunScreenView::size_victory_frame() {
  vic_text->set_visible_ratio(1.0f);
  vic_text->set_size({vic_text->get_size().x, vic_text->get_content_height() + 10.0f});
  vic_body->set_size({vic_body->get_size().x, vic_text->get_size().y + 50.0f});
  vic_text->set_visible_ratio(0.0f);
  const float buttons_top = std::max(VIC_BUTTONS_TOP, vic_body->get_position().y +
                                                          vic_body->get_size().y + VIC_GAP);
  for (eng::Button* b : {continue_button, replay_button, mainmenu_button})
    b->set_position({b->get_position().x, buttons_top});
  victory_screen->set_size({victory_screen->get_size().x, buttons_top + VIC_BUTTONS_TO_BOTTOM});
}

namespace {

// One tooltip over the middle of a hover area's top edge.
void show_tooltip_over(eng::Control& area, const std::string& text) {
  free_basic_tooltips(area);
  auto* tip = area.add_child_new<basic_tooltip>();
  tip->mainscreen = dynamic_cast<MainScreen*>(area.get_parent());
  tip->setup_tooltip_top_left(text, {area.get_size().x / 2.0f, 0.0f});
}

}  // namespace

void RunScreenView::show_interest_tooltip(const std::string& text) {
  show_tooltip_over(*interest_tooltip, text);
}

void RunScreenView::hide_interest_tooltip() {
  free_basic_tooltips(*interest_tooltip);
}

void RunScreenView::show_leverage_tooltip() {
  show_tooltip_over(*leverage_tooltip, eng::tr(LEVERAGE_TOOLTIP_TEXT));
}

void RunScreenView::hide_leverage_tooltip() {
  free_basic_tooltips(*leverage_tooltip);
}

void RunScreenView::place_shorts_tooltip(bool shown) {
  if (!shorts_tooltip || !total_value_title) return;
  if (shown) {
    const eng::Vec2 at = total_value_title->get_position();
    shorts_tooltip->set_position(
        {at.x + total_value_title->get_content_width() + 6.0f, at.y - 1.0f});
  } else {
    hide_shorts_help();
  }
  shorts_tooltip->set_visible(shown);
}

void RunScreenView::show_shorts_help(const std::string& text) {
  hide_shorts_help();
  eng::Control* tip = small_tooltip(*shorts_tooltip, text);
  const eng::Vec2 size = tip->get_size();
  // Centred above the icon; the icon stands near the top of the screen, so where the text
  // would leave the screen it opens below instead.
  const eng::Vec2 icon = shorts_tooltip->get_size();
  const bool fits_above = shorts_tooltip->get_global_position().y - size.y - 4.0f >= 0.0f;
  tip->set_position({(icon.x - size.x) / 2.0f, fits_above ? -size.y - 4.0f : icon.y + 4.0f});
}

void RunScreenView::hide_shorts_help() {
  if (shorts_tooltip) free_basic_tooltips(*shorts_tooltip);
}

void RunScreenView::show_third_mode(const std::string& set, const std::string& text) {
  for (eng::Button* b : {move_mode_button, remove_mode_button})
    b->set_size({120.0f, b->get_size().y});
  move_mode_button->set_position({-23.0f, 0.0f});
  remove_mode_button->set_position({103.0f, 0.0f});
  third_mode_look = set;
  if (!text.empty()) merge_mode_button->set_text(text);
  merge_mode_button->show();
}

// ---- The desk's second row and its confirmations --------------------------------

namespace {

// A frame drawn round a trade button while its confirmation waits.
eng::Control* highlight(eng::Button& button, const char* name) {
  auto* h = button.add_child_new<eng::Panel>(name);
  eng::StyleBox look;
  look.draw_center = false;
  look.border_color = eng::Color::rgb8(255, 196, 64);
  look.border_width = 3.0f;
  h->set_style(look);
  h->set_position({-4.0f, -4.0f});
  h->set_size(button.get_size() + eng::Vec2{8.0f, 8.0f});
  h->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  h->hide();
  return h;
}

eng::Control* holder(eng::Button& button, const char* name, eng::Vec2 at) {
  auto* h = button.add_child_new<eng::Control>(name);
  h->set_position(at);
  h->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return h;
}

// A small frame with the count of the day's uses left.
eng::Control* counter(eng::Control& row, const char* name, float x, eng::RichTextLabel*& text) {
  auto* frame = row.add_child_new<eng::Panel>(name);
  frame->set_position({x, 0.0f});
  frame->set_size({40.0f, 34.0f});
  frame->set_pivot_offset({20.0f, 17.0f});
  frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  text = label(*frame, "Count", {{0, 5}, {40, 24}}, 18);
  return frame;
}

}  // namespace

void RunScreenView::build_desk_extras(eng::Control& screen) {
  // Under the trade row, in the place START DAY takes between days.
  desk_row = screen.add_child_new<eng::Control>("DeskRow");
  desk_row->set_position({1300.0f, 596.0f});
  desk_row->set_size({560.0f, 34.0f});
  desk_row->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  discard_queued_button =
      button(*desk_row, "DiscardQueuedButton", "DISCARD", {{0, 0}, {180, 34}}, 18);
  discard_remaining_frame =
      counter(*desk_row, "DiscardRemainingFrame", 186, discard_remaining_text);
  sell_queued_button = button(*desk_row, "SellQueuedButton", "SELL", {{380, 0}, {180, 34}}, 18);
  deal_remaining_frame = counter(*desk_row, "DealRemainingFrame", 334, deal_remaining_text);
  desk_row->hide();

  highlight_trade_button = highlight(*deal_button, "HighlightTradeButton");
  highlight_short_button = highlight(*short_button, "HighlightShortButton");
  highlight_skip_button = highlight(*skip_round_button, "HighlightSkipButton");
  // TRADE's warning stands centred above it; SHORT's and SKIP's open to the upper left
  // from the button's top right corner.
  buy_button_tooltip_holder = holder(*deal_button, "BuyButtonTooltipHolder", {90, -6});
  short_button_tooltip_holder = holder(*short_button, "ShortButtonTooltipHolder", {180, -6});
  skip_button_tooltip_holder = holder(*skip_round_button, "SkipButtonTooltipHolder", {180, -6});

  auto refresh = [this] { refresh_desk_row(); };
  for (eng::Control* c :
       {static_cast<eng::Control*>(deal_button), static_cast<eng::Control*>(start_day_button)})
    c->visibility_changed.connect(desk_row, refresh);
}

void RunScreenView::refresh_desk_row() {
  if (!desk_row) return;
  desk_row->set_visible(deal_button->is_visible() && !start_day_button->is_visible());
}

void RunScreenView::show_confirmation(eng::Control& at, const std::string& text) {
  clear_confirmation(at);
  eng::Control* tip = small_tooltip(at, text);
  const eng::Vec2 size = tip->get_size();
  if (&at == buy_button_tooltip_holder)
    tip->set_position({-size.x / 2.0f, -size.y});
  else
    tip->set_position({-size.x, -size.y});
}

void RunScreenView::clear_confirmation(eng::Control& at) {
  free_basic_tooltips(at);
}

void RunScreenView::bounce(eng::Control& frame) {
  if (!frame.is_inside_tree()) return;
  constexpr float GROW = 1.25f;
  constexpr double HALF_S = 0.08;
  auto tween = frame.create_tween();
  eng::tween_scale(*tween, frame, 1.0f, GROW, HALF_S);
  eng::tween_scale(*tween, frame, GROW, 1.0f, HALF_S);
  audio().play_sound(BOUNCE_SOUND);
}

eng::Vec2 RunScreenView::boost_place() const {
  const eng::Vec2 title = cards_title->get_position();
  const float after = cards_title->get_text().empty() ? 0.0f : cards_title->get_content_width();
  return {title.x + (after > 0 ? after + 12.0f : 0.0f),
          title.y + (cards_title->get_size().y - boost_frame->get_size().y) / 2.0f};
}

void RunScreenView::place_boost_display() {
  if (!boost_frame || !cards_title) return;
  boost_frame->set_position(boost_place());
  boost_frame->show();
  boost_text->show();
}

}  // namespace qm
