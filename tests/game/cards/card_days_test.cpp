// Whole trading days on a real run screen, played from the starting decks: every card's
// candle moves the price by the card's own rule, the position is sold at the end of the
// hand, the card sounds follow the candles, and nothing turns into a non-number.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/effects/card_idioms.h"
#include "game/support/card_days.h"
#include "game/title/save_num.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

using testing::CardDays;

// A week of character 1: the numbered cards and the two character cards, which count
// their triggers in the deck across days and leave it after the third.
TEST_F(CardDays, CharacterOnesDeckPlaysAWeek) {
  eng::LogCapture log;
  boot(1, false);
  const Json deck = *SaveNum::instance().deck(1);
  ASSERT_EQ(run_->full_deck, deck);
  std::map<std::string, int> triggers;  // the character cards' keys
  int removed = 0;
  run_->signals.removed_card.connect(run_, [&] { removed += 1; });

  for (int d = 1; d <= 5; ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    open_day(true);
    ASSERT_EQ(run_->calendar.today_rework_day(), d);
    const std::vector<MySkillButton*> cards = hand();
    ASSERT_EQ(cards.size(), 10u);
    for (MySkillButton* c : cards) {
      EXPECT_EQ(c->price_modifier_mult, 1);
      EXPECT_EQ(c->price_modifier_add, 0);
      if (c->myindex == VANTREL || c->myindex == OUTSIDER) triggers[c->mydictkey] += 1;
    }
    const std::vector<int> dealt_ids = ids(cards);
    const std::vector<std::vector<long long>> types = types_of(cards);
    const double balance = run_->balance, price = run_->current_price, tokens = run_->tokens;
    trade_day();
    // Each card of the hand in the hand's order, a run of five of one type once more; the
    // character's passive pays 3 tokens a combo.
    int combos = 0;
    EXPECT_EQ(pressed_, presses_with_combos(dealt_ids, types, combos));
    expect_a_sound_day(balance, price, tokens + 3 * combos);
  }
  // Three triggers take a character card out of the deck; fewer are counted in its entry.
  int gone = 0;
  for (const auto& [key, n] : triggers) {
    SCOPED_TRACE(key);
    if (n >= 3) {
      EXPECT_FALSE(run_->full_deck.contains(key));
      gone += 1;
    } else {
      EXPECT_EQ(run_->full_deck[key]["stack"], 3 - n);
    }
  }
  EXPECT_EQ(removed, gone);
  EXPECT_EQ(run_->full_deck.size(), deck.size() - static_cast<std::size_t>(gone));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
  for (const auto& line : log.lines())
    if (line.level == eng::LogLevel::Warn) ADD_FAILURE() << line.text;
}

// Two runs of five in the real day's hand: each plays once more, and character 1's
// passive holds the hand for its step and pays 3 tokens a combo.
TEST_F(CardDays, CombosReplayTheirRunsAndPayCharacterOnesTokens) {
  boot(1, false);
  open_day();
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_EQ(cards.size(), 10u);
  const std::vector<int> dealt = {101, 102, 103, 101, 102, 201, 202, 203, 201, 202};
  for (std::size_t i = 0; i < cards.size(); ++i)
    transform_card(run_->card_run, *cards[i], dealt[i]);
  int combos = 0;
  run_->signals.combo_triggered.connect(run_, [&] { combos += 1; });
  const double balance = run_->balance, price = run_->current_price, tokens = run_->tokens;
  trade_day();
  std::vector<int> expected = {101, 102, 103, 101, 102, 101, 102, 103, 101, 102};
  expected.insert(expected.end(), {201, 202, 203, 201, 202, 201, 202, 203, 201, 202});
  EXPECT_EQ(pressed_, expected);
  EXPECT_EQ(combos, 2);
  expect_a_sound_day(balance, price, tokens + 6);
}

// Every trigger grows its card by a tenth; the slots stay in the row for the next day's
// cards, which must not inherit the growth: the next hand stands at one size.
TEST_F(CardDays, TheNextDaysHandStartsAtOneSize) {
  boot(1, false);
  open_day();
  trade_day();
  const std::vector<MySkillButton*> played = run_->card_hand->hand_slots();
  ASSERT_FALSE(played.empty());
  open_day();
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_EQ(cards.size(), 10u);
  int reused = 0;
  for (MySkillButton* c : cards) {
    SCOPED_TRACE(c->myindex);
    reused += std::count(played.begin(), played.end(), c) > 0 ? 1 : 0;
    EXPECT_FLOAT_EQ(c->get_scale().x, 1.0f);
    EXPECT_FLOAT_EQ(c->get_scale().y, 1.0f);
  }
  EXPECT_GT(reused, 0);  // the case that matters: a slot that held a grown card
}

