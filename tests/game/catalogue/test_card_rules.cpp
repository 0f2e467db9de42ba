// The rules every card shares: colours, position signals and condition markers, on
// small queues of card instances set up from the catalogue.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

// Sets up card instances from catalogue records, queues them in a small view of the run, and
// compares the resulting colours, fired signals and condition markers with tables of expected
// values. make_card builds one instance and Table owns a queue of them together with the signals
// the rules emit on. The tests then pass the run view and one card to the shared ItemDic and look
// at what comes back or what was fired. Price, tokens, stacks and locks live on the Table or its
// cards, so the looped tests build a new Table for each case. A card's colour depends on its
// stack, so the stack has to be set before the card is coloured.
const ItemDic& dic() {
  return ItemDic::instance();
}

// A card instance as a draw sets it up: id, types and picture from the record, then colour.
CardInstance make_card(int id, double stack = 0) {
  CardInstance c;
  c.myindex = id;
  const CardRecord& r = dic().item(id);
  // Types are copied from a list-shaped record; for a bare or missing id the instance keeps the id
  // it was constructed with.
  if (r.id_shape == CardRecord::Shape::List) c.id = r.id;
  c.thumbnail = r.thumbnail;
  c.stack = stack;
  // This comes last because it reads the stack and may replace the picture set above: 1104 with
  // stack -2 ends up RED with surfer_nega.png instead of its record's surfer.png.
  dic().set_skill_color(c);
  return c;
}

// A queue of card instances and the run screen's view of it, with the signals recorded.
struct Table {
  std::deque<CardInstance> cards;  // stable addresses while cards are added
  CardRulesRun run;
  eng::Signal<> first, second, last, police;
  // Names are appended as the signals fire, so comparing this list checks the order as well as
  // which signals were sent.
  std::vector<std::string> fired;

  // The run view keeps pointers to this object's signals, and the handlers capture this. A Table
  // therefore has to stay where it was built: a copy would still point at the signals and cards of
  // the first one.
  Table() {
    run.pre_first_card_trigger = &first;
    run.pre_second_card_trigger = &second;
    run.pre_last_card_trigger = &last;
    run.pre_card_the_police_trigger = &police;
    first.connect([this] { fired.push_back("first"); });
    second.connect([this] { fired.push_back("second"); });
    last.connect([this] { fired.push_back("last"); });
    police.connect([this] { fired.push_back("police"); });
  }
  // Delegating to the default constructor connects the signals before any card is queued.
  explicit Table(const std::vector<int>& ids) : Table() {
    for (int id : ids) queue(id);
  }
  CardInstance& queue(int id, double stack = 0) {
    cards.push_back(make_card(id, stack));
    // The pointer is taken from the stored element, not from make_card's temporary, so a test that
    // changes at(i) changes the card the run sees.
    run.queue.push_back(&cards.back());
    return cards.back();
  }
  CardInstance& at(std::size_t i) { return cards[i]; }
};

TEST(CardColour, ByIdRangesAndFixedExceptions) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "GREEN"},
      {100, "GREEN"},
      {199, "GREEN"},
      {200, "RED"},
      {213, "RED"},
      {999, "RED"},
      {1000, "BLACK"},
      {1001, "GREEN"},
      {1101, "GREEN"},
      {1999, "GREEN"},
      {2000, "RED"},
      {2018, "RED"},
      {2165, "RED"},
      {1106, "RED"},
      {1120, "RED"},
      {1126, "RED"},
      {1140, "RED"},
      {2104, "GREEN"},
      {2109, "GREEN"},
      {2124, "GREEN"},
      {2127, "GREEN"},
      {2140, "GREEN"},
      {1141, "GREEN"},
      {2139, "RED"},
      // By id alone: the stack rule of the three flipping cards does not apply here.
      {1104, "GREEN"},
      {2103, "RED"},
      {2110, "RED"},
  };
  for (const auto& [id, colour] : cases) {
    // The same id is asked for as a number and as decimal text, and both forms have to give the
    // same colour.
    EXPECT_EQ(dic().check_skill_color(id), colour) << id;
    EXPECT_EQ(dic().check_skill_color(std::to_string(id)), colour) << id;
  }
}

TEST(CardColour, AnIdThatIsNoNumberIsLoggedAndBlack) {
  eng::LogCapture log;
  // The whole text has to be a number. Reading just the leading digits would give 12, which lies
  // in the green range below 200, instead of BLACK.
  EXPECT_EQ(dic().check_skill_color(std::string_view("12ab")), "BLACK");
  EXPECT_EQ(dic().check_skill_color(std::string_view("")), "BLACK");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"12ab\""));
}

