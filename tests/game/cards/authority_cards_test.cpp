// The authority cards: every card's moves by its streak, its locks and its neighbours;
// the locks they set and the hook they run; FANATICS's streak over draws and day ends;
// CONSCRIPTION's and CENSORSHIP's sweeps, which never bring a deleted card back into the
// deck; a saved lock restored without its hook; and the texts.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "engine/ui/texture_rect.h"
#include "game/effects/card_idioms.h"
#include "game/save/run_record.h"
#include "game/save/save_loader.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using testing::CardsFixture;

// GREEN and RED are the numbered bull and bear cards that move the price by 1% up and down. They
// serve as neighbours without a lock hook or a streak. NULL_CARD is the index a card has after
// CENSORSHIP has turned it.
constexpr int GREEN = 101;
constexpr int RED = 201;
constexpr int NULL_CARD = 1000;

struct AuthorityCardsTest : CardsFixture {
  // Builds the tags a streak card carries in the deck after it was triggered on the given day.
  Json tagged(int day) { return Json{{"last_trigger_day", day}}; }
};

TEST_F(AuthorityCardsTest, EveryCardsMoveByItsStreakAndLocks) {
  struct Case {
    const char* name;
    std::vector<int> queue;
    std::size_t at;  // the card under test
    std::vector<std::size_t> locked;
    int tag_day;  // its "last_trigger_day", 0 for none
    double stack;
    double move;
  };
  // The day is 3, so a tag of 2 means yesterday and 1 means a broken streak. MISINFORMATION goes
  // from 3% to 8% on a streak. BRAINWASH moves 1% per point of stack, FANATICS 2% doubled per
  // point (2 points: 2 x 2 x 2 = 8%), TARIFFS -3% per locked card (three: -9%). SECURITY needs one
  // locked neighbour, and one is enough.
  const std::vector<Case> cases = {
      {"MISINFORMATION", {1148}, 0, {}, 0, 0, 0.03},
      {"MISINFORMATION after yesterday", {1148}, 0, {}, 2, 0, 0.08},
      {"MISINFORMATION after two days", {1148}, 0, {}, 1, 0, 0.03},
      {"DISINFORMATION", {2148}, 0, {}, 0, 0, -0.03},
      {"DISINFORMATION after yesterday", {2148}, 0, {}, 2, 0, -0.08},
      {"ENFORCEMENT", {1149, GREEN}, 0, {}, 0, 0, 0.05},
      {"CURFEW", {1150, GREEN}, 0, {}, 0, 0, 0},
      {"BRAINWASH never locked", {1151}, 0, {}, 0, 0, 0},
      {"BRAINWASH locked twice", {1151}, 0, {}, 0, 6, 0.06},
      {"FANATICS", {1152}, 0, {}, 0, 0, 0.02},
      {"FANATICS two days", {1152}, 0, {}, 0, 2, 0.08},
      {"SECURITY between unlocked cards", {GREEN, 2149, GREEN}, 1, {}, 0, 0, 0},
      {"SECURITY first beside a locked card", {2149, GREEN}, 0, {1}, 0, 0, -0.07},
      {"SECURITY after a locked card", {GREEN, 2149}, 1, {0}, 0, 0, -0.07},
      {"CONSCRIPTION", {2150, GREEN}, 0, {1}, 0, 0, 0},
      {"TARIFFS without locks", {2151, GREEN}, 0, {}, 0, 0, 0},
      {"TARIFFS with three locked", {GREEN, 2151, GREEN, RED}, 1, {0, 2, 3}, 0, 0, -0.09},
      {"CENSORSHIP", {2152}, 0, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_queue();
    // Each case starts from an empty queue and a price of 100, so no earlier card or candle enters
    // its result.
    stand_at(100);
    std::vector<MySkillButton*> cards = queue(c.queue);
    MySkillButton& card = *cards[c.at];
    if (c.tag_day > 0) card.set_tags(tagged(c.tag_day));
    card.set_stack(c.stack);
    // The lock is restored rather than set, which skips the lock hook. With set_is_locked a
    // BRAINWASH would gain stack and the case would no longer measure the stack it names.
    for (std::size_t i : c.locked) cards[i]->restore_is_locked(true);
    press(card);
    show_next_candle();
    EXPECT_NEAR(last_move(), c.move, 1e-9);
  }
}

TEST_F(AuthorityCardsTest, StreakCardsMarkTheDayUnlessDeleted) {
  MySkillButton& card = draw(1148, "m", tagged(2));
  trigger(card);
  EXPECT_EQ(hand->full_deck()["m"]["tags"]["last_trigger_day"], 3);
  // The tag now says 3, today, and no longer yesterday. Read afresh, it would give the plain 3%,
  // so the card has to remember that its streak held when it was first triggered.
  trigger(card);
  EXPECT_NEAR(last_move(), 0.08, 1e-9) << "the latch holds for the stay in the hand";

  MySkillButton& off = draw(2148, "d");
  // The deactivated card plays a flat candle but still writes its tag, so a day on which it was
  // switched off does not break the streak.
  off.deactivate = true;
  trigger(off);
  EXPECT_NEAR(last_move(), 0, 1e-12);
  EXPECT_EQ(hand->full_deck()["d"]["tags"]["last_trigger_day"], 3) << "switched off: marked";

  MySkillButton& gone = draw(1152, "f");
  // The flag and the missing deck entry together are the state a deletion leaves behind. Writing
  // the tag into the deck now would create the entry again and bring the card back.
  gone.remove_queued = true;
  hand->full_deck().erase("f");
  trigger(gone);
  EXPECT_FALSE(hand->full_deck().contains("f")) << "a deleted card is not written back";
}

TEST_F(AuthorityCardsTest, EnforcementLocksTheRightAndDeletesItself) {
  // The queue helper gives its cards the deck keys "1", "2", "3" and so on by position, so
  // ENFORCEMENT is "2" here.
  std::vector<MySkillButton*> cards = queue({GREEN, 1149, 1151, RED});
  cards[3]->remove_queued = true;
  trigger(*cards[1]);
  EXPECT_FALSE(cards[0]->is_locked);
  EXPECT_TRUE(cards[2]->is_locked);
  EXPECT_TRUE(cards[3]->is_locked) << "a deleted card is locked too";
  // One signal for each of the two cards on the right. The card on the left is untouched and adds
  // none.
  EXPECT_EQ(heard_of("locked_card"), 2);
  EXPECT_EQ(cards[2]->stack, 3) << "BRAINWASH's hook ran";
  EXPECT_TRUE(cards[1]->remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("2"));
  trigger(*cards[1]);
  EXPECT_NEAR(last_move(), 0, 1e-12) << "its later triggers play dead";

  clear_queue();
  MySkillButton& last = draw(1149, "e");
  trigger(last);
  EXPECT_TRUE(last.remove_queued) << "as the last card it locks nothing and still goes";
}

TEST_F(AuthorityCardsTest, CurfewLocksOnceAndGivesATrigger) {
  std::vector<MySkillButton*> cards = queue({1150, 1151});
  trigger(*cards[0]);
  EXPECT_TRUE(cards[1]->is_locked);
  // The neighbour gets one extra trigger along with the lock, and the lock's hook adds 3 to
  // BRAINWASH's stack.
  EXPECT_EQ(cards[1]->remaining_repeat_count, 1);
  EXPECT_EQ(cards[1]->stack, 3);
  EXPECT_EQ(hand->full_deck()["2"]["stack"], 3) << "BRAINWASH's gain is permanent";
  play(*cards[1]);
  EXPECT_NEAR(last_move(), 0.03, 1e-9);
  // The neighbour's extra trigger was used up by the play above. The second CURFEW finds it locked
  // and hands out neither a lock nor a trigger, so the count stays at 0.
  trigger(*cards[0]);
  EXPECT_EQ(heard_of("locked_card"), 1) << "a locked card is left alone";
  EXPECT_EQ(cards[1]->remaining_repeat_count, 0);
}

TEST_F(AuthorityCardsTest, ARestoredLockChangesNoStack) {
  MySkillButton& card = draw(1151, "b");
  card.set_stack(6);
  card.restore_is_locked(true);
  EXPECT_TRUE(card.is_locked);
  EXPECT_EQ(card.stack, 6);
  EXPECT_EQ(hand->full_deck()["b"]["stack"], 6);
  EXPECT_EQ(heard_of("locked_card"), 0);
  // The lock is taken off first, so that the next call is a real change from unlocked to locked.
  // Unlocking takes nothing away: 6 + 3 = 9.
  card.set_is_locked(false);
  card.set_is_locked(true);
  EXPECT_EQ(card.stack, 9) << "a new lock after the reload still pays";
}

// A locked BRAINWASH in the hand of a real run, saved and loaded again as a continue
// does: it comes back locked with its icon shown, its stack as it was, and no lock is
// announced, so neither it nor the cards that count locks pay again.
class AuthorityCardsOnReload : public testing::RunScreenFixture {};

TEST_F(AuthorityCardsOnReload, ALockedBrainwashComesBackLockedWithItsIconAndItsStack) {
  boot(1);
  // A fatal failure inside the helper would only return from the helper. This wrapper ends the
  // test as well, before it works on a run that did not open.
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  std::vector<MySkillButton*> cards;
  for (MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) cards.push_back(b);
  ASSERT_GE(cards.size(), 2u);
  ASSERT_TRUE(transform_card(run_->card_run, *cards[1], 1151));
  cards[1]->set_is_locked(true);
  // The key is read after the transformation, because a transformed card gets a new one. It is
  // what identifies the card after the reload.
  const std::string key = cards[1]->mydictkey;
  ASSERT_EQ(cards[1]->stack, 3) << "the lock pays once";
  ASSERT_TRUE(cards[1]->lock_thumb->is_visible());

  run_->save();
  const std::optional<SaveLoader> saved = SaveLoader::read("save1/savejson1.save");
  ASSERT_TRUE(saved.has_value());
  // The old run is only queued for freeing, so a moment has to pass for it to go before the next
  // screen is entered.
  run_->queue_free();
  advance(0.1);
  enter(Root::ThemedGui);
  int locks = 0;
  // The listener is connected after the new screen is entered but before the time in which it
  // boots. A lock announced while the save is being loaded would therefore be counted.
  run_->signals.locked_card.connect(run_, [&] { locks += 1; });
  advance(3.1);
  ASSERT_TRUE(run_->has_booted());
  // The record made from the loaded run must match the saved one in every key, so the restore may
  // not have changed anything on its way.
  EXPECT_EQ(RunRecord::changed_keys(*saved, RunRecord::of(*run_)), std::vector<std::string>{});

  MySkillButton* back = nullptr;
  for (MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card() && b->mydictkey == key) back = b;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->myindex, 1151);
  EXPECT_TRUE(back->is_locked);
  EXPECT_TRUE(back->lock_thumb->is_visible()) << "the lock shows after a continue";
  EXPECT_EQ(back->stack, 3);
  EXPECT_EQ(run_->full_deck[key]["stack"], 3);
  EXPECT_EQ(locks, 0);
  for (MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card() && b != back) {
      EXPECT_FALSE(b->lock_thumb->is_visible()) << b->mydictkey;
    }
}

