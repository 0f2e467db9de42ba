#include "strategy_greedy.h"

#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "card_reading.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "run_table.h"

namespace autoplay {
namespace {

using Mode = qm::HandModes::Mode;

bool plays_dead(const qm::MySkillButton& c) {
  return c.remove_queued || c.deactivate || c.long_deactivate;
}

// The card's text as its tooltip shows it; none for a card switched off, which plays flat.
std::string card_text(Table& table, qm::MySkillButton& card) {
  if (plays_dead(card)) return {};
  return qm::ItemDic::instance().effects().setup_desc(card.myindex, &table.run(), &card);
}

// The move an offer's text promises, in its general wording.
double offer_percent(const std::string& id, double price) {
  char* end = nullptr;
  const long card_id = std::strtol(id.c_str(), &end, 10);
  if (id.empty() || *end != '\0') return 0;
  return promised_move_percent(qm::ItemDic::instance().effects().setup_desc(static_cast<int>(card_id)),
                               price);
}

// Whether any desk button waits for its confirming second press.
bool confirmation_pending(const qm::DayPlay& day) {
  return day.desk.trade.highlighted || day.desk.short_button.highlighted || day.desk.skip.highlighted;
}

// What a player reads off one card: its text once, for the prices it will meet.
struct Reading {
  qm::MySkillButton* card;
  bool flat;  // switched off: the card plays without moving the price
  Promise promise;
  double factor;
};

// What a text promises depends on the text alone, and a hand's texts come back step
// after step while its cards wait: each is read once. Kept per thread, as the runs
// share none; dropped whole once it has grown past any few runs' texts.
struct TextReading {
  Promise promise;
  double factor;
};

const TextReading& reading_of(const std::string& text) {
  thread_local std::unordered_map<std::string, TextReading> read;
  auto it = read.find(text);
  if (it != read.end()) return it->second;
  if (read.size() >= 4096) read.clear();
  return read.emplace(text, TextReading{Promise(text), promised_position_factor(text)})
      .first->second;
}

std::vector<Reading> read_queue(Table& table, const std::vector<qm::MySkillButton*>& queue) {
  std::vector<Reading> out;
  out.reserve(queue.size());
  for (qm::MySkillButton* c : queue) {
    const std::string text = card_text(table, *c);
    const TextReading& r = reading_of(text);
    out.push_back({c, text.empty(), r.promise, r.factor});
  }
  return out;
}

// Where a walk down the queue stands before a card: the price, the position as many
// times the opening one as the cards before have made it, and what it has gained.
struct Walk {
  double price;
  double held;
  double gain;
};

// Each card's candle moves the price; the position gains or loses by that move. The walk
// goes on from `w` at card `from` up to card `to`, so that orders sharing their first
// cards share those steps too, bit for bit.
Walk walk_from(const std::vector<Reading>& q, double start, int side, Walk w, std::size_t from,
               std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const Reading& r = q[i];
    const QueueSlot slot{static_cast<int>(i), static_cast<int>(q.size())};
    const double next =
        r.flat ? w.price : w.price * (1.0 + r.promise.percent_at(w.price, slot) / 100.0);
    w.gain += side * w.held * (next - w.price) / start;
    w.price = next;
    w.held *= r.factor;
  }
  return w;
}

double gain_of(const std::vector<Reading>& q, double start, int side) {
  if (!(start > 0)) return 0;
  return walk_from(q, start, side, {start, 1, 0}, 0, q.size()).gain;
}

// The side the hand is best played on, and what the position makes of it there.
std::pair<int, double> best_side_of(Table& table, const std::vector<Reading>& q) {
  const double price = table.run().current_price;
  const double long_gain = gain_of(q, price, +1);
  if (!table.can_short()) return {+1, long_gain};
  const double short_gain = gain_of(q, price, -1);
  return short_gain > long_gain ? std::pair{-1, short_gain} : std::pair{+1, long_gain};
}

bool best_swap_of(Table& table, std::vector<Reading> q, int side, qm::MySkillButton*& a,
                  qm::MySkillButton*& b) {
  const double price = table.run().current_price;
  const double now = gain_of(q, price, side);
  double best = now + GreedyStrategy::SWAP_GAIN;
  a = b = nullptr;
  // A swap leaves the cards before its first one where they were: each try walks on
  // from where the queue as it is stands there.
  std::vector<Walk> before(q.size() + 1, Walk{price, 1, 0});
  for (std::size_t i = 0; i < q.size(); ++i)
    before[i + 1] = walk_from(q, price, side, before[i], i, i + 1);
  for (std::size_t i = 0; i < q.size(); ++i) {
    for (std::size_t j = i + 1; j < q.size(); ++j) {
      if (q[i].card->is_disabled() || q[j].card->is_disabled() || q[i].card->immovable ||
          q[j].card->immovable)
        continue;
      std::swap(q[i], q[j]);
      const double g = price > 0 ? walk_from(q, price, side, before[i], i, q.size()).gain : 0;
      std::swap(q[i], q[j]);
      if (g > best) best = g, a = q[i].card, b = q[j].card;
    }
  }
  return a != nullptr;
}

// The move a card's text promises at `price` where it stands in the queue (read in
// `q`), in percent; a card outside the queue is read here.
double card_percent(Table& table, const std::vector<Reading>& q, qm::MySkillButton& card,
                    double price) {
  QueueSlot slot{-1, static_cast<int>(q.size())};
  for (std::size_t i = 0; i < q.size(); ++i)
    if (q[i].card == &card) slot.index = static_cast<int>(i);
  if (slot.index >= 0) return q[static_cast<std::size_t>(slot.index)].promise.percent_at(price, slot);
  return promised_move_percent(card_text(table, card), price, slot);
}

}  // namespace