// The tutorial run's first hand, dealt by the tutorial in its fixed order.
TEST_F(CardDays, TutorialDeckPlaysItsScriptedFirstHand) {
  eng::LogCapture log;
  boot(1, true);
  ASSERT_EQ(index_by_key(run_->full_deck), index_by_key(SaveNum::instance().deck_tuto));
  // The step of the tutorial's first deal, where the tutorial lets START DAY be pressed.
  run_->tuto_current_step = 6;
  run_->view.start_day_button->set_disabled(false);
  open_day();
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_EQ(ids(cards), (std::vector<int>{101, 102, 201, 201, 103, 101, 202, 103, 102, 202}));
  const double balance = run_->balance, price = run_->current_price, tokens = run_->tokens;
  ASSERT_EQ(price, 100);
  const std::vector<int> dealt = ids(cards);
  trade_day();
  expect_a_sound_day(balance, price, tokens);
  EXPECT_EQ(pressed_, dealt);
  // No card of the tutorial deck leaves it.
  EXPECT_EQ(index_by_key(run_->full_deck), index_by_key(SaveNum::instance().deck_tuto));
  for (const auto& line : log.lines())
    if (line.level == eng::LogLevel::Warn) ADD_FAILURE() << line.text;
}

// REPEATER rewinds the real day's queue once: the cards before it play again, it plays
// a second flat candle, and the day takes three steps more. The NULL filler in the last
// slot plays flat and leaves the deck.
TEST_F(CardDays, RepeaterAndFillerInTheTutorialHand) {
  boot(1, true);
  run_->tuto_current_step = 6;
  run_->view.start_day_button->set_disabled(false);
  open_day();
  std::vector<MySkillButton*> cards = hand();
  ASSERT_EQ(cards.size(), 10u);
  ASSERT_TRUE(transform_card(run_->card_run, *cards[3], REPEATER));
  ASSERT_TRUE(transform_card(run_->card_run, *cards[9], FILLER));
  const std::string filler_key = cards[9]->mydictkey;
  const std::size_t deck_size = run_->full_deck.size();
  int first_after_effects = 0;
  run_->signals.card_triggered.connect(run_, [&] {
    if (day_->current_queue_skill == cards[0]) first_after_effects += 1;
  });
  const std::vector<int> q = ids(cards);
  const double balance = run_->balance, price = run_->current_price, tokens = run_->tokens;
  trade_day();
  expect_a_sound_day(balance, price, tokens);
  EXPECT_EQ(pressed_, (std::vector<int>{q[0], q[1], q[2], REPEATER, q[1], q[2], REPEATER, q[4],
                                        q[5], q[6], q[7], q[8], FILLER}));
  EXPECT_EQ(first_after_effects, 2);  // its after-effect twice, its move once
  EXPECT_FALSE(run_->full_deck.contains(filler_key));
  EXPECT_EQ(run_->full_deck.size(), deck_size - 1);
}

// REPEATER anywhere in the hand, over days of one run: each rewinds the queue once a
// day when first reached, and play goes on from the second card; the first card's
// after-effect runs once more per rewind, its move does not.
TEST_F(CardDays, EachRepeaterRewindsTheDaysQueueOnce) {
  boot(1, false);
  const std::vector<std::vector<std::size_t>> days = {{0}, {3, 6}, {9}};
  for (const std::vector<std::size_t>& at : days) {
    SCOPED_TRACE(at.front());
    open_day();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<MySkillButton*> cards = hand();
    ASSERT_EQ(cards.size(), 10u);
    // Bull and bear by turns around the repeaters, so no combo plays in between.
    std::vector<bool> repeater(cards.size(), false);
    for (std::size_t i : at) repeater[i] = true;
    for (std::size_t i = 0; i < cards.size(); ++i)
      transform_card(run_->card_run, *cards[i], repeater[i] ? REPEATER : i % 2 ? 201 : 101);
    const std::vector<int> q = ids(cards);
    std::vector<int> expected;
    std::vector<bool> rewound(q.size(), false);
    int first_again = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
      expected.push_back(q[i]);
      if (repeater[i] && !rewound[i]) {
        rewound[i] = true;
        // The first card counts as just played (at the first place that is REPEATER
        // itself, so nothing changes); the second plays next.
        if (i > 0) first_again += 1;
        i = 0;
      }
    }
    int first_after_effects = 0;
    const auto id = run_->signals.card_triggered.connect(run_, [&] {
      if (day_->current_queue_skill == cards[0]) first_after_effects += 1;
    });
    const double balance = run_->balance, price = run_->current_price, tokens = run_->tokens;
    trade_day();
    run_->signals.card_triggered.disconnect(id);
    expect_a_sound_day(balance, price, tokens);
    EXPECT_EQ(pressed_, expected);
    EXPECT_EQ(first_after_effects, 1 + first_again);
  }
}

