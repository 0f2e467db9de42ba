// The desk's five action buttons answer the mouse on a started run screen: each click
// does what its handler does, DISCARD and SELL spend the day's counters shown beside
// them, and a pending confirmation shows its highlight and tooltip until the second
// click takes the action.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font_table.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/market/stock.h"
#include "game/market/trade_readouts.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

class DeskButtons : public testing::RunScreenFixture {
 protected:
  // Day 1 open: the opening shop's cards taken, the hand dealt and the start history
  // revealed, so the desk is enabled.
  // Character 2 sells short: SHORT stands where SKIP would.
  DayPlay& open_day(bool shorts = false) {
    boot(shorts ? 2 : 1);
    mouse_click(*run_->view.start_day_button);
    advance(0.5);
    take_opening_type();
    mouse_click(*run_->view.start_day_button);
    advance(2.5);
    DayPlay& day = *run_->day_play;
    EXPECT_EQ(day.queue_count(), run_->card_hand->skill_slot());
    EXPECT_FALSE(run_->view.deal_button->is_disabled());
    run_->signals.drawn_command.connect([this] { draws_ += 1; });
    return day;
  }

 public:
  // For the cases' checks.
  MainScreen* run() const { return run_; }
  void wait(double seconds) { advance(seconds); }
  int draws() const { return draws_; }  // cards drawn since the day opened
  std::set<std::string> queue_keys() const {
    std::set<std::string> keys;
    for (MySkillButton* card : run_->day_play->queue()) keys.insert(card->mydictkey);
    return keys;
  }

 protected:
  int draws_ = 0;

  static int tooltips_in(const eng::Control& holder) {
    int n = 0;
    for (const eng::Node* child : holder.get_children())
      if (child->get_name() == "BasicTooltip" && !child->is_queued_for_deletion()) ++n;
    return n;
  }
};

TEST_F(DeskButtons, TheSecondRowShowsOnlyWhileTheDayIsOpenAndNothingCoversIt) {
  boot(1);
  RunScreenView& v = run_->view;
  EXPECT_FALSE(v.desk_row->is_visible()) << "START DAY stands there before the day";
  mouse_click(*v.start_day_button);
  advance(0.5);
  EXPECT_FALSE(v.desk_row->is_visible()) << "the opening shop is open";
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  mouse_click(*v.start_day_button);
  advance(2.5);
  ASSERT_TRUE(v.desk_row->is_visible());
  EXPECT_FALSE(v.start_day_button->is_visible());
  for (eng::Button* b :
       {v.deal_button, v.skip_round_button, v.discard_queued_button, v.sell_queued_button}) {
    SCOPED_TRACE(b->get_name());
    EXPECT_EQ(gui_->control_at(centre_of(*b)), b) << "something covers the button";
  }
  EXPECT_EQ(v.discard_remaining_text->get_text(), "[center]3");
  EXPECT_EQ(v.deal_remaining_text->get_text(), "[center]2");
}

// The buttons carry the day's rewards as the day writes them, and follow a change.
TEST_F(DeskButtons, TheRewardLabelsFollowTheDaysRewards) {
  DayPlay& day = open_day();
  RunScreenView& v = run_->view;
  EXPECT_EQ(v.trade_reward_text->get_text(), day.labels().TradeRewardText);
  EXPECT_EQ(v.skip_reward_text->get_text(), "[center]+10 TOKENS");
  EXPECT_EQ(v.short_reward_text->get_text(), "[center]-5 TOKENS");
  day.set_skip_reward(1);
  day.set_trade_reward(-10);
  EXPECT_EQ(v.skip_reward_text->get_text(), "[center]+1 TOKEN");
  EXPECT_EQ(v.trade_reward_text->get_text(), "[center]-10 TOKENS");
  // Fitted at their own heights (TRADE and SHORT 50, SKIP 7), they show on one line.
  for (eng::RichTextLabel* l : {v.trade_reward_text, v.short_reward_text})
    EXPECT_NEAR(l->get_position().y, RunScreenView::TRADE_REWARD_Y, 4.0f);
  EXPECT_NEAR(v.skip_reward_text->get_position().y, RunScreenView::SKIP_REWARD_Y, 4.0f);
  const float line = v.trade_reward_text->get_global_position().y -
                     v.deal_button->get_global_position().y;
  EXPECT_FLOAT_EQ(v.skip_reward_text->get_global_position().y -
                      v.skip_round_button->get_global_position().y,
                  line);
}

