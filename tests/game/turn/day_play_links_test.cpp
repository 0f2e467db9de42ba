// The trading day on a real run screen: the start-day button opens the opening shop
// and then day 1, whose history is revealed first; TRADE buys and plays the
// hand on the beat of the clock, one candle per card, and the day ends with the sale.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/save/sl.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/shop_walk.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

class DayPlayLinks : public testing::RunScreenFixture {
 protected:
  DayPlayLinks() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1, Root::Bare);
  }
};

TEST_F(DayPlayLinks, StartDayAndTradePlayTheHandOnTheBeat) {
  ASSERT_TRUE(run_->has_booted());
  ASSERT_NE(run_->day_play, nullptr);
  ASSERT_NE(run_->selected_stock(), nullptr);
  DayPlay& day = *run_->day_play;

  // The first press is the opening shop's; no day starts. Its card choice done, the
  // start-day button is ready again.
  run_->view.start_day_button->pressed.emit();
  advance(0.5);
  EXPECT_FALSE(day.start_pool);
  EXPECT_EQ(day.queue_count(), 0);
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  ASSERT_FALSE(run_->view.start_day_button->is_disabled());

  // Day 1: the hand is dealt and the 29 history candles come before any card.
  run_->view.start_day_button->pressed.emit();
  advance(0.3);
  EXPECT_EQ(day.queue_count(), run_->card_hand->skill_slot());
  EXPECT_TRUE(run_->view.deal_button->is_disabled());
  advance(2.0);
  ASSERT_FALSE(run_->view.deal_button->is_disabled());
  const stock& s = *run_->selected_stock();
  const auto day_before = s.day;
  const double balance_before = run_->balance;

  int candles = 0, finished = 0;
  run_->signals.bar_genned.connect([&] { candles += 1; });
  run_->signals.skill_play_finished.connect([&] { finished += 1; });
  run_->view.deal_button->pressed.emit();
  advance(0.6);
  EXPECT_GT(run_->share_stack, 0);
  EXPECT_LT(run_->balance, balance_before);
  EXPECT_EQ(candles, 0);  // the first candle waits for the beat after the purchase
  advance(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(candles, static_cast<int>(run_->card_run.prev_played_cards.size()));
  EXPECT_EQ(s.day - day_before, candles);
  EXPECT_GE(candles, run_->card_hand->skill_slot());
  EXPECT_EQ(run_->share_stack, 0);  // sold at the end of the hand
  // The daily report has settled the day: day 2, and Next leads on to the shop.
  EXPECT_EQ(run_->calendar.today_rework_day(), 2);
  ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
  EXPECT_TRUE(run_->day_cycle->next_button_control->is_visible());
}

// The play log tells the day under way: a skipped day's line leaves with the day, so
// the report and the shop stand under no line, and the next day opens with its own.
TEST_F(DayPlayLinks, ASkippedDaysLineLeavesWithTheDay) {
  ASSERT_TRUE(run_->has_booted());
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.5, 2.3));
  ASSERT_FALSE(run_->view.skip_round_button->is_disabled());
  const eng::RichTextLabel& log = *run_->view.log_text;
  // A second press past SKIP's warning, where the hand calls for one.
  for (int press = 0; press < 2 && log.get_text() != "[center]SKIPPING DAY..."; ++press) {
    run_->view.skip_round_button->pressed.emit();
    advance(0.1);
  }
  ASSERT_EQ(log.get_text(), "[center]SKIPPING DAY...");
  EXPECT_EQ(run_->share_stack, 0);
  advance(30);
  ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
  EXPECT_EQ(log.get_text(), "");
  run_->day_cycle->next_button->pressed.emit();
  advance(2.0);
  auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(log.get_text(), "");
  testing::pass_shop_choices(*shop);
  advance(1.2);
  EXPECT_EQ(log.get_text(), "");
  ASSERT_FALSE(run_->view.start_day_button->is_disabled());
  run_->view.start_day_button->pressed.emit();
  advance(2.3);
  EXPECT_EQ(run_->day_cycle->end_day_shop(), nullptr);
  EXPECT_EQ(log.get_text(), "[center]MARKET OPEN. AWAITING ACTION.");
}