TEST_F(AuthorityCardsTest, FanaticsStreakGrowsByDayEndsAndBreaksOnALateDraw) {
  MySkillButton& card = draw(1152, "f");
  EXPECT_EQ(card.stack, 0);
  // Days 3, 4 and 5 are played with stacks 0, 1 and 2, which gives 2%, 4% and 8%. The day-end
  // hook, called by hand here, adds the point for the next day.
  for (int day = 3; day <= 5; ++day) {
    SCOPED_TRACE(day);
    today = day;
    // With this flag cleared, setup_button treats the card as freshly drawn and checks the streak
    // again.
    card.already_drawn = false;
    card.setup_button();
    trigger(card);
    EXPECT_NEAR(last_move(), 0.02 * (1 << (day - 3)), 1e-9);
    dic.effects().on_day_end(1152, screen.get(), &card);
  }
  EXPECT_EQ(hand->full_deck()["f"]["stack"], 3);
  today = 7;  // not drawn on day 6
  // The viewer's copy goes first, while there is still a streak of 3 to lose. The flag is then
  // cleared and the same setup as a real draw sets the stack to 0.
  card.view_only = true;
  card.already_drawn = false;
  card.setup_button();
  EXPECT_EQ(hand->full_deck()["f"]["stack"], 3) << "the deck viewer's copy changes nothing";
  card.view_only = false;
  card.already_drawn = false;
  card.setup_button();
  EXPECT_EQ(card.stack, 0);
  trigger(card);
  EXPECT_NEAR(last_move(), 0.02, 1e-9);
  EXPECT_NE(text_of(1152, &card).find("(CURRENTLY: 0)"), std::string::npos);
}