double GreedyStrategy::expected_gain(Table& table, const std::vector<qm::MySkillButton*>& queue,
                                     int side) {
  return gain_of(read_queue(table, queue), table.run().current_price, side);
}

bool GreedyStrategy::best_swap(Table& table, const std::vector<qm::MySkillButton*>& queue,
                               int side, qm::MySkillButton*& a, qm::MySkillButton*& b) {
  return best_swap_of(table, read_queue(table, queue), side, a, b);
}

void GreedyStrategy::shop(Table& table, qm::dayend_shop& shop) {
  if (shop.phase() != qm::dayend_shop::Phase::CardChoice) {
    rerolls_ = 0;
    table.press_start_day();
    return;
  }
  const double price = table.run().current_price;
  const auto offers = shop.card_offers();
  // Each offer read once (slot 1 is moves[0]).
  std::array<double, 6> moves{};
  for (std::size_t i = 0; i < moves.size(); ++i) moves[i] = offer_percent(offers[i], price);
  const auto move_of = [&moves](int slot) { return moves[static_cast<std::size_t>(slot - 1)]; };
  // Each row's best: the biggest rise, and of the falls the mildest (the deepest when
  // the desk can short, since those hands are then worth playing).
  const bool shorts = table.can_short() || Table::usable(table.run().view.short_button);
  int best_fall = 1, best_rise = 4;
  for (int slot = 1; slot <= 6; ++slot) {
    const double m = move_of(slot);
    if (slot <= 3) {
      const double was = move_of(best_fall);
      if (shorts ? m < was : m > was) best_fall = slot;
    } else if (m > move_of(best_rise)) {
      best_rise = slot;
    }
  }
  // Weak offers are redrawn while the tokens allow it.
  const double rise = move_of(best_rise);
  eng::Button* reroll = shop.view.reroll_button;
  if (rise < ROT_CARD_PERCENT && rerolls_ < 2 && Table::usable(reroll) &&
      table.run().tokens >= shop.reroll_cost() + TOKEN_RESERVE && shop.nega_add_target().empty() &&
      shop.posi_add_target().empty()) {
    ++rerolls_;
    table.press(reroll);
    return;
  }
  if (shop.nega_add_target().empty()) shop.toggle_slot(best_fall);
  if (shop.posi_add_target().empty()) shop.toggle_slot(best_rise);
  if (shop.confirm_enabled()) shop._on_confirm_button_pressed();
}

std::pair<int, double> GreedyStrategy::best_side(Table& table,
                                                 const std::vector<qm::MySkillButton*>& queue) {
  return best_side_of(table, read_queue(table, queue));
}

