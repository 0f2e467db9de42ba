// A run file changed by hand or by damage, one field at a time, through the real load:
// each either loads into a run that holds what play always holds (every card of the hand
// and the piles once, with its deck entry; finite money; a price within the generator's
// floor and ceiling; tokens not negative), or is refused with its slot left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/save_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = SaveJson::Json;

// The relative path of slot 1's run file. The candle path, SaveSlots::read and sl::slot_damaged
// below are given slot 1 as well, so a change of slot has to be made in all of those places.
const std::string SLOT_FILE = "save1/savejson1.save";

// What play keeps true of a run, as the soak checks it after every candle; the first
// that fails, in words, or nothing.
std::string broken_invariant(MainScreen& run) {
  // Finiteness comes first because a NaN answers false to both comparisons of the bounds check
  // below and would pass it as a sound price. The braced list needs one common type, so a value
  // added here has to be of the same type as the others.
  for (auto [what, value] : {std::pair{"balance", run.balance},
                             std::pair{"price", run.current_price},
                             std::pair{"share count", run.share_stack},
                             std::pair{"tokens", run.tokens}}) {
    if (!std::isfinite(value)) return std::string(what) + " is not finite";
  }
  if (run.current_price < stock::MIN_PRICE || run.current_price > stock::MAX_PRICE)
    return "price " + std::to_string(run.current_price) + " out of bounds";
  if (run.tokens < 0) return "negative tokens";
  CardHand& hand = *run.card_hand;
  const auto& full = hand.full_deck();
  // Maps a key to the place where it was first met. The hand and both piles share the map, so a
  // card held in two places is caught as well as one held twice in the same place.
  std::map<std::string, std::string> seen;
  // Returns the fault in words, or an empty text when the key is new and has a deck entry. emplace
  // leaves an earlier entry alone, so for a repeat `it->second` still names the first place, as in
  // "key 7 in the hand and the discard pile".
  auto place = [&](const std::string& key, const char* where) -> std::string {
    auto [it, fresh] = seen.emplace(key, where);
    if (!fresh) return "key " + key + " in the " + it->second + " and the " + where;
    if (!full.contains(key)) return "key " + key + " in the " + where + " has no deck entry";
    return {};
  };
  int cards = 0;
  for (const MySkillButton* c : hand.hand_slots()) {
    // Empty slots, placeholders and cards without a real key neither count towards the hand's size
    // nor need a deck entry.
    if (!c->has_card() || c->myindex == MySkillButton::PLACEHOLDER_CARD) continue;
    if (c->mydictkey.empty() || c->mydictkey == CardHand::NULL_KEY) continue;
    ++cards;
    // A card queued for removal may already have lost its deck entry. It still takes up a slot, so
    // it is counted first and only then excused from the key check.
    if (c->remove_queued && !full.contains(c->mydictkey)) continue;
    if (std::string fault = place(c->mydictkey, "hand"); !fault.empty()) return fault;
  }
  if (cards > hand.skill_slot() || hand.skill_slot() < CardHand::MIN_SKILL_SLOT)
    return std::to_string(cards) + " cards in a hand of " + std::to_string(hand.skill_slot());
  for (auto it = hand.current_remaining_deck().begin(); it != hand.current_remaining_deck().end(); ++it)
    if (std::string fault = place(it.key(), "draw pile"); !fault.empty()) return fault;
  for (auto it = hand.current_trash_deck().begin(); it != hand.current_trash_deck().end(); ++it)
    if (std::string fault = place(it.key(), "discard pile"); !fault.empty()) return fault;
  return {};
}

// The keys run in slot order, which SetUp relies on when it compares them with the saved list.
// Unlike broken_invariant, this does not skip placeholders as such, only empty slots and NULL_KEY.
std::vector<std::string> hand_keys(MainScreen& run) {
  std::vector<std::string> keys;
  for (const MySkillButton* c : run.card_hand->hand_slots())
    if (c->has_card() && c->mydictkey != CardHand::NULL_KEY) keys.push_back(c->mydictkey);
  return keys;
}

