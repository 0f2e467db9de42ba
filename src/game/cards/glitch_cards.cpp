#include "game/cards/glitch_cards.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/cards/card_registry.h"
#include "game/core/game_numbers.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr MoveRefs REPEATER_REFS{121, 121, DeadForm::flat};
constexpr MoveRefs GLITCH_REFS{1009, 1009, DeadForm::flat};
constexpr MoveRefs DUMMY_REFS{1002, 1002, DeadForm::flat};
constexpr MoveRefs MIRROR_REFS{1004, 1004, DeadForm::flat};
constexpr MoveRefs RED_REFS{2001, 2001, DeadForm::flat};

constexpr double RESET_PRICE = 100;
constexpr double RESET_BAND_LOW = 99;  // the band it must leave the price in to go
constexpr double RESET_BAND_HIGH = 101;

// What VIRUS turns its neighbours into: rare cards of every type.
const std::vector<int> RARE_LIST = {113, 213, 1105, 1106, 1111, 1117, 1122, 1129, 1130};

std::string rare_text(const char* key, const MySkillButton* mybutton) {
  return CardText::header(CardTier::rare) + eng::tr(key) + CardText::trigger_count(mybutton);
}

void infect(CardRun& run, MySkillButton* card) {
  if (!card) return;
  if (std::optional<int> id = run.random().choice(RARE_LIST)) transform_card(run, *card, *id);
}

// MIRROR's copy: `card` becomes the model's id, stack and level in a new entry; a live
// copy keeps its own upgrade tags, a deleted one carries the model's.
void mirror_onto(CardRun& run, MySkillButton& card, const MySkillButton& model) {
  if (card.is_eternal) return;
  const int id = model.myindex;
  const double stack = model.stack;
  const int level = model.level;
  if (rekey_card(run, card, id, stack, model.tags, level).empty()) return;
  card.set_stack(stack);
  card.set_level(level);
  if (model.remove_queued) {
    if (card.remove_queued) {
      // Deleted and announced already: its new entry goes without a second word.
      if (CardHand* hand = run.hand()) hand->full_deck().erase(card.mydictkey);
    } else {
      delete_card(run, card);
    }
  }
  card.setup_button();
}

}  // namespace

// ---- REPEATER -----------------------------------------------------------------------

void active_item_1128(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, REPEATER_REFS, false);
}
// Play goes back to the first card, which plays once more, then on up to this card,
// which replays dead: the steps added pay for exactly that.
void on_visible_trigger_1128(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const std::vector<MySkillButton*> queue = queue_of(mybutton);
    MySkillButton& first = *queue.front();
    if (run.seams.set_current_queue_skill) run.seams.set_current_queue_skill(first);
    add_retriggers(first, 1);
    if (run.seams.add_queued_ticks) run.seams.add_queued_ticks(position_of(mybutton));
    for (MySkillButton* card : queue) {
      card->has_repeated = false;
      if (card != &mybutton) card->skill_triggered = false;
    }
    delete_card(run, mybutton);
  });
}
std::string setup_desc_1128(const MySkillButton* mybutton) {
  return rare_text(
      "REPEATS ALL CARDS ON THE LEFT OF THIS CARD.\nTHIS CARD IS DELETED AFTER TRIGGERING.",
      mybutton);
}

// ---- VIRUS ---------------------------------------------------------------------------

void active_item_1129(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, GLITCH_REFS);
}
// The right neighbour plays today as its new card; the left one has played and comes
// back as its new card on later days. VIRUS goes whatever befell it.
void on_visible_trigger_1129(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton,
      [&] {
        if (is_live(mybutton)) {
          infect(run, right_neighbour(mybutton));
          infect(run, left_neighbour(mybutton));
        }
        delete_card(run, mybutton);
      },
      true);
}
std::string setup_desc_1129(const MySkillButton* mybutton) {
  return rare_text(
      "TRANSFORM ADJACENT CARDS INTO RANDOM RARE CARDS OF ANY TYPE.\n\nTHIS CARD IS DELETED "
      "AFTER TRIGGERING.",
      mybutton);
}

// ---- LEVEL UP -------------------------------------------------------------------------

void active_item_1130(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, GLITCH_REFS);
}
// Every other card gets a lasting extra trigger and one more today. Its entry is written
// anew, so a card deleted earlier today is back in the deck (still marked for the day).
void on_visible_trigger_1130(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    for (MySkillButton* card : queue_of(mybutton)) {
      if (card == &mybutton) continue;
      card->set_level(card->level + 1);
      add_retriggers(*card, 1);
      if (run.seams.play_animation) run.seams.play_animation(*card, "inactive_bounce");
      if (CardHand* hand = run.hand(); hand && !card->mydictkey.empty() && !card->view_only) {
        hand->full_deck().erase(card->mydictkey);
        hand->full_deck()[card->mydictkey] =
            CardHand::deck_entry(card->myindex, card->stack, card->tags, card->level);
      }
      card->setup_button();
    }
    delete_card(run, mybutton);
  });
}
std::string setup_desc_1130(const MySkillButton* mybutton) {
  return rare_text(
      "GIVE PERMANENT +1 TRIGGER COUNT TO ALL CARDS IN QUEUE.\n\nTHIS CARD IS DELETED AFTER "
      "TRIGGERING.",
      mybutton);
}

