// Queue play on whole hands of fixture cards: the worked example as a golden play,
// combos and retriggers as tables of queues, the signals one card play emits, and the
// card's side of a play (bounces, the trigger counter, the play history).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "day_rig.h"
#include "game/effects/card_idioms.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Turns card ids into the entries the rig logs for them, so 101 becomes "press 101" and a test can
// compare a whole play as one list.
Strings presses(const std::vector<int>& ids) {
  Strings out;
  for (int id : ids) out.push_back("press " + std::to_string(id));
  return out;
}

// Each test gets its own rig. The table tests build a further DayRig inside their loop instead,
// because a played hand leaves events, history and queue state behind that would leak into the
// next case.
struct QueuePlay : ::testing::Test {
  DayRig rig;
  // Plays the hand as SELL does (no position), to the end of the day.
  void play_hand() {
    rig.day->play_queued_cards();
    // An ASSERT in a helper returns from the helper alone, so after a failure here the calling
    // test still runs its own expectations.
    ASSERT_TRUE(rig.play_out());
  }
};

TEST_F(QueuePlay, FiveBullsAndABearPlayTheWorkedExample) {
  rig.deal({BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BEAR_A});
  // The ids are copied while the signal is going out, because the combo's card list is read at
  // that moment and not after the hand has ended.
  std::vector<int> combo;
  rig.signals.combo_triggered.connect([&] {
    for (MySkillButton* c : rig.day->combo_cards) combo.push_back(c->myindex);
  });
  rig.day->play_queued_cards();
  // One tick for each of the six cards. The combo is not known yet; once E completes it, five more
  // triggers and the combo step are added, which makes 6 + 5 + 1 = 12.
  EXPECT_EQ(rig.clock->queued_tick, 6);
  ASSERT_TRUE(rig.play_out());

  // The whole run plays a second time, in queue order, before the bear gets its turn.
  EXPECT_EQ(rig.only("press "), presses({BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_A, BULL_B,
                                         BULL_C, BULL_D, BULL_E, BEAR_A}));
  // Twelve clock steps: eleven candles and one combo step between E's candle and A's.
  EXPECT_EQ(rig.only("candle ").size(), 11u);
  EXPECT_EQ(rig.count("five_row"), 1);
  EXPECT_EQ(rig.count("combo_triggered"), 1);
  EXPECT_EQ(rig.clock->combo_banner().text, "[center][shake][color=green]x5COMBO!");
  // Nearest to farthest, then the card that completed it.
  EXPECT_EQ(combo, (std::vector<int>{BULL_D, BULL_C, BULL_B, BULL_A, BULL_E}));
  // The history holds an entry for each trigger, not for each card, so the retriggered bulls
  // appear twice.
  EXPECT_EQ(rig.cards.prev_played_cards,
            (std::vector<int>{BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_A, BULL_B, BULL_C,
                              BULL_D, BULL_E, BEAR_A}));
  EXPECT_EQ(rig.clock->queued_tick, 0);
  EXPECT_EQ(rig.day->current_queue_skill, nullptr);
  EXPECT_EQ(rig.count("all_skills_finished_triggering"), 1);
}

// A run must be longer than the minimum to become a combo: at minimum 4, four bulls make none and
// five make one. The candles are the cards plus one more for each card in a combo, so five bulls
// give 5 + 5 = 10 and two runs of five give 20. The five_row signal needs a run of exactly five,
// which is why six bulls have a combo but no five_row.
TEST_F(QueuePlay, CombosFollowTheRunsOfTheQueue) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    int min_cards;
    int combos;
    int five_rows;
    int candles;
  };
  const std::vector<int> four = {BULL_A, BULL_B, BULL_C, BULL_D};
  const Case cases[] = {
      {"four bulls", four, 4, 0, 0, 4},
      {"five bulls", {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E}, 4, 1, 1, 10},
      {"six bulls: one combo of six",
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_A},
       4,
       1,
       0,
       12},
      {"two cards at minimum 1", {BULL_A, BULL_B}, 1, 1, 0, 4},
      {"the first card alone", {BULL_A}, 1, 0, 0, 1},
      {"a run of each type",
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BEAR_A, BEAR_B, BEAR_C, BEAR_A, BEAR_B},
       4,
       2,
       2,
       20},
      {"a break in the run", {BULL_A, BULL_B, BEAR_A, BULL_C, BULL_D, BULL_E}, 4, 0, 0, 6},
      {"two types on one card end the first type's run",
       {BULL_A, BULL_B, BULL_C, BULL_D, CHAOS},
       4,
       1,
       1,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.day->set_min_cards_for_combo(c.min_cards);
    r.deal(c.queue);
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out());
    EXPECT_EQ(r.count("combo_triggered"), c.combos);
    EXPECT_EQ(r.count("five_row"), c.five_rows);
    EXPECT_EQ(static_cast<int>(r.only("candle ").size()), c.candles);
    // The ticks that a combo adds must all be used up as well; a leftover would go on drawing bars
    // after the hand.
    EXPECT_EQ(r.clock->queued_tick, 0);
  }
}

