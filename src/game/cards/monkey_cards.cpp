#include "game/cards/monkey_cards.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

constexpr long long MONKEY = MySkillButton::MONKEY_TYPE;
constexpr int CHAMP = 1113;
constexpr int MATING_SEASON = 1114;
constexpr int CLONE = 1115;
constexpr NumberStyle PERCENT{0.1, true};
// TRIBE's pick when the queue holds no other live card.
constexpr double NO_PICK = 999;
constexpr double TRIBE_STEP = 0.005;   // per monkey entry of the deck
constexpr double BUSINESS_STEP = 0.1;  // buff per monkey of the queue
constexpr double GURU_BUFF = 0.02;     // card_modif_mult per monkey deleted
constexpr double PAW_STEP = -0.05;     // per monkey deleted

constexpr MoveRefs refs(int k) {
  return MoveRefs{k, k, DeadForm::flat};
}

bool is_monkey(const MySkillButton* card) {
  return card && card->has_type(MONKEY);
}
bool live_monkey(const MySkillButton* card) {
  return is_monkey(card) && !card->remove_queued;
}

std::string percent_desc(CardTier tier, std::string_view key, std::string_view token,
                         const MySkillButton* mybutton, double base_percent) {
  return CardText::with_level(
      CardText::header(tier) + CardText::percent_body(key, token, mybutton, base_percent, PERCENT),
      mybutton);
}

// CHAMP's and CHIMP's roll: one of 1 to 8 percent, the two ends half as often (a uniform
// draw rounded to the nearest percent), shown on the card and kept in its entry.
void roll_percentage(CardRun& run, MySkillButton& card, int sign) {
  const double percent = std::round(run.random().randf_range(1, 8));
  card.temp_stack = sign * percent / 100.0;
  card.set_stack(sign * percent);
  if (!card.view_only && run.seams.play_animation)
    run.seams.play_animation(card, "inactive_bounce");
}

void bounce(CardRun& run, MySkillButton& card) {
  if (run.seams.play_animation) run.seams.play_animation(card, "inactive_bounce");
}

// How many entries of the run's deck are monkey cards.
int monkeys_in_deck(const CardRun& run, const ItemDic& dic) {
  CardHand* hand = run.hand();
  if (!hand) return 0;
  int n = 0;
  for (const auto& [key, entry] : hand->full_deck().items()) {
    if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number()) continue;
    const std::vector<long long>& types = dic.item(entry["index"].get<int>()).id;
    n += std::find(types.begin(), types.end(), MONKEY) != types.end() ? 1 : 0;
  }
  return n;
}

// ---- THE APE ---------------------------------------------------------------------
// Its text promises tokens once each day: the first live trigger of the day pays, and
// retriggers, combos and levels after it add nothing; the day's end clears the mark, so
// a card kept overnight pays again.

void active_item_1112(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1005));
}
void on_visible_trigger_1112(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    if (mybutton.daily_payment_made) return;
    mybutton.daily_payment_made = true;
    run.add_tokens(run.cards_selected_prevday());
  });
}
std::string setup_desc_1112(const CardRun* run, const MySkillButton* mybutton) {
  std::string text =
      CardText::header(CardTier::unique) +
      eng::tr(
          "+0 TOKENS.\nRECEIVE TOKENS EQUAL TO THE AMOUNT OF CARDS SELECTED IN THE PREVIOUS "
          "SELECTION.\n\nTHIS CARD CAN GIVE TOKENS ONLY ONCE EACH DAY.");
  if (!mybutton) return text;
  const int chosen = run ? run->cards_selected_prevday() : 0;
  text = CardText::put(std::move(text), "+0", "+" + CardText::number(chosen, PERCENT));
  return CardText::with_level(std::move(text), mybutton);
}

// ---- CHAMP and CHIMP -----------------------------------------------------------------