// PLAY, STOP, 1X and 2X stand by every day's hand, on the second day as on the first,
// and leave for the report and the shop, a run reopened in its shop included.
TEST_F(DayPlayLinks, ThePlayButtonsStandByEveryDaysHand) {
  ASSERT_TRUE(run_->has_booted());
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.5, 2.3));
  EXPECT_TRUE(run_->view.play_stop->is_visible_in_tree()) << "day 1's hand";
  run_->view.deal_button->pressed.emit();
  advance(30);
  ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
  EXPECT_FALSE(run_->view.play_stop->is_visible_in_tree()) << "the report";
  run_->day_cycle->next_button->pressed.emit();
  advance(2.0);
  auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(run_->view.play_stop->is_visible_in_tree()) << "the shop";
  testing::pass_shop_choices(*shop);
  advance(1.2);  // saved in the shop

  // The run reopened in its shop.
  run_->queue_free();
  advance(0.1);
  run_ = enter(Root::Bare);
  advance(3.1);
  ASSERT_TRUE(run_->has_booted());
  shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(run_->view.play_stop->is_visible_in_tree()) << "the reopened shop";
  testing::pass_shop_choices(*shop);
  advance(0.5);
  ASSERT_FALSE(run_->view.start_day_button->is_disabled());
  run_->view.start_day_button->pressed.emit();
  advance(2.3);
  EXPECT_EQ(run_->calendar.today_rework_day(), 2);
  EXPECT_TRUE(run_->view.play_stop->is_visible_in_tree()) << "day 2's hand";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The opening shop saves a second after it opens; a player who confirms and starts day