// Keeps one saved run in memory, both as text and decoded, so that every case starts from the same
// unchanged files whatever the case before it did to the slot.
class HostileRunFileTest : public testing::RunScreenFixture {
 protected:
  // A run on day 1 with its hand dealt, saved: the file every case changes.
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    run_->save();
    file_text_ = eng::read_text(SLOT_FILE).text;
    file_ = SaveJson::parse(file_text_);
    ASSERT_TRUE(file_.is_object());
    for (const Json& key : file_["all_skill_dickeys"]) saved_hand_.push_back(key.get<std::string>());
    // Cases change the first and second key by position, and a hand that loses one card must still
    // have others to compare.
    ASSERT_GE(saved_hand_.size(), 3u);
    // The same keys in the same order, so that hand[n] in a case means both the n-th key of the
    // file and the n-th card held in play.
    ASSERT_EQ(hand_keys(*run_), saved_hand_);
    // This number is part of the candle file's path, so it has to come out of the run file before
    // the candles can be read.
    rand_id_ = file_["stock_data"]["0"]["rand_id"].get<std::int64_t>();
    candles_ = StockFile::read(StockFile::slot_path(1, rand_id_)).value();
    // The screen that wrote the save goes before any case rewrites the slot. run_ refers to a
    // screen of that tree, so it is cleared along with it.
    tree_.reset();
    run_ = nullptr;
  }
  // The run screen started over the slot as it now stands.
  void restart() {
    // The cases read has_booted straight after this, so the time given has to cover the whole
    // boot.
    enter(Root::ThemedGui);
    advance(3.1);
  }

  std::vector<std::string> saved_hand_;
  std::string file_text_;
  Json file_;
  std::int64_t rand_id_ = 0;
  CandleDic candles_;
};