TEST_F(DeskButtons, TheRewardLinesOfTradeAndSkipTakeTheFontOfTheirScript) {
  boot(1);
  RunScreenView& v = run_->view;
  struct Case {
    const char* locale;
    const char* font;  // none: the theme's
  };
  for (const Case& c : {Case{"ko", "NeoDunggeunmoPro-Regular"}, Case{"ja", "LanaPixel"},
                        Case{"zh_CN", "LanaPixel"}, Case{"zh_TW", "LanaPixel"},
                        Case{"en", nullptr}}) {
    SCOPED_TRACE(c.locale);
    run_->set_reward_fonts(c.locale);
    for (eng::RichTextLabel* l : {v.trade_reward_text, v.skip_reward_text}) {
      if (c.font) {
        ASSERT_TRUE(l->get_face().has_value());
        EXPECT_EQ(*l->get_face(), eng::FontTable::face_for_name(c.font));
      } else {
        EXPECT_FALSE(l->get_face().has_value());
      }
    }
    EXPECT_FALSE(v.short_reward_text->get_face().has_value());
  }
}

// One click on each button, with confirmations switched off, against what its handler
// does to the run.
struct ClickCase {
  const char* name;
  bool shorts;
  eng::Button* RunScreenView::*button;
  std::function<void(DeskButtons&, double tokens_before, const std::set<std::string>& keys_before)>
      check;
};