void setup_on_draw_1113(CardRun& run, MySkillButton& mybutton) {
  roll_percentage(run, mybutton, +1);
}
void active_item_1113(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.temp_stack, refs(1002));
}
void on_visible_trigger_1113(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_1113(const MySkillButton* mybutton) {
  std::string text = eng::tr(
      "+?% PRICE.\n\nTHIS CARD'S EFFECT IS RANDOMLY DECIDED BETWEEN +1% TO +8% UPON DRAWING.");
  if (!CardText::is_card(mybutton)) return text;
  text = CardText::put_signed(
      std::move(text), "+?",
      CardText::modified_percent(*mybutton, mybutton->temp_stack * 100, PERCENT), PERCENT);
  // This card's line has never had a translation.
  if (mybutton->level > 0)
    text += "\n\n(TRIGGER COUNT +" + GameNumbers::text(std::int64_t{mybutton->level}) + ")";
  return text;
}

void setup_on_draw_2113(CardRun& run, MySkillButton& mybutton) {
  roll_percentage(run, mybutton, -1);
}
void active_item_2113(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, mybutton.temp_stack, refs(2001));
}
void on_visible_trigger_2113(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2113(const MySkillButton* mybutton) {
  std::string text = eng::tr(
      "-?% PRICE.\n\nTHIS CARD'S EFFECT IS RANDOMLY DECIDED BETWEEN -1% TO -8% UPON DRAWING.");
  if (!CardText::is_card(mybutton)) return text;
  text = CardText::put_signed(
      std::move(text), "-?",
      CardText::modified_percent(*mybutton, mybutton->temp_stack * 100, PERCENT), PERCENT);
  return CardText::with_level(std::move(text), mybutton);
}

// ---- MATING SEASON -------------------------------------------------------------------
// Each live trigger copies the monkeys beside it (switched off or not) into the deck and
// the discard pile, at its own level; the copies come into play at the next reshuffle.

void active_item_1114(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.01, refs(1007));
}
void on_visible_trigger_1114(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)}) {
      if (!live_monkey(side) || side->myindex == MATING_SEASON) continue;
      bounce(run, *side);
      add_card_to_deck(run, side->myindex, side->stack, side->tags, mybutton.level,
                       DeckPile::discard_pile);
    }
  });
}
std::string setup_desc_1114(const MySkillButton* mybutton) {
  return percent_desc(CardTier::common,
                      "+1% PRICE.\n\nADD A COPY OF ADJACENT MONKEY CARDS THAT IS NOT NAMED MATING "
                      "SEASON, INTO THE DECK.\n\n(COPIED CARDS WILL BE ADDED TO THE DISCARD PILE.)",
                      "+1", mybutton, 1);
}

// ---- CLONE ---------------------------------------------------------------------------

// CLONE takes the left card's identity: a new entry under a new key with that card's id,
// stack and level and CLONE's own tags, the instance set up as that card, then the left
// card's rolled figures, so a cloned CHAMP plays the same percentage.
void become(CardRun& run, MySkillButton& clone, const MySkillButton& left) {
  const double stack = left.stack;
  const double temp_stack = left.temp_stack;
  const int level = left.level;
  if (rekey_card(run, clone, left.myindex, stack, clone.tags, level).empty()) return;
  clone.set_level(level);
  clone.setup_button();
  clone.temp_stack = temp_stack;
  clone.set_stack(stack);
}

void active_item_1115(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) {
    const MySkillButton* left = left_neighbour(mybutton);
    if (is_monkey(left) && left->myindex != CLONE) add_retriggers(mybutton, 1);
  }
  standard_move(run, mybutton, 0.0, refs(1004));
}
// No position signals: its triggers announce nothing of where it stands.
void on_visible_trigger_1115(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton)) {
    // Deleted or switched off, a monkey on the left is still a monkey to take after.
    if (const MySkillButton* left = left_neighbour(mybutton); is_monkey(left))
      become(run, mybutton, *left);
  }
  after_trigger_tail(run, mybutton);
}
std::string setup_desc_1115(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::uncommon) +
          eng::tr("IF THE CARD ON THE LEFT HAS A MONKEY TYPE, PERMANENTLY TRANSFORM "
                  "INTO THE CARD ON THE LEFT.\n\nTHIS CARD WILL RETRIGGER AFTER IT "
                  "HAS TRANSFORMED."),
      mybutton);
}