bool GreedyStrategy::hand_step(Table& table) {
  qm::MainScreen& run = table.run();
  qm::DayPlay& day = table.day();
  settled_.reset();
  if (confirmation_pending(day)) return false;
  if (changes_left_ < 0) changes_left_ = CHANGES_PER_HAND;
  // A low-token prompt opened by our own click: the second click confirms it.
  for (qm::MySkillButton* c : table.live_hand()) {
    if (c->prompt_open()) {
      table.click(*c);
      return true;
    }
  }
  // The hand is read once for all the looks below: nothing changes it before the press.
  const std::vector<Reading> readings = read_queue(table, day.queue());
  const auto [side, gain] = best_side_of(table, readings);

  // A poor hand goes back whole, while the day's discards last.
  if (gain * 100.0 < POOR_HAND_PERCENT && Table::usable(run.view.discard_queued_button) &&
      day.remaining_discards > 0 && changes_left_ > 0) {
    --changes_left_;
    table.press(run.view.discard_queued_button);
    return true;
  }
  if (changes_left_ <= 0) {
    settled_ = {side, gain};
    return false;
  }

  const bool upgrades = run.portrait_id == qm::HandModes::UPGRADE_CHARACTER;
  auto affordable = [&](Mode m) {
    return Table::usable(table.mode_button(m)) && run.tokens >= table.cost_of(m) + TOKEN_RESERVE;
  };
  // Two cards in each other's place, when more of the hand then plays for the position.
  qm::MySkillButton* first = nullptr;
  qm::MySkillButton* second = nullptr;
  if (affordable(Mode::Move) && best_swap_of(table, readings, side, first, second)) {
    --changes_left_;
    if (!table.enter_mode(Mode::Move)) return true;  // the mode comes on over the next looks
    if (qm::MySkillButton* picked = run.hand_modes.mode_move_target_1()) {
      table.click(*picked);  // a pick left from before is let go first
      return true;
    }
    table.click(*first);
    table.click(*second);
    return true;
  }

  // The card that works most against the position, and the one that works most for it.
  const double price = run.current_price;
  qm::MySkillButton* worst = nullptr;
  qm::MySkillButton* best = nullptr;
  double worst_m = 0, best_m = 0;
  for (qm::MySkillButton* c : table.live_hand()) {
    const double m = side * card_percent(table, readings, *c, price);
    if (!worst || m < worst_m) worst = c, worst_m = m;
    if (!best || m > best_m) best = c, best_m = m;
  }
  Mode want = Mode::Normal;
  qm::MySkillButton* target = nullptr;
  if (worst && worst_m <= -ROT_CARD_PERCENT && !upgrades && affordable(Mode::Merge)) {
    want = Mode::Merge;  // out of the deck for good
    target = worst;
  } else if (worst && worst_m <= -BAD_CARD_PERCENT && affordable(Mode::Remove)) {
    want = Mode::Remove;
    target = worst;
  } else if (best && best_m >= BAD_CARD_PERCENT && upgrades && affordable(Mode::Merge)) {
    want = Mode::Merge;
    target = best;
  }
  if (!target) {
    // Done with the hand: back to the normal mode before the trade.
    const Mode on = run.hand_modes.mode();
    if (on != Mode::Normal && Table::usable(table.mode_button(on))) {
      table.press(table.mode_button(on));
      return true;
    }
    settled_ = {side, gain};
    return false;
  }
  --changes_left_;
  if (!table.enter_mode(want)) return true;  // the mode comes on over the next looks
  table.click(*target);
  return true;
}

void GreedyStrategy::take_action(Table& table) {
  qm::RunScreenView& v = table.run().view;
  qm::DayPlay& day = table.day();
  // A pending confirmation is for the choice already made.
  if (day.desk.trade.highlighted) return table.press(v.deal_button);
  if (day.desk.short_button.highlighted) return table.press(v.short_button);
  if (day.desk.skip.highlighted) return table.press(v.skip_round_button);
  changes_left_ = -1;  // the next hand on the desk is a new one
  const auto [side, gain] = settled_ ? *settled_ : best_side(table, day.queue());
  settled_.reset();
  // TRADE and SHORT cost tokens, and the desk refuses either when they would run short.
  const bool trade = table.can_trade();
  const bool sell_short = table.can_short() && table.affords_short();
  if (gain > 0 && side > 0 && trade) return table.press(v.deal_button);
  if (gain > 0 && side < 0 && sell_short) return table.press(v.short_button);
  if (Table::usable(v.skip_round_button)) return table.press(v.skip_round_button);
  if (trade) return table.press(v.deal_button);
  if (sell_short) return table.press(v.short_button);
  // Past the day's last DISCARD with TRADE too dear: SELL plays the hand without a position.
  if (Table::usable(v.sell_queued_button)) return table.press(v.sell_queued_button);
  table.press(v.deal_button);
}

}  // namespace autoplay