// The glitch REPEATER plays the cards on its left once more, then itself dead, then the
// rest; the step of its own trigger is the first card's.
TEST_F(CardDays, GlitchRepeaterReplaysTheCardsOnItsLeft) {
  boot(1, false);
  open_day();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_GE(cards.size(), 4u);
  for (std::size_t i = 0; i < cards.size(); ++i)
    transform_card(run_->card_run, *cards[i], i == 2 ? 1128 : i % 2 ? 201 : 101);
  const std::vector<int> q = ids(cards);
  std::vector<int> expected = {q[0], q[1], 1128, q[0], q[1], 1128};
  expected.insert(expected.end(), q.begin() + 3, q.end());
  std::vector<MySkillButton*> bull_steps;
  const auto id = run_->signals.bull_type_triggered.connect(
      run_, [&] { bull_steps.push_back(day_->current_queue_skill); });
  trade_day();
  run_->signals.bull_type_triggered.disconnect(id);
  EXPECT_EQ(pressed_, expected);
  // A's own step, then REPEATER's step (A's types), then A again.
  ASSERT_GE(bull_steps.size(), 3u);
  EXPECT_EQ(bull_steps[0], cards[0]);
  EXPECT_EQ(bull_steps[1], cards[0]);
  EXPECT_EQ(bull_steps[2], cards[0]);
  EXPECT_TRUE(cards[2]->remove_queued);
  EXPECT_EQ(run_->share_stack, 0);
}

// Character 2's trading cards on its real day: 1.1X LEVERAGE buys a tenth more at the
// price after its candle, LIMIT ORDER sells everything at the price after its own, and the
// end of the hand then has nothing left to sell.
TEST_F(CardDays, LeverageAndLimitOrderTradeTheDaysPosition) {
  boot(2, false);
  open_day();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_GE(cards.size(), 3u);
  for (std::size_t i = 0; i < cards.size(); ++i)
    transform_card(run_->card_run, *cards[i], i == 0 ? 1109 : i == 1 ? 2106 : 101);
  Strings lines;
  day_->log_shown.connect(run_, [&](const std::string& line) { lines.push_back(line); });
  const double balance = run_->balance, price = run_->current_price;
  const double shares = std::floor(balance / price);
  trade_day();
  ASSERT_GE(seen_.size(), 2u);
  const double extra = std::round(shares / 10);
  const double after_leverage = seen_[0].shown, after_limit = seen_[1].shown;
  EXPECT_NEAR(run_->balance,
              balance - shares * price - extra * after_leverage + (shares + extra) * after_limit,
              1e-6 * balance);
  EXPECT_EQ(run_->share_stack, 0);
  // LIMIT ORDER's close is logged once, after the purchase's line, and the end of the
  // hand, with nothing left to sell, logs no second sale: no line goes on naming the
  // shares once they are gone.
  std::vector<std::size_t> bought, sold;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("BOUGHT") != std::string::npos) bought.push_back(i);
    if (lines[i].find("SOLD FOR") != std::string::npos) sold.push_back(i);
  }
  ASSERT_EQ(bought.size(), 1u);
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_GT(sold[0], bought[0]);
}

TEST_F(CardDays, EveryBaseAndInvestorCardPlaysOnTheRealDay) {
  std::vector<int> all;
  for (int id = 100; id <= 113; ++id) all.push_back(id);
  for (int id = 200; id <= 213; ++id) all.push_back(id);
  for (int id : {1101, 1102, 1103, 1104, 1105, 1106, 1158, 2101, 2102, 2103, 2104, 2105, 2131, 2156,
                 REPEATER, ADAPTIVE, FILLER})
    all.push_back(id);
  EXPECT_GT(play_ten_at_a_time(all), 0);  // the investors' cuts fall by 10 % and more
}

TEST_F(CardDays, EverySystemGlitchAndPharmaCardPlaysOnTheRealDay) {
  play_ten_at_a_time({1108, 1109, 1110, 1111, 1131, 2106, 2107, 2108, 2109, 2110, 2111,
                      2112, 1128, 1129, 1130, 1132, 2128, 2129, 2130, 2018, 1153});
}