// ---- TRIBE ---------------------------------------------------------------------------
// Every live trigger counts the deck's monkeys again and picks one more card to delete.

void active_item_1116(CardRun& run, MySkillButton& mybutton) {
  double base = 0;
  if (is_live(mybutton)) {
    base = TRIBE_STEP * monkeys_in_deck(run, mybutton.catalogue());
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    std::vector<int> others;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (queue[i] != &mybutton && !queue[i]->remove_queued) others.push_back(static_cast<int>(i));
    }
    const std::optional<int> pick = run.random().choice(others);
    mybutton.temp_stack = pick ? *pick : NO_PICK;
  }
  standard_move(run, mybutton, base, refs(1006));
}
void on_visible_trigger_1116(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    if (mybutton.temp_stack == NO_PICK || mybutton.temp_stack < 0) return;
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    const auto at = static_cast<std::size_t>(mybutton.temp_stack);
    if (at < queue.size() && !queue[at]->remove_queued) delete_card(run, *queue[at], true);
  });
}
std::string setup_desc_1116(const CardRun* run, const MySkillButton* mybutton) {
  std::string text =
      CardText::header(CardTier::uncommon) +
      eng::tr(
          "+xxx% PRICE.\n\nEFFECT INCREASES BY +0.5% FOR EACH MONKEY CARD IN WHOLE DECK.\n\n"
          "DELETE A RANDOM CARD IN QUEUE AFTER TRIGGERING.");
  const ItemDic& dic = mybutton ? mybutton->catalogue() : ItemDic::instance();
  const double base_percent = run ? TRIBE_STEP * 100 * monkeys_in_deck(*run, dic) : 0;
  if (!mybutton)
    return CardText::put(std::move(text), "xxx", CardText::number(base_percent, PERCENT));
  text =
      CardText::put_signed(std::move(text), "+xxx",
                           CardText::modified_percent(*mybutton, base_percent, PERCENT), PERCENT);
  return CardText::with_level(std::move(text), mybutton);
}

// ---- DEVOLUTION ----------------------------------------------------------------------
// Every card of the queue that is no monkey, played, to come or deleted, becomes a live
// CHAMP with a fresh roll; those to its right play as CHAMP this very day.

void active_item_1117(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, refs(1009));
}
void on_visible_trigger_1117(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* card : queue_of(mybutton)) {
      if (is_monkey(card)) continue;
      // Each new CHAMP rolls once, as a drawn one does, whatever the card was before.
      card->already_drawn = false;
      transform_card(run, *card, CHAMP);
    }
  });
}
std::string setup_desc_1117(const MySkillButton* mybutton) {
  return CardText::with_level(
      CardText::header(CardTier::rare) +
          eng::tr("TRANSFORM ALL QUEUED NON-MONKEY CARDS INTO CHAMP CARDS, THAT "
                  "CHANGES THE PRICE BY A RANDOM AMOUNT BETWEEN +1% TO +8%."),
      mybutton);
}

// ---- MONKEY BUSINESS -----------------------------------------------------------------
// The buff lives in the instances: it lasts for their later triggers today, until they
// are set up again.

void active_item_2114(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.10, refs(1005));
  if (!is_live(mybutton)) return;
  const double buff = BUSINESS_STEP * count_of_type(mybutton, MONKEY);
  for (MySkillButton* card : queue_of(mybutton)) card->price_modifier_mult += buff;
}
void on_visible_trigger_2114(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* card : queue_of(mybutton)) bounce(run, *card);
  });
}
std::string setup_desc_2114(const MySkillButton* mybutton) {
  return percent_desc(CardTier::uncommon,
                      "-10% PRICE.\n\nGIVE ALL QUEUED CARDS A TEMPORARY +0.1X BUFF TO THEIR "
                      "EFFECTS.\n\nBUFF INCREASES BY +0.1X FOR EACH MONKEY IN QUEUE.",
                      "-10", mybutton, -10);
}

// ---- TRADE GURU ----------------------------------------------------------------------