TEST_F(AuthorityCardsTest, ConscriptionDeletesEveryLockedCardButAnEternalOne) {
  std::vector<MySkillButton*> cards = queue({GREEN, 2150, RED, GREEN});
  cards[0]->restore_is_locked(true);
  cards[2]->restore_is_locked(true);
  cards[2]->is_eternal = true;
  // The work is split in two: the press switches the locked cards off, and the step after it
  // deletes them from the deck. An eternal card goes through the first part and is spared the
  // second.
  press(*cards[1]);
  EXPECT_TRUE(cards[0]->deactivate);
  EXPECT_TRUE(cards[2]->deactivate) << "an eternal card is switched off";
  after(*cards[1]);
  EXPECT_TRUE(cards[0]->remove_queued);
  EXPECT_FALSE(cards[2]->remove_queued);
  EXPECT_FALSE(cards[3]->remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("1"));
  EXPECT_TRUE(hand->full_deck().contains("3"));
  EXPECT_EQ(heard_of("removed_card"), 1);
}

TEST_F(AuthorityCardsTest, CensorshipTurnsTheQueueButADeletedCardStaysDeleted) {
  std::vector<MySkillButton*> cards = queue({GREEN, RED, 2152, GREEN, RED});
  cards[1]->remove_queued = true;
  // The entry is erased to match the flag. Turning this card like the others would give it a new
  // key in the deck, which is the return the counts below rule out.
  hand->full_deck().erase("2");
  cards[4]->is_eternal = true;
  cards[2]->deactivate = true;  // switched off, it still acts
  trigger(*cards[2]);
  EXPECT_EQ(cards[0]->myindex, NULL_CARD);
  EXPECT_EQ(cards[2]->myindex, NULL_CARD) << "itself included";
  EXPECT_EQ(cards[3]->myindex, NULL_CARD);
  EXPECT_EQ(cards[4]->myindex, RED) << "an eternal card is not turned";
  EXPECT_EQ(cards[1]->myindex, RED);
  EXPECT_TRUE(cards[1]->remove_queued);
  int nulls = 0;
  for (const auto& entry : hand->full_deck()) nulls += entry["index"] == NULL_CARD;
  EXPECT_EQ(nulls, 3) << "the deleted card did not come back as a NULL card";
  // Five cards less the deleted one: three NULL cards and the eternal RED.
  EXPECT_EQ(hand->full_deck().size(), 4u);
  EXPECT_FALSE(hand->full_deck().contains("1")) << "the turned cards have new keys";
}