// Every case lays out a full slot, run file and candles, asks the title's reading of it first and
// then starts the run screen over it. Both have to come to the same verdict.
TEST_F(HostileRunFileTest, EachChangedFieldLoadsIntoASoundRunOrLeavesTheSlotDamaged) {
  enum class Outcome { Loads, Damaged };
  struct Case {
    const char* what;
    // Changes the file's object; `text` afterwards changes its text (for what JSON
    // cannot hold: a number past any real is no JSON the codec reads, refused whole),
    // when given.
    std::function<void(Json&, const std::vector<std::string>& hand)> change;
    std::function<void(std::string&)> text;
    Outcome outcome;
    // What the loaded run must show besides its invariants.
    std::function<void(MainScreen&, const std::vector<std::string>& hand)> expect = nullptr;
    // Candles written over the stock's own for this case.
    std::function<void(CandleDic&)> candles = nullptr;
  };
  // Expects the saved hand less its n-th card. The inner lambda copies n because it is called
  // after the outer one has returned. When the second key is overwritten with the first, keys 10,
  // 20, 30 are saved as 10, 10, 30 and must load as 10, 30, so the key that goes missing is
  // hand[1].
  auto hand_without = [](std::size_t n) {
    return [n](MainScreen& run, const std::vector<std::string>& hand) {
      const std::vector<std::string> now = hand_keys(run);
      EXPECT_EQ(now.size(), hand.size() - 1);
      EXPECT_EQ(std::count(now.begin(), now.end(), hand[n]), 0);
    };
  };
  auto tokens_are = [](double tokens) {
    return [tokens](MainScreen& run, const std::vector<std::string>&) { EXPECT_EQ(run.tokens, tokens); };
  };
  auto balance_is = [](double balance) {
    return [balance](MainScreen& run, const std::vector<std::string>&) { EXPECT_EQ(run.balance, balance); };
  };
  auto multiplier_is = [](double m) {
    return [m](MainScreen& run, const std::vector<std::string>&) {
      // front() of an empty list is undefined, so the check has to stop here rather than carry on.
      ASSERT_FALSE(run.all_stocks().empty());
      EXPECT_DOUBLE_EQ(run.all_stocks().front()->price_multiplier, m);
    };
  };
  // Returns a reference, so that a change through it lands in the case's own copy of the file.
  auto stock = [](Json& f) -> Json& { return f["stock_data"]["0"]; };
  const Case cases[] = {
      // Dangling keys: a hand card whose deck entry is gone or damaged.
      {"a hand card's deck entry removed",
       [](Json& f, auto& hand) { f["full_deck"].erase(hand[0]); }, nullptr, Outcome::Loads,
       hand_without(0)},
      {"a hand card's deck entry null",
       [](Json& f, auto& hand) { f["full_deck"][hand[0]] = nullptr; }, nullptr, Outcome::Loads,
       hand_without(0)},
      {"a hand card's deck entry of the wrong type",
       [](Json& f, auto& hand) { f["full_deck"][hand[0]] = "card"; }, nullptr, Outcome::Loads,
       hand_without(0)},
      {"a hand key that names no card at all",
       [](Json& f, auto&) { f["all_skill_dickeys"][0] = "4"; }, nullptr, Outcome::Loads, nullptr},
      {"a hand key named twice",
       [](Json& f, auto&) { f["all_skill_dickeys"][1] = f["all_skill_dickeys"][0]; }, nullptr,
       Outcome::Loads, hand_without(1)},
      {"a hand card in the discard pile too",
       [](Json& f, auto& hand) { f["current_trash_deck"][hand[0]] = f["full_deck"][hand[0]]; },
       nullptr, Outcome::Loads, nullptr},
      {"a draw-pile card without a deck entry",
       [](Json& f, auto&) {
         // If the load kept this card, broken_invariant would answer "key 987654 in the draw pile
         // has no deck entry".
         f["current_remaining_deck"]["987654"] = Json{{"index", 1}, {"stack", 0}, {"level", 0}};
       },
       nullptr, Outcome::Loads, nullptr},
      {"a discard-pile card without a deck entry",
       [](Json& f, auto&) {
         f["current_trash_deck"]["987655"] = Json{{"index", 1}, {"stack", 0}, {"level", 0}};
       },
       nullptr, Outcome::Loads, nullptr},
      {"the hand's keys of the wrong type",
       [](Json& f, auto&) { f["all_skill_dickeys"] = 5; }, nullptr, Outcome::Loads, nullptr},
      {"the hand's keys null", [](Json& f, auto&) { f["all_skill_dickeys"] = nullptr; }, nullptr,
       Outcome::Loads, nullptr},
      {"the hand size negative", [](Json& f, auto&) { f["skill_slot"] = -3; }, nullptr,
       Outcome::Loads, nullptr},
      {"the hand size huge", [](Json& f, auto&) { f["skill_slot"] = 1e12; }, nullptr,
       Outcome::Loads, nullptr},
      // Prices: the stock's multiplier and closes.
      {"the price multiplier huge", [&](Json& f, auto&) { stock(f)["price_multiplier"] = 1e306; },
       nullptr, Outcome::Loads, nullptr},
      {"the price multiplier negative", [&](Json& f, auto&) { stock(f)["price_multiplier"] = -2.5; },
       nullptr, Outcome::Loads, multiplier_is(1.0)},
      {"the price multiplier tiny", [&](Json& f, auto&) { stock(f)["price_multiplier"] = 1e-300; },
       nullptr, Outcome::Loads, nullptr},
      {"the price multiplier null", [&](Json& f, auto&) { stock(f)["price_multiplier"] = nullptr; },
       nullptr, Outcome::Loads, multiplier_is(1.0)},
      {"the price multiplier of the wrong type",
       [&](Json& f, auto&) { stock(f)["price_multiplier"] = "double"; }, nullptr, Outcome::Loads,
       multiplier_is(1.0)},
      {"the price multiplier not finite",
       [&](Json& f, auto&) { stock(f)["price_multiplier"] = 123.25; },
       [](std::string& t) {
         // A marker number goes through the encoder and is then swapped in the text, 6 being the
         // length of "123.25". 1e999 lies beyond the largest double, about 1.8e308. The assertion
         // stops a case whose marker did not come out in these digits, as it would otherwise test
         // an ordinary number.
         const std::size_t at = t.find("123.25");
         ASSERT_NE(at, std::string::npos);
         t.replace(at, 6, "1e999");
       },
       Outcome::Damaged},
      {"the next close negative", [&](Json& f, auto&) { stock(f)["next_close"] = -40; }, nullptr,
       Outcome::Loads,
       [](MainScreen& run, auto&) { EXPECT_GE(run.all_stocks().front()->next_close, stock::MIN_PRICE); }},
      {"the reference close huge", [&](Json& f, auto&) { stock(f)["standardclose"] = 1.7e308; },
       nullptr, Outcome::Loads,
       [](MainScreen& run, auto&) { EXPECT_LE(run.all_stocks().front()->standardclose, stock::MAX_PRICE); }},
      // Money.
      {"the balance huge", [](Json& f, auto&) { f["balance"] = 1.5e308; }, nullptr, Outcome::Loads,
       balance_is(SaveLoader{}.balance)},
      {"the balance not finite", [](Json& f, auto&) { f["balance"] = 4321.5; },
       [](std::string& t) {
         const std::size_t at = t.find("4321.5");
         ASSERT_NE(at, std::string::npos);
         t.replace(at, 6, "-1e999");
       },
       Outcome::Damaged},
      {"the balance null", [](Json& f, auto&) { f["balance"] = nullptr; }, nullptr, Outcome::Loads,
       balance_is(SaveLoader{}.balance)},
      {"the infinite flag set beside an ordinary balance",
       [](Json& f, auto&) {
         // The flag must not override a finite balance: 2500 has to stay 2500.
         f["balance"] = 2500;
         f["balance_infinite"] = true;
       },
       nullptr, Outcome::Loads, balance_is(2500)},
      {"the tokens negative", [](Json& f, auto&) { f["tokens"] = -50; }, nullptr, Outcome::Loads,
       tokens_are(SaveLoader{}.tokens)},
      {"the tokens of the wrong type", [](Json& f, auto&) { f["tokens"] = Json::array({1}); },
       nullptr, Outcome::Loads, tokens_are(SaveLoader{}.tokens)},
      // What no value mends: closes no multiplier can show within the generator's bounds.
      {"candles spanning more than a stock's prices", nullptr, nullptr, Outcome::Damaged, nullptr,
       [](CandleDic& c) {
         // The two closes lie a factor of 1e607 apart, so a multiplier that brings one within the
         // bounds leaves the other far outside. The run file is not changed here, so the refusal
         // comes from the candles alone.
         for (auto [candle, price] : {std::pair{&c.begin()->second, 1e-300},
                                      std::pair{&c.rbegin()->second, 1e307}}) {
           // Four equal prices keep the candle consistent in itself, with no low above its high.
           candle->close = candle->open = candle->high = candle->low = price;
           candle->volume = 1;
         }
       }},
  };
  const std::string candle_file = StockFile::slot_path(1, rand_id_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes a copy, so that the damage of one case does not add to the next.
    Json changed = file_;
    if (c.change) c.change(changed, saved_hand_);
    std::string text = c.change ? SaveJson::encode(changed) + "\n" : file_text_;
    if (c.text) {
      // A failed assertion inside the lambda only returns from the lambda; this check carries the
      // stop on to the test.
      ASSERT_NO_FATAL_FAILURE(c.text(text));
    }
    ASSERT_TRUE(eng::write_atomic(SLOT_FILE, text));
    CandleDic candles = candles_;
    if (c.candles) c.candles(candles);
    // Written for every case, since an earlier case may have left other candles in the slot.
    ASSERT_TRUE(StockFile::write(candle_file, candles));
    const std::string candle_text = eng::read_text(candle_file).text;

    // The title offers the slot exactly when it loads.
    EXPECT_EQ(SaveSlots::read(1).state,
              c.outcome == Outcome::Damaged ? SaveSlots::State::DAMAGED : SaveSlots::State::SAVED);
    restart();
    if (c.outcome == Outcome::Damaged) {
      EXPECT_TRUE(sl::slot_damaged(1));
      EXPECT_FALSE(run_->has_booted());
      // Gives the refused screen time in which a stray save would show, before both files are
      // compared with what was laid out.
      advance(0.1);
      EXPECT_EQ(eng::read_text(SLOT_FILE).text, text);
      EXPECT_EQ(eng::read_text(candle_file).text, candle_text);
    } else {
      EXPECT_FALSE(sl::slot_damaged(1));
      ASSERT_TRUE(run_->has_booted());
      // Checked before more time passes, because the case's own expectations name exact values,
      // such as a balance of 2500, that play could move.
      EXPECT_EQ(broken_invariant(*run_), "");
      if (c.expect) c.expect(*run_, saved_hand_);
      // And the day plays on sound.
      advance(2.0);
      EXPECT_EQ(broken_invariant(*run_), "");
    }
    tree_.reset();
    run_ = nullptr;
    // A copy set aside under one of these names would otherwise carry over into the next case.
    for (const std::string& entry : {SLOT_FILE + ".broken", SLOT_FILE + ".broken.2"})
      eng::remove_file(entry);
  }
}

}  // namespace
}  // namespace qm