class DeskButtonClicks : public DeskButtons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DeskButtonClicks, TheClickTakesItsAction) {
  const ClickCase& c = GetParam();
  DayPlay& day = open_day(c.shorts);
  run_->confirm_action = false;
  run_->tokens = 20;
  eng::Button* b = run_->view.*c.button;
  ASSERT_TRUE(b->is_visible());
  ASSERT_FALSE(b->is_disabled());
  const double tokens = run_->tokens;
  const std::set<std::string> keys = queue_keys();
  int candles = 0;
  run_->signals.bar_genned.connect([&] { candles += 1; });
  mouse_click(*b);
  advance(0.6);
  c.check(*this, tokens, keys);
  if (std::string(c.name) != "DISCARD") {
    advance(3.0);
    EXPECT_GT(candles, 0) << "the hand plays";
  } else {
    EXPECT_EQ(candles, 0) << "a discard plays nothing";
  }
  EXPECT_GE(day.remaining_sells, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Desk, DeskButtonClicks,
    ::testing::Values(
        ClickCase{"TRADE", false, &RunScreenView::deal_button,
                  [](DeskButtons& t, double tokens, const std::set<std::string>&) {
                    EXPECT_GT(t.run()->share_stack, 0) << "a long position is open";
                    EXPECT_EQ(t.run()->tokens, tokens + t.run()->day_play->trade_reward());
                    EXPECT_TRUE(t.run()->view.skip_round_button->is_disabled());
                    EXPECT_TRUE(t.run()->view.discard_queued_button->is_disabled());
                    EXPECT_TRUE(t.run()->view.sell_queued_button->is_disabled());
                  }},
        ClickCase{"SHORT", true, &RunScreenView::short_button,
                  [](DeskButtons& t, double tokens, const std::set<std::string>&) {
                    EXPECT_LT(t.run()->share_stack, 0) << "a short position is open";
                    EXPECT_EQ(t.run()->tokens, tokens + t.run()->day_play->short_reward());
                    EXPECT_TRUE(t.run()->view.deal_button->is_disabled());
                    EXPECT_TRUE(t.run()->view.discard_queued_button->is_disabled());
                  }},
        ClickCase{"SKIP", false, &RunScreenView::skip_round_button,
                  [](DeskButtons& t, double tokens, const std::set<std::string>&) {
                    EXPECT_EQ(t.run()->share_stack, 0) << "no position";
                    EXPECT_EQ(t.run()->tokens, tokens + t.run()->day_play->skip_reward());
                    EXPECT_TRUE(t.run()->view.deal_button->is_disabled());
                    // No second hand while the skipped one plays.
                    EXPECT_TRUE(t.run()->view.discard_queued_button->is_disabled());
                    EXPECT_TRUE(t.run()->view.sell_queued_button->is_disabled());
                  }},
        ClickCase{"DISCARD", false, &RunScreenView::discard_queued_button,
                  [](DeskButtons& t, double tokens, const std::set<std::string>& keys) {
                    DayPlay& day = *t.run()->day_play;
                    EXPECT_EQ(day.remaining_discards, 2);
                    EXPECT_EQ(t.run()->view.discard_remaining_text->get_text(), "[center]2");
                    t.wait(4.0);  // every card replaced, one draw after another
                    EXPECT_EQ(t.draws(), static_cast<int>(keys.size()))
                        << "one draw per card of the hand";
                    EXPECT_EQ(t.run()->day_play->queue_count(), static_cast<int>(keys.size()));
                    EXPECT_EQ(t.run()->tokens, tokens);
                    EXPECT_EQ(t.run()->share_stack, 0);
                    EXPECT_FALSE(t.run()->view.discard_queued_button->is_disabled())
                        << "two discards are left";
                    EXPECT_FALSE(t.run()->view.deal_button->is_disabled());
                  }},
        ClickCase{"SELL", false, &RunScreenView::sell_queued_button,
                  [](DeskButtons& t, double tokens, const std::set<std::string>&) {
                    DayPlay& day = *t.run()->day_play;
                    EXPECT_EQ(day.remaining_sells, 1);
                    EXPECT_EQ(t.run()->view.deal_remaining_text->get_text(), "[center]1");
                    EXPECT_EQ(t.run()->tokens, tokens) << "no reward";
                    EXPECT_EQ(t.run()->share_stack, 0) << "no position";
                    EXPECT_TRUE(t.run()->view.sell_queued_button->is_disabled());
                    EXPECT_TRUE(t.run()->view.deal_button->is_disabled());
                  }}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The first day's start history is still being revealed: no action may start the hand
// among its candles, SELL included.
TEST_F(DeskButtons, NothingActsWhileTheStartHistoryIsRevealed) {
  boot(1);
  RunScreenView& v = run_->view;
  mouse_click(*v.start_day_button);
  advance(1.2);  // the opening shop has saved
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  mouse_click(*v.start_day_button);
  advance(0.4);
  ASSERT_TRUE(v.desk_row->is_visible());
  for (eng::Button* b :
       {v.deal_button, v.skip_round_button, v.discard_queued_button, v.sell_queued_button})
    EXPECT_TRUE(b->is_disabled()) << b->get_name();
  // The price readout follows the revealed candles and the hand waits for the last.
  // (the newest candle, or the one before while the newest still waits for its moment)
  const stock& shown = *run_->selected_stock();
  const std::string label = v.price_var_text->get_text();
  auto close_text = [&](int day) {
    auto it = shown.my_data.find(day);
    return it == shown.my_data.end() ? std::string()
                                     : TradeReadouts::revealed_price_text(it->second.close);
  };
  EXPECT_TRUE(label == close_text(shown.day) || label == close_text(shown.day - 1)) << label;
  for (MySkillButton* card : run_->card_hand->hand_slots())
    EXPECT_TRUE(card->is_disabled()) << card->get_name();
  mouse_click(*v.sell_queued_button);
  EXPECT_EQ(run_->day_play->remaining_sells, 2);
  advance(2.5);
  for (MySkillButton* card : run_->card_hand->hand_slots())
    EXPECT_FALSE(card->is_disabled()) << card->get_name();
  EXPECT_FALSE(v.sell_queued_button->is_disabled()) << "back once the history is shown";
}

// The first START DAY of day 1 deals the hand, and the deal readies TRADE and SELL; a
// quick press after it, before the start history is revealed, would trade on the
// history's candles. Every desk button refuses from the deal to the reveal's end.
struct EarlyPress {
  const char* name;
  bool shorts;  // the character who shows SHORT where SKIP would stand
  eng::Button* RunScreenView::*button;
};

// Fine frames, so that the presses land at their moments.
class EarlyDeskPresses : public testing::RunScreenFixture,
                         public ::testing::WithParamInterface<EarlyPress> {
 protected:
  EarlyDeskPresses() : RunScreenFixture(23, 0.01) {}
};

TEST_P(EarlyDeskPresses, NoPressActsBeforeTheStartHistoryIsShown) {
  const EarlyPress& c = GetParam();
  boot(c.shorts ? 2 : 1);
  RunScreenView& v = run_->view;
  mouse_click(*v.start_day_button);
  advance(1.2);  // the opening shop has saved
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  DayPlay& day = *run_->day_play;
  run_->confirm_action = false;  // a refusal is not a confirmation waiting
  run_->tokens = 20;
  std::vector<std::string> lines;
  day.log_shown.connect(run_, [&](const std::string& line) { lines.push_back(line); });
  const double balance = run_->balance;
  const double tokens = run_->tokens;
  const int sells = day.remaining_sells;
  const int discards = day.remaining_discards;

  // START DAY's click deals the day at once; the 0.2 s wait follows.
  mouse_click(*v.start_day_button);
  ASSERT_GT(day.queue_count(), 0) << "the hand is dealt by the press";
  const std::string market_open = "[center]" + eng::tr("MARKET OPEN. AWAITING ACTION.");
  double at = 0.02;  // the click's own frames
  for (double press_at : {0.05, 0.1, 0.19, 1.0}) {
    SCOPED_TRACE(press_at);
    advance(press_at - at - 0.005);
    lines.clear();
    mouse_click(*(v.*c.button));
    at = press_at + 0.02;
    // The day's own opening line comes at 0.2 s; the press adds none.
    std::erase(lines, market_open);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(run_->balance, balance);
    EXPECT_EQ(run_->tokens, tokens);
    EXPECT_EQ(run_->tick_clock->queued_tick, 0);
    EXPECT_EQ(run_->share_stack, 0);
    EXPECT_EQ(day.remaining_sells, sells);
    EXPECT_EQ(day.remaining_discards, discards);
  }
  advance(2.0);
  ASSERT_FALSE(v.deal_button->is_disabled()) << "the reveal's end enables TRADE";
  const stock& shown = *run_->selected_stock();
  const int revealed = shown.day;
  EXPECT_FALSE(shown.my_data.count(revealed + 1)) << "no candle past the history yet";
  if (std::string(c.name) != "TRADE") return;
  // Once the history is shown, TRADE plays the hand on new candles.
  mouse_click(*v.deal_button);
  advance(1.5);
  EXPECT_GT(run_->share_stack, 0) << "a long position is open";
  EXPECT_GT(shown.day, revealed);
  EXPECT_TRUE(shown.my_data.count(revealed + 1)) << "the first card writes the next candle";
}

INSTANTIATE_TEST_SUITE_P(
    Desk, EarlyDeskPresses,
    ::testing::Values(EarlyPress{"TRADE", false, &RunScreenView::deal_button},
                      EarlyPress{"SHORT", true, &RunScreenView::short_button},
                      EarlyPress{"SKIP", false, &RunScreenView::skip_round_button},
                      EarlyPress{"SELL", false, &RunScreenView::sell_queued_button},
                      EarlyPress{"DISCARD", false, &RunScreenView::discard_queued_button}),
    [](const ::testing::TestParamInfo<EarlyPress>& info) { return std::string(info.param.name); });

TEST_F(DeskButtons, AModeEnteredDuringTheRevealEndsWithItsLastCandle) {
  boot(1);
  RunScreenView& v = run_->view;
  mouse_click(*v.start_day_button);
  advance(1.2);
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  mouse_click(*v.start_day_button);
  advance(0.4);
  HandModes& modes = run_->hand_modes;
  modes._on_remove_mode_button_pressed();
  ASSERT_EQ(modes.mode(), HandModes::Mode::Remove);
  advance(2.5);
  EXPECT_EQ(modes.mode(), HandModes::Mode::Normal);
  EXPECT_TRUE(modes.hand_mode_norm());
  for (eng::Button* b : {v.move_mode_button, v.remove_mode_button, v.merge_mode_button})
    EXPECT_FALSE(b->is_disabled()) << b->get_name();
}

TEST_F(DeskButtons, TheDeskWaitsForTheDayThroughTheOpeningShop) {
  boot(1);
  RunScreenView& v = run_->view;
  auto closed = [&](const char* when) {
    for (eng::Button* b : {v.deal_button, v.skip_round_button}) {
      EXPECT_TRUE(b->is_disabled()) << when << ": " << b->get_name();
      EXPECT_FLOAT_EQ(b->get_modulate().r, 0.5f) << when << ": " << b->get_name();
    }
    EXPECT_TRUE(v.discard_queued_button->is_disabled()) << when;
    EXPECT_TRUE(v.sell_queued_button->is_disabled()) << when;
  };
  closed("before START DAY");
  mouse_click(*v.start_day_button);
  advance(0.5);
  closed("in the opening shop");
  take_opening_type();
  mouse_click(*v.start_day_button);
  advance(2.5);
  EXPECT_FALSE(v.deal_button->is_disabled());
  EXPECT_FLOAT_EQ(v.deal_button->get_modulate().r, 1.0f);
}

// Day 1's signals on the run screen: the opening shop's close opens the day's routine
// (new_day_started_complete), and the next START DAY sends the day's own signals and
// the drawn hand, but no second new_day_started_complete.
TEST_F(DeskButtons, TheOpeningShopsCloseCompletesTheDayBeforeDayOnesSignals) {
  boot(1);
  std::vector<std::string> seen;
  RunSignals& s = run_->signals;
  for (auto [signal, name] : {std::pair{&s.new_day_started_complete, "new_day_started_complete"},
                              std::pair{&s.new_day_signal, "new_day_signal"},
                              std::pair{&s.monday_started, "monday_started"},
                              std::pair{&s.hand_fully_drawn, "hand_fully_drawn"}})
    signal->connect(run_, [&seen, name = std::string(name)] { seen.push_back(name); });
  mouse_click(*run_->view.start_day_button);
  advance(1.2);
  EXPECT_TRUE(seen.empty()) << "the opening shop starts no day";
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  EXPECT_EQ(seen, std::vector<std::string>{"new_day_started_complete"});
  EXPECT_FALSE(run_->shop_loaded);
  mouse_click(*run_->view.start_day_button);
  advance(2.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"new_day_started_complete", "new_day_signal",
                                            "monday_started", "hand_fully_drawn"}));
  EXPECT_EQ(run_->calendar.today_rework_day(), 1);
}

TEST_F(DeskButtons, TheCharacterCardNamesNoType) {
  open_day();
  MySkillButton* card = run_->card_hand->char_skill;
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->myindex, 11);
  ASSERT_FALSE(card->is_disabled());
  card->_on_mouse_entered();
  ASSERT_TRUE(card->skill_tooltip->is_visible());
  EXPECT_EQ(card->type_desc_1->get_text(), "NONE") << "no type called null, and no blank line";
}