void active_item_2115(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.05, refs(2001));
}
void on_visible_trigger_2115(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* side : {left_neighbour(mybutton), right_neighbour(mybutton)}) {
      if (!live_monkey(side)) continue;
      run.set_card_modif_mult(run.card_modif_mult() + GURU_BUFF);
      delete_card(run, *side);
    }
  });
}
std::string setup_desc_2115(const MySkillButton* mybutton) {
  return percent_desc(CardTier::uncommon,
                      "-5% PRICE.\n\nDELETE ADJACENT MONKEYS, AND PERMANENTLY BUFF ALL CARD'S "
                      "PRICE MODIFYING EFFECTS BY +0.02X FOR EACH CARD DELETED THIS WAY.",
                      "-5", mybutton, -5);
}

// ---- MONKEY'S PAW --------------------------------------------------------------------
// It switches the other monkeys off before they play, then deletes them; its stack is
// the run's tally of monkeys it took.

void active_item_2116(CardRun& run, MySkillButton& mybutton) {
  int taken = 0;
  if (is_live(mybutton)) {
    for (MySkillButton* card : queue_of(mybutton)) {
      if (card == &mybutton || !live_monkey(card)) continue;
      card->deactivate = true;
      ++taken;
    }
  }
  standard_move(run, mybutton, PAW_STEP * taken, refs(1006));
}
void on_visible_trigger_2116(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* card : queue_of(mybutton)) {
      if (card == &mybutton || !live_monkey(card)) continue;
      if (delete_card(run, *card, true)) mybutton.set_stack(mybutton.stack + 1);
    }
  });
}
std::string setup_desc_2116(const MySkillButton* mybutton) {
  return percent_desc(CardTier::rare,
                      "DELETE ALL MONKEYS IN QUEUE.\n\nMODIFY PRICE BY -5% FOR EACH MONKEY "
                      "DELETED THIS WAY.",
                      "-5", mybutton, -5);
}

// ---- LONER ---------------------------------------------------------------------------
// The day's play announces no monkey for it; it announces itself, once per live trigger,
// before it may leave.

void active_item_2132(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.03, refs(1007));
}
void on_visible_trigger_2132(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    if (run.signals) run.signals->monkey_type_triggered.emit();
    if (live_monkey(left_neighbour(mybutton)) || live_monkey(right_neighbour(mybutton)))
      delete_card(run, mybutton);
  });
}
std::string setup_desc_2132(const MySkillButton* mybutton) {
  return CardText::with_level(
      eng::tr("-3% PRICE.\nIF ADJACENT TO A MONKEY CARD, THIS CARD IS DELETED AFTER TRIGGERING."),
      mybutton);
}

}  // namespace

void register_monkey_cards(CardEffects& effects) {
  register_card_plays(effects, 1112, active_item_1112, on_visible_trigger_1112, setup_desc_1112);
  register_card_plays(effects, 1113, active_item_1113, on_visible_trigger_1113, setup_desc_1113,
                      setup_on_draw_1113);
  register_card_plays(effects, 1114, active_item_1114, on_visible_trigger_1114, setup_desc_1114);
  register_card_plays(effects, 1115, active_item_1115, on_visible_trigger_1115, setup_desc_1115);
  register_card_plays(effects, 1116, active_item_1116, on_visible_trigger_1116, setup_desc_1116);
  register_card_plays(effects, 1117, active_item_1117, on_visible_trigger_1117, setup_desc_1117);
  register_card_plays(effects, 2113, active_item_2113, on_visible_trigger_2113, setup_desc_2113,
                      setup_on_draw_2113);
  register_card_plays(effects, 2114, active_item_2114, on_visible_trigger_2114, setup_desc_2114);
  register_card_plays(effects, 2115, active_item_2115, on_visible_trigger_2115, setup_desc_2115);
  register_card_plays(effects, 2116, active_item_2116, on_visible_trigger_2116, setup_desc_2116);
  register_card_plays(effects, 2132, active_item_2132, on_visible_trigger_2132, setup_desc_2132);
}

}  // namespace qm
