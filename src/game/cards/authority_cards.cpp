#include "game/cards/authority_cards.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/io/translation.h"
#include "game/cards/base_cards.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr MoveRefs STREAK_REFS{1002, 1002, DeadForm::flat};
constexpr MoveRefs ENFORCEMENT_REFS{1009, 1006, DeadForm::flat};
constexpr MoveRefs CURFEW_REFS{1007, 1006, DeadForm::flat};
constexpr MoveRefs GROWTH_REFS{2001, 2001, DeadForm::flat};
constexpr MoveRefs QUEUE_REFS{1006, 1006, DeadForm::flat};
constexpr NumberStyle PERCENT{0.1, true};  // a tenth of a percent, localized

constexpr double BRAINWASH_STEP = 3;  // percent per lock
constexpr int NULL_CARD = 1000;

// MISINFORMATION and DISINFORMATION: the strong move once a trigger of this stay in the
// hand has found yesterday's mark.
struct NewsCard {
  double weak;
  double strong;
  const char* weak_token;
  const char* strong_token;
  const char* key;
};
constexpr NewsCard MISINFORMATION{
    0.03, 0.08, "+3", "+8",
    "+3% PRICE.\n\nIF THIS CARD HAS TRIGGERED IN THE PREVIOUS DAY, DO +8% PRICE INSTEAD."};
constexpr NewsCard DISINFORMATION{
    -0.03, -0.08, "-3", "-8",
    "-3% PRICE.\n\nIF THIS CARD HAS TRIGGERED IN THE PREVIOUS DAY, DO -8% PRICE INSTEAD."};

void news_active(const NewsCard& c, CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton) && triggered_yesterday(run, mybutton)) mybutton.temp_stack = 1;
  standard_move(run, mybutton, mybutton.temp_stack == 1 ? c.strong : c.weak, STREAK_REFS);
}

// The day's mark, switched off or not; a deleted card has no entry to mark.
void mark_streak(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton,
      [&run, &mybutton] {
        if (!mybutton.remove_queued) mark_trigger_day(run, mybutton);
      },
      true);
}

std::string news_desc(const NewsCard& c, const MySkillButton* mybutton) {
  std::string text = eng::tr(c.key);
  if (!CardText::is_card(mybutton)) return text;
  return CardText::put_two_percents(std::move(text), *mybutton, c.weak_token, c.weak * 100,
                                    c.strong_token, c.strong * 100, PERCENT, true) +
         CardText::trigger_count(mybutton);
}

void no_move(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, QUEUE_REFS);
}

void no_effect(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}

// The other cards of the queue that are locked; `live_only` leaves deleted ones out.
std::vector<MySkillButton*> other_locked(const MySkillButton& mybutton, bool live_only) {
  std::vector<MySkillButton*> cards;
  for (MySkillButton* card : queue_of(mybutton))
    if (card != &mybutton && card->is_locked && !(live_only && card->remove_queued))
      cards.push_back(card);
  return cards;
}

// The doubling stops after 30 days of streak, as ICARUS's does: past that the move would
// outgrow any price (at a streak of 1023 the text read "+inf%" and the price ceiling
// dropped the candle), so a longer streak plays and shows the move of 30.
constexpr double FANATICS_MAX_DOUBLINGS = 30;

double fanatics_percent(const MySkillButton* mybutton) {
  const double streak = CardText::is_card(mybutton) ? mybutton->stack : 0;
  return 2 * std::pow(2.0, std::clamp(streak, 0.0, FANATICS_MAX_DOUBLINGS));
}

}  // namespace

// ---- MISINFORMATION and DISINFORMATION --------------------------------------------------

void active_item_1148(CardRun& run, MySkillButton& mybutton) {
  news_active(MISINFORMATION, run, mybutton);
}
void on_visible_trigger_1148(CardRun& run, MySkillButton& mybutton) {
  mark_streak(run, mybutton);
}
std::string setup_desc_1148(const MySkillButton* mybutton) {
  return news_desc(MISINFORMATION, mybutton);
}

void active_item_2148(CardRun& run, MySkillButton& mybutton) {
  news_active(DISINFORMATION, run, mybutton);
}
void on_visible_trigger_2148(CardRun& run, MySkillButton& mybutton) {
  mark_streak(run, mybutton);
}
std::string setup_desc_2148(const MySkillButton* mybutton) {
  return news_desc(DISINFORMATION, mybutton);
}

