// The trade actions with their guards, confirmations and rewards, the day's position
// from TRADE or SHORT to the sale at the end of the hand, and the start of a day, each
// played on whole hands of fixture cards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "day_rig.h"
#include "engine/core/input_event.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// These tests call the day's button handlers directly, advance simulated time, and then compare
// balance, shares, tokens, desk state and the recorded `logs` and `events`. A test that plays one
// story uses the fixture's own rig, while most table-driven tests build a fresh `DayRig` for a row
// so that nothing carries over between rows. Prices and fixture cards are set before the press
// that reads them, and `advance` stops partway through a hand where `play_out` runs it to its end.
// The `seams` callbacks stand in for the run around the day, so a test can feed settings in or
// count what the day asks for. `DayStart` adds a deck to the same fixture, because starting a day
// draws a hand.
struct TradeDay : ::testing::Test {
  TradeDay() { eng::set_locale("en"); }
  DayRig rig;
  // Writes one value to both the live price and the close of the stock's current day, so the two
  // agree whichever of them a calculation reads. Tests that build their own `DayRig` set the same
  // pair by hand, through `my_data[1]`.
  void with_price(double p) {
    rig.price = p;
    rig.the_stock.my_data[rig.the_stock.day].close = p;
  }
  double tokens() const { return rig.position.tokens(); }
};

// ---- TRADE and SHORT open the position; the end of the hand sells it

TEST_F(TradeDay, TradeBuysWithTheWholeBalanceAndTheHandSellsIt) {
  // The margin is spent on top of the cash, and shares are bought whole. From a balance of 1000 at
  // a price of 30, margin 0 gives 1000 / 30 = 33 shares for 990 and leaves 10. Margin 1000 gives
  // 2000 / 30 = 66 shares for 1980 and takes the balance to -980.
  struct Case {
    double margin;
    double shares;
    double balance_after_buy;
  };
  for (const Case c : {Case{0, 33, 10}, Case{1000, 66, -980}}) {
    SCOPED_TRACE(c.margin);
    DayRig r;
    r.price = 30;
    r.the_stock.my_data[1].close = 30;
    r.day->negative_buy_limit = c.margin;
    r.fixture_card(BULL_A, 10);
    r.deal({BULL_A});
    r.day->_on_buy_queued_button_pressed();
    // Long enough for the purchase to land and short enough that the hand has not sold yet, so the
    // open position can be read in between.
    r.advance(0.55);
    EXPECT_EQ(r.position.share_stack(), c.shares);
    EXPECT_DOUBLE_EQ(r.balance, c.balance_after_buy);
    EXPECT_EQ(r.day->buy_price, 30);
    EXPECT_EQ(r.logs.back(), "[center]BOUGHT " + GameNumbers::compact(c.shares) + " SHARES!");
    // TRADE goes off as the hand starts, and the hand frame dims to 0.2. Other tests take an alpha
    // below 1 as the sign that a press was accepted.
    EXPECT_FALSE(r.day->desk.trade.enabled);
    EXPECT_DOUBLE_EQ(r.day->desk.hand_frame_alpha, 0.2);

    // Selling at 33 gives 10 + 33 * 33 = 1099 in the first row and -980 + 66 * 33 = 1198 in the
    // second. The borrowed part needs no separate repayment, because the negative balance already
    // carries it.
    ASSERT_TRUE(r.play_out());
    // The price rose 10 % to 33: the shares are sold at 33.
    EXPECT_NEAR(r.balance, c.balance_after_buy + c.shares * 33, 1e-9);
    EXPECT_EQ(r.position.share_stack(), 0);
    // Once the position is closed, `buy_price` no longer holds the 30 that was paid.
    EXPECT_EQ(r.day->buy_price, 100);
    EXPECT_TRUE(r.day->phase_is_buy);
    EXPECT_EQ(r.count("sell_complete"), 1);
    // One card was dealt, so exactly one press event may appear; a second would mean that the card
    // was played twice.
    EXPECT_EQ(r.only("press ").size(), 1u);
    EXPECT_EQ(r.count("anim ScreenShake_Green"), 1);
    EXPECT_EQ(r.events.back(), "reroll_hand");
  }
}

