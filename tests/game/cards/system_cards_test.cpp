// The system cards: every card's candle by its place in the queue, its modifiers and its
// state; the trading cards against a position; HIGH FREQUENCY's gift, 2X LEVERAGE's
// shuffle, REVALUATION's pick, SCALE IN's growth, BUG's transformation, FLATTENING's
// reset; and the texts with and without a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using testing::CardsFixture;

// Plain neighbours for the cards under test. Neither is a system card: SCALE IN queued between the
// two keeps its stack, and BUG beside FILLER_BULL stays a BUG.
constexpr int FILLER_BULL = 101;
constexpr int FILLER_BEAR = 201;

// A run with a position: shares, cash and the day's opening price, traded at the price
// the chart shows.
struct SystemCardsTest : CardsFixture {
  // Each seam captures `this` and reads the fields when it is called, so a test can change
  // `shares` or `opening` after construction and the next trigger sees the new value.
  SystemCardsTest() {
    run().seams.share_stack = [this] { return shares; };
    run().seams.opening_price = [this] { return opening; };
    // A negative `n` sells, so the cash goes up: -2 shares at 100 add 200. Nothing here checks the
    // balance, which lets the leverage tests drive it below 0.
    run().seams.add_to_position = [this](double n) {
      shares += n;
      balance -= n * shown_price();
    };
    run().seams.exit_position = [this] {
      // The cash must be settled before `shares` is zeroed, or the exit would pay nothing. The
      // sign covers both sides: 20 shares at 30 add 600, a short of 20 takes 600 away.
      balance += shares * shown_price();
      shares = 0;
      exits += 1;
    };
    // Only counts the calls, so that a test can tell how often a trigger asked for the combos to
    // be worked out again.
    run().seams.refresh_combos = [this] { combo_refreshes += 1; };
  }
  // An empty hand and deck, with nothing heard or played yet.
  void clear_queue() {
    // The base's name must be qualified, or this method would call itself without end. The
    // position, `exits` and `combo_refreshes` are left as they are, so a test that loops over
    // cases resets those it checks.
    CardsFixture::clear_queue();
    animations.clear();
  }
  // The ids in slot order with empty slots skipped, so an index into the result is a place among
  // the cards held.
  std::vector<int> ids_in_queue() {
    std::vector<int> ids;
    for (MySkillButton* slot : hand->hand_slots())
      if (slot->has_card()) ids.push_back(slot->myindex);
    return ids;
  }

  double shares = 0;
  double balance = 1000;
  // The price FLATTENING returns to, which is why its live cases in the candle table close at 100
  // from 125 and from 40 alike.
  double opening = 100;
  int exits = 0;
  int combo_refreshes = 0;
};