// ---- ENFORCEMENT ------------------------------------------------------------------------

void active_item_1149(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.05, ENFORCEMENT_REFS);
}
// Deleted cards on the right are locked too: they still leave at the day's end.
void on_visible_trigger_1149(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    const std::vector<MySkillButton*> cards = queue_of(mybutton);
    const int p = position_of(mybutton);
    for (std::size_t i = static_cast<std::size_t>(p) + 1; p >= 0 && i < cards.size(); ++i)
      cards[i]->set_is_locked(true);
    delete_card(run, mybutton);
  });
}
std::string setup_desc_1149(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::uncommon),
                                "PRICE +5%.\n\nLOCK ALL CARDS ON THE RIGHT.\nLOCKED CARDS WILL "
                                "STAY IN QUEUE UNTIL TOMORROW.\n\nTHIS CARD IS DELETED AFTER "
                                "TRIGGERING.",
                                mybutton);
}

// ---- CURFEW -----------------------------------------------------------------------------

void active_item_1150(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, CURFEW_REFS);
}
void on_visible_trigger_1150(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&mybutton] {
    MySkillButton* right = right_neighbour(mybutton);
    if (!right || right->is_locked) return;
    right->set_is_locked(true);
    add_retriggers(*right, 1);
  });
}
std::string setup_desc_1150(const MySkillButton* mybutton) {
  return base_cards::plain_desc("",
                                "IF THE CARD ON THE RIGHT IS NOT LOCKED, LOCK IT, AND GIVE IT +1 "
                                "TRIGGER COUNT.\nLOCKED CARDS WILL STAY IN QUEUE UNTIL TOMORROW.",
                                mybutton);
}

// ---- BRAINWASH --------------------------------------------------------------------------

void active_item_1151(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.stack / 100, GROWTH_REFS);
}
void on_visible_trigger_1151(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_1151(const MySkillButton* mybutton) {
  return CardText::header(CardTier::uncommon) +
         CardText::put_growth(eng::tr("+xxx% PRICE.\n\nEFFECT PERMANENTLY INCREASES BY +3% EVERY "
                                      "TIME THIS CARD GETS LOCKED."),
                              mybutton, CardText::is_card(mybutton) ? mybutton->stack : 0, PERCENT);
}
// Kept in its deck entry, so it lasts the run (a deleted card's lasts only its stay).
void on_lock_1151(CardRun&, MySkillButton& mybutton) {
  mybutton.set_stack(mybutton.stack + BRAINWASH_STEP);
}

// ---- FANATICS ---------------------------------------------------------------------------

// The streak breaks when the card is drawn and its last trigger was neither yesterday
// nor today. A display copy's reset never reaches the deck.
void setup_on_draw_1152(CardRun& run, MySkillButton& mybutton) {
  reset_broken_streak(run, mybutton);
}
void active_item_1152(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, fanatics_percent(&mybutton) / 100, STREAK_REFS);
}
void on_visible_trigger_1152(CardRun& run, MySkillButton& mybutton) {
  mark_streak(run, mybutton);
}
std::string setup_desc_1152(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::rare) +
                     eng::tr(
                         "+xxx% PRICE.\n\nEFFECT DOUBLED FOR EACH CONSECUTIVE DAY THIS CARD HAS "
                         "TRIGGERED.\n(CURRENTLY: yyy)\n\nEFFECT RESETS WHEN CONSECUTIVE STREAK "
                         "IS BROKEN.");
  if (!CardText::is_card(mybutton)) {
    return CardText::put(CardText::put(std::move(text), "xxx", "2"), "yyy", "0");
  }
  text = CardText::put(std::move(text), "yyy", GameNumbers::text(mybutton->stack));
  return CardText::put_growth(std::move(text), mybutton, fanatics_percent(mybutton), PERCENT);
}
// One more day of the streak for every FANATICS still in the queue at the day's end.
void on_day_end_1152(CardRun&, MySkillButton& mybutton) {
  mybutton.set_stack(mybutton.stack + 1);
}

// ---- SECURITY ---------------------------------------------------------------------------