// The desk's handlers are reached by code too (previews and players emit `pressed`):
// each acts only while its button is on, TRADE, SHORT and SKIP also only while full
// coloured, as the mouse would find them.
TEST_F(TradeDay, EachDeskActionActsOnlyWhileItsButtonIsOn) {
  using Button = DayPlay::ButtonState DayPlay::Desk::*;
  // `press` and `button` are member pointers, so one loop can drive five different handlers and
  // switch exactly the button that belongs to each. `acted` looks for the effect particular to the
  // action: a dimmed hand frame, or a counter that went down by one.
  struct Case {
    const char* name;
    void (DayPlay::*press)();
    Button button;
    bool greys;  // greyed alone refuses too
    std::function<bool(DayRig&)> acted;
  };
  auto hand_started = [](DayRig& r) { return r.day->desk.hand_frame_alpha < 1; };
  const Case cases[] = {
      {"TRADE", &DayPlay::_on_buy_queued_button_pressed, &DayPlay::Desk::trade, true,
       hand_started},
      {"SHORT", &DayPlay::_on_short_queued_button_pressed, &DayPlay::Desk::short_button, true,
       hand_started},
      {"SKIP", &DayPlay::_on_skip_round_button_pressed, &DayPlay::Desk::skip, true, hand_started},
      {"DISCARD", &DayPlay::_on_discard_queued_button_pressed, &DayPlay::Desk::discard, false,
       [](DayRig& r) { return r.day->remaining_discards == 2; }},
      {"SELL", &DayPlay::_on_sell_queued_button_pressed, &DayPlay::Desk::sell, false,
       [](DayRig& r) { return r.day->remaining_sells == 1; }},
  };
  enum class Off { Disabled, Greyed, On };
  for (const Case& c : cases) {
    for (const Off off : {Off::Disabled, Off::Greyed, Off::On}) {
      // DISCARD and SELL look only at `enabled`, so a greyed row would expect them to act; it is
      // left out and not tested as a refusal.
      if (off == Off::Greyed && !c.greys) continue;
      SCOPED_TRACE(std::string(c.name) + (off == Off::Disabled ? " disabled"
                                          : off == Off::Greyed ? " greyed"
                                                               : " on"));
      DayRig r;
      r.fixture_card(BULL_A, 10);
      r.deal({BULL_A});
      // With confirmations on, a first press could end in a warning, which would look like a
      // refusal in the rows that expect the action.
      r.day->confirm_action = false;
      // Ten tokens cover the 5 that SHORT costs, so a refusal in its rows comes from the button
      // and not from the token guard.
      r.position.set_tokens(10);
      r.day->remaining_discards = 3;
      r.day->remaining_sells = 2;
      DayPlay::ButtonState& b = r.day->desk.*c.button;
      b.enabled = off != Off::Disabled;
      b.greyed = off == Off::Greyed;
      // Copied after the tested button has been switched off, so the later comparison asks whether
      // the press changed SELL or DISCARD and does not trip over the test's own change.
      const DayPlay::Desk before = r.day->desk;
      const std::size_t logs = r.logs.size();
      (r.day->*c.press)();
      r.advance(0.6);
      if (off == Off::On) {
        EXPECT_TRUE(c.acted(r));
        continue;
      }
      // A refused press has to leave no trace at all: no log line, no token or counter spent, no
      // tick queued, no shares and no dimmed frame. Checking only that the action did not happen
      // would miss a handler that pays first and tests its button afterwards.
      EXPECT_FALSE(c.acted(r));
      EXPECT_EQ(r.logs.size(), logs);
      EXPECT_EQ(r.position.tokens(), 10);
      EXPECT_EQ(r.day->remaining_discards, 3);
      EXPECT_EQ(r.day->remaining_sells, 2);
      EXPECT_EQ(r.clock->queued_tick, 0);
      EXPECT_EQ(r.position.share_stack(), 0);
      EXPECT_EQ(r.day->desk.sell.enabled, before.sell.enabled);
      EXPECT_EQ(r.day->desk.discard.enabled, before.discard.enabled);
      EXPECT_DOUBLE_EQ(r.day->desk.hand_frame_alpha, 1.0);
    }
  }
}

// Two TRADE presses before the first hand ticks: the first greys TRADE, so the second
// starts no second hand and buys nothing more.
TEST_F(TradeDay, ASecondTradePressStartsNoSecondHand) {
  DayRig r;
  r.price = 30;
  r.the_stock.my_data[1].close = 30;
  r.fixture_card(BULL_A, 10);
  r.deal({BULL_A});
  r.day->confirm_action = false;
  r.position.set_tokens(10);
  r.day->_on_buy_queued_button_pressed();
  r.day->_on_buy_queued_button_pressed();
  r.advance(0.55);
  // The same 33 shares and remaining 10 as a single press gives from 1000 at a price of 30.
  EXPECT_EQ(r.position.share_stack(), 33);
  EXPECT_DOUBLE_EQ(r.balance, 10);
  // The trade reward is paid with the press, so a second accepted press would show here as a
  // second reward even if there were no cash left for more shares.
  EXPECT_EQ(r.position.tokens(), 10 + r.day->trade_reward());
  std::size_t bought = 0;
  // Adds 1 for a line that contains the word and 0 otherwise, so other log lines between the
  // purchases do not disturb the count.
  for (const std::string& line : r.logs) bought += line.find("BOUGHT") != std::string::npos;
  EXPECT_EQ(bought, 1u);
  ASSERT_TRUE(r.play_out());
  EXPECT_EQ(r.count("sell_complete"), 1);
  EXPECT_EQ(r.count("reroll_hand"), 1);
}

TEST_F(TradeDay, TheDayReadsTheRunsSettingsAsTheyAreWhenTheHandEnds) {
  // The flash setting turned off while the hand plays: the sale already follows it.
  bool flash = true;
  int reads = 0;
  // The day calls this seam to refresh its copy of the run's settings. Because the lambda captures
  // `flash` by reference, a change made by the test reaches the day at the next read and not
  // before.
  rig.day->seams.read_run = [&] {
    rig.day->enable_flash = flash;
    reads += 1;
  };
  rig.fixture_card(BULL_A, 10);
  rig.deal({BULL_A});
  rig.day->_on_buy_queued_button_pressed();
  EXPECT_GT(reads, 0);
  rig.advance(0.55);
  EXPECT_EQ(rig.count("anim NewPhase"), 1);
  // Changed after the opening animation has played with flashes on and before the sale. A day that
  // kept the setting it read at the press would play `ScreenShake_Green` at the end.
  flash = false;
  ASSERT_TRUE(rig.play_out());
  EXPECT_EQ(rig.count("anim ScreenShake_Green_lessflash"), 1);
  EXPECT_EQ(rig.count("anim ScreenShake_Green"), 0);
}

TEST_F(TradeDay, ShortSellsFirstAndBuysBackAfterTheCards) {
  with_price(30);
  rig.day->set_short_sell_is(1);
  // With a value of 1 the short is as large as the purchase would be: 1000 / 30 = 33 shares.
  rig.day->short_sell_lev = 1;
  rig.position.set_tokens(10);
  rig.fixture_card(BEAR_A, -100.0 / 3);  // 30 to 20
  rig.deal({BEAR_A});
  rig.day->_on_short_queued_button_pressed();
  rig.advance(0.55);
  EXPECT_EQ(rig.position.share_stack(), -33);
  // Selling 33 borrowed shares at 30 adds 990 to the 1000. Buying them back at 20 costs 660, which
  // leaves 1330, a gain of 330. Shares are negative while the short is open.
  EXPECT_DOUBLE_EQ(rig.balance, 1990);
  EXPECT_EQ(tokens(), 5);  // the short costs 5 tokens
  ASSERT_TRUE(rig.play_out());
  EXPECT_NEAR(rig.balance, 1330, 1e-9);
  EXPECT_EQ(rig.position.share_stack(), 0);
  // `rfind` with position 0 can match only at the very start, so this is a prefix test; the amount
  // that follows is left open and is checked through the title instead.
  EXPECT_EQ(rig.logs.back().rfind("[center]TRADED FOR +", 0), 0u) << rig.logs.back();
  EXPECT_EQ(rig.day->labels().CashTitle, "+$330");
}

