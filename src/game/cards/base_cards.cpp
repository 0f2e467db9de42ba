#include "game/cards/base_cards.h"

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/cards/card_queue.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm::base_cards {
namespace {

// Reference cards of the moves: the numbered cards play through 100 live and dead; the
// trap, the herd card and the statue through their own early-series records.
constexpr MoveRefs NUMBERED_REFS{100, 100, DeadForm::own_modifier};
constexpr MoveRefs TRAP_REFS{1007, 1006, DeadForm::flat};
constexpr MoveRefs HERD_REFS{1005, 1005, DeadForm::flat};
constexpr MoveRefs STATUE_REFS{1009, 1006, DeadForm::flat};

// Percentages of the texts of the numbered cards 0 to 3 show hundredths.
constexpr double LOW_NUMBERED_SNAP = 0.01;
constexpr int LAST_LOW_NUMBERED = 3;
// Herd texts show tenths of a percent.
constexpr double HERD_SNAP = 0.1;

// A neighbour of the card's own type that has not been deleted yet.
bool takes_part(const MySkillButton* neighbour, long long type) {
  return neighbour && neighbour->has_type(type) && !neighbour->remove_queued;
}

std::string signed_token(int sign, std::string_view number) {
  return (sign < 0 ? "-" : "+") + std::string(number);
}

}  // namespace

void numbered_active(const BaseCardType& type, CardRun& run, MySkillButton& card, int n) {
  standard_move(run, card, type.sign * n / 100.0, NUMBERED_REFS);
}

void numbered_after(const BaseCardType&, CardRun& run, MySkillButton& card, int n) {
  if (n != LAST_NUMBERED) {
    after_trigger(run, card);
    return;
  }
  after_trigger(run, card, [&run, &card] { delete_card(run, card); });
}

std::string numbered_desc(const BaseCardType& type, int n, std::string_view key,
                          const MySkillButton* mybutton) {
  const NumberStyle style{n <= LAST_LOW_NUMBERED ? LOW_NUMBERED_SNAP : type.numbered_snap, true};
  const std::string header =
      n == LAST_NUMBERED ? CardText::header(CardTier::uncommon) : std::string();
  return header +
         CardText::percent_body(key, signed_token(type.sign, std::to_string(n)), mybutton,
                                type.sign * n, style) +
         CardText::trigger_count(mybutton);
}

void trap_active(const BaseCardType& type, CardRun& run, MySkillButton& card) {
  if (is_live(card)) {
    // The right-hand neighbour then plays dead; the left one has played already.
    if (MySkillButton* left = left_neighbour(card); takes_part(left, type.type))
      left->deactivate = true;
    if (MySkillButton* right = right_neighbour(card); takes_part(right, type.type))
      right->deactivate = true;
  }
  standard_move(run, card, 0.0, TRAP_REFS);
}

void trap_after(const BaseCardType& type, CardRun& run, MySkillButton& card) {
  after_trigger(run, card, [&] {
    // Tested again now: a neighbour switched off since still counts, one deleted does not.
    if (MySkillButton* left = left_neighbour(card); takes_part(left, type.type)) {
      delete_card(run, *left);
      delete_card(run, card);
    }
    if (MySkillButton* right = right_neighbour(card); takes_part(right, type.type)) {
      delete_card(run, *right);
      delete_card(run, card);
    }
  });
}

void herd_active(const BaseCardType& type, CardRun& run, MySkillButton& card) {
  standard_move(run, card, type.sign * 0.01 * count_of_type(card, type.type), HERD_REFS);
}

void herd_after(CardRun& run, MySkillButton& card) {
  after_trigger(run, card);
}

std::string herd_desc(const BaseCardType& type, std::string_view key,
                      const MySkillButton* mybutton) {
  std::string text = eng::tr(key);
  const std::string token = signed_token(type.sign, "xxx");
  if (!CardText::is_card(mybutton))
    return CardText::put(std::move(text), token, signed_token(type.sign, "1"));
  const NumberStyle style{HERD_SNAP, true};
  const double m =
      CardText::modified_percent(*mybutton, type.sign * count_of_type(*mybutton, type.type), style);
  return CardText::put_signed(std::move(text), token, m, style) + CardText::trigger_count(mybutton);
}

void statue_active(CardRun& run, MySkillButton& card) {
  standard_move(run, card, 0.0, STATUE_REFS);
}

void statue_after(const BaseCardType& type, CardRun& run, MySkillButton& card) {
  after_trigger(run, card, [&] {
    // Right first: it has not played yet and plays as its new card. Each draw comes
    // before the eternal test, so an eternal neighbour still uses up its draw.
    if (MySkillButton* right = right_neighbour(card)) {
      const int id =
          static_cast<int>(run.random().randi_range(type.first_id, type.first_id + LAST_NUMBERED));
      if (!right->is_eternal) transform_card(run, *right, id);
    }
    if (MySkillButton* left = left_neighbour(card)) {
      const int id =
          static_cast<int>(run.random().randi_range(type.first_id, type.first_id + LAST_NUMBERED));
      if (!left->is_eternal) transform_card(run, *left, id);
    }
  });
}

std::string plain_desc(std::string_view header, std::string_view key,
                       const MySkillButton* mybutton) {
  return std::string(header) + eng::tr(key) + CardText::trigger_count(mybutton);
}

}  // namespace qm::base_cards