void active_item_2149(CardRun& run, MySkillButton& mybutton) {
  const MySkillButton* left = left_neighbour(mybutton);
  const MySkillButton* right = right_neighbour(mybutton);
  const bool guarded = (left && left->is_locked) || (right && right->is_locked);
  standard_move(run, mybutton, guarded ? -0.07 : 0.0, GROWTH_REFS);
}
void on_visible_trigger_2149(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
// The text shows the move beside a locked card, whatever the neighbours now.
std::string setup_desc_2149(const MySkillButton* mybutton) {
  return CardText::percent_body(
             "-7% PRICE, IF ADJACENT TO A LOCKED CARD.\n\nOTHERWISE, DOES NOTHING.", "-7", mybutton,
             -7, PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- CONSCRIPTION -----------------------------------------------------------------------

// Every locked card is switched off before the candle (an eternal one for the rest of
// its stay), then deleted after it.
void active_item_2150(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton))
    for (MySkillButton* card : other_locked(mybutton, true)) card->deactivate = true;
  no_move(run, mybutton);
}
void on_visible_trigger_2150(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&run, &mybutton] {
    for (MySkillButton* card : other_locked(mybutton, true)) delete_card(run, *card, true);
  });
}
std::string setup_desc_2150(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::uncommon),
                                "DELETE ALL LOCKED CARDS IN QUEUE.", mybutton);
}

// ---- TARIFFS ----------------------------------------------------------------------------

void active_item_2151(CardRun& run, MySkillButton& mybutton) {
  const double base = is_live(mybutton) ? -0.03 * other_locked(mybutton, false).size() : 0.0;
  standard_move(run, mybutton, base, QUEUE_REFS);
}
void on_visible_trigger_2151(CardRun& run, MySkillButton& mybutton) {
  no_effect(run, mybutton);
}
std::string setup_desc_2151(const MySkillButton* mybutton) {
  std::string text = CardText::header(CardTier::uncommon) +
                     eng::tr(
                         "-xxx% PRICE.\n\nEFFECT INCREASES BY -3% FOR EACH LOCKED CARD IN "
                         "QUEUE.");
  if (!CardText::is_card(mybutton)) return CardText::put(std::move(text), "-xxx", "0");
  const double percent = -3.0 * other_locked(*mybutton, false).size();
  return CardText::put_signed(std::move(text), "-xxx",
                              CardText::modified_percent(*mybutton, percent, PERCENT), PERCENT) +
         CardText::trigger_count(mybutton);
}

// ---- CENSORSHIP -------------------------------------------------------------------------

void active_item_2152(CardRun& run, MySkillButton& mybutton) {
  no_move(run, mybutton);
}
// Switched off or not, every card of the queue becomes a NULL card, itself included. A
// card deleted earlier stays deleted: turning it would bring it back into the deck.
void on_visible_trigger_2152(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton,
      [&run, &mybutton] {
        for (MySkillButton* card : queue_of(mybutton))
          if (!card->remove_queued) transform_card(run, *card, NULL_CARD);
      },
      true);
}
std::string setup_desc_2152(const MySkillButton* mybutton) {
  return base_cards::plain_desc(CardText::header(CardTier::rare),
                                "TRANSFORM ALL CARDS IN QUEUE INTO NULL CARDS.", mybutton);
}

void register_authority_cards(CardEffects& effects) {
  register_card_plays(effects, 1148, active_item_1148, on_visible_trigger_1148, setup_desc_1148);
  register_card_plays(effects, 1149, active_item_1149, on_visible_trigger_1149, setup_desc_1149);
  register_card_plays(effects, 1150, active_item_1150, on_visible_trigger_1150, setup_desc_1150);
  register_card_plays(effects, 1151, active_item_1151, on_visible_trigger_1151, setup_desc_1151,
                      CardHooks{.on_lock = on_lock_1151});
  register_card_plays(
      effects, 1152, active_item_1152, on_visible_trigger_1152, setup_desc_1152,
      CardHooks{.setup_on_draw = setup_on_draw_1152, .on_day_end = on_day_end_1152});
  register_card_plays(effects, 2148, active_item_2148, on_visible_trigger_2148, setup_desc_2148);
  register_card_plays(effects, 2149, active_item_2149, on_visible_trigger_2149, setup_desc_2149);
  register_card_plays(effects, 2150, active_item_2150, on_visible_trigger_2150, setup_desc_2150);
  register_card_plays(effects, 2151, active_item_2151, on_visible_trigger_2151, setup_desc_2151);
  register_card_plays(effects, 2152, active_item_2152, on_visible_trigger_2152, setup_desc_2152);
}

}  // namespace qm