// 1 within that second keeps the day's chart and desk.
TEST_F(DayPlayLinks, AQuickStartKeepsTheDayOnScreen) {
  ASSERT_TRUE(run_->has_booted());
  run_->view.start_day_button->pressed.emit();
  advance(0.1);
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  run_->view.start_day_button->pressed.emit();
  advance(0.3);
  ASSERT_GT(run_->day_play->queue_count(), 0) << "day 1 is dealt";
  advance(1.5);  // past the shop's save
  EXPECT_TRUE(run_->view.chart_panel->is_visible());
  EXPECT_FALSE(run_->view.start_day_button->is_visible());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The desk on screen: hovering TRADE previews the shares on the share readout and
// leaving restores it; the run's settings reach the day without a press; the buff
// display shows once the cards' multiplier has moved.
TEST_F(DayPlayLinks, TheDeskShowsThePreviewTheSettingsAndTheBuff) {
  ASSERT_TRUE(run_->has_booted());
  DayPlay& day = *run_->day_play;
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
  ASSERT_FALSE(run_->view.deal_button->is_disabled());

  const std::string held = run_->view.share_text->get_text();
  run_->view.deal_button->mouse_entered.emit();
  EXPECT_TRUE(day.mouse_in_buy_button);
  EXPECT_NE(run_->view.share_text->get_text().find("[color=green]+"), std::string::npos)
      << run_->view.share_text->get_text();
  run_->view.deal_button->mouse_exited.emit();
  EXPECT_FALSE(day.mouse_in_buy_button);
  EXPECT_EQ(run_->view.share_text->get_text(), held);

  EXPECT_FALSE(run_->view.boost_text->is_visible());
  day.set_card_modif_mult(1.5);
  EXPECT_TRUE(run_->view.boost_text->is_visible());
  EXPECT_NE(run_->view.boost_text->get_text().find("+0.50X"), std::string::npos)
      << run_->view.boost_text->get_text();

  // A setting changed in the options reaches the day when it is next entered, here by
  // the end of the turn, which no button press comes before.
  run_->enable_flash = false;
  day.end_full_turn();
  EXPECT_FALSE(day.enable_flash);
  advance(1.0);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Day 1 deals from the whole starting deck, the opening shop's cards among it: the shop
// adds its cards to the draw pile, which must not then hold only those.
TEST_F(DayPlayLinks, DayOneDealsFromTheWholeDeckAfterTheOpeningShop) {
  ASSERT_TRUE(run_->has_booted());
  CardHand& hand = *run_->card_hand;
  const std::size_t starting = hand.full_deck().size();
  ASSERT_GE(starting, hand.hand_slots().size()) << "the starting deck fills a hand";
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  EXPECT_EQ(hand.current_remaining_deck().size(), starting) << "the opening shop adds a type, no cards";
  run_->view.start_day_button->pressed.emit();
  advance(2.5);
  for (const MySkillButton* slot : hand.hand_slots()) {
    EXPECT_NE(slot->myindex, CardHand::NULL_CARD) << "no NULL filler while cards remain";
  }
  EXPECT_EQ(hand.current_remaining_deck().size() + hand.hand_slots().size(), starting);
}

// The day's captions on a run screen whose texts lay out (the help icon stands after
// the title's text, and the pointer reaches it).
class DayCaptions : public testing::RunScreenFixture {
 protected:
  DayCaptions() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    start(RunOptions{});
    ASSERT_TRUE(run_->has_booted());
  }
  static std::string count_text(const char* color, int count, const std::string& limit = "") {
    return std::string("[right][color=") + color + "]QUEUED CARDS: " + std::to_string(count) +
           limit;
  }
};

// The day start writes the queue count, the ticks left and the cash title; a card
// leaving the hand and one drawn into it move the count on screen.
TEST_F(DayCaptions, TheQueueCountTicksAndCashFollowTheDay) {
  RunScreenView& v = run_->view;
  DayPlay& day = *run_->day_play;
  v.cash_title->set_text("stale");  // the day start must write its own
  open_first_day(0.1, 2.5);         // into day 1, its history revealed
  const int dealt = day.queue_count();
  ASSERT_GT(dealt, 1);
  EXPECT_EQ(v.active_module_count->get_text(), count_text("green", dealt));
  EXPECT_EQ(v.tick_text->get_text(),
            "[right]" + std::to_string(static_cast<int>(run_->calendar.remaining_tick())) +
                " TICKS⧖  LEFT");
  EXPECT_EQ(v.cash_title->get_text(), "AVAILABLE");

  struct Step {
    const char* what;
    std::function<void()> act;
    int count;
  };
  CardHand& hand = *run_->card_hand;
  const std::vector<Step> steps = {
      {"a card leaves", [&] { hand.remove_skill(*day.queue().back(), false); }, dealt - 1},
      {"a second leaves", [&] { hand.remove_skill(*day.queue().front(), false); }, dealt - 2},
      {"a card is drawn", [&] { hand.add_new_skill_button("NULL", false); }, dealt - 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    advance(0.5);  // past the gap closing
    ASSERT_EQ(day.queue_count(), s.count);
    EXPECT_EQ(v.active_module_count->get_text(), count_text("green", s.count));
  }

  // Without a limit the count stands alone; a limit shows after it, red once passed.
  // The label shows each limit at once, not when the next card comes or goes.
  const int held = day.queue_count();
  day.set_max_card_count(held);
  EXPECT_EQ(v.active_module_count->get_text(),
            count_text("green", held, "/" + std::to_string(held)));
  day.set_max_card_count(held - 1);
  EXPECT_EQ(v.active_module_count->get_text(),
            count_text("red", held, "/" + std::to_string(held - 1)));
  day.set_max_card_count(DayPlay::BASE_MAX_CARD_COUNT);
  EXPECT_EQ(v.active_module_count->get_text(), count_text("green", held));
}

// The sale writes the day's cash result over the cash readout.
TEST_F(DayCaptions, TheSaleShowsTheDaysCashResult) {
  open_first_day(0.1, 2.5);  // into day 1, its history revealed
  DayPlay& day = *run_->day_play;
  run_->view.deal_button->pressed.emit();
  bool sold = false;
  run_->signals.sell_complete.connect([&] { sold = true; });
  for (int i = 0; i < 600 && !sold; ++i) advance(0.05);
  ASSERT_TRUE(sold);
  const double d = std::round((run_->balance - day.day_start_cash) * 100) / 100;
  const std::string text = run_->view.cash_title->get_text();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(0, 2), d > 0 ? "+$" : "-$") << text;
  EXPECT_EQ(text, day.labels().CashTitle);
}

// Known sales through the real desk: TRADE buys with the whole balance at the day's
// opening 100, the hand plays flat, and just before the sale takes the value the price
// moves (as a passive on the pre-sale signal may move it). The cash title writes the
// day's result rounded to the cent: whole dollars grouped, millions as M, a gain under
// a dollar as +$0, and an even day (or one even to the cent) with the loss's sign.
TEST_F(DayCaptions, TheSaleWritesTheDaysCashResultOfKnownSales) {
  struct Case {
    const char* what;
    double balance;  // bought at 100 with all of it
    double sold_at;
    double balance_after;
    const char* title;
    const char* log;
  };
  const Case cases[] = {
      {"a gain", 1000, 111.56, 1115.6, "+$116", "SOLD FOR +11.56% !!!"},
      {"a loss", 1000, 88.44, 884.4, "-$116", "SOLD FOR -11.56% !!!"},
      {"even", 1000, 100, 1000, "-$0", "SOLD FOR 0% !!!"},
      {"a gain under a dollar", 1000, 100.04, 1000.4, "+$0", "SOLD FOR +0.04% !!!"},
      {"thousands", 100000, 112.35, 112350, "+$12,350", "SOLD FOR +12.35% !!!"},
      {"millions", 10000000, 112.34, 11234000, "+$1.23M", "SOLD FOR +12.34% !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run each time: the last one left, its slot emptied so none is loaded.
    tree_.reset();
    sl::empty_slot(SaveNum::instance().save_number);
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    start(RunOptions{});
    ASSERT_TRUE(run_->has_booted());
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    DayPlay& day = *run_->day_play;
    ASSERT_GT(day.queue_count(), 0);
    ASSERT_EQ(run_->current_price, 100);
    for (MySkillButton* card : day.queue()) transform_card(run_->card_run, *card, 100);
    run_->balance = c.balance;
    std::vector<std::string> lines;
    day.log_shown.connect(run_, [&](const std::string& line) { lines.push_back(line); });
    double held = 0;
    run_->signals.skill_play_finished_pre_sell.connect(run_, [&] {
      held = run_->share_stack;
      run_->trade_values.set_current_price(c.sold_at);
    });
    bool sold = false;
    run_->signals.sell_complete.connect(run_, [&] { sold = true; });
    run_->view.deal_button->pressed.emit();
    // A balance past the week's target asks for a second press.
    if (day.desk.trade.highlighted) run_->view.deal_button->pressed.emit();
    for (int i = 0; i < 900 && !sold; ++i) advance(0.05);
    ASSERT_TRUE(sold);
    EXPECT_EQ(held, c.balance / 100);
    EXPECT_EQ(run_->share_stack, 0);
    EXPECT_NEAR(run_->balance, c.balance_after, 1e-6 * c.balance);
    EXPECT_EQ(run_->view.cash_title->get_text(), c.title);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(c.log), std::string::npos) << lines.back();
  }
}

// Short selling on the desk titles the position box and shows the help icon just after
// the title; hovering it opens the help above or below it and leaving closes it; short
// selling gone, the plain title returns and the icon hides.
TEST_F(DayCaptions, ShortSellingTitlesThePositionAndOffersItsHelp) {
  RunScreenView& v = run_->view;
  DayPlay& day = *run_->day_play;
  EXPECT_EQ(v.total_value_title->get_text(), "ASSETS");
  EXPECT_FALSE(v.shorts_tooltip->is_visible());

  day.set_short_sell_is(1);
  EXPECT_EQ(v.total_value_title->get_text(), "ASSETS / SHORT POSITION");
  ASSERT_TRUE(v.shorts_tooltip->is_visible());
  const float title_end =
      v.total_value_title->get_global_position().x + v.total_value_title->get_content_width();
  EXPECT_GE(v.shorts_tooltip->get_global_position().x, title_end);
  EXPECT_LT(v.shorts_tooltip->get_global_position().x, title_end + 20.0f);

  auto help = [&]() -> eng::RichTextLabel* {
    eng::Node* tip = v.shorts_tooltip->find_child("BasicTooltip");
    if (!tip || tip->is_queued_for_deletion()) return nullptr;
    return dynamic_cast<eng::RichTextLabel*>(tip->find_child("Text"));
  };
  mouse_to(*v.shorts_tooltip);
  advance(0.05);
  ASSERT_NE(help(), nullptr);
  EXPECT_NE(help()->get_text().find("HOW SHORT SELLING WORKS:"), std::string::npos);
  const eng::Rect2 tip = static_cast<eng::Control*>(help()->get_parent())->get_global_rect();
  EXPECT_GE(tip.position.y, 0.0f) << "the help stays on the screen";
  mouse_to(*v.cash_text);
  advance(0.05);
  EXPECT_EQ(help(), nullptr);

  day.set_short_sell_is(0);
  EXPECT_EQ(v.total_value_title->get_text(), "ASSETS");
  EXPECT_FALSE(v.shorts_tooltip->is_visible());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class ShortSellersStartUp : public testing::RunScreenFixture {};

// A character who always may short starts with the short position's title and its help;
// the others start with the plain title.
TEST_F(ShortSellersStartUp, TheAssetsPanelIsTitledForTheCharacter) {
  struct Case {
    int portrait;
    const char* title;
    bool help;
  };
  for (const Case& c : {Case{1, "ASSETS", false}, Case{2, "ASSETS / SHORT POSITION", true},
                        Case{9, "ASSETS / SHORT POSITION", true}}) {
    SCOPED_TRACE(c.portrait);
    boot(c.portrait);
    EXPECT_EQ(run_->view.total_value_title->get_text(), c.title);
    EXPECT_EQ(run_->view.shorts_tooltip->is_visible(), c.help);
  }
}

}  // namespace
}  // namespace qm