TEST_F(DeskButtons, SellStopsWhenTheDaysSellsAreSpent) {
  DayPlay& day = open_day();
  day.remaining_sells = 0;
  mouse_click(*run_->view.sell_queued_button);
  advance(0.6);
  EXPECT_EQ(day.remaining_sells, 0);
  EXPECT_FALSE(run_->view.deal_button->is_disabled()) << "nothing was played";
}

TEST_F(DeskButtons, TheLastDiscardLeavesDiscardSkipAndShortDisabled) {
  DayPlay& day = open_day();
  day.remaining_discards = 1;
  mouse_click(*run_->view.discard_queued_button);
  advance(4.0);
  EXPECT_EQ(day.remaining_discards, 0);
  EXPECT_EQ(run_->view.discard_remaining_text->get_text(), "[center]0");
  EXPECT_TRUE(run_->view.discard_queued_button->is_disabled());
  EXPECT_TRUE(run_->view.skip_round_button->is_disabled());
  EXPECT_FALSE(run_->view.deal_button->is_disabled());
  EXPECT_FALSE(run_->view.sell_queued_button->is_disabled());
}

// A TRADE dearer than the tokens (two PAY TO WORK) after the day's last DISCARD: SKIP
// stays off, but SELL still plays the hand and ends the day, so the desk is no dead end.
TEST_F(DeskButtons, PastTheLastDiscardATradeTooDearLeavesSellToEndTheDay) {
  DayPlay& day = open_day();
  run_->confirm_action = false;
  day.set_trade_reward(-20);
  run_->tokens = 4;
  day.remaining_discards = 1;
  mouse_click(*run_->view.discard_queued_button);
  advance(4.0);
  ASSERT_TRUE(run_->view.skip_round_button->is_disabled());
  int candles = 0;
  bool ended = false;
  run_->signals.bar_genned.connect([&] { candles += 1; });
  day.day_finished.connect([&] { ended = true; });

  mouse_click(*run_->view.deal_button);
  advance(1.0);
  EXPECT_EQ(candles, 0) << "TRADE is refused for its price";
  EXPECT_EQ(run_->tokens, 4);

  ASSERT_FALSE(run_->view.sell_queued_button->is_disabled());
  mouse_click(*run_->view.sell_queued_button);
  for (int i = 0; i < 120 && !ended; ++i) advance(0.5);
  EXPECT_GT(candles, 0) << "the hand plays";
  EXPECT_TRUE(ended) << "and the day ends";
  EXPECT_EQ(run_->tokens, 4);
}