// ---- DUMMY DATA -----------------------------------------------------------------------

// Flat and gone, whatever its state.
void active_item_1132(CardRun& run, MySkillButton& mybutton) {
  write_candle(run, mybutton, 0.0, DUMMY_REFS.live, DUMMY_REFS.live);
}
void on_visible_trigger_1132(CardRun& run, MySkillButton& mybutton) {
  after_trigger(
      run, mybutton, [&] { delete_card(run, mybutton); }, true);
}
// Its trigger-count line stays English, as the filler's does.
std::string setup_desc_1132(const MySkillButton* mybutton) {
  std::string text = eng::tr("DOES NOTHING.\n\nTHIS CARD WILL BE DELETED UPON TRIGGERING.");
  if (CardText::is_card(mybutton) && mybutton->level > 0)
    text += "\n\n(TRIGGER COUNT +" + GameNumbers::text(static_cast<double>(mybutton->level)) + ")";
  return text;
}

// ---- MIRROR ---------------------------------------------------------------------------

void active_item_2128(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, 0.0, MIRROR_REFS);
}
// The card on its left is the model; MIRROR becomes a copy too, so it stays in the deck.
void on_visible_trigger_2128(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    MySkillButton* model = left_neighbour(mybutton);
    if (!model) return;
    for (MySkillButton* card : queue_of(mybutton))
      if (card != model) mirror_onto(run, *card, *model);
  });
}
std::string setup_desc_2128(const MySkillButton* mybutton) {
  return rare_text(
      "AFTER TRIGGERING, PERMANENTLY TRANSFORM ALL CARDS IN QUEUE TO THE CARD ON THE LEFT.",
      mybutton);
}

// ---- RESET ----------------------------------------------------------------------------

void active_item_2129(CardRun& run, MySkillButton& mybutton) {
  absolute_move(run, mybutton, RESET_PRICE, RED_REFS);
}
// It stays for another day unless the price it left is near its $100.
void on_visible_trigger_2129(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    const double price = run.current_price();
    if (price > RESET_BAND_LOW && price < RESET_BAND_HIGH) delete_card(run, mybutton);
  });
}
std::string setup_desc_2129(const MySkillButton* mybutton) {
  return rare_text("SET PRICE TO $100.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.", mybutton);
}

// ---- NEGATE ---------------------------------------------------------------------------

// The week's event sleeps through this card's candle, then goes.
void active_item_2130(CardRun& run, MySkillButton& mybutton) {
  if (is_live(mybutton) && run.seams.suspend_weekly_event) run.seams.suspend_weekly_event();
  standard_move(run, mybutton, 0.0, RED_REFS, false);
}
void on_visible_trigger_2130(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    if (run.seams.remove_weekly_event) run.seams.remove_weekly_event();
    delete_card(run, mybutton);
  });
}
std::string setup_desc_2130(const MySkillButton* mybutton) {
  return rare_text("REMOVE CURRENT EVENT.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.", mybutton);
}

// ---- RANDOM ----------------------------------------------------------------------------
// Placeholders of a starting deck: the new run's set-up replaces each by a random rare
// card (NewRun), so they are never played; only their text is seen, in deck previews.

std::string setup_desc_1157(const MySkillButton* mybutton) {
  return CardText::header(CardTier::unique) +
         eng::tr(
             "THIS CARD TRANSFORMS INTO A RANDOM GREEN (POSITIVE) RARE CARD WHEN THE GAME "
             "STARTS.") +
         CardText::trigger_count(mybutton);
}
std::string setup_desc_2155(const MySkillButton* mybutton) {
  return CardText::header(CardTier::unique) +
         eng::tr(
             "THIS CARD TRANSFORMS INTO A RANDOM RED (NEGATIVE) RARE CARD WHEN THE GAME "
             "STARTS.") +
         CardText::trigger_count(mybutton);
}

void register_glitch_cards(CardEffects& effects) {
  register_card_plays(effects, 1157, {}, {}, setup_desc_1157);
  register_card_plays(effects, 2155, {}, {}, setup_desc_2155);
  register_card_plays(effects, 1128, active_item_1128, on_visible_trigger_1128, setup_desc_1128);
  register_card_plays(effects, 1129, active_item_1129, on_visible_trigger_1129, setup_desc_1129);
  register_card_plays(effects, 1130, active_item_1130, on_visible_trigger_1130, setup_desc_1130);
  register_card_plays(effects, 1132, active_item_1132, on_visible_trigger_1132, setup_desc_1132);
  register_card_plays(effects, 2128, active_item_2128, on_visible_trigger_2128, setup_desc_2128);
  register_card_plays(effects, 2129, active_item_2129, on_visible_trigger_2129, setup_desc_2129);
  register_card_plays(effects, 2130, active_item_2130, on_visible_trigger_2130, setup_desc_2130);
}

}  // namespace qm
