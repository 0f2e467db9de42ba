/*
 * Tests a live run against the game's invariants and returns the first fault as text, or an empty
 * string. The checks build on each other: the daily one starts with the candle one, which goes
 * through numbers, cards and layout in that order, so a later check runs only when the earlier
 * ones passed. The reload check stands apart and compares a saved record with one taken from the
 * run now. Nothing is remembered between calls, but the layout check does lay out the live scene.
 */
#include "run_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>
#include <system_error>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/ui/canvas_walk.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/run_record.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace autoplay {
namespace {

namespace fs = std::filesystem;

std::string broken(const char* name, const std::string& detail) {
  return std::string(name) + ": " + detail;
}

// Spells out the non-finite values itself, because the text std::to_string gives for them varies
// by platform, for example a signed nan.
std::string number_text(double v) {
  if (std::isnan(v)) return "nan";
  return std::isinf(v) ? (v > 0 ? "inf" : "-inf") : std::to_string(v);
}

// The cards the hand row holds, by deck key (fillers and emptied slots left out).
std::vector<const qm::MySkillButton*> hand_cards(const qm::CardHand& hand) {
  std::vector<const qm::MySkillButton*> cards;
  for (const qm::MySkillButton* c : hand.hand_slots()) {
    if (!c->has_card() || c->myindex == qm::MySkillButton::PLACEHOLDER_CARD) continue;
    if (c->mydictkey.empty() || c->mydictkey == qm::CardHand::NULL_KEY) continue;
    cards.push_back(c);
  }
  return cards;
}

std::string check_numbers(const qm::MainScreen& run) {
  const std::pair<const char*, double> numbers[] = {{"balance", run.balance},
                                                    {"price", run.current_price},
                                                    {"share count", run.share_stack},
                                                    {"tokens", run.tokens}};
  // This has to come before the comparisons below: a NaN compares false with everything, so it
  // would slip through both the price range and the token test.
  for (const auto& [what, value] : numbers)
    if (!std::isfinite(value))
      return broken(invariant::NOT_FINITE, std::string(what) + " is " + number_text(value));
  // Both bounds are themselves allowed prices.
  if (run.current_price < qm::stock::MIN_PRICE || run.current_price > qm::stock::MAX_PRICE)
    return broken(invariant::PRICE_RANGE, "price " + number_text(run.current_price));
  if (run.tokens < 0) return broken(invariant::NEGATIVE_TOKENS, number_text(run.tokens));
  return {};
}

std::string check_cards(qm::MainScreen& run) {
  qm::CardHand& hand = *run.card_hand;
  const auto cards = hand_cards(hand);
  // A hand with fewer cards than slots is fine. The slot count is checked too, so a hand size
  // below the minimum is a fault even when the cards fit.
  if (static_cast<int>(cards.size()) > hand.skill_slot() ||
      hand.skill_slot() < qm::CardHand::MIN_SKILL_SLOT)
    return broken(invariant::HAND_SIZE, std::to_string(cards.size()) + " cards in a hand of " +
                                            std::to_string(hand.skill_slot()));
  const auto& full = hand.full_deck();
  // Where each key stands: a key in two places is one card counted twice.
  std::map<std::string, std::string> seen;
  // Records where a key was found and returns a fault if it was already placed or the full deck
  // lacks it. On a repeat, emplace keeps the first entry, so the message names both places: key 7
  // met in the hand and then in the discard pile gives "key 7 is in the hand and the discard
  // pile". The map is shared by the three loops below, which is what catches repeats across them.
  // The test runs one way only: a deck key found in none of the three places is not reported.
  auto place = [&](const std::string& key, const char* where) -> std::string {
    auto [it, fresh] = seen.emplace(key, where);
    if (!fresh)
      return broken(invariant::DUPLICATE_KEY,
                    "key " + key + " is in the " + it->second + " and the " + where);
    if (!full.contains(key))
      return broken(invariant::NO_DECK_ENTRY, "key " + key + " in the " + where);
    return {};
  };
  for (const qm::MySkillButton* c : cards) {
    // A card deleted today has left the deck but keeps its slot until the day ends.
    if (c->remove_queued && !full.contains(c->mydictkey)) continue;
    if (std::string fault = place(c->mydictkey, "hand"); !fault.empty()) return fault;
  }
  // Explicit iterators, because a range-for over a JSON object yields the values, and here the key
  // is needed.
  for (auto it = hand.current_remaining_deck().begin(); it != hand.current_remaining_deck().end();
       ++it)
    if (std::string fault = place(it.key(), "draw pile"); !fault.empty()) return fault;
  for (auto it = hand.current_trash_deck().begin(); it != hand.current_trash_deck().end(); ++it)
    if (std::string fault = place(it.key(), "discard pile"); !fault.empty()) return fault;
  return {};
}

std::string check_file(const fs::path& file, const fs::path& root) {
  // The path under the data folder, with forward slashes on every platform; it serves both for
  // reading and in the fault text.
  const std::string relative = fs::relative(file, root).generic_string();
  const eng::TextRead read = eng::read_text(relative);
  if (!read.ok()) return broken(invariant::UNREADABLE_FILE, relative + " cannot be read");
  const qm::SaveJson::Json value = qm::SaveJson::parse(read.text);
  // Valid JSON is not enough: a top-level array or number is a fault as well.
  if (!value.is_object()) return broken(invariant::UNREADABLE_FILE, relative + " is not a JSON dictionary");
  // Candle files are recognised by this key, not by name or folder, and are read a second time
  // through the game's own loader.
  if (value.contains("stock_data_dic") && !qm::StockFile::read(relative))
    return broken(invariant::UNREADABLE_FILE, relative + " holds damaged candles");
  return {};
}

std::string check_layout(qm::MainScreen& run) {
  eng::SceneTree* tree = run.get_tree();
  // Outside a scene tree there is nothing to lay out, so the check passes.
  if (!tree) return {};
  // Text wrapped to a width set in one pass moves its neighbours in the next: what is
  // compared is where the passes settle.
  for (int pass = 0; pass < 3; ++pass) eng::layout_tree(*tree->get_root());
  const std::string stale = eng::find_stale_layout(*tree->get_root());
  return stale.empty() ? std::string() : broken(invariant::LAYOUT_STALE, stale);
}

}  // namespace