// FANATICS doubles for at most 30 days of streak: a longer streak shows and plays the move
// of 30, finite, the text and the candle agreeing.
TEST_F(AuthorityCardsTest, FanaticsStopsDoublingAfterThirtyDays) {
  struct Case {
    double stack;
    double move;  // the candle's change
  };
  // 2% doubled 30 times, written as a fraction of the price: 2 x 1073741824 / 100 = 21474836.48.
  const double top = 2 * std::pow(2.0, 30) / 100;
  // 1023 is chosen for overflow: 2 x 2^1023 is beyond the largest double and would become infinity
  // without the limit of 30.
  for (const Case& c : {Case{3, 0.16}, Case{30, top}, Case{60, top}, Case{1023, top}}) {
    SCOPED_TRACE(c.stack);
    clear_queue();
    stand_at(100);
    MySkillButton& card = *queue({1152}).front();
    card.set_stack(c.stack);
    const std::string text = text_of(1152, &card);
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    press(card);
    show_next_candle();
    // The tolerance scales with the move, since a double cannot hold a fixed 1e-9 around a number
    // above 21 million.
    EXPECT_NEAR(last_move(), c.move, 1e-9 * c.move);
    EXPECT_TRUE(std::isfinite(newest_close()));
    if (c.stack == 3) {
      EXPECT_NE(text.find("+16% PRICE."), std::string::npos) << text;
    }
    // The same move, so the same number in the text as at 30.
    card.set_stack(30);
    const std::string at_thirty = text_of(1152, &card);
    // The text is compared up to the streak counter, because that part shows the real stack and
    // differs between 60 and 30.
    if (c.stack >= 30) {
      EXPECT_EQ(text.substr(0, text.find("(CURRENTLY")),
                at_thirty.substr(0, at_thirty.find("(CURRENTLY")));
    }
  }
}