TEST_F(QueuePlay, TheComboMinimumNeverFallsBelowOne) {
  // Both zero and a negative value are clamped to 1, so a single card can't form a combo whatever
  // is set.
  for (int v : {0, -3}) {
    rig.day->set_min_cards_for_combo(v);
    EXPECT_EQ(rig.day->min_cards_for_combo(), 1);
  }
}

TEST_F(QueuePlay, RetriggersPlayWhereTheCardStands) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    int card;  // which card gets extra triggers
    int extra;
    std::vector<int> presses;
    int green_finishes;  // finishing events fire once per card, on its last trigger
  };
  // Extra triggers come on top of the normal one, so an extra of 2 gives three presses in a row.
  // They add up with a combo's: the fifth bull with one of its own is pressed once to complete the
  // run and twice more in the second round, three times in all.
  const Case cases[] = {
      {"two extra in the middle",
       {BULL_A, BEAR_A, BULL_B},
       1,
       2,
       {BULL_A, BEAR_A, BEAR_A, BEAR_A, BULL_B},
       2},
      {"the fifth of a run with one of its own",
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BEAR_A},
       4,
       1,
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_E,
        BEAR_A},
       9},
      {"the first of a run keeps its own and gains the combo's",
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E},
       0,
       1,
       {BULL_A, BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BULL_A, BULL_B, BULL_C, BULL_D, BULL_E},
       9},
  };
  // In both combo cases the nine green finishes come from two rounds. The first four bulls finish
  // once in the first round, the fifth does not because the combo hands it another trigger, and
  // all five finish in the second round: 4 + 5 = 9. The bears count as red and are left out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.deal(c.queue);
    // The count is set after the deal, because the buttons get their cards there, and before the
    // play starts to use it.
    r.q()[c.card]->remaining_repeat_count = c.extra;
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out());
    EXPECT_EQ(r.only("press "), presses(c.presses));
    EXPECT_EQ(r.only("candle ").size(), c.presses.size());
    EXPECT_EQ(r.count("green_card_trigger"), c.green_finishes);
    EXPECT_EQ(r.cards.prev_played_cards, c.presses);
  }
}

TEST_F(QueuePlay, TheMarkedSlotGivesTwoTriggersPerCopy) {
  // The seam reports the passive at slot index 1 with two copies, and an empty list for other ids,
  // so no other passive affects the play. Two copies at two triggers each add four, and with its
  // own trigger the bear is pressed five times.
  rig.day->seams.passives_with_id = [](int id) {
    std::vector<DayPlay::Seams::PassiveSlot> slots;
    if (id == DayPlay::MARKED_SLOT_PASSIVE) slots.push_back({1, 2});
    return slots;
  };
  rig.deal({BULL_A, BEAR_A, BULL_B});
  play_hand();
  EXPECT_EQ(rig.only("press "), presses({BULL_A, BEAR_A, BEAR_A, BEAR_A, BEAR_A, BEAR_A, BULL_B}));
}

// The marked slot must not rely on the card's trigger counter to know that it has already given
// its triggers. This card leaves the counter alone, yet the result has to be the same five presses
// as for an ordinary card.
TEST_F(QueuePlay, TheMarkedSlotServesACardThatCountsNoTriggerOnce) {
  rig.day->seams.passives_with_id = [](int id) {
    std::vector<DayPlay::Seams::PassiveSlot> slots;
    if (id == DayPlay::MARKED_SLOT_PASSIVE) slots.push_back({1, 2});
    return slots;
  };
  // Like REPEATER, the card's after-candle hook counts no trigger.
  rig.moves[BEAR_C] = -1;
  CardFunctions f;
  f.active_item = [this](MainScreen*, MySkillButton*) {
    rig.note("press " + std::to_string(BEAR_C));
    rig.prepare(-1);
  };
  // The empty hook is the point of this card: it skips after_trigger_tail, which is where the
  // other cards count their trigger.
  f.on_visible_trigger = [](MainScreen*, MySkillButton*) {};
  f.setup_desc = [](MainScreen*, MySkillButton*) { return std::string("fixture"); };
  rig.dic.effects().register_card(BEAR_C, std::move(f));
  rig.deal({BULL_A, BEAR_C, BULL_B});
  play_hand();
  EXPECT_EQ(rig.only("press "), presses({BULL_A, BEAR_C, BEAR_C, BEAR_C, BEAR_C, BEAR_C, BULL_B}));
}