// Each case deals a fresh queue, puts the card into its state, sets the price and presses it once.
// Only the press is run, not the step after the candle, so changes such as SCALE IN's growth are
// left to the tests further down.
TEST_F(SystemCardsTest, EveryCardsCandleByItsPlaceAndState) {
  struct Case {
    const char* name;
    std::vector<int> ids;  // the queue
    int at;                // the card pressed
    double mult;           // its price_modifier_mult
    bool deleted;
    double stack;
    // The price before the press and the close expected after it. Most cases start at 100, so the
    // difference reads directly as a percentage.
    double price, close;
  };
  const int B = FILLER_BULL;
  // The modifier multiplies the whole percentage: NOISE with two cards after it at x2 gives 2 *
  // -2% * 2 = -8%, so 92. FLATTENING ignores it and lands on the opening price even at x3. A
  // deleted card plays flat, so the deleted FLATTENING stays at 40 and does not go to 100.
  const std::vector<Case> cases = {
      {"OPENING TRADE first", {1108, B}, 0, 1, false, 0, 100, 110},
      {"OPENING TRADE first, x2", {1108, B}, 0, 2, false, 0, 100, 120},
      {"OPENING TRADE second, x2: flat", {B, 1108}, 1, 2, false, 0, 100, 100},
      {"OPENING TRADE deleted", {1108}, 0, 2, true, 0, 100, 100},
      {"1.1X LEVERAGE", {1109}, 0, 1, false, 0, 100, 100},
      {"HIGH FREQUENCY", {1110}, 0, 1, false, 0, 100, 101},
      {"HIGH FREQUENCY x3", {1110}, 0, 3, false, 0, 100, 103},
      {"2X LEVERAGE", {1111}, 0, 1, false, 0, 100, 100},
      {"INVISIBLE HAND", {1131}, 0, 1, false, 0, 100, 100},
      {"LIMIT ORDER", {2106}, 0, 1, false, 0, 100, 100},
      {"CLOSING TRADE last", {B, 2107}, 1, 1, false, 0, 100, 90},
      {"CLOSING TRADE not last", {2107, B}, 0, 1, false, 0, 100, 100},
      {"NOISE last", {B, 2108}, 1, 1, false, 0, 100, 100},
      {"NOISE, five after it", {2108, B, B, B, B, B}, 0, 1, false, 0, 100, 90},
      {"NOISE, two after it, x2", {2108, B, B}, 0, 2, false, 0, 100, 92},
      {"REVALUATION, x3: flat", {2109}, 0, 3, false, 0, 100, 100},
      {"SCALE IN at -10", {2110}, 0, 1, false, -10, 100, 90},
      {"SCALE IN at +5", {2110}, 0, 1, false, 5, 100, 105},
      {"SCALE IN deleted", {2110}, 0, 1, true, -10, 100, 100},
      {"BUG", {2111}, 0, 1, false, 0, 100, 100},
      {"FLATTENING from 125, x3", {2112}, 0, 3, false, 0, 125, 100},
      {"FLATTENING from 40", {2112}, 0, 1, false, 0, 40, 100},
      {"FLATTENING deleted", {2112}, 0, 1, true, 0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_queue();
    std::vector<MySkillButton*> q = queue(c.ids);
    MySkillButton& card = *q[static_cast<std::size_t>(c.at)];
    // The state is set after the queue is dealt, because the cards it applies to do not exist
    // before, and before the press that reads it.
    card.price_modifier_mult = c.mult;
    card.remove_queued = c.deleted;
    card.set_stack(c.stack);
    stand_at(c.price);
    press(card);
    EXPECT_NEAR(newest_close(), c.close, 1e-9);
    EXPECT_EQ(run().last_used_skill(), card.myindex);
  }
}

// 1109 adds a tenth of the holding, rounded to whole shares, and 1111 adds as much as is held.
// With 100 shares at 50, 1111 buys 100 more for 5000 and takes the balance from 1000 to -4000. A
// short of 20 doubles to 40 and brings in 1000.
TEST_F(SystemCardsTest, LeverageCardsTradeWhateverTheCash) {
  struct Case {
    int id;
    double shares, price;
    double shares_after, balance_after;
  };
  const std::vector<Case> cases = {
      {1109, 15, 100, 17, 800},     // 1.5 rounds away from zero
      {1109, 4, 100, 4, 1000},      // 0.4 buys nothing
      {1109, -15, 100, -17, 1200},  // a short grows, the proceeds are cash
      {1109, 0, 100, 0, 1000},     {1109, 300, 100, 330, -2000},  // the cash may go below 0
      {1111, 100, 50, 200, -4000}, {1111, -20, 50, -40, 2000},   {1111, 0, 50, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " holding " + std::to_string(c.shares));
    clear_queue();
    // Set again for each case, since clearing the queue does not touch the position the case
    // before left behind.
    shares = c.shares;
    balance = 1000;
    MySkillButton& card = draw(c.id, "1");
    stand_at(c.price);
    trigger(card);
    EXPECT_EQ(shares, c.shares_after);
    EXPECT_NEAR(balance, c.balance_after, 1e-9);
  }
  // Switched off, they trade nothing.
  clear_queue();
  // The last case ends with no shares, and doubling nothing changes nothing, so a holding is
  // needed here for an unwanted trade to show.
  shares = 100;
  MySkillButton& off = draw(1111, "1");
  off.deactivate = true;
  trigger(off);
  EXPECT_EQ(shares, 100);
}

// Holding 20 at 30 ends with 1600 in cash, a short of 20 with 400. With no position the exit must
// not even be called: the seam counts each call, so `exits` would read 1 although shares and
// balance came out the same.
TEST_F(SystemCardsTest, LimitOrderExitsOnlyAPosition) {
  for (double held : {20.0, -20.0, 0.0}) {
    SCOPED_TRACE(held);
    clear_queue();
    shares = held;
    balance = 1000;
    exits = 0;
    MySkillButton& card = draw(2106, "1");
    stand_at(30);
    trigger(card);
    EXPECT_EQ(shares, 0);
    EXPECT_EQ(exits, held != 0 ? 1 : 0);
    EXPECT_NEAR(balance, 1000 + held * 30, 1e-9);
  }
}

TEST_F(SystemCardsTest, InvisibleHandGivesATokenEachLiveTrigger) {
  // The last argument is the level, which adds one trigger to the card's own: two triggers take
  // the tokens from 5 to 7.
  MySkillButton& card = draw(1131, "1", Json::object(), 1);
  tokens = 5;
  play(card);  // level 1: two triggers
  EXPECT_EQ(tokens, 7);
  card.deactivate = true;
  trigger(card);
  EXPECT_EQ(tokens, 7);
}

// The card is tried in each of five slots. Places 0 to 2 hand on one trigger per trigger, so two
// in all. Place 3 has a neighbour but lies too far back, and place 4 has no neighbour, so the test
// must not index past it.
TEST_F(SystemCardsTest, HighFrequencyGivesTheNextCardATriggerFromTheFirstThreeSlots) {
  const int B = FILLER_BULL;
  for (int at = 0; at < 5; ++at) {
    SCOPED_TRACE(at);
    clear_queue();
    std::vector<int> ids(5, B);
    ids[static_cast<std::size_t>(at)] = 1110;
    std::vector<MySkillButton*> q = queue(ids);
    const bool has_next = at + 1 < 5;
    if (has_next) q[static_cast<std::size_t>(at + 1)]->remove_queued = true;  // deleted or not
    trigger(*q[static_cast<std::size_t>(at)]);
    trigger(*q[static_cast<std::size_t>(at)]);  // each trigger gives one
    const int given = has_next ? q[static_cast<std::size_t>(at + 1)]->remaining_repeat_count : 0;
    EXPECT_EQ(given, at <= 2 ? 2 : 0);
  }
}

// 1111 stands at index 2 and must still be there after each shuffle, while the other five may land
// anywhere among the remaining places.
TEST_F(SystemCardsTest, DoubleLeverageShufflesTheOthersAroundItself) {
  const int B = FILLER_BULL;
  const std::vector<int> ids = {101, 102, 1111, 103, 104, 201};
  std::set<std::vector<int>> orders;
  for (int round = 0; round < 12; ++round) {
    clear_queue();
    std::vector<MySkillButton*> q = queue(ids);
    // Reset by hand, as clearing the queue empties `animations` but not this counter.
    combo_refreshes = 0;
    trigger(*q[2]);
    const std::vector<int> now = ids_in_queue();
    EXPECT_EQ(now[2], 1111);
    // Sorted copies are compared so that the order does not matter: no card may be lost, doubled
    // or changed by the shuffle.
    std::vector<int> sorted_now = now, sorted_ids = ids;
    std::sort(sorted_now.begin(), sorted_now.end());
    std::sort(sorted_ids.begin(), sorted_ids.end());
    EXPECT_EQ(sorted_now, sorted_ids);
    // One animation for each of the five other cards, expected in every round whatever order comes
    // out.
    EXPECT_EQ(animations.size(), 5u);
    EXPECT_EQ(combo_refreshes, 1);
    // A single shuffle may by chance give back the order it started from, so the orders are
    // gathered over twelve rounds and only need to differ somewhere.
    orders.insert(now);
  }
  EXPECT_GT(orders.size(), 1u);  // it does shuffle

  // Alone it moves nothing; with one other card the order stays.
  clear_queue();
  std::vector<MySkillButton*> alone = queue({1111});
  trigger(*alone[0]);
  EXPECT_EQ(ids_in_queue(), std::vector<int>{1111});
  for (const std::vector<int>& pair : {std::vector<int>{1111, B}, std::vector<int>{B, 1111}}) {
    clear_queue();
    std::vector<MySkillButton*> q = queue(pair);
    trigger(*q[pair[0] == 1111 ? 0 : 1]);
    EXPECT_EQ(ids_in_queue(), pair);
  }
}

// The place in the queue counts deleted cards too, but only a live one can be picked. Both
// conditions are tried apart: too few cards on the left, then enough of them with none alive, then
// one alive among four.
TEST_F(SystemCardsTest, RevaluationDeletesALiveCardFromThreeBehindIt) {
  const int B = FILLER_BULL;
  // Position 2: nothing.
  std::vector<MySkillButton*> q = queue({B, B, 2109});
  trigger(*q[2]);
  EXPECT_EQ(heard_of("removed_card"), 0);
  // What `temp_stack` reads after a trigger that picked nothing; after the pick further down it is
  // 3, the place of the card deleted.
  EXPECT_EQ(q[2]->temp_stack, 99999);

  // Position 3 with all three before it deleted: nothing.
  clear_queue();
  q = queue({B, B, B, 2109});
  for (int i = 0; i < 3; ++i) q[static_cast<std::size_t>(i)]->remove_queued = true;
  trigger(*q[3]);
  EXPECT_EQ(heard_of("removed_card"), 0);

  // Position 4 with one live card before it: that one goes, with its bounce.
  clear_queue();
  // The one live card is a bear among bulls, so the animation's "201" shows which card was hit. As
  // it is the only candidate, the random pick has a single outcome.
  q = queue({B, B, B, FILLER_BEAR, 2109});
  for (int i = 0; i < 3; ++i) q[static_cast<std::size_t>(i)]->remove_queued = true;
  trigger(*q[4]);
  EXPECT_TRUE(q[3]->remove_queued);
  EXPECT_EQ(q[4]->temp_stack, 3);
  // The entry leaves the deck at once, while the button stays in its slot, marked as deleted, and
  // can still be read here.
  EXPECT_FALSE(hand->full_deck().contains(q[3]->mydictkey));
  EXPECT_EQ(heard_of("removed_card"), 1);
  EXPECT_EQ(animations, std::vector<std::string>{"201:inactive_bounce"});
  EXPECT_FALSE(q[4]->remove_queued);
}

TEST_F(SystemCardsTest, ScaleInGrowsBesideSystemCardsAndTurnsGreenPastZero) {
  // System cards on both sides, to show that the growth is per trigger and not per neighbour.
  std::vector<MySkillButton*> q = queue({1108, 2110, 1109});
  MySkillButton& scale = *q[1];
  scale.set_stack(-10);
  for (int i = 1; i <= 10; ++i) {
    trigger(scale);
    EXPECT_EQ(scale.stack, -10 + i);  // once even between two system cards
  }
  // Ten triggers bring the stack from -10 to exactly 0, which still counts as red; the colour
  // turns only above 0.
  EXPECT_EQ(scale.mycolor, "RED");
  stand_at(100);
  // Press and after are run apart to show the order: the candle uses the stack as it stands, 0,
  // and only then does the stack grow to 1 and the card turn green.
  press(scale);
  EXPECT_NEAR(newest_close(), 100, 1e-9);  // 0 % after ten
  after(scale);
  EXPECT_EQ(scale.stack, 1);
  EXPECT_EQ(scale.mycolor, "GREEN");
  EXPECT_EQ(scale.thumbnail, "Graphics/UI/remakeskillicons/scale_in_pos.png");
  EXPECT_EQ(hand->full_deck()[scale.mydictkey]["stack"], 1);  // lasts across days

  // Away from system cards it stays as it is.
  clear_queue();
  q = queue({FILLER_BULL, 2110, FILLER_BEAR});
  q[1]->set_stack(-10);
  trigger(*q[1]);
  EXPECT_EQ(q[1]->stack, -10);

  // Drawn above 0 it shows green at once.
  clear_queue();
  // The stack of 3 comes from the deck entry, so the green look has to be set by the draw itself,
  // with no trigger run. The hand was just emptied, so the front slot holds this card.
  testing::draw_entry(*hand, "9", CardHand::deck_entry(2110, 3, Json::object(), 0));
  MySkillButton& drawn = *hand->hand_slots().front();
  EXPECT_EQ(drawn.mycolor, "GREEN");
  EXPECT_EQ(drawn.thumbnail, "Graphics/UI/remakeskillicons/scale_in_pos.png");
}

// The target is random, so the test checks that the new id belongs to the set and then compares
// the deck entry with whatever id came out.
TEST_F(SystemCardsTest, BugBecomesAGlitchCardBesideASystemCard) {
  const std::set<int> glitch = {1128, 1129, 1130, 2128, 2129, 2130, 1132, 2018};
  // Beside a deleted system card, with its level and upgrade tags kept in the entry.
  const Json tags = {{"108", 1}};
  MySkillButton& system = draw(1108, "1");
  // A deleted neighbour still counts as adjacent.
  system.remove_queued = true;
  MySkillButton& bug = draw(2111, "2", tags, 2);
  trigger(bug);
  EXPECT_TRUE(glitch.contains(bug.myindex)) << bug.myindex;
  // The transformed card gets a new deck key, so the old entry is gone and `mydictkey` must be
  // read again after the trigger to find the new one.
  EXPECT_FALSE(hand->full_deck().contains("2"));
  const Json& entry = hand->full_deck()[bug.mydictkey];
  EXPECT_EQ(entry["index"], bug.myindex);
  EXPECT_EQ(entry["level"], 2);
  EXPECT_EQ(entry["stack"], 0);
  EXPECT_EQ(entry["tags"], tags);
  EXPECT_TRUE(bug.has_type(7));  // the turn engine's checks of this step see the new types

  // Next to another BUG (a system card itself) it transforms too; alone it stays.
  clear_queue();
  std::vector<MySkillButton*> q = queue({2111, 2111});
  trigger(*q[0]);
  EXPECT_NE(q[0]->myindex, 2111);
  clear_queue();
  q = queue({FILLER_BULL, 2111});
  trigger(*q[1]);
  EXPECT_EQ(q[1]->myindex, 2111);
}

// The first trigger takes 140 to 100 and deletes the card. The second starts from 140 again and
// must leave it there, and the removal is still heard only once.
TEST_F(SystemCardsTest, FlatteningResetsToTheOpeningPriceOnceAndGoes) {
  MySkillButton& card = draw(2112, "1");
  opening = 100;
  stand_at(140);
  trigger(card);
  EXPECT_NEAR(shown_price(), 100, 1e-9);
  EXPECT_TRUE(card.remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("1"));
  stand_at(140);
  trigger(card);  // dead: flat
  EXPECT_NEAR(shown_price(), 140, 1e-9);
  EXPECT_EQ(heard_of("removed_card"), 1);
}

TEST_F(SystemCardsTest, TextsWithAndWithoutACard) {
  struct Case {
    int id;
    std::vector<int> queue;  // the card is the first of this id in it
    double mult;
    int level;
    // An empty `general` means the text without a card is not checked in this case; an empty
    // `with_card` means the card's text must equal `general`.
    std::string general, with_card;
  };
  const std::string U = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string R = "[color=goldenrod][b]RARE[/b][/color]\n\n";
  const std::string Q = "[color=aqua][b]UNIQUE[/b][/color]\n\n";
  const int B = FILLER_BULL;
  // Where a text follows the modifier it shows the scaled number: +10% at 1.5 reads +15%. 1109
  // keeps its 10% even at x2. NOISE counts the cards after it, three giving -6%; with none it
  // reads +0% on a card but -0% without one. A level adds the trigger count line at the end.
  const std::vector<Case> cases = {
      {1108,
       {1108},
       1.5,
       0,
       "IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.",
       "IF QUEUED IN FIRST SLOT, PRICE +15%.\n\nOTHERWISE, DOES NOTHING."},
      {1108,
       {1108},
       1,
       3,
       "IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.",
       "IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.\n\n(TRIGGER COUNT +3)"},
      {1109,
       {1109},
       2,
       1,
       "BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD.\n\nSHARES WILL BE BOUGHT EVEN IF "
       "BALANCE IS INSUFFICIENT.",
       "BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD.\n\nSHARES WILL BE BOUGHT EVEN IF "
       "BALANCE IS INSUFFICIENT.\n\n(TRIGGER COUNT +1)"},
      {1110,
       {1110},
       2.5,
       0,
       U + "PRICE +1%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT TO THE "
           "CARD ON THE RIGHT.",
       U + "PRICE +2.5%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT TO THE "
           "CARD ON THE RIGHT."},
      {1110,
       {1110},
       -1,
       0,
       "",
       U + "PRICE -1%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT TO THE "
           "CARD ON THE RIGHT."},
      {1111,
       {1111},
       1,
       0,
       R + "BUY EXTRA SHARES EQUAL TO THE SHARE AMOUNT HELD, EVEN IF BALANCE IS INSUFFICIENT."
           "\n\nTHEN, SHUFFLE ALL OTHER CARD'S POSITIONS.",
       ""},
      {1131, {1131}, 1, 2, Q + "+1 TOKEN.", Q + "+1 TOKEN.\n\n(TRIGGER COUNT +2)"},
      {2106,
       {2106},
       1,
       0,
       Q + "IMMEDIATELY EXIT POSITION.\n\nSELL ALL SHARES IF HOLDING ANY, OR BUY BACK ALL "
           "SHARES IF SHORTING.",
       ""},
      {2107,
       {2107},
       2,
       0,
       "IF QUEUED IN THE LAST SLOT, PRICE -10%.\n\nDOES NOTHING OTHERWISE.",
       "IF QUEUED IN THE LAST SLOT, PRICE -20%.\n\nDOES NOTHING OTHERWISE."},
      {2108,
       {2108, B, B, B},
       1,
       0,
       "-0% PRICE.\n\nFOR EACH QUEUED CARD TO THE RIGHT OF THIS CARD, EFFECT MODIFIED BY -2%.",
       "-6% PRICE.\n\nFOR EACH QUEUED CARD TO THE RIGHT OF THIS CARD, EFFECT MODIFIED BY -2%."},
      {2108,
       {2108},
       1,
       0,
       "",
       "+0% PRICE.\n\nFOR EACH QUEUED CARD TO THE RIGHT OF THIS CARD, EFFECT MODIFIED BY -2%."},
      {2109,
       {2109},
       1,
       0,
       U + "IF THERE ARE THREE OR MORE CARDS QUEUED TO THE LEFT OF THIS CARD, DELETE A RANDOM "
           "CARD TO THE LEFT.",
       ""},
      {2110,
       {2110},
       1,
       0,
       U + "-10% PRICE.\n\nIF ADJACENT TO A SYSTEM CARD, PERMANENTLY MODIFY THIS CARD'S EFFECT "
           "BY +1% AFTER TRIGGERING.",
       U + "+0% PRICE.\n\nIF ADJACENT TO A SYSTEM CARD, PERMANENTLY MODIFY THIS CARD'S EFFECT "
           "BY +1% AFTER TRIGGERING."},  // the fixture deals stack 0
      {2111,
       {2111},
       1,
       0,
       U + "IF ADJACENT TO A SYSTEM CARD, TRANSFORM THIS CARD INTO A RANDOM GLITCH CARD.",
       ""},
      {2112,
       {2112},
       1,
       4,
       R + "RESET THE PRICE BACK TO TODAY'S OPENING PRICE.\n\nTHIS CARD IS DELETED AFTER "
           "TRIGGERING.",
       R + "RESET THE PRICE BACK TO TODAY'S OPENING PRICE.\n\nTHIS CARD IS DELETED AFTER "
           "TRIGGERING.\n\n(TRIGGER COUNT +4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.mult));
    clear_queue();
    std::vector<MySkillButton*> q = queue(c.queue);
    // The outer dereference needs a match, so each case's queue has to contain its own id.
    MySkillButton& card =
        **std::find_if(q.begin(), q.end(), [&](MySkillButton* b) { return b->myindex == c.id; });
    card.price_modifier_mult = c.mult;
    card.set_level(c.level);
    if (!c.general.empty()) {
      EXPECT_EQ(text_of(c.id), c.general);
    }
    EXPECT_EQ(text_of(c.id, &card), c.with_card.empty() ? c.general : c.with_card);
  }
  // SCALE IN's text follows its stack.
  clear_queue();
  MySkillButton& scale = draw(2110, "1");
  scale.set_stack(3);
  // Skips the rarity heading and compares the next 11 characters, which is the length of "+3%
  // PRICE.\n".
  EXPECT_EQ(text_of(2110, &scale).substr(U.size(), 11), "+3% PRICE.\n");
}

// At 1.25 both cards come to 12.5%, a number with a decimal mark. Under the French locale OPENING
// TRADE still writes a point, while CLOSING TRADE writes a comma.
TEST_F(SystemCardsTest, OpeningTradeKeepsItsPointInEveryLanguage) {
  eng::set_locale("fr");
  MySkillButton& card = draw(1108, "1");
  card.price_modifier_mult = 1.25;
  EXPECT_NE(text_of(1108, &card).find("+12.5%"), std::string::npos) << text_of(1108, &card);
  MySkillButton& closing = draw(2107, "2");
  closing.price_modifier_mult = 1.25;
  EXPECT_NE(text_of(2107, &closing).find("-12,5%"), std::string::npos) << text_of(2107, &closing);
}

}  // namespace
}  // namespace qm