TEST_F(CardDays, EveryMonkeyBirdAndJunkCardPlaysOnTheRealDay) {
  play_ten_at_a_time({1112, 1113, 1114, 1115, 1116, 1117, 2113, 2114, 2115, 2116, 2132,
                      1118, 1119, 1120, 1121, 1122, 1154, 2117, 2118, 2119, 2120, 1124,
                      1125, 1126, 1127, 2122, 2123, 2124, 2125, 2126, 2127});
}

TEST_F(CardDays, EveryToolAuthorityAndLaterBirdCardPlaysOnTheRealDay) {
  play_ten_at_a_time({1143, 1144, 1145, 1146, 1147, 1156, 2143, 2144, 2145, 2146, 2147, 1155,
                      2153, 1148, 1149, 1150, 1151, 1152, 2148, 2149, 2150, 2151, 2152});
}

TEST_F(CardDays, TheLaterPharmaCardsPlayOnTheRealDay) {
  play_ten_at_a_time({1133, 1134, 1135, 1136, 1137, 2133, 2134, 2136, 2137, 2154});
}

TEST_F(CardDays, EveryIdeologyCardPlaysOnTheRealDay) {
  play_ten_at_a_time({1138, 1139, 1140, 1141, 1142, 2138, 2139, 2140, 2141, 2142});
}

TEST_F(CardDays, EveryTopTierCardPlaysOnTheRealDay) {
  play_ten_at_a_time({1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166, 1168, 1169, 2157, 2158, 2159,
                      2160, 2161, 2162, 2163, 2164});
}