TEST_F(AuthorityCardsTest, TextsShowTheirLiveNumbers) {
  EXPECT_NE(text_of(1148).find("+3% PRICE."), std::string::npos);
  EXPECT_NE(text_of(1152).find("+2% PRICE."), std::string::npos);
  EXPECT_NE(text_of(1152).find("(CURRENTLY: 0)"), std::string::npos);
  // The line break in the search string proves that no sign stands before the zero, which a search
  // for "0% PRICE." alone would not.
  EXPECT_NE(text_of(2151).find("\n0% PRICE."), std::string::npos);
  EXPECT_NE(text_of(1151).find("+0% PRICE."), std::string::npos);

  std::vector<MySkillButton*> cards = queue({2151, GREEN, RED, GREEN, 1148, 1152, 1151});
  for (int i : {1, 2, 3}) cards[i]->restore_is_locked(true);
  EXPECT_NE(text_of(2151, cards[0]).find("-9% PRICE."), std::string::npos);
  // The multiplier applies to both numbers in the text: 3% becomes 6%, and the streak's 8% becomes
  // 16%.
  cards[4]->price_modifier_mult = 2;
  const std::string mis = text_of(1148, cards[4]);
  EXPECT_NE(mis.find("+6% PRICE."), std::string::npos) << mis;
  EXPECT_NE(mis.find("DO +16% PRICE"), std::string::npos) << mis;
  cards[5]->set_stack(2);
  EXPECT_NE(text_of(1152, cards[5]).find("+8% PRICE."), std::string::npos);
  EXPECT_NE(text_of(1152, cards[5]).find("(CURRENTLY: 2)"), std::string::npos);
  // In the hand at stack 0 BRAINWASH shows an unsigned zero, while its text without a card has
  // "+0%".
  EXPECT_NE(text_of(1151, cards[6]).find("\n0% PRICE."), std::string::npos);
  cards[6]->set_stack(3);
  EXPECT_NE(text_of(1151, cards[6]).find("+3% PRICE."), std::string::npos);
}

}  // namespace
}  // namespace qm