std::string check_candle(qm::MainScreen& run) {
  if (std::string fault = check_numbers(run); !fault.empty()) return fault;
  if (std::string fault = check_cards(run); !fault.empty()) return fault;
  return check_layout(run);
}

// Runs the cheaper in-memory checks first and walks the files on disk only when they hold.
std::string check_day(qm::MainScreen& run, const std::filesystem::path& data_dir) {
  if (std::string fault = check_candle(run); !fault.empty()) return fault;
  // A card queued for removal may still sit unlocked in its slot, so it is let through.
  for (const qm::MySkillButton* c : hand_cards(*run.card_hand))
    if (!c->is_locked && !c->remove_queued)
      return broken(invariant::UNLOCKED_AT_REPORT, "card " + std::to_string(c->myindex));
  // With an error code the filesystem calls report failure here instead of throwing; a failure to
  // open or advance the walk ends it without a fault.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(data_dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // A write in flight leaves its temporary file only until the rename.
    if (it->path().extension() == ".tmp") continue;
    if (std::string fault = check_file(it->path(), data_dir); !fault.empty()) return fault;
  }
  return {};
}

std::string check_reload(qm::MainScreen& run, const std::optional<qm::SaveLoader>& saved) {
  // Comes first, since comparing a run that never finished loading would only list misleading
  // differences.
  if (!run.has_booted()) return std::string(invariant::RELOAD_DIFFERS) + ": the run did not load";
  if (!saved) return std::string(invariant::UNREADABLE_FILE) + ": " + qm::sl::slot_file(1);
  const std::vector<std::string> keys = qm::RunRecord::changed_keys(*saved, qm::RunRecord::of(run));
  if (keys.empty()) return {};
  // Prints both values of the first differing key only; the returned text still names them all.
  if (std::getenv("AUTOPLAY_DEBUG"))
    std::fprintf(stderr, "saved %s\nnow   %s\n", saved->to_json()->at(keys[0]).dump().c_str(),
                 qm::RunRecord::of(run).to_json()->at(keys[0]).dump().c_str());
  std::string names;
  // The separator goes before every key but the first, giving "a, b" with nothing trailing.
  for (const std::string& key : keys) names += (names.empty() ? "" : ", ") + key;
  return std::string(invariant::RELOAD_DIFFERS) + ": " + names;
}

}  // namespace autoplay