// CURFEW's lock keeps BRAINWASH in the hand overnight through the day cycle; the next
// day's start unlocks it, and its permanent gain is in the deck.
TEST_F(CardDays, ALockedCardStaysInTheHandIntoTheNextDay) {
  boot(1, false);
  open_day();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<MySkillButton*> cards = hand();
  ASSERT_GE(cards.size(), 3u);
  transform_card(run_->card_run, *cards[0], 1150);
  transform_card(run_->card_run, *cards[1], 1151);
  const std::string key = cards[1]->mydictkey;
  trade_day();
  ASSERT_FALSE(HasFatalFailure());
  open_day();
  ASSERT_FALSE(HasFatalFailure());
  int kept = 0;
  for (MySkillButton* c : hand()) {
    if (c->mydictkey != key) continue;
    ++kept;
    EXPECT_FALSE(c->is_locked) << "unlocked by the day's start";
    EXPECT_EQ(c->stack, 3);
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(run_->full_deck[key]["stack"], 3);
}

// CLONE on the real day: it plays, becomes the CHAMP on its left and its retrigger is
// pressed as that CHAMP; a PLASTIC BOTTLES that FUEL deletes stays in the deck, stronger,
// and the card right of FUEL plays three times.
TEST_F(CardDays, CloneReplaysAsItsLeftMonkeyAndBottlesOutliveTheirDeletion) {
  boot(1, false);
  open_day();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_GE(cards.size(), 5u);
  const std::vector<int> layout = {1113, 1115, 2124, 1126};
  for (std::size_t i = 0; i < cards.size(); ++i)
    transform_card(run_->card_run, *cards[i], i < layout.size() ? layout[i] : i % 2 ? 201 : 101);
  const std::vector<int> q = ids(cards);
  // FUEL's two extra triggers go to the card on its right.
  std::vector<int> expected = {1113, 1115, 1113, 2124, 1126, q[4], q[4]};
  expected.insert(expected.end(), q.begin() + 4, q.end());
  trade_day();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(pressed_, expected);
  EXPECT_NEAR(seen_[2].after / seen_[2].before - 1, seen_[0].after / seen_[0].before - 1, 1e-6)
      << "the clone plays the CHAMP's own roll";
  int champs = 0, clones = 0, bottles = 0;
  for (auto it = run_->full_deck.begin(); it != run_->full_deck.end(); ++it) {
    const int index = it.value()["index"].get<int>();
    champs += index == 1113;
    clones += index == 1115;
    if (index == 2124) {
      ++bottles;
      EXPECT_EQ(it.value()["stack"], 3);
    }
  }
  EXPECT_EQ(champs, 2);
  EXPECT_EQ(clones, 0);
  EXPECT_EQ(bottles, 1);
}

// THE APE on real days: it pays the cards of the last choice once a day, however often it
// plays: its level's extra triggers and a combo's replay add nothing. Locked, it stays in
// the hand overnight and pays once more the next day.
TEST_F(CardDays, TheApePaysTheLastChoiceOnceADay) {
  constexpr int APE = 1112;
  constexpr int CHAMP = 1113;
  constexpr int BULL = 101;
  constexpr int BEAR = 201;
  struct Case {
    const char* name;
    int level;
    bool combo;  // four more monkeys behind it
    bool lock;   // kept in the hand for the next row's day
    bool kept;   // the ape locked yesterday, not a new one
  };
  const Case cases[] = {
      {"level 0", 0, false, false, false},
      {"level 2", 2, false, false, false},
      {"in a combo", 0, true, false, false},
      {"locked for the night", 0, false, true, false},
      {"kept overnight", 0, false, false, true},
  };
  boot(1, false);
  open_day();
  trade_day();
  std::string kept_key;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open_day());
    const int chosen = run_->card_run.cards_selected_prevday();
    ASSERT_GT(chosen, 0);
    std::vector<MySkillButton*> cards = hand();
    ASSERT_EQ(cards.size(), 10u);
    MySkillButton* ape = nullptr;
    for (MySkillButton* card : cards)
      if (c.kept && card->mydictkey == kept_key) ape = card;
    if (c.kept) {
      ASSERT_NE(ape, nullptr) << "the locked ape stayed";
      EXPECT_EQ(ape->myindex, APE);
    } else {
      ape = cards[0];
      ASSERT_TRUE(transform_card(run_->card_run, *ape, APE));
    }
    // The rest alternate bull and bear, so only the monkeys can make a combo.
    int monkeys = 0, others = 0;
    for (MySkillButton* card : cards) {
      if (card == ape) continue;
      const bool monkey = c.combo && monkeys < 4;
      if (monkey) monkeys += 1;
      const int id = monkey ? CHAMP : (others++ % 2 == 0 ? BULL : BEAR);
      ASSERT_TRUE(transform_card(run_->card_run, *card, id));
    }
    if (c.level > 0) {
      ape->set_level(c.level);
      ape->remaining_repeat_count = c.level;
    }
    if (c.lock) {
      ape->set_is_locked(true);
      kept_key = ape->mydictkey;
    }
    int combos = 0;
    const auto combo_id = run_->signals.combo_triggered.connect(run_, [&] { combos += 1; });
    int apes_pressed = 0;
    const double tokens = run_->tokens;
    double tokens_at_end = tokens;
    const auto end_id = day_->day_finished.connect([&] { tokens_at_end = run_->tokens; });
    ASSERT_NO_FATAL_FAILURE(trade_day());
    day_->day_finished.disconnect(end_id);
    run_->signals.combo_triggered.disconnect(combo_id);
    for (int id : pressed_) apes_pressed += id == APE ? 1 : 0;
    EXPECT_EQ(apes_pressed, c.combo ? 2 : 1 + c.level) << "it played more than once";
    EXPECT_EQ(combos, c.combo ? 1 : 0);
    // Character 1's own passive pays 3 tokens a combo.
    EXPECT_DOUBLE_EQ(tokens_at_end - tokens, chosen + 3 * combos);
  }
}

// ADAPTIVE has no type: five in a row make no combo, so ten cards play ten presses, and
// each cuts the price by a fifth.
TEST_F(CardDays, FiveAdaptivesInARowMakeNoCombo) {
  boot(1, false);
  open_day();
  const std::vector<MySkillButton*> cards = hand();
  ASSERT_EQ(cards.size(), 10u);
  const std::vector<int> dealt = {ADAPTIVE, ADAPTIVE, ADAPTIVE, ADAPTIVE, ADAPTIVE,
                                  101,      201,      101,      201,      101};
  for (std::size_t i = 0; i < cards.size(); ++i)
    ASSERT_TRUE(transform_card(run_->card_run, *cards[i], dealt[i]));
  EXPECT_TRUE(cards[0]->id.empty());
  int combos = 0;
  run_->signals.combo_triggered.connect(run_, [&] { combos += 1; });
  trade_day();
  EXPECT_EQ(pressed_, dealt);
  EXPECT_EQ(combos, 0);
  int cuts = 0;
  for (const Seen& c : seen_)
    if (c.card == ADAPTIVE) {
      cuts += 1;
      EXPECT_NEAR(c.after, c.before * 0.8, 1e-6 * c.before);
    }
  EXPECT_EQ(cuts, 5);
}

}  // namespace
}  // namespace qm