TEST_F(TradeDay, TheEndOfTheHandSellsByTheSellRuleAndTheDay) {
  // The rule the rows pin down: a `sell_enabled` of 1 or more sells at the end of the hand, while
  // 0 or less carries the position until day 5, the last of the week. Values outside 0 and 1 occur
  // because the setting can be raised or lowered more than once, so it has to be compared as a
  // range and not as a flag.
  struct Case {
    const char* what;
    int sell_enabled;
    int day;
    bool trade;  // TRADE, else SKIP
    bool sold;
  };
  const Case cases[] = {
      {"every day", 1, 2, true, true},
      {"carried, midweek", 0, 2, true, false},
      {"carried, the week's last day, even after SKIP", 0, 5, false, true},
      {"lowered twice, the week's last day", -1, 5, true, true},
      {"lowered twice, midweek", -1, 3, true, false},
      {"raised twice", 2, 3, true, true},
      {"every day, nothing held", 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.day->sell_enabled = c.sell_enabled;
    r.calendar.set_today_rework_day(c.day);
    r.fixture_card(BULL_A, 0);
    r.deal({BULL_A});
    if (c.trade)
      r.day->_on_buy_queued_button_pressed();
    else
      r.day->_on_skip_round_button_pressed();
    // The hand must reach its end whether or not it sells. `skill_play_finished` is therefore
    // expected once in each row, including those where the position is carried.
    ASSERT_TRUE(r.play_out());
    EXPECT_EQ(r.count("sell_complete"), c.sold ? 1 : 0);
    EXPECT_EQ(r.count("skill_play_finished"), 1);
    if (c.trade && !c.sold) {
      // 1000 at a price of 100 buys 10 shares, and the card moves the price by 0 %, so the number
      // is the same before and after the hand.
      EXPECT_EQ(r.position.share_stack(), 10);  // carried
    }
    if (c.sold && !c.trade) {
      // On the week's last day the sale runs even though SKIP bought nothing. It has to cope with
      // an empty position and reports 0 % instead of dividing by a cost of zero.
      EXPECT_EQ(r.logs.back(), "[center]SOLD FOR 0% !!!");
    }
  }
}

TEST_F(TradeDay, ADayThatEndsFlatShowsAZeroCashResultAsALoss) {
  rig.fixture_card(BULL_A, 0);
  rig.deal({BULL_A});
  rig.day->_on_buy_queued_button_pressed();
  ASSERT_TRUE(rig.play_out());
  // The two displays treat zero differently: the title gives a plus only to a result above 0,
  // while the shake counts 0 as a gain. A change to one comparison should not be copied to the
  // other.
  EXPECT_EQ(rig.day->labels().CashTitle, "-$0");
  EXPECT_EQ(rig.count("anim ScreenShake_Green"), 1);  // a gain of 0 still shakes green
}

TEST_F(TradeDay, AnInfiniteBalanceOpensNoPosition) {
  rig.balance = INFINITY;
  rig.deal({BULL_A});
  rig.day->_on_buy_queued_button_pressed();
  rig.advance(0.6);
  EXPECT_EQ(rig.position.share_stack(), 0);
  // Paying an infinite cost from an infinite balance would give infinity minus infinity, which is
  // NaN. `isinf` is false for NaN, so this line would also catch a purchase that went through and
  // spoiled the balance.
  EXPECT_TRUE(std::isinf(rig.balance));
}

// ---- Guards and rewards

TEST_F(TradeDay, ActionsRefuseWhatTheyMustNot) {
  // Each refusing row breaks one condition and keeps the others satisfied, so a failure points to
  // a single guard. The token rows sit on either side of the short's cost of 5, and the card limit
  // rows put 3 cards against a limit of 2. SKIP shares the guard against a running hand, but stays
  // silent where TRADE plays the error sound.
  struct Case {
    const char* what;
    void (DayPlay::*press)();
    double tokens;
    int queued_tick;
    bool shop;
    int cards;
    int max_cards;
    bool acts;
    const char* sound;  // "" for a silent refusal
  };
  const auto trade = &DayPlay::_on_buy_queued_button_pressed;
  const auto short_ = &DayPlay::_on_short_queued_button_pressed;
  const auto skip = &DayPlay::_on_skip_round_button_pressed;
  const Case cases[] = {
      {"TRADE", trade, 5, 0, false, 2, 99999, true, ""},
      {"TRADE while a hand ticks", trade, 5, 1, false, 2, 99999, false, "sound errorAudio"},
      {"TRADE in the shop", trade, 5, 0, true, 2, 99999, false, ""},
      {"TRADE with an empty queue", trade, 5, 0, false, 0, 99999, false, ""},
      {"TRADE over the card limit", trade, 5, 0, false, 3, 2, false, ""},
      {"SHORT with 4 tokens", short_, 4, 0, false, 2, 99999, false, "sound errorAudio"},
      {"SHORT with 5 tokens", short_, 5, 0, false, 2, 99999, true, ""},
      {"SKIP over the card limit, which it does not test", skip, 0, 0, false, 3, 2, true, ""},
      {"SKIP while a hand ticks", skip, 0, 1, false, 2, 99999, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.position.set_tokens(c.tokens);
    // A queued tick other than 0 is how the day recognises that a hand is already being played.
    r.clock->queued_tick = c.queued_tick;
    r.shop_loaded = c.shop;
    std::vector<int> ids(c.cards, BULL_A);
    r.deal(ids);
    r.day->set_max_card_count(c.max_cards);
    // Dealing may record events of its own. Clearing them here makes the counts below belong to
    // the press alone.
    r.events.clear();
    (r.day->*c.press)();
    r.advance(1.2);
    EXPECT_EQ(r.count("trade_phase_start"), c.acts ? 1 : 0);
    if (std::string(c.sound).empty())
      EXPECT_EQ(r.count("sound errorAudio"), 0);
    else
      EXPECT_EQ(r.count(c.sound), 1);
    // A short refused for lack of tokens also shakes the token display, so the player sees which
    // condition failed.
    if (c.press == short_ && !c.acts) {
      EXPECT_EQ(r.count("anim token_shake"), 1);
    }
  }
}

TEST_F(TradeDay, RewardsLandOnTheTokensAndLabelTheButtons) {
  // TRADE and SKIP share a format: a plus from 0 upwards, and the singular for -1, 0 and 1. SHORT
  // shows the bare number with the plural throughout, so 1 reads "1 TOKENS" there and "+1 TOKEN"
  // on the other two.
  struct Case {
    int value;
    const char* trade_label;
    const char* short_label;
  };
  const Case cases[] = {
      {0, "[center]+0 TOKEN", "[center]0 TOKENS"},
      {1, "[center]+1 TOKEN", "[center]1 TOKENS"},
      {3, "[center]+3 TOKENS", "[center]3 TOKENS"},
      {-1, "[center]-1 TOKEN", "[center]-1 TOKENS"},
      {-10, "[center]-10 TOKENS", "[center]-10 TOKENS"},
  };
  for (const Case& c : cases) {
    rig.day->set_trade_reward(c.value);
    rig.day->set_skip_reward(c.value);
    rig.day->set_short_reward(c.value);
    EXPECT_EQ(rig.day->labels().TradeRewardText, c.trade_label);
    EXPECT_EQ(rig.day->labels().SkipRewardText, c.trade_label);
    EXPECT_EQ(rig.day->labels().ShortRewardText, c.short_label);
  }
  // The reward is added to the 5 tokens held at the start, giving 15 at the press itself, before
  // the skipped day has been played out.
  rig.day->set_skip_reward(10);
  rig.deal({BULL_A});
  rig.day->_on_skip_round_button_pressed();
  EXPECT_EQ(tokens(), 15);
  EXPECT_EQ(rig.logs.back(), "[center]SKIPPING DAY...");
  ASSERT_TRUE(rig.play_out());
  EXPECT_EQ(rig.position.share_stack(), 0);
  EXPECT_EQ(rig.count("sell_complete"), 0);
}

TEST_F(TradeDay, ConfirmationsAskForASecondPress) {
  // The rows sit right at the limits. Seven red cards of ten make a queue bearish and six do not;
  // three red, so seven bullish, make it bullish and four do not. A balance of 2000 is past the
  // target and 1000 is not. Being past the target silences both of SKIP's warnings, even on day 5,
  // while for TRADE it is itself a reason to warn unless SHORT is shown or the character is 9.
  struct Case {
    const char* what;
    void (DayPlay::*press)();
    double balance;
    double price;
    int day;
    int portrait;
    bool short_shown;
    int reds;  // of ten cards
    bool confirm_on;
    const char* reason;  // "" when the first press acts
  };
  const auto trade = &DayPlay::_on_buy_queued_button_pressed;
  const auto short_ = &DayPlay::_on_short_queued_button_pressed;
  const auto skip = &DayPlay::_on_skip_round_button_pressed;
  const Case cases[] = {
      {"TRADE unaffordable", trade, 50, 100, 2, 0, false, 5, true,
       "(YOU CAN'T AFFORD TO BUY ANY SHARES!)"},
      {"TRADE past the target", trade, 2000, 100, 2, 0, false, 5, true,
       "(YOU'VE ALREADY PASSED THE TARGET.)"},
      {"TRADE past the target as character 9", trade, 2000, 100, 2, 9, false, 5, true, ""},
      {"TRADE past the target with SHORT shown", trade, 2000, 100, 2, 0, true, 5, true, ""},
      {"TRADE bearish", trade, 1000, 100, 2, 0, false, 7, true, "(QUEUE SEEMS BEARISH.)"},
      {"TRADE nearly bearish", trade, 1000, 100, 2, 0, false, 6, true, ""},
      {"TRADE bearish, confirmations off", trade, 1000, 100, 2, 0, false, 7, false, ""},
      {"SHORT bullish", short_, 1000, 100, 2, 0, true, 3, true, "(QUEUE SEEMS BULLISH.)"},
      {"SHORT mixed", short_, 1000, 100, 2, 0, true, 4, true, ""},
      {"SKIP on the week's last day", skip, 1000, 100, 5, 0, false, 5, true,
       "(THIS IS THE LAST DAY OF THE WEEK!)"},
      {"SKIP bullish below target", skip, 1000, 100, 2, 0, false, 3, true,
       "(QUEUE SEEMS BULLISH.)"},
      {"SKIP bullish above target", skip, 2000, 100, 5, 0, false, 3, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.day->confirm_action = c.confirm_on;
    r.balance = c.balance;
    r.price = c.price;
    r.calendar.set_today_rework_day(c.day);
    r.day->portrait_id = c.portrait;
    r.day->desk.short_button.visible = c.short_shown;
    r.position.set_tokens(10);
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(i < c.reds ? BEAR_A : BULL_A);
    r.deal(ids);
    (r.day->*c.press)();
    r.advance(0.1);
    const bool warned = !std::string(c.reason).empty();
    // Any one of three signs counts as having acted: the start of the trade phase, the end of an
    // immediate buy, or a dimmed hand frame. Only 0.1 seconds have passed, so the later signals
    // may not have come yet in a row that does act.
    EXPECT_EQ(r.count("trade_phase_start") + r.count("immediate_buy_end") > 0 ||
                  r.day->desk.hand_frame_alpha < 1,
              !warned);
    if (!warned) continue;
    EXPECT_NE(r.day->desk.confirmation.find(c.reason), std::string::npos)
        << r.day->desk.confirmation;
    EXPECT_EQ(r.count("sound clickAudio"), 1);
    // A click elsewhere brings the warning back; the second press acts.
    r.day->click_anywhere();
    (r.day->*c.press)();
    // The click elsewhere dismissed the first warning, so the press after it warns again and plays
    // the sound a second time. The press that follows finds the warning still standing and goes
    // through, even for a purchase that cannot afford any shares.
    EXPECT_EQ(r.count("sound clickAudio"), 2);
    (r.day->*c.press)();
    r.advance(1.2);
    EXPECT_EQ(r.count("trade_phase_start"), 1);
    EXPECT_TRUE(r.day->desk.confirmation.empty());
  }
}

TEST_F(TradeDay, AClickOffTheWarnedButtonOrLostFocusEndsTheWarning) {
  // TRADE warns (bearish queue); then one thing happens before the second press.
  struct Case {
    const char* what;
    int mouse_button;  // a click there, 0 for none
    bool pointer_on_trade;
    bool pointer_on_skip;
    bool trade_loses_focus;
    bool warning_ends;
  };
  const Case cases[] = {
      {"a left click elsewhere", 1, false, false, false, true},
      {"a right click elsewhere", 3, false, false, false, true},
      {"a middle click elsewhere", 2, false, false, false, false},
      {"a click on TRADE itself", 1, true, false, false, false},
      {"a click on SKIP", 1, false, true, false, true},
      {"TRADE loses the gamepad focus", 0, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.day->confirm_action = true;
    r.deal(std::vector<int>(10, BEAR_A));
    r.day->_on_buy_queued_button_pressed();
    // Without a standing warning, the rows that expect it to end would pass for the wrong reason,
    // so the test stops here.
    ASSERT_TRUE(r.day->desk.trade.highlighted);
    // The day learns from the enter handlers which button the pointer is over. They have to run
    // before the click is pushed, because the click itself carries no position and could not tell
    // TRADE from empty space.
    if (c.pointer_on_trade) r.day->_on_buy_queued_button_mouse_entered();
    if (c.pointer_on_skip) r.day->_on_skip_round_button_mouse_entered();
    if (c.mouse_button != 0) {
      eng::InputEvent click;
      click.kind = eng::InputEvent::Kind::MouseButton;
      click.pressed = true;
      click.button_index = c.mouse_button;
      r.tree.push_input(click);
    }
    if (c.trade_loses_focus) r.day->_on_buy_queued_button_focus_exited();
    EXPECT_EQ(r.day->desk.trade.highlighted, !c.warning_ends);
    EXPECT_EQ(r.day->desk.confirmation.empty(), c.warning_ends);
    // An ended warning comes back on the next press; a standing one lets it act.
    r.day->_on_buy_queued_button_pressed();
    // The first warning made one click sound. If it was ended, the next press warns again and
    // makes a second; if it still stands, that press starts the hand and the count stays at 1.
    EXPECT_EQ(r.count("sound clickAudio"), c.warning_ends ? 2 : 1);
    EXPECT_EQ(r.day->desk.hand_frame_alpha < 1, !c.warning_ends);
  }
}

TEST_F(TradeDay, SellPlaysTheHandWithoutAPositionWhileSellsRemain) {
  rig.deal({BULL_A, BULL_B});
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // The rig is shared by all three rounds, so the events are cleared to make the counts below
    // belong to one round.
    rig.events.clear();
    // SELL's own press turned it off; the next deal turns it on again, and only the
    // day's counter is left to refuse the third press.
    rig.day->_on_queued_skills_child_entered_tree();
    ASSERT_TRUE(rig.day->desk.sell.enabled);
    rig.day->_on_sell_queued_button_pressed();
    // The day begins with two sells, so rounds 0 and 1 play the hand and round 2 is refused
    // although the button is on.
    const bool acts = round < 2;
    EXPECT_EQ(rig.count("trade_phase_start"), acts ? 1 : 0);
    if (acts) {
      EXPECT_FALSE(rig.day->desk.sell.enabled);
      ASSERT_TRUE(rig.play_out());
    }
    // No shares are held in this test, so SELL plays the cards without any sale being reported, in
    // the accepted rounds as well.
    EXPECT_EQ(rig.count("sell_complete"), 0);
  }
  EXPECT_EQ(rig.day->remaining_sells, 0);
}

TEST_F(TradeDay, DiscardReplacesTheWholeHandAsLongAsDiscardsRemain) {
  rig.hand->set_skill_slot(3);
  for (int i = 0; i < 9; ++i) rig.fixture_card(BULL_A + (i % 3), 1);
  rig.deal({BULL_A, BULL_B, BULL_C});
  // Six spare cards are exactly enough for two discards of three. They go into the remaining deck
  // as well as the full one, since a replacement has to be available for drawing. Being BEAR_A,
  // they are easy to tell from the bullish hand they replace.
  for (int i = 0; i < 6; ++i) {
    const std::string key = "spare" + std::to_string(i);
    rig.hand->full_deck()[key] = rig.hand->new_deck_entry(BEAR_A);
    rig.hand->current_remaining_deck()[key] = rig.hand->full_deck()[key];
  }
  rig.day->remaining_discards = 2;
  rig.day->_on_discard_queued_button_pressed();
  // DISCARD is off while the cards are being replaced and comes back only after the new hand is in
  // place, provided that a discard remains.
  EXPECT_FALSE(rig.day->desk.discard.enabled);
  rig.advance(2);
  for (MySkillButton* c : rig.q()) EXPECT_EQ(c->myindex, BEAR_A);
  EXPECT_EQ(rig.q().size(), 3u);
  EXPECT_TRUE(rig.day->desk.discard.enabled);
  EXPECT_TRUE(rig.day->desk.trade.enabled);

  rig.day->_on_discard_queued_button_pressed();
  rig.advance(2);
  // Spending the last discard leaves the desk in a different state from the first: DISCARD, SKIP
  // and SHORT stay off, while TRADE and SELL come back on.
  EXPECT_EQ(rig.day->remaining_discards, 0);
  EXPECT_EQ(rig.q().size(), 3u);
  EXPECT_FALSE(rig.day->desk.discard.enabled);
  EXPECT_FALSE(rig.day->desk.skip.enabled);
  EXPECT_FALSE(rig.day->desk.short_button.enabled);
  EXPECT_TRUE(rig.day->desk.trade.enabled);
  EXPECT_TRUE(rig.day->desk.sell.enabled);

  const auto before = rig.q();
  rig.day->_on_discard_queued_button_pressed();  // none left
  rig.advance(1);
  // The queue holds pointers, so equality means the very same card objects in the same order and
  // not just three cards of the same kind.
  EXPECT_EQ(rig.q(), before);
}

TEST_F(TradeDay, HoveringTradePreviewsTheSharesItWouldBuy) {
  with_price(30);
  rig.deal({BULL_A});
  rig.day->_on_buy_queued_button_mouse_entered();
  // The preview uses the same whole-share calculation as the purchase, 1000 / 30 = 33, without
  // touching the position, which still shows 0.
  EXPECT_EQ(rig.day->share_preview, "[right]0([color=green]+33)");
  rig.day->desk.trade_hold_progress = 0.6;
  rig.day->_on_buy_queued_button_mouse_exited();
  EXPECT_EQ(rig.day->share_preview, "[right]0");
  EXPECT_EQ(rig.day->desk.trade_hold_progress, 0) << "a hold does not outlast the pointer";
  // Also when the preview has nothing to show.
  rig.day->desk.trade.enabled = false;
  rig.day->desk.trade_hold_progress = 0.3;
  rig.day->_on_buy_queued_button_mouse_exited();
  EXPECT_EQ(rig.day->desk.trade_hold_progress, 0);
}

// ---- The per-day reset and the short-selling desk

TEST_F(TradeDay, TheResetKeepsOnlyALockedDeletedCardsFlags) {
  rig.deal({BULL_A, BULL_B});
  // Both cards start from identical flags, so any difference after the reset comes only from the
  // two set on the first card below.
  for (MySkillButton* c : rig.q()) {
    c->remaining_repeat_count = 2;
    c->has_repeated = true;
    c->already_drawn = true;
  }
  MySkillButton& kept = *rig.q()[0];
  // The exemption is tested with both flags set together; the second card has neither and is
  // cleared in full.
  kept.is_locked = true;
  kept.remove_queued = true;
  rig.day->reset_all_flags();
  EXPECT_EQ(kept.remaining_repeat_count, 2);
  EXPECT_TRUE(kept.has_repeated);
  MySkillButton& reset = *rig.q()[1];
  EXPECT_EQ(reset.remaining_repeat_count, 0);
  EXPECT_FALSE(reset.has_repeated);
  EXPECT_FALSE(reset.already_drawn);
}

TEST_F(TradeDay, ShortSellingSwapsSkipForShortOrWaitsForTheNextDay) {
  rig.day->set_short_sell_is(1);
  EXPECT_TRUE(rig.day->desk.short_button.visible);
  EXPECT_FALSE(rig.day->desk.skip.visible);
  EXPECT_EQ(rig.day->labels().TotalValueTitle, "ASSETS / SHORT POSITION");
  // While the shop is open the desk keeps its present buttons and only notes that a change is due,
  // so SHORT stays visible although short selling has already been set to 0.
  rig.shop_loaded = true;
  rig.day->set_short_sell_is(0);
  EXPECT_TRUE(rig.day->short_transition_queued);
  EXPECT_TRUE(rig.day->desk.short_button.visible);
}

// ---- The tutorial's steps in the day's position

TEST_F(TradeDay, TheTutorialTakesOverTheDayAtItsSteps) {
  // `next_step` is the step the day asks for, with 0 meaning that it asks for none. At a price of
  // 300 the balance of 1000 buys 3 shares. Steps 12, 13 and 13.1 all end with those 3 but differ
  // in what follows: step 12 moves the tutorial on, step 13 ends with the buy alone, and 13.1 goes
  // on to start a hand.
  struct Case {
    double step;
    double next_step;
    bool next_shown;
    double shares;
    int buy_ends;
    int sales;
    int hand_finished;
    int hands_started = 0;
  };
  const Case cases[] = {
      {11, 12, false, 0, 0, 0, 0},  // TRADE: the opening's show only
      {12, 13, true, 3, 0, 0, 0},   // TRADE: one share at a time
      // TRADE up to step 13 opens the position and plays no hand; a step reached by
      // arithmetic a hair above 13 is still step 13.
      {13, 0, false, 3, 1, 0, 0},
      {16.1 - 3.1, 0, false, 3, 1, 0, 0},
      {13.1, 0, false, 3, 1, 0, 0, 1},  // past the lesson: the hand follows the buy
      {14, 15, true, 0, 0, 0, 0, 1},    // the hand ends without a sale
      {15, 16, false, 0, 0, 1, 0},  // the sale without the end of the play
      {18, 19, false, 0, 0, 0, 0},  // the end of the turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    DayRig r;
    r.day->tutorial_enabled = true;
    r.day->tuto_current_step = c.step;
    // Both start at the value that means "not called", so a row that expects no step or no Next
    // also fails if the seam is used by mistake.
    double step_seen = 0;
    bool next = false;
    r.day->seams.set_tuto_step = [&](double s) { step_seen = s; };
    r.day->seams.show_tutorial_next = [&] { next = true; };
    r.price = 300;
    r.the_stock.my_data[1].close = 300;
    r.deal({BULL_A});
    // The steps belong to different moments of a day, so each range enters at its own point: TRADE
    // for the early ones, the card play for 14, the sale for 15 and the end of the turn for 18.
    // The wait of 3.2 seconds leaves room for step 12, which buys its shares one after another.
    if (c.step < 14) {
      r.day->_on_buy_queued_button_pressed();
      r.advance(3.2);
    } else if (c.step == 14) {
      r.day->play_queued_cards();
      r.play_out(5);
    } else if (c.step == 15) {
      eng::start(r.day, r.day->sell_trigger());
      r.advance(2.5);
    } else {
      r.day->end_full_turn();
    }
    EXPECT_EQ(step_seen, c.next_step);
    EXPECT_EQ(next, c.next_shown);
    EXPECT_EQ(r.position.share_stack(), c.shares);
    EXPECT_EQ(r.count("immediate_buy_end"), c.buy_ends);
    EXPECT_EQ(r.count("sell_complete"), c.sales);
    EXPECT_EQ(r.count("skill_play_finished"), c.hand_finished);
    EXPECT_EQ(r.count("trade_phase_start"), c.hands_started);
    if (c.step == 12) {
      // Three single purchases at 300 take 900 from the 1000, the same cost as buying them all at
      // once.
      EXPECT_DOUBLE_EQ(r.balance, 100);
    }
  }
}

TEST_F(TradeDay, ShortAtStepFifteenAndSkipAtStepTwentyNineReleaseTheTutorial) {
  // The release is tied to the pair of action and step, so the rows also swap the two steps and
  // try TRADE at step 15; neither the step nor the button alone is enough.
  struct Case {
    void (DayPlay::*press)();
    double step;
    bool released;
  };
  const Case cases[] = {
      {&DayPlay::_on_short_queued_button_pressed, 15, true},
      {&DayPlay::_on_short_queued_button_pressed, 29, false},
      {&DayPlay::_on_skip_round_button_pressed, 29, true},
      {&DayPlay::_on_skip_round_button_pressed, 15, false},
      {&DayPlay::_on_buy_queued_button_pressed, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    DayRig r;
    r.day->tutorial_enabled = true;
    r.day->tuto_current_step = c.step;
    // SHORT costs 5 tokens, so ten keep its token guard out of the way.
    r.position.set_tokens(10);
    int released = 0;
    r.day->seams.release_tutorial = [&] { released += 1; };
    r.deal({BULL_A});
    (r.day->*c.press)();
    EXPECT_EQ(released, c.released ? 1 : 0);
    EXPECT_LT(r.day->desk.hand_frame_alpha, 1);  // and the action is taken
  }
}

// ---- The start of a day

struct DayStart : TradeDay {
  // Twelve cards are two more than the hand of ten that a day draws, so the draw never runs short,
  // and alternating bullish and bearish ids gives a mixed hand. The save seam only records an
  // event, which lets the tests count saves without writing anything.
  DayStart() {
    for (int i = 0; i < 12; ++i) {
      const std::string key = "d" + std::to_string(i);
      const int id = i % 2 ? BULL_A : BEAR_A;
      rig.fixture_card(id, 1);
      rig.hand->full_deck()[key] = rig.hand->new_deck_entry(id);
    }
    rig.day->type_pool = &types;
    rig.day->seams.save = [this] { rig.note("save"); };
  }
  std::vector<std::string> types;
};

TEST_F(DayStart, TheFirstPressOpensTheOpeningShopAndTheSecondStartsDayOne) {
  rig.day->_on_start_day_button_pressed();
  rig.advance(0.3);
  EXPECT_TRUE(rig.shop_loaded);
  // The first press uses up `start_pool`, which is what sends the second one to day one instead of
  // back to the opening shop.
  EXPECT_FALSE(rig.day->start_pool);
  EXPECT_EQ(rig.day->alt_start_current_step, 1);
  EXPECT_EQ(types, Strings{"7"});
  EXPECT_EQ(rig.count("new_day_signal"), 0);
  EXPECT_TRUE(rig.q().empty());

  // The opening shop closes with its pool step, which opens the day's routine: that
  // is where day 1's `new_day_started_complete` comes, before the day's own signals.
  const Strings order = {"new_day_started_complete", "new_day_signal", "monday_started",
                         "hand_fully_drawn"};
  // The first press has been checked by now; the order compared below must begin with the closing
  // of the shop.
  rig.events.clear();
  rig.day->on_day_start();
  EXPECT_FALSE(rig.shop_loaded);
  with_price(104);
  rig.day->_on_start_day_button_pressed();
  rig.advance(0.3);
  // The live price was moved to 104 just before the press, yet day one opens at 100. Later days do
  // take the price they find, as the next test shows with 87.
  EXPECT_EQ(rig.day->opening_price(), 100);
  EXPECT_FALSE(rig.shop_loaded);
  EXPECT_FALSE(rig.day->game_just_started);
  // Keeps only the events named in `order`, so saves and other signals in between do not matter. A
  // signal sent twice would still appear twice and make the lists differ.
  Strings seen;
  for (const std::string& e : rig.events)
    if (std::find(order.begin(), order.end(), e) != order.end()) seen.push_back(e);
  EXPECT_EQ(seen, order) << "START DAY sends no second new_day_started_complete";
  EXPECT_EQ(rig.q().size(), 10u);
  EXPECT_GE(rig.count("save"), 2);  // the day's start, and day 1's opening
  EXPECT_EQ(rig.calendar.remaining_tick(), rig.calendar.start_tick);
  EXPECT_EQ(rig.day->labels().TickText, "[right]5 TICKS⧖  LEFT");
  EXPECT_EQ(rig.logs.back(), "[center]MARKET OPEN. AWAITING ACTION.");
  EXPECT_EQ(rig.day->remaining_discards, 3);
  EXPECT_EQ(rig.day->remaining_sells, 2);
}

TEST_F(DayStart, LaterDaysAfterTheShopSendTheirWeekdayAndOpenAtThePrice) {
  // With both flags off, a press goes straight to an ordinary day, with neither the opening shop
  // nor the first day's special opening.
  rig.day->start_pool = false;
  rig.day->game_just_started = false;
  struct Case {
    int day;
    const char* weekday;
  };
  // Weeks have five days and day 1 is a Monday, so the weekday follows from (day - 1) % 5: day 5
  // gives 4 for Friday, day 6 gives 0 for Monday and day 8 gives 2 for Wednesday.
  for (const Case c :
       {Case{5, "friday_started"}, Case{6, "monday_started"}, Case{8, "wednesday_started"}}) {
    SCOPED_TRACE(c.day);
    rig.calendar.set_today_rework_day(c.day);
    rig.shop_loaded = true;
    with_price(87);
    rig.events.clear();
    // The last day's end left SELL off (and the hand in a mode, say).
    rig.day->desk.sell.enabled = false;
    int normal_mode = 0;
    rig.day->seams.hand_mode_norm = [&] { normal_mode += 1; };
    rig.day->_on_start_day_button_pressed();
    rig.advance(0.3);
    EXPECT_TRUE(rig.day->desk.sell.enabled);
    EXPECT_GE(normal_mode, 1);
    EXPECT_EQ(rig.count(c.weekday), 1);
    EXPECT_EQ(rig.count("new_day_started_complete"), 1);
    EXPECT_EQ(rig.day->opening_price(), 87);
    // The rows share one rig, so their order matters. Friday still shows the initial 100 although
    // the day opens at 87; Monday then stores 87, and Wednesday finds it there.
    EXPECT_EQ(rig.day->week_start_price, c.day == 5 ? 100 : 87);  // set on Mondays only
    EXPECT_TRUE(rig.day->desk.trade.enabled);
    EXPECT_EQ(rig.count("save"), 1);
  }
}

TEST_F(DayStart, TheTutorialStepsOnAtTheDaysItAskedFor) {
  struct Case {
    double step;
    double after;
    bool text_shown;
  };
  for (const Case c :
       {Case{6, 7, false}, Case{23, 24, false}, Case{32.1, 33, true}, Case{11, 11, false}}) {
    SCOPED_TRACE(c.step);
    DayRig r;
    for (int i = 0; i < 10; ++i)
      r.hand->full_deck()["t" + std::to_string(i)] = r.hand->new_deck_entry(BULL_A);
    r.fixture_card(BULL_A, 1);
    r.day->start_pool = false;
    r.day->tutorial_enabled = true;
    r.day->tuto_current_step = c.step;
    // Kept apart from the day's own `tuto_current_step`, so the test can see that the run and the
    // day both move on. If only one did, the two would disagree about the step from then on.
    double run_step = c.step;
    int cleared = 0;
    bool shown = false;
    r.day->seams.set_tuto_step = [&](double step) { run_step = step; };
    r.day->seams.clear_tutorial_highlights = [&] { cleared += 1; };
    r.day->seams.show_tutorial_text = [&](bool on) { shown = on; };
    r.day->_on_start_day_button_pressed();
    r.advance(0.3);
    EXPECT_DOUBLE_EQ(run_step, c.after);
    EXPECT_DOUBLE_EQ(r.day->tuto_current_step, c.after);
    // The old highlights are cleared exactly once when the step changes and left alone when it
    // does not, as at step 11.
    EXPECT_EQ(cleared, c.after != c.step ? 1 : 0);
    EXPECT_EQ(shown, c.text_shown);
  }
}

TEST_F(DayStart, NoStockMeansNoDay) {
  rig.day->seams.ensure_selected_stock = [] { return false; };
  rig.day->_on_start_day_button_pressed();
  rig.advance(0.3);
  // The press gives up before it uses anything: `start_pool` is still set, so a later press can
  // open the shop as if this one had not happened.
  EXPECT_TRUE(rig.day->start_pool);
  EXPECT_TRUE(rig.events.empty());
}

TEST_F(DayStart, AWholeDayFromThePressToTheEndOfTheTurn) {
  rig.day->start_pool = false;
  rig.day->_on_start_day_button_pressed();
  rig.advance(0.3);
  ASSERT_EQ(rig.q().size(), 10u);
  rig.day->_on_buy_queued_button_pressed();
  ASSERT_TRUE(rig.play_out());
  // Ten cards give ten presses, and a combo adds five more. Whether a combo forms depends on the
  // hand, so the expected number is either 10 or 15 according to what was recorded.
  EXPECT_EQ(rig.only("press ").size(), 10u + 0u + (rig.count("combo_triggered") ? 5u : 0u));
  EXPECT_EQ(rig.count("sell_complete"), 1);
  EXPECT_EQ(rig.clock->queued_tick, 0);
  EXPECT_FALSE(rig.clock->is_play_queued);
  EXPECT_EQ(rig.calendar.remaining_tick(), 0);  // the day's end closes the gate
}

// ---- Cards that trade while the hand plays

TEST_F(TradeDay, CardsTradeThroughTheDaysPosition) {
  // More shares at the price now, paid from the cash whatever it holds.
  with_price(50);
  rig.position.set_share_stack(100);
  // Adding 100 shares at 50 costs 5000 and takes the balance from 1000 to -4000. The purchase is
  // not limited by cash, unlike TRADE, and the 200 shares are then worth 10000.
  rig.cards.seams.add_to_position(100);
  EXPECT_EQ(rig.position.share_stack(), 200);
  EXPECT_DOUBLE_EQ(rig.balance, 1000 - 5000);
  EXPECT_DOUBLE_EQ(rig.position.total_assets(), 10000);

  // Closing pays the whole value, the worth passives added included, with the sale's
  // shake and sound; the end of the hand then finds nothing to sell.
  rig.balance = 1000;
  // The modifier counts like ten more shares when the position is closed: (200 + 10) * 50 = 10500
  // is paid out. It has to return to 0 with the sale, or the same bonus would be paid again on the
  // next position.
  rig.position.asset_modifier = 10;
  rig.position.day_start_grand_total = 1000;
  rig.cards.seams.exit_position();
  EXPECT_EQ(rig.position.share_stack(), 0);
  EXPECT_EQ(rig.position.asset_modifier, 0);
  EXPECT_DOUBLE_EQ(rig.balance, 1000 + 210 * 50);
  EXPECT_DOUBLE_EQ(rig.position.total_assets(), 0);
  // Compares the whole list and not just a count, so a second animation or one with a different
  // name would fail too.
  EXPECT_EQ(rig.only("anim "), Strings{"anim ScreenShake_Green"});
  EXPECT_EQ(rig.only("sound sell"), Strings{"sound sellPositiveAudio"});

  // A short bought back at a loss: the red shake, without its flash when flashes are off.
  rig.events.clear();
  rig.balance = 1000;
  rig.position.day_start_grand_total = 1000;
  rig.position.set_share_stack(-20);
  with_price(300);
  rig.day->seams.read_run = [this] { rig.day->enable_flash = false; };
  rig.cards.seams.exit_position();
  // Buying back 20 shares at 300 costs 6000, which takes 1000 down to -5000.
  EXPECT_DOUBLE_EQ(rig.balance, 1000 - 6000);
  EXPECT_EQ(rig.only("anim "), Strings{"anim ScreenShake_lessflash"});
  EXPECT_EQ(rig.only("sound sell"), Strings{"sound sellNegativeAudio"});

  // No position: nothing at all.
  rig.events.clear();
  rig.cards.seams.exit_position();
  // Still the -5000 left by the short, so closing an empty position neither pays nor charges
  // anything.
  EXPECT_DOUBLE_EQ(rig.balance, -5000);
  EXPECT_TRUE(rig.only("anim ").empty());
}

}  // namespace
}  // namespace qm::testing
