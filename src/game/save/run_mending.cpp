#include "game/save/run_mending.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/io/log.h"
#include "game/market/stock.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/turn/card_hand.h"

namespace qm::RunMending {
namespace {

using Json = SaveLoader::Json;
using Keys = std::unordered_set<std::string>;

// The writer's own bound: a balance from here on is written as the infinite one.
constexpr double OVERFLOW = 1e308;

Keys keys_of(const Json& deck) {
  Keys keys;
  keys.reserve(deck.size());
  for (auto it = deck.begin(); it != deck.end(); ++it) keys.insert(it.key());
  return keys;
}

// The entries of `deck` that `keep` accepts, in their order; the others are named on the
// console. Built anew rather than erased one by one: an erase walks the whole deck.
template <class Keep>
void keep_only(Json& deck, const char* name, std::string_view source, Keep keep) {
  bool all = true;
  for (auto it = deck.begin(); it != deck.end() && all; ++it) all = keep(it.key());
  if (all) return;
  Json kept = Json::object();
  auto& entries = static_cast<Json::object_t::Container&>(kept.get_ref<Json::object_t&>());
  for (auto it = deck.begin(); it != deck.end(); ++it) {
    if (keep(it.key())) {
      entries.emplace_back(it.key(), std::move(it.value()));
    } else {
      eng::log_warn(std::string(source) + ": " + name + "/" + it.key() +
                    " has no place there (no deck entry, or a card already elsewhere); left out");
    }
  }
  deck = std::move(kept);
}

void mend_decks(SaveLoader& r, std::string_view source) {
  const Keys full = keys_of(r.full_deck);
  // As the file holds it: a card deleted from the hand is in neither the deck nor here.
  const Keys drawable = keys_of(r.current_remaining_deck);
  auto in_full = [&full](const std::string& key) { return full.contains(key); };
  keep_only(r.current_trash_deck, "current_trash_deck", source, in_full);
  const Keys trash = keys_of(r.current_trash_deck);
  // The draw pile is the deck less the discards: a key in both was discarded.
  keep_only(r.current_remaining_deck, "current_remaining_deck", source,
            [&](const std::string& key) { return in_full(key) && !trash.contains(key); });

  // The hand's cards are drawn back from the draw pile by key. A key found nowhere is
  // simply not drawn; one whose card is gone from the deck while its draw pile entry
  // stayed, or a second copy of a key, would put a card without a deck entry in the hand.
  Keys in_hand;
  std::size_t j = 0;
  while (j < r.all_skill_dickeys.size()) {
    const std::string key = r.all_skill_dickeys[j];
    const bool filler = key == CardHand::NULL_KEY;
    // A card deleted from the hand that day has left the deck and the draw pile; its hand
    // record brings it back for the rest of the day.
    const bool deleted_today =
        !full.contains(key) && !drawable.contains(key) && r.current_hand.contains(key);
    const bool sound = filler || deleted_today || (full.contains(key) && !in_hand.contains(key));
    if (sound) {
      if (!filler) in_hand.insert(key);
      ++j;
      continue;
    }
    eng::log_warn(std::string(source) + ": the hand's card " + key +
                  " has no deck entry of its own; its slot is left empty");
    r.all_skill_dickeys.erase(r.all_skill_dickeys.begin() + static_cast<std::ptrdiff_t>(j));
    if (j < r.all_skill_indexes.size())
      r.all_skill_indexes.erase(r.all_skill_indexes.begin() + static_cast<std::ptrdiff_t>(j));
    if (j + 1 < r.active_skills_data.size())
      r.active_skills_data.erase(r.active_skills_data.begin() + static_cast<std::ptrdiff_t>(j + 1));
    // Its draw pile entry went with the others that lack a deck entry.
    if (!full.contains(key)) r.current_hand.erase(key);
  }
  // With no key left, the count alone would draw blank cards in their place.
  if (r.all_skill_dickeys.empty()) r.all_skill_indexes.clear();
}

// The stock's prices within the generator's floor and ceiling: its next and reference
// closes held as the generator holds its own, and the multiplier every candle is shown
// with kept where each close it shows lies within them.
bool mend_stock(SaveLoader::StockEntry& e, const CandleDic& candles, std::string_view source) {
  const std::string at = std::string(source) + ": stock " + std::to_string(e.rand_id);
  for (auto [name, value] : {std::pair{"next_close", &e.next_close},
                             std::pair{"standardclose", &e.standardclose}}) {
    const double held = std::clamp(*value, stock::MIN_PRICE, stock::MAX_PRICE);
    if (held == *value) continue;
    eng::log_warn(at + ": " + name + " " + SaveJson::encode(Json(*value)) +
                  " lies outside the prices a stock can have; using " +
                  SaveJson::encode(Json(held)));
    *value = held;
  }
  double lowest = e.next_close;
  double highest = e.next_close;
  for (const auto& [day, candle] : candles) {
    lowest = std::min(lowest, candle.close);
    highest = std::max(highest, candle.close);
  }
  const double low = stock::MIN_PRICE / lowest;
  const double high = stock::MAX_PRICE / highest;
  if (!(low <= high)) {
    eng::log_error(at + ": its closes span more than the prices a stock can have");
    return false;
  }
  const double m = e.price_multiplier;
  if (m >= low && m <= high) return true;
  // The new-run multiplier when it fits, else the nearest that does.
  const double mended = 1.0 >= low && 1.0 <= high ? 1.0 : m < low ? low : high;
  eng::log_warn(at + ": price_multiplier " + SaveJson::encode(Json(m)) +
                " shows prices outside the generator's floor and ceiling; using " +
                SaveJson::encode(Json(mended)));
  e.price_multiplier = mended;
  return true;
}

void mend_money(SaveLoader& r, std::string_view source) {
  const SaveLoader fresh;
  // The writer writes an infinite balance as its own form; a finite one past its bound
  // is one it never writes, and any sum with it would overflow. (Minus infinity is
  // written as the lowest real: a bankrupt run.)
  if (std::isnan(r.balance) || (std::isfinite(r.balance) && r.balance >= OVERFLOW)) {
    eng::log_warn(std::string(source) + ": balance " + std::to_string(r.balance) +
                  " is not one a run can be saved with; using " + std::to_string(fresh.balance));
    r.balance = fresh.balance;
  }
  if (r.tokens < 0) {
    eng::log_warn(std::string(source) + ": tokens " + std::to_string(r.tokens) +
                  " is below 0; using " + std::to_string(fresh.tokens));
    r.tokens = fresh.tokens;
  }
}

}  // namespace

bool mend(SaveLoader& record, const std::vector<CandleDic>& candles, std::string_view source) {
  mend_money(record, source);
  mend_decks(record, source);
  for (std::size_t i = 0; i < record.stock_data.size() && i < candles.size(); ++i) {
    if (!mend_stock(record.stock_data[i], candles[i], source)) return false;
  }
  return true;
}

}  // namespace qm::RunMending