// Zero belongs to the unflipped side for the three cards: 1104 turns RED below 0, while 2103 and
// 2110 turn GREEN above 0. A stack of 0.5 is enough, so the value must not be cut to a whole
// number before the test.
TEST(CardColour, InstanceColourFollowsTheStackOfTheThreeFlippingCards) {
  const std::string dir = "Graphics/UI/remakeskillicons/";
  struct Case {
    int id;
    double stack;
    std::string colour;
    std::string thumbnail;
  };
  const std::vector<Case> cases = {
      {1104, 10, "GREEN", dir + "surfer.png"},
      {1104, 0, "GREEN", dir + "surfer.png"},
      {1104, -2, "RED", dir + "surfer_nega.png"},
      {2103, -6, "RED", dir + "bottom_fisher.png"},
      {2103, 0, "RED", dir + "bottom_fisher.png"},
      {2103, 1, "GREEN", dir + "bottom_fisher_green.png"},
      {2110, -10, "RED", dir + "scale_in.png"},
      {2110, 0.5, "GREEN", dir + "scale_in_pos.png"},
      // Fixed exceptions hold whatever the stack.
      {1106, 5, "RED", dir + "oracle.png"},
      {2140, -5, "GREEN", dir + "absolutism.png"},
      {1000, 0, "BLACK", dir + "null2.png"},
      {101, -1, "GREEN", dir + "bull01.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " stack " + std::to_string(c.stack));
    CardInstance card = make_card(c.id, c.stack);
    EXPECT_EQ(card.mycolor, c.colour);
    EXPECT_EQ(card.thumbnail, c.thumbnail);
  }
}

TEST(CardColour, AFlippedCardShowsItsRecordAgainWhenItsStackReturns) {
  CardInstance surfer = make_card(1104, 10);
  surfer.stack = -1;
  // The colour is worked out inside this call, so it has to run again after the stack changes.
  dic().set_skill_color(surfer);
  EXPECT_EQ(surfer.mycolor, "RED");
  surfer.stack = 2;
  dic().set_skill_color(surfer);
  EXPECT_EQ(surfer.mycolor, "GREEN");
  // The picture has to come back from the record, since the flip has overwritten the instance's
  // own copy.
  EXPECT_EQ(surfer.thumbnail, dic().item(1104).thumbnail);

  // An emptied instance is left as it is.
  CardInstance empty;
  // A colour is put in beforehand so that a call which reset it would be noticed.
  empty.mycolor = "RED";
  dic().set_skill_color(empty);
  EXPECT_EQ(empty.mycolor, "RED");
}

// Positions count from 0 and one card can hold several. In {101, 2104} the card at 1 is both
// second and last, and its id adds police, giving second, last, police in that order.
TEST(CardSignals, PositionSignalsOfAnActiveCardInOrder) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::size_t at;
    std::vector<std::string> fired;
  };
  const std::vector<Case> cases = {
      {"alone", {101}, 0, {"first", "last"}},
      {"first of three", {101, 102, 103}, 0, {"first"}},
      {"second of three", {101, 102, 103}, 1, {"second"}},
      {"last of three", {101, 102, 103}, 2, {"last"}},
      {"middle of five", {101, 102, 103, 201, 202}, 3, {}},
      {"police second of two", {101, 2104}, 1, {"second", "last", "police"}},
      {"police alone", {2104}, 0, {"first", "last", "police"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t(c.queue);
    dic().check_signal(t.run, t.at(c.at));
    EXPECT_EQ(t.fired, c.fired);
  }
}

TEST(CardSignals, AnInactiveCardSendsNothing) {
  // Each flag is tried alone, because one of them is enough to silence a card.
  const std::vector<std::function<void(CardInstance&)>> switch_off = {
      [](CardInstance& c) { c.remove_queued = true; },
      [](CardInstance& c) { c.deactivate = true; },
      [](CardInstance& c) { c.long_deactivate = true; },
  };
  for (std::size_t i = 0; i < switch_off.size(); ++i) {
    // A lone 2104 would otherwise send first, last and police, so an empty list shows that the
    // flag stopped both the position signals and the card's own one. The new Table keeps flags
    // from adding up between passes.
    Table t({2104});
    switch_off[i](t.at(0));
    EXPECT_FALSE(dic().is_mybutton_active(t.at(0))) << i;
    dic().check_signal(t.run, t.at(0));
    EXPECT_TRUE(t.fired.empty()) << i;
  }
  Table t({101});
  // The counter-check: with no flag set the card is active, so the test above cannot pass just
  // because every card is reported inactive.
  EXPECT_TRUE(dic().is_mybutton_active(t.at(0)));
}

TEST(CardSignals, ACardOutsideTheQueueSendsOnlyItsOwnSignal) {
  Table t({101, 102});
  // Neither this object nor its id is in the queue, so no position can be found for it.
  const CardInstance viewer_copy = make_card(2104);
  dic().check_signal(t.run, viewer_copy);
  EXPECT_EQ(t.fired, std::vector<std::string>{"police"});

  // A run view without signals attached emits nothing and does not fail.
  CardRulesRun bare;
  // Only the queue pointers are copied, so the cards still belong to t. The card at 0 is first and
  // would have a signal to send if one were attached.
  bare.queue = t.run.queue;
  dic().check_signal(bare, t.at(0));
}

struct ConditionCase {
  const char* what;
  std::vector<int> queue;
  std::size_t at;
  bool expected;
  // Runs after the queue is built and before the check; a case that leaves it empty is checked as
  // queued.
  std::function<void(Table&)> setup = {};
};

TEST(CardCondition, MarkerOfEveryCardWithACondition) {
  // These helpers return a set-up step that runs later, so they capture their arguments by value;
  // references would dangle once the helper had returned.
  auto price = [](double p) { return [p](Table& t) { t.run.current_price = p; }; };
  auto tokens = [](double n) { return [n](Table& t) { t.run.tokens = n; }; };
  auto pills = [](std::size_t owned, int max) {
    return [owned, max](Table& t) {
      t.run.owned_pills = owned;
      t.run.max_pill = max;
    };
  };
  // Writes the stack without colouring the card again, so a case that depends on the new colour
  // has to call set_skill_color itself.
  auto stack = [](std::size_t at, double s) { return [at, s](Table& t) { t.at(at).stack = s; }; };
  auto last_day = [](std::size_t at, double day) {
    return [at, day](Table& t) {
      // Today is fixed at day 5, so a last trigger on day 4 means yesterday and one on day 5 means
      // today.
      t.run.today_rework_day = 5;
      t.at(at).tags["last_trigger_day"] = day;
    };
  };
  auto locked = [](std::size_t at) { return [at](Table& t) { t.at(at).is_locked = true; }; };

  // Limits are tried on both sides, as some include the limit and some do not: DOVE holds at
  // exactly 10 tokens, SURFER fails at exactly 100. ALPHA's stack counts places from 1, so stack 3
  // matches index 2. REFORMISM holds at 9, 19 and 9.5 but not at 10, which fits a whole part
  // ending in 9.
  const std::vector<ConditionCase> cases = {
      {"BULLTRAP next to a bull", {101, 111}, 1, true},
      {"BULLTRAP between bears", {201, 111, 201}, 1, false},
      {"BULLTRAP alone", {111}, 0, false},
      {"BULLTRAP next to CHAOS", {2018, 111}, 1, true},
      {"BULLTRAP next to NULL", {111, 1000}, 0, false},
      {"BEARTRAP next to a bear", {211, 202}, 0, true},
      {"SURFER above 100", {1104}, 0, true, price(100.01)},
      {"SURFER at 100", {1104}, 0, false, price(100)},
      {"BOTTOM FISHER below 100", {2103}, 0, true, price(99.9)},
      {"BOTTOM FISHER at 100", {2103}, 0, false, price(100)},
      {"POLICE after an investor", {1101, 2104}, 1, true},
      {"POLICE before an investor", {2104, 2101}, 0, true},
      {"POLICE next to a system card", {2104, 1108}, 0, false},
      {"HIGH FREQUENCY third", {101, 102, 1110}, 2, true},
      {"HIGH FREQUENCY fourth", {101, 102, 103, 1110}, 3, false},
      {"DOOMSAYER below 10", {1106}, 0, true, price(9.99)},
      {"DOOMSAYER at 10", {1106}, 0, false, price(10)},
      {"OPENING TRADE first", {1108, 101}, 0, true},
      {"OPENING TRADE second", {101, 1108}, 1, false},
      {"CLOSING TRADE last", {101, 2107}, 1, true},
      {"CLOSING TRADE alone", {2107}, 0, true},
      {"CLOSING TRADE not last", {2107, 101}, 0, false},
      {"REVALUATION fourth", {101, 102, 103, 2109}, 3, true},
      {"REVALUATION third", {101, 102, 2109}, 2, false},
      {"SCALE IN next to BUG", {2111, 2110}, 1, true},
      {"SCALE IN next to a bull", {2110, 101}, 0, false},
      {"BUG next to a system card", {1109, 2111}, 1, true},
      {"BUG next to a bull", {2111, 101}, 0, false},
      {"MATING SEASON next to a monkey", {1113, 1114}, 1, true},
      {"LONER next to CHAOS", {2132, 2018}, 0, true},
      {"TRADE GURU alone", {2115}, 0, false},
      {"DOVE at 10 tokens", {1119}, 0, true, tokens(10)},
      {"DOVE at 9 tokens", {1119}, 0, false, tokens(9)},
      {"HAWK at 10 tokens", {2118}, 0, true, tokens(10)},
      {"HAWK at 9.5 tokens", {2118}, 0, false, tokens(9.5)},
      {"PELICAN next to a bird", {1118, 1121}, 1, true},
      {"CLINICAL SUCCESS with every slot filled", {1133}, 0, true, pills(2, 2)},
      {"CLINICAL SUCCESS with a free slot", {1133}, 0, false, pills(1, 2)},
      {"CLINICAL FAILURE with three of three", {2133}, 0, true, pills(3, 3)},
      {"EVERGREENING with no pills", {1137}, 0, false, pills(0, 2)},
      {"SIDE-EFFECTS next to pharma", {1133, 2134}, 1, true},
      {"PUBLIC HEALTHCARE next to a bull", {1135, 101}, 0, false},
      {"METRONOME before a tool", {1144, 1143}, 0, true},
      {"METRONOME after a tool", {1143, 1144}, 1, false},
      {"THE CUP first", {1147, 101}, 0, true},
      {"THE CUP after red cards", {201, 1106, 1147}, 2, true},
      {"THE CUP after a green card", {201, 101, 1147}, 2, false},
      {"THE CUP after a green-by-exception card", {2104, 1147}, 1, false},
      {"THE CUP after a SURFER turned red",
       {1104, 1147},
       1,
       true,
       [](Table& t) {
         // make_card coloured this card GREEN at stack 0; -3 is below zero, so colouring it again
         // turns it RED.
         t.at(0).stack = -3;
         dic().set_skill_color(t.at(0));
       }},
      {"MISINFORMATION triggered yesterday", {1148}, 0, true, last_day(0, 4)},
      {"DISINFORMATION triggered yesterday", {2148}, 0, true, last_day(0, 4)},
      {"FANATICS never triggered", {1152}, 0, false},
      {"EXTORTION triggered yesterday", {1166}, 0, true, last_day(0, 4)},
      {"BRIBES triggered today", {1168}, 0, false, last_day(0, 5)},
      {"SECURITY next to a locked card", {101, 2149}, 1, true, locked(0)},
      {"SECURITY with nothing locked", {101, 2149, 102}, 1, false},
      {"BANKER below 100", {1158}, 0, true, price(99)},
      {"REAPER above 10", {2156}, 0, true, price(10.5)},
      {"REAPER at 10", {2156}, 0, false, price(10)},
      {"ALPHA stack 1 first", {1159, 101}, 0, true, stack(0, 1)},
      {"ALPHA stack 1 second", {101, 1159}, 1, false, stack(1, 1)},
      {"ALPHA stack 3 third", {101, 102, 1159}, 2, true, stack(2, 3)},
      {"SINGULARITY among system cards, BUG and CHAOS", {1108, 2111, 2018, 2157}, 3, true},
      {"SINGULARITY with a bull in the queue", {1108, 101, 2157}, 2, false},
      {"THE KONG without NULL", {1160, 101}, 0, true},
      {"THE KONG with NULL", {1160, 1000}, 0, false},
      {"PHOENIX at 10 tokens", {2159}, 0, true, tokens(10)},
      {"PHOENIX at 10.5 tokens", {2159}, 0, false, tokens(10.5)},
      {"REFORMISM at stack 9", {1164}, 0, true, stack(0, 9)},
      {"REFORMISM at stack 19", {1164}, 0, true, stack(0, 19)},
      {"REFORMISM at stack 9.5", {1164}, 0, true, stack(0, 9.5)},
      {"REFORMISM at stack 10", {1164}, 0, false, stack(0, 10)},
      {"REFORMISM at stack 0", {1164}, 0, false},
      {"MARTIAL LAW at stack 10", {2164}, 0, true, stack(0, 10)},
      {"MARTIAL LAW at stack 9.9", {2164}, 0, false, stack(0, 9.9)},
      {"a card without a condition", {101, 102}, 0, false},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Table t(c.queue);
    // The set-up steps index into the queue, so the cards must already be there.
    if (c.setup) c.setup(t);
    EXPECT_EQ(dic().check_condition(t.run, t.at(c.at)), c.expected);
  }
}

TEST(CardCondition, NoMarkerWithoutACardOrOutsideTheQueue) {
  Table t({101, 102});
  EXPECT_FALSE(dic().check_condition(t.run, CardInstance{}));
  // A deck-viewer copy has no place in the queue, so position tests fail.
  EXPECT_FALSE(dic().check_condition(t.run, make_card(1108)));
  // 1147 holds when nothing stands before it, so a card with no place must not be mistaken for the
  // first one.
  EXPECT_FALSE(dic().check_condition(t.run, make_card(1147)));
  // Tests that do not depend on the place still hold.
  t.run.current_price = 200;
  // 1104 looks at the price alone, and 200 is above its limit of 100.
  EXPECT_TRUE(dic().check_condition(t.run, make_card(1104)));
}

}  // namespace
}  // namespace qm