// The mode banners say "RIGHT CLICK TO CANCEL": a right click anywhere ends each mode,
// dropping a card picked for MOVE; a left click leaves the mode on.
TEST_F(DeskButtons, ARightClickEndsAHandModeALeftClickDoesNot) {
  DayPlay& day = open_day();
  HandModes& modes = run_->hand_modes;
  run_->portrait_id = HandModes::UPGRADE_CHARACTER;
  for (void (HandModes::*on)() :
       {&HandModes::_on_move_mode_button_pressed, &HandModes::_on_remove_mode_button_pressed,
        &HandModes::_on_merge_mode_button_pressed}) {
    (modes.*on)();
    ASSERT_NE(modes.mode(), HandModes::Mode::Normal);
    modes.set_mode_move_target_1(day.queue().front());
    pad("left_click");
    EXPECT_NE(modes.mode(), HandModes::Mode::Normal);
    pad("right_click");
    EXPECT_EQ(modes.mode(), HandModes::Mode::Normal);
    EXPECT_EQ(modes.mode_move_target_1(), nullptr);
  }
}

// A doubtful press shows the button's highlight and warning and takes no action; the
// second press takes it and clears both.
struct ConfirmCase {
  const char* name;
  bool shorts;
  eng::Button* RunScreenView::*button;
  eng::Control* RunScreenView::*highlight;
  eng::Control* RunScreenView::*holder;
  bool all_green;  // no red card: the queue looks bullish; otherwise too little cash
  const char* warning;
};