// The signals of one card's candle, from the end of the market step to the next press
// (or the end of the hand).
Strings signals_of_candle(const DayRig& r, int candle) {
  Strings out;
  const std::string start = "candle " + std::to_string(candle);
  // The scan has two stages. The first flag is set at the candle's own entry, the second at the
  // bar_genned that follows it; what lies between belongs to the market step and is dropped,
  // together with bar_genned itself.
  bool in = false, after_market = false;
  for (const std::string& e : r.events) {
    if (e == start) {
      in = true;
      continue;
    }
    if (!in) continue;
    if (!after_market) {
      after_market = e == "bar_genned";
      continue;
    }
    // Calling rfind with position 0 tests for a prefix, as it can match only at the start. The
    // next press or candle ends this card's part of the log.
    if (e.rfind("press ", 0) == 0 || e.rfind("candle ", 0) == 0) break;
    // Sounds, button bounces, trigger notes and animations share the log with the signals but are
    // not signals, so they are passed over without ending the scan.
    if (e.rfind("sound ", 0) == 0 || e.rfind("card ", 0) == 0 || e.rfind("trigger ", 0) == 0 ||
        e.rfind("anim ", 0) == 0)
      continue;
    out.push_back(e);
    if (e == "all_skills_finished_triggering") break;  // the hand's end follows
  }
  return out;
}