class DeskConfirmations : public DeskButtons, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(DeskConfirmations, TheHighlightShowsUntilTheSecondClick) {
  const ConfirmCase& c = GetParam();
  DayPlay& day = open_day(c.shorts);
  RunScreenView& v = run_->view;
  run_->confirm_action = true;
  run_->tokens = 20;
  if (c.all_green)
    for (MySkillButton* card : day.queue()) card->mycolor = "GREEN";
  else
    run_->balance = 40;
  const double tokens = run_->tokens;
  eng::Control* highlight = v.*c.highlight;
  eng::Control* holder = v.*c.holder;
  eng::Button* button = v.*c.button;
  ASSERT_FALSE(highlight->is_visible());

  mouse_click(*button);
  EXPECT_TRUE(highlight->is_visible());
  ASSERT_EQ(tooltips_in(*holder), 1);
  const auto* text = dynamic_cast<const eng::RichTextLabel*>(
      holder->get_children().back()->get_children().front());
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->get_text().find(c.warning), std::string::npos) << text->get_text();
  EXPECT_EQ(run_->tokens, tokens) << "the action waits";
  EXPECT_FALSE(button->is_disabled());
  for (eng::Control* other :
       {v.highlight_trade_button, v.highlight_short_button, v.highlight_skip_button})
    if (other != highlight) {
      EXPECT_FALSE(other->is_visible());
    }

  mouse_click(*button);
  advance(0.1);
  EXPECT_FALSE(highlight->is_visible());
  EXPECT_EQ(tooltips_in(*holder), 0);
  EXPECT_TRUE(button->is_disabled()) << "the action was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Desk, DeskConfirmations,
    ::testing::Values(ConfirmCase{"TRADE", false, &RunScreenView::deal_button,
                                  &RunScreenView::highlight_trade_button,
                                  &RunScreenView::buy_button_tooltip_holder, false,
                                  "(YOU CAN'T AFFORD TO BUY ANY SHARES!)"},
                      ConfirmCase{"SHORT", true, &RunScreenView::short_button,
                                  &RunScreenView::highlight_short_button,
                                  &RunScreenView::short_button_tooltip_holder, true,
                                  "(QUEUE SEEMS BULLISH.)"},
                      ConfirmCase{"SKIP", false, &RunScreenView::skip_round_button,
                                  &RunScreenView::highlight_skip_button,
                                  &RunScreenView::skip_button_tooltip_holder, true,
                                  "(QUEUE SEEMS BULLISH.)"}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// A click anywhere but on the warned button ends the warning; the next press warns
// again, and a second click on the button itself takes the action.
TEST_F(DeskButtons, AClickElsewhereEndsTheWarning) {
  open_day();
  RunScreenView& v = run_->view;
  run_->confirm_action = true;
  run_->balance = 40;  // TRADE warns that no share can be bought
  mouse_click(*v.deal_button);
  ASSERT_TRUE(v.highlight_trade_button->is_visible());
  mouse_click(*v.cards_title);
  EXPECT_FALSE(v.highlight_trade_button->is_visible());
  EXPECT_EQ(tooltips_in(*v.buy_button_tooltip_holder), 0);
  EXPECT_FALSE(v.deal_button->is_disabled()) << "no action was taken";

  mouse_click(*v.deal_button);
  ASSERT_TRUE(v.highlight_trade_button->is_visible()) << "the warning comes back";
  mouse_click(*v.deal_button);
  advance(0.1);
  EXPECT_FALSE(v.highlight_trade_button->is_visible());
  EXPECT_TRUE(v.deal_button->is_disabled()) << "the action was taken";
}

TEST_F(DeskButtons, NoHighlightWithConfirmationsOff) {
  open_day();
  run_->confirm_action = false;
  run_->balance = 40;  // TRADE would warn that no share can be bought
  mouse_click(*run_->view.deal_button);
  EXPECT_FALSE(run_->view.highlight_trade_button->is_visible());
  EXPECT_EQ(tooltips_in(*run_->view.buy_button_tooltip_holder), 0);
  EXPECT_TRUE(run_->view.deal_button->is_disabled()) << "traded at once";
}

}  // namespace
}  // namespace qm