TEST_F(QueuePlay, OneCardPlayEmitsItsSignalsInOrder) {
  // Bulls and bears alternate so that no run grows past one card. Without combos or retriggers,
  // the card at place n has candle n + 1, which gives candle 7 for the sixth card and 11 for the
  // tenth.
  const std::vector<int> ten_alternating = {BULL_A, BEAR_A, BULL_B, BEAR_B, BULL_C,
                                            BEAR_C, BULL_D, BEAR_A, BULL_E, BEAR_B};
  struct Case {
    const char* what;
    std::vector<int> queue;
    int min_cards;
    int candle;  // the candle watched (the first card's is 2)
    Strings expected;
  };
  // Places are counted from both ends of the queue: the sixth of ten is the fifth from the end,
  // and the eighth is also the third from the end, so that card sends two place signals, the one
  // from the front first. The ten copies use a minimum of 99 because ten cards of one type would
  // otherwise form a combo and shift the candles. The combo case ends without a finishing signal,
  // since a card with a trigger to go has not finished.
  const Case cases[] = {
      {"a card of every type alone in the queue",
       {CHAOS},
       4,
       2,
       {"price_raised",
        "hand_sequence_ended",
        "card_triggered",
        "bull_type_triggered",
        "bear_type_triggered",
        "system_type_triggered",
        "bird_type_triggered",
        "investor_type_triggered",
        "pharma_type_triggered",
        "glitch_type_triggered",
        "monkey_type_triggered",
        "junk_type_triggered",
        "ideology_type_triggered",
        "tool_type_triggered",
        "authority_type_triggered",
        "one_card_played",
        "first_card_finished_trigger",
        "red_card_trigger",
        "final_card_triggered",
        "all_skills_finished_triggering"}},
      {"the first of ten",
       ten_alternating,
       4,
       2,
       {"price_raised", "hand_sequence_ended", "card_triggered", "bull_type_triggered",
        "first_card_finished_trigger", "green_card_trigger"}},
      {"the sixth of ten is the fifth from the end",
       ten_alternating,
       4,
       7,
       {"price_raised", "hand_sequence_ended", "card_triggered", "bear_type_triggered",
        "red_card_trigger", "fifth_last_card_finished_trigger"}},
      {"the eighth of ten",
       ten_alternating,
       4,
       9,
       {"price_raised", "hand_sequence_ended", "card_triggered", "bear_type_triggered",
        "red_card_trigger", "eighth_card_finished_trigger", "third_last_card_finished_trigger"}},
      {"the last of ten",
       ten_alternating,
       4,
       11,
       {"price_raised", "hand_sequence_ended", "card_triggered", "bear_type_triggered",
        "red_card_trigger", "tenth_card_finished_trigger", "last_card_finished_trigger",
        "final_card_triggered", "all_skills_finished_triggering"}},
      {"ten copies",
       std::vector<int>(10, SYSTEM),
       99,
       11,
       {"price_raised", "hand_sequence_ended", "card_triggered", "system_type_triggered",
        "green_card_trigger", "tenth_card_finished_trigger", "last_card_finished_trigger",
        "ten_copies_in_queue", "final_card_triggered", "all_skills_finished_triggering"}},
      {"a combo: the events of the run's first card, which has a trigger to go",
       {BULL_A, BULL_B, BULL_C, BULL_D, BULL_E},
       4,
       6,
       {"price_raised", "hand_sequence_ended", "five_row", "combo_triggered", "card_triggered",
        "bull_type_triggered"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.day->set_min_cards_for_combo(c.min_cards);
    r.deal(c.queue);
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out());
    EXPECT_EQ(signals_of_candle(r, c.candle), c.expected);
  }
}

TEST_F(QueuePlay, TheHandStartsWithItsFirstCardPressedBeforeTheFirstCandle) {
  rig.deal({BULL_A, THREE_TICKS});
  // Drops what the deal logged, so the list below starts with the play itself. No candle entry is
  // in it, as the clock has not advanced yet.
  rig.events.clear();
  rig.day->play_queued_cards();
  EXPECT_EQ(rig.clock->queued_tick, 4);  // costs 1 and 3
  EXPECT_EQ(rig.events, (Strings{"trade_phase_start", "current_queue_skill_set", "press 101",
                                 "new_skill_used"}));
  EXPECT_TRUE(rig.clock->is_play_queued);
}

TEST_F(QueuePlay, RecordsCostingOtherThanOneTickPlayEachCardOnceAndEndTheHandOnce) {
  // 13 costs three ticks and 21 none (records play never reaches, as an edited save
  // could hold them).
  struct Case {
    const char* what;
    std::vector<int> hand;
  };
  // The hand has to move on by cards and not by ticks. A bull and a three-tick card queue 1 + 3 =
  // 4 ticks but have just two presses, and a card costing 0 queues nothing yet must still be
  // pressed and end the hand.
  const Case cases[] = {
      {"a three-tick card last", {BULL_A, THREE_TICKS}},
      {"a three-tick card first", {THREE_TICKS, BULL_A}},
      {"a card costing nothing first", {21, BULL_A}},
      {"a card costing nothing alone", {21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.deal(c.hand);
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out(30));
    EXPECT_EQ(r.only("press "), presses(c.hand));
    EXPECT_EQ(r.count("all_skills_finished_triggering"), 1);
    // Ticks left over from a costly card are discarded when the hand ends.
    EXPECT_EQ(r.clock->queued_tick, 0);
    r.advance(3);
    EXPECT_EQ(r.only("press ").size(), c.hand.size());  // no bar starts the hand over
  }
}

TEST_F(QueuePlay, ABarQueuedDuringTheLastCardOutlastsTheHand) {
  // A pill's bar queued while the three-tick card plays: the hand's own surplus goes,
  // the pill's bar still comes, and the hand is not started over by it.
  rig.deal({BULL_A, THREE_TICKS});
  bool queued = false;
  // The signal goes out for each card, so the handler waits for the three-tick card and then acts
  // once; the flag keeps it from adding a bar at a later trigger.
  rig.signals.card_triggered.connect([&] {
    MySkillButton* x = rig.day->current_queue_skill;
    if (queued || !x || x->myindex != THREE_TICKS) return;
    queued = true;
    rig.clock->queued_tick += 1;
    rig.clock->pill_tick = true;
  });
  play_hand();
  EXPECT_TRUE(queued);
  EXPECT_EQ(rig.only("press "), presses({BULL_A, THREE_TICKS}));
  // The hand queues 1 + 3 = 4 ticks and the pill adds 1. Two go to the cards' candles, two are the
  // hand's surplus and are dropped, and the last one is the pill's, so three candles are drawn.
  // Clearing the whole queue at the end of the hand would lose the pill's bar.
  EXPECT_EQ(rig.only("candle ").size(), 3u) << "two cards and the pill's bar";
  EXPECT_FALSE(rig.clock->pill_tick);
  EXPECT_EQ(rig.clock->queued_tick, 0);
}

TEST_F(QueuePlay, ACardDiscardedDuringItsPlayHandsOnToTheCardAfterIt) {
  // BULL_C discards itself (with a replacement) once its candle is shown, as a card
  // used up by its own effect does.
  struct Case {
    const char* what;
    std::vector<int> hand;
    Strings played;
  };
  // Removing the card under play changes the queue while the day is walking through it. Each place
  // tests a different slip: skipping the next card, playing one twice, or not ending the hand when
  // the last card is gone.
  const Case cases[] = {
      {"in the middle", {BULL_A, BULL_C, BULL_B}, presses({BULL_A, BULL_C, BULL_B})},
      {"first", {BULL_C, BULL_A, BULL_B}, presses({BULL_C, BULL_A, BULL_B})},
      {"last", {BULL_A, BULL_B, BULL_C}, presses({BULL_A, BULL_B, BULL_C})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.fixture_card(BULL_A, 1);
    r.fixture_card(BULL_B, 1);
    CardFunctions f;
    // Capturing the rig by reference works because the functions are registered in that same rig
    // and both last for one pass of the loop.
    f.active_item = [&r](MainScreen*, MySkillButton* b) {
      r.note("press " + std::to_string(BULL_C));
      r.prepare(1);
      if (b) r.cards.set_last_used_skill(b->myindex);
    };
    f.on_visible_trigger = [&r](MainScreen*, MySkillButton* b) {
      if (!b) return;
      // The trigger is counted before the discard, while the button still stands for the card that
      // was played.
      after_trigger_tail(r.cards, *b);
      r.hand->remove_skill(*b, true);
    };
    f.setup_desc = [](MainScreen*, MySkillButton*) { return std::string("fixture"); };
    r.dic.effects().register_card(BULL_C, std::move(f));
    r.moves[BULL_C] = 1;
    r.deal(c.hand);
    // The replacement is drawn from the deck, so a spare card is put into the full deck and into
    // the part of it still to be drawn.
    r.hand->full_deck()["spare"] = r.hand->new_deck_entry(BEAR_A);
    r.hand->current_remaining_deck()["spare"] = r.hand->new_deck_entry(BEAR_A);
    r.fixture_card(BEAR_A, 1);
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out(30));
    EXPECT_EQ(r.only("press "), c.played);  // the replacement waits for tomorrow
    EXPECT_EQ(r.count("all_skills_finished_triggering"), 1);
  }
}

TEST_F(QueuePlay, AHandShrunkDuringPlayKeepsEveryCardStillToPlay) {
  // A passive taking two hand slots back while the hand is played: played cards and
  // empty slots go, the card on show and those after it are played all the same.
  struct Case {
    const char* what;
    int hand_size;
    int shrink_at;  // the card whose trigger shrinks the hand
    std::size_t slots_after_hand;
    std::vector<std::string> trashed;
  };
  // Each hand loses two slots. With C on show, A and B have been played, so k0 and k1 go to the
  // trash and three slots remain. At the first card nothing has been played and no slot is empty,
  // so all five stay for now. With seven slots the two empty ones are enough and no card is
  // trashed.
  const Case cases[] = {
      {"after two played cards", 5, BULL_C, 3, {"k0", "k1"}},
      {"at the first card", 5, BULL_A, 5, {}},
      {"with empty slots at the end", 7, BULL_C, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DayRig r;
    r.hand->set_skill_slot(c.hand_size);
    r.deal({BULL_A, BULL_B, BULL_C, BULL_D, BEAR_A});
    // Later cards send the same signal; without this flag a second match could take two more
    // slots.
    bool shrunk = false;
    r.signals.card_triggered.connect([&] {
      MySkillButton* x = r.day->current_queue_skill;
      if (shrunk || !x || x->myindex != c.shrink_at) return;
      shrunk = true;
      r.hand->set_skill_slot(r.hand->skill_slot() - 2);
    });
    r.day->play_queued_cards();
    ASSERT_TRUE(r.play_out(30));
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(r.only("press "), presses({BULL_A, BULL_B, BULL_C, BULL_D, BEAR_A}));
    EXPECT_EQ(r.count("all_skills_finished_triggering"), 1);
    // The size setting drops at once, even where the hand still holds more slots than it allows.
    // In the second case it says 3 while five slots are there.
    EXPECT_EQ(r.hand->skill_slot(), c.hand_size - 2);
    EXPECT_EQ(r.hand->hand_slots().size(), c.slots_after_hand);
    std::vector<std::string> trashed;
    // The keys are sorted before the comparison, so the test does not depend on the order in which
    // cards reach the trash.
    for (const auto& [key, entry] : r.hand->current_trash_deck().items()) trashed.push_back(key);
    std::sort(trashed.begin(), trashed.end());
    EXPECT_EQ(trashed, c.trashed);
    // What the hand could not give up goes before the next deal.
    r.hand->trim_surplus();
    EXPECT_EQ(static_cast<int>(r.hand->hand_slots().size()), c.hand_size - 2);
  }
}

TEST_F(QueuePlay, ACardTransformedDuringItsPlayStaysCurrentAndPlaysOnAsTheNewCard) {
  rig.fixture_card(BULL_A, 1);
  rig.fixture_card(BULL_B, 1);
  rig.fixture_card(BEAR_A, 1);
  CardFunctions f;
  f.active_item = [this](MainScreen*, MySkillButton* b) {
    rig.note("press " + std::to_string(BULL_D));
    rig.prepare(1);
    if (b) rig.cards.set_last_used_skill(b->myindex);
  };
  f.on_visible_trigger = [this](MainScreen*, MySkillButton* b) {
    if (!b) return;
    // The trigger is counted first, as the old card. Transforming swaps the card behind the same
    // button, and a count made afterwards would belong to the new one.
    after_trigger_tail(rig.cards, *b);
    transform_card(rig.cards, *b, BEAR_A);
  };
  f.setup_desc = [](MainScreen*, MySkillButton*) { return std::string("fixture"); };
  rig.dic.effects().register_card(BULL_D, std::move(f));
  rig.moves[BULL_D] = 1;
  rig.deal({BULL_A, BULL_D, BULL_B});
  // One extra trigger makes the card play twice. The first press is BULL_D's, which transforms it;
  // the second comes from the same button and is logged as BEAR_A, so the remaining count survived
  // the change.
  rig.q()[1]->remaining_repeat_count = 1;
  play_hand();
  EXPECT_EQ(rig.only("press "), presses({BULL_A, BULL_D, BEAR_A, BULL_B}));
}

TEST_F(QueuePlay, AnInactiveCardTakesAFlatCandleButSendsNoTypeSignal) {
  // The card would move the price by 10 if it were active, so a close of 100 on day 2 shows that
  // its effect was held back.
  rig.fixture_card(BULL_A, 10);
  rig.deal({BULL_A, BEAR_A});
  rig.q()[0]->deactivate = true;
  play_hand();
  EXPECT_EQ(rig.the_stock.my_data[2].close, 100);
  EXPECT_EQ(rig.count("bull_type_triggered"), 0);
  EXPECT_EQ(rig.count("bear_type_triggered"), 1);
  // The general signal still goes out for both cards; just the signal for the card's type depends
  // on it being active.
  EXPECT_EQ(rig.count("card_triggered"), 2);
  EXPECT_EQ(rig.count("price_raised"), 2);  // no change counts as a rise
}

// ---- The card's side of a play

TEST_F(QueuePlay, TheBounceFollowsTheCandlesMove) {
  struct Case {
    double change;
    Strings expected;
  };
  // The size of the bounce goes by the size of the move, whatever its sign: 5 is a plain bounce, 7
  // a big one and 10 a mega one. A fall of 10 also plays a low card sound, while a rise shows its
  // size in the number of the tick sound, from 10 up to 13.
  const Case cases[] = {
      {-5, {"card 101 bounce", "sound tick_fall", "price_dropped"}},
      {-7, {"card 101 big_bounce", "sound tick_fall", "price_dropped"}},
      {-10, {"card 101 megaBounce", "sound card_sfx_low_1", "sound tick_fall", "price_dropped"}},
      {0, {"card 101 bounce", "sound tick_rise 10", "price_raised"}},
      {5, {"card 101 bounce", "sound tick_rise 10", "price_raised"}},
      {7, {"card 101 big_bounce", "sound tick_rise 11", "price_raised"}},
      {10, {"card 101 megaBounce", "sound tick_rise 13", "price_raised"}},
  };
  rig.deal({BULL_A});
  for (const Case& c : cases) {
    rig.events.clear();
    // Sounds climb from one bounce to the next within a play, so they are reset here to let each
    // row start from the lowest step.
    rig.day->card_sounds().end_skill_play();
    // Setting the measured move directly lets the bounce be tested without drawing a candle.
    rig.market->changeamount = c.change;
    play_bounce(rig.cards, *rig.q()[0]);
    EXPECT_EQ(rig.events, c.expected) << c.change;
  }
}

TEST_F(QueuePlay, LargeFallsClimbThroughFourSoundsUntilTheEndOfThePlay) {
  rig.deal({BULL_A});
  rig.market->changeamount = -12;
  // Five falls for four sounds: the fifth repeats the last one rather than running past the end of
  // the list.
  for (int i = 0; i < 5; ++i) play_bounce(rig.cards, *rig.q()[0]);
  EXPECT_EQ(rig.only("sound card_sfx"),
            (Strings{"sound card_sfx_low_1", "sound card_sfx_low_2", "sound card_sfx_low_3",
                     "sound card_sfx_low_4", "sound card_sfx_low_4"}));
  eng::start(rig.day, rig.day->end_skill_play());
  rig.events.clear();
  play_bounce(rig.cards, *rig.q()[0]);
  EXPECT_EQ(rig.only("sound card_sfx"), Strings{"sound card_sfx_low_1"});
}

// Rising bars light the gain glows by the day's gain; the sale puts them out.
TEST_F(QueuePlay, HighGainGlowsAndAmbienceFollowTheGainUntilTheSale) {
  rig.deal({BULL_A});
  rig.calendar.set_today_rework_day(6);  // week 2: loud above 600 %
  ASSERT_EQ(rig.calendar.today_rework_week(), 2);
  rig.position.set_share_stack(10);  // a gain needs a position to measure
  struct Step {
    double gain;
    Strings expected;
  };
  // The table is a sequence, not a set of separate cases, since the sounds keep their state from
  // step to step. The log is cleared before each bounce, so an empty row means that nothing new
  // was lit: 500 stays at the level that 150 reached, and 650 passes the 600 of week 2 and lights
  // the second one.
  const Step steps[] = {
      {100, {}}, {150, {"anim midgain", "outline 1 on", "ambience -6"}},
      {500, {}}, {650, {"anim highgain", "outline 2 on", "ambience at -3"}},
      {900, {}},  // once loud it stays so
  };
  rig.market->changeamount = 1;
  for (const Step& s : steps) {
    rig.position.set_gain_percent(s.gain);
    rig.events.clear();
    play_bounce(rig.cards, *rig.q()[0]);
    Strings glows;
    for (const std::string& e : rig.events)
      if (e.rfind("anim", 0) == 0 || e.rfind("outline", 0) == 0 || e.rfind("ambience", 0) == 0)
        glows.push_back(e);
    EXPECT_EQ(glows, s.expected) << s.gain;
  }
  // A falling bar never lights anything.
  rig.events.clear();
  rig.market->changeamount = -1;
  play_bounce(rig.cards, *rig.q()[0]);
  EXPECT_TRUE(rig.only("anim").empty());

  rig.events.clear();
  rig.hand->disable_all_skill();
  eng::start(rig.day, rig.day->sell_trigger());
  // The sale runs over time after it is started, so the clock is moved on until the glows and the
  // ambience have been put out.
  rig.advance(0.6);
  EXPECT_EQ(rig.only("ambience"), Strings{"ambience off"});
  EXPECT_EQ(rig.only("outline"), (Strings{"outline 1 off", "outline 2 off", "outline 0 off"}));
  EXPECT_EQ(rig.only("anim RESET"), Strings{"anim RESET"});
  const CardSounds& sounds = rig.day->card_sounds();
  EXPECT_FALSE(sounds.gain_frame_shown() || sounds.value_outline_1() || sounds.value_outline_2() ||
               sounds.ambience_playing());
}

TEST_F(QueuePlay, TheTriggerCounterAnnouncesEveryThirdAndFifth) {
  rig.deal({BULL_A});
  MySkillButton& card = *rig.q()[0];
  // The counts are multiples of 3 and of 5, not just 3 and 5 themselves. At 15 both signals go
  // out, the one for 3 first. Zero divides by both yet announces nothing, so resetting the counter
  // stays silent.
  const std::pair<int, Strings> steps[] = {{3, {"retriggered_3_times"}},
                                           {5, {"retriggered_5_times"}},
                                           {6, {"retriggered_3_times"}},
                                           {10, {"retriggered_5_times"}},
                                           {15, {"retriggered_3_times", "retriggered_5_times"}},
                                           {0, {}},
                                           {4, {}}};
  for (const auto& [n, expected] : steps) {
    rig.events.clear();
    rig.day->set_has_triggered_for(card, n);
    EXPECT_EQ(card.has_triggered_for, n);
    EXPECT_EQ(rig.events, expected) << n;
  }
  // The cards' tail counts through it: the third trigger is announced.
  rig.events.clear();
  // Starts at 2 so that the tail's own increment makes the count 3.
  rig.day->set_has_triggered_for(card, 2);
  after_trigger_tail(rig.cards, card);
  EXPECT_EQ(rig.only("retriggered"), Strings{"retriggered_3_times"});
}

TEST_F(QueuePlay, AnEmptyCardOnlySoundsWhenPressed) {
  MySkillButton* empty = rig.hand->first_empty_slot();
  ASSERT_NE(empty, nullptr);
  // Without a card there is nothing to play, so the press leaves the history empty as well as the
  // log free of play signals.
  rig.day->_on_pressed_gen_chart(*empty);
  EXPECT_EQ(rig.events, Strings{"sound noCardAudio"});
  EXPECT_TRUE(rig.cards.prev_played_cards.empty());
}

TEST_F(QueuePlay, EveryMessageReachesTheLog) {
  // The list includes a translated line with a letter outside ASCII, so a message can't be dropped
  // for its wording or its characters. Each one arrives unchanged behind the centering tag.
  for (const char* line :
       {"SKIPPING DAY...", "MARKET OPEN. AWAITING ACTION.", "MARCHÉ OUVERT", "BOUGHT 3 SHARES!"})
    rig.day->format_new_log(line);
  EXPECT_EQ(rig.logs, (Strings{"[center]SKIPPING DAY...", "[center]MARKET OPEN. AWAITING ACTION.",
                               "[center]MARCHÉ OUVERT", "[center]BOUGHT 3 SHARES!"}));
}

TEST_F(QueuePlay, CombosShineWhereTheyWillForm) {
  rig.deal({BULL_A, BULL_B, BULL_C, BULL_D, BULL_E, BEAR_A, BULL_A});
  rig.day->event_pickers_setup();
  const auto q = rig.q();
  // The first five bulls form the run. The bear at index 5 breaks it, so the bull at index 6
  // stands alone and stays dark.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q[i]->skill_shine->is_visible(), i < 5) << i;
  rig.day->hide_combos_visualy();
  for (MySkillButton* c : q) EXPECT_FALSE(c->skill_shine->is_visible());
  // Set up again, the shines are what the hand makes now: on again, then off where a
  // combo no longer forms; showing alone only adds.
  rig.day->event_pickers_setup();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q[i]->skill_shine->is_visible(), i < 5) << i;
  // With the minimum at 10 the run of five is too short, and a repeated setup must clear the
  // shines it lit before.
  rig.day->set_min_cards_for_combo(10);
  rig.day->event_pickers_setup();
  for (MySkillButton* c : q) EXPECT_FALSE(c->skill_shine->is_visible());
  // Lit by hand on a card outside the combo. Unlike the setup, show_combos_visually does not clear
  // first, so this shine is still on afterwards.
  q[6]->skill_shine->show();
  rig.day->set_min_cards_for_combo(4);
  rig.day->show_combos_visually();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q[i]->skill_shine->is_visible(), i < 5 || i == 6) << i;
}

TEST_F(QueuePlay, TheComboShineSweepsAtTheSamePaceOnScreenAtEveryGameSpeed) {
  rig.deal({BULL_A, BULL_B, BULL_C, BULL_D, BULL_E});
  for (double speed : {1.0, 2.0, 4.0}) {
    SCOPED_TRACE(speed);
    rig.tree.set_game_speed(speed);
    rig.day->show_combos_visually();
    CardShine& shine = *rig.q()[0]->skill_shine;
    ASSERT_TRUE(shine.is_visible());
    // The tree advances its nodes faster by the game speed, so the shine's own speed is divided by
    // it. At speed 4 it is 0.175, and 0.175 * 4 gives 0.7 sweeps per real second again.
    EXPECT_DOUBLE_EQ(shine.speed, 0.7 / speed);
    // A quarter sweep in a quarter of 1/0.7 s of real time.
    const double start = shine.phase();
    rig.tree.advance(0.25 / 0.7);
    // The phase wraps around at 1, so the difference can be negative. Adding 1 before fmod
    // corrects that: from 0.9 to 0.15 is -0.75, which becomes 0.25.
    EXPECT_NEAR(std::fmod(shine.phase() - start + 1.0, 1.0), 0.25, 1e-6);
  }
}

TEST_F(QueuePlay, TheHalfHandRuleSwitchesOffTheFirstHalf) {
  rig.deal({BULL_A, BULL_B, BULL_C, BULL_D, BULL_E});
  rig.day->pickers_enabled = 1;
  rig.day->event_pickers_setup();
  const auto q = rig.q();
  // Half of an odd hand is rounded down: of five cards the first two are switched off and the
  // middle one still plays.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(q[i]->long_deactivate, i < 2) << i;
}

}  // namespace
}  // namespace qm::testing
