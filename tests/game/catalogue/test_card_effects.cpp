// The registry of the cards' effect functions and the start-up check of which
// playable cards still lack them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using Calls = std::vector<std::string>;

// A record whose every function notes its family in `calls`.
CardFunctions recording(Calls& calls, bool with_hooks) {
  // The functions hold `calls` by reference, so the list must outlive every record made from it
  // and every registry that record is put in.
  auto note = [&calls](const char* what) {
    return [&calls, what](MainScreen*, MySkillButton*) { calls.push_back(what); };
  };
  CardFunctions f;
  f.active_item = note("active_item");
  f.on_visible_trigger = note("on_visible_trigger");
  // Written out because it must return a text, which note() does not. The text depends on whether
  // a button was passed, so a test can tell the two uses apart.
  f.setup_desc = [&calls](MainScreen*, MySkillButton* b) {
    calls.push_back("setup_desc");
    return std::string(b ? "with a card" : "general wording");
  };
  // Without hooks these five members stay unset, which is what the registry treats as a hook the
  // card does not have.
  if (with_hooks) {
    f.setup_on_draw = note("setup_on_draw");
    f.on_discard = note("on_discard");
    f.on_delete = note("on_delete");
    f.on_day_end = note("on_day_end");
    f.on_lock = note("on_lock");
  }
  return f;
}

// The tests compare `calls` as an exact list, so the order of the calls here is part of their
// expected values. Both pointers default to null, which gives the general wording from setup_desc.
void call_every_family(const CardEffects& e, int id, MainScreen* m = nullptr,
                       MySkillButton* b = nullptr) {
  e.active_item(id, m, b);
  e.on_visible_trigger(id, m, b);
  e.setup_desc(id, m, b);
  e.setup_on_draw(id, m, b);
  e.on_discard(id, m, b);
  e.on_delete(id, m, b);
  e.on_day_end(id, m, b);
  e.on_lock(id, m, b);
}

TEST(CardEffects, CallsReachTheRegisteredFunctionsWithTheirArguments) {
  CardEffects e;
  Calls calls;
  MainScreen* seen_main = nullptr;
  MySkillButton* seen_button = nullptr;
  CardFunctions f = recording(calls, true);
  // Replaces the recording function, so "active_item" is absent from the list expected below:
  // seven entries for eight calls.
  f.active_item = [&](MainScreen* m, MySkillButton* b) {
    seen_main = m;
    seen_button = b;
  };
  ASSERT_TRUE(e.register_card(1104, f));

  int main_stand_in = 0;
  int button_stand_in = 0;
  // Only the two addresses matter. The registered functions store them or test them for null; none
  // may dereference them, as there is no real screen or button behind them.
  auto* m = reinterpret_cast<MainScreen*>(&main_stand_in);
  auto* b = reinterpret_cast<MySkillButton*>(&button_stand_in);
  call_every_family(e, 1104, m, b);
  EXPECT_EQ(seen_main, m);
  EXPECT_EQ(seen_button, b);
  EXPECT_EQ(calls, (Calls{"on_visible_trigger", "setup_desc", "setup_on_draw", "on_discard",
                          "on_delete", "on_day_end", "on_lock"}));
  // Called with the id alone, setup_desc passes a null button on.
  EXPECT_EQ(e.setup_desc(1104), "general wording");
  EXPECT_EQ(e.setup_desc(1104, m, b), "with a card");
}

TEST(CardEffects, AMissingHookIsNothingAndOnlyMissingRequiredFunctionsAreLogged) {
  CardEffects e;
  Calls calls;
  e.register_card(101, recording(calls, false));
  // Has neither an after-play step nor a recording setup_desc, so card 122 adds a single
  // "active_item" to `calls`.
  CardFunctions adaptive;
  adaptive.active_item = [&calls](MainScreen*, MySkillButton*) { calls.push_back("active_item"); };
  adaptive.setup_desc = [](MainScreen*, MySkillButton*) { return std::string("-20% PRICE"); };
  e.register_card(122, adaptive);

  eng::LogCapture log;
  call_every_family(e, 101);
  call_every_family(e, 122);
  // Three entries from card 101, then one from card 122; the five hooks that neither card has add
  // nothing.
  EXPECT_EQ(calls, (Calls{"active_item", "on_visible_trigger", "setup_desc", "active_item"}));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u)
      << "optional hooks and ADAPTIVE's missing after-play step";

  // An id with nothing registered: the price move and the text are logged, once per card.
  for (int i = 0; i < 3; ++i) {
    // Each round asks for the text twice, once in the helper and once below, and for the price
    // move once. Nine requests in three rounds must still give two warnings. The absent
    // on_visible_trigger gives none, or the count would be three.
    call_every_family(e, 4242);
    EXPECT_EQ(e.setup_desc(4242), "");
  }
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 2u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "active_item_4242"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "setup_desc_4242"));
}

TEST(CardEffects, HasFunctionByFamilyAndByName) {
  CardEffects e;
  Calls calls;
  e.register_card(1104, recording(calls, false));
  CardFunctions with_discard = recording(calls, false);
  // An empty body still counts as a function: has_function asks whether one is set, not what it
  // does.
  with_discard.on_discard = [](MainScreen*, MySkillButton*) {};
  e.register_card(1140, with_discard);

  EXPECT_TRUE(e.has_function(1104, CardHook::active_item));
  EXPECT_FALSE(e.has_function(1104, CardHook::on_discard));
  EXPECT_TRUE(e.has_function(1140, CardHook::on_discard));
  EXPECT_FALSE(e.has_function(9, CardHook::active_item));

  // A name needs a known family and a plain number after it. An empty, signed or partly numeric id
  // gives false, and so does one too large for an int, which must not wrap round to some other
  // card. A well-formed name is still false when the card lacks that hook, as with 1104.
  const std::vector<std::pair<std::string, bool>> names = {
      {"on_discard_1140", true},
      {"on_discard_1104", false},
      {"active_item_1104", true},
      {"setup_desc_1104", true},
      {"on_visible_trigger_1140", true},
      {"on_discard_", false},
      {"on_discard", false},
      {"on_discard_11x", false},
      {"on_discard_-1140", false},
      {"bogus_1140", false},
      {"on_discard_99999999999999", false},
      {"", false},
  };
  for (const auto& [name, has] : names) EXPECT_EQ(e.has_function(name), has) << name;

  CardHook hook{};
  int id = 0;
  // Family names contain underscores themselves, so the id is what follows the last one. The two
  // outputs are read only after the parse has succeeded.
  ASSERT_TRUE(CardEffects::parse_function_name("on_day_end_2122", hook, id));
  EXPECT_EQ(hook, CardHook::on_day_end);
  EXPECT_EQ(id, 2122);
  EXPECT_EQ(CardEffects::prefix(CardHook::setup_on_draw), "setup_on_draw");
}

TEST(CardEffects, ASecondRecordForAnIdIsRefused) {
  CardEffects e;
  Calls first, second;
  ASSERT_TRUE(e.register_card(1104, recording(first, false)));
  eng::LogCapture log;
  // The second record has hooks and the first has none, so the has_function check below also shows
  // that a refused record is not merged into the one in place.
  EXPECT_FALSE(e.register_card(1104, recording(second, true)));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "1104 is registered twice"));
  e.active_item(1104, nullptr, nullptr);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_TRUE(second.empty());
  EXPECT_FALSE(e.has_function(1104, CardHook::on_lock));

  // Clearing frees the ids too: 1104 can then be registered again without being refused.
  e.clear();
  EXPECT_TRUE(e.registered_ids().empty());
  EXPECT_TRUE(e.register_card(1104, recording(second, true)));
}

// The roles stated independently of the card table: the cards that can be played are
// the collectable ones, the bull and bear cards outside the collection, the two cards
// of the rare roll and the filler, less the two placeholders the collection shows.
std::set<int> expected_playable() {
  // A set, so an id that is also in a collection list counts once.
  std::set<int> ids = {100, 104, 105, 106, 107, 108, 109, 200, 204,
                       205, 206, 207, 208, 209, 121, 122, 1000};
  for (const auto& [name, list] : ItemDic::instance().collection_lists())
    ids.insert(list->begin(), list->end());
  ids.erase(1167);
  ids.erase(2165);
  return ids;
}

TEST(CardEffectsCheck, RolesOfTheRecords) {
  const std::set<int> play = expected_playable();
  const std::set<int> shown = {999, 1157, 2155, 1167, 2165};
  // Part of the expected set comes from the catalogue's own lists, so a change there would shift
  // both sides together; the fixed count catches it.
  EXPECT_EQ(play.size(), 158u);
  for (const auto& [key, r] : ItemDic::instance().norm_items) {
    // Play is tested first. 1167 and 2165 reach Shown only because expected_playable() takes them
    // out; an id in neither set must be Kept.
    const auto want = play.count(r.card_id)    ? CardRecord::Role::Play
                      : shown.count(r.card_id) ? CardRecord::Role::Shown
                                               : CardRecord::Role::Kept;
    EXPECT_EQ(r.role, want) << key;
  }
}

TEST(CardEffectsCheck, ReportsMissingFunctionsInOneLineAndUnknownIdsOneByOne) {
  ItemDic dic;
  Calls calls;
  // Every card complete: nothing to report.
  for (const auto& [key, r] : dic.norm_items) {
    // Kept cards get no functions, yet the check below must find nothing: they need none.
    if (r.role != CardRecord::Role::Kept)
      dic.effects().register_card(r.card_id, recording(calls, false));
  }
  {
    // The inner scope ends this capture before the second half, which counts its own warnings from
    // zero.
    eng::LogCapture log;
    EXPECT_EQ(dic.check_effects(), std::vector<std::string>{});
    EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
  }

  // Two cards incomplete, the shown cards without text, and effects for an id without a record.
  dic.effects().clear();
  for (const auto& [key, r] : dic.norm_items) {
    // Shown cards are left out along with the two playable ones, so each of them lacks its
    // setup_desc.
    if (r.role == CardRecord::Role::Play && r.card_id != 1104 && r.card_id != 2110) {
      dic.effects().register_card(r.card_id, recording(calls, false));
    }
  }
  CardFunctions surfer_without_text = recording(calls, false);
  // The card stays registered with this one function unset, so it is reported for the text alone,
  // while 2110, not registered at all, is reported for all three.
  surfer_without_text.setup_desc = nullptr;
  dic.effects().register_card(1104, surfer_without_text);
  dic.effects().register_card(4242, recording(calls, false));

  eng::LogCapture log;
  const auto problems = dic.check_effects();
  // Compared as sets, so the order of the reports is free.
  const std::set<std::string> got(problems.begin(), problems.end());
  const std::set<std::string> want = {
      "card effects are registered for card 4242, which has no record",
      "card 1104 has no setup_desc_1104",
      "card 2110 has no active_item_2110",
      "card 2110 has no on_visible_trigger_2110",
      "card 2110 has no setup_desc_2110",
      "card 999 has no setup_desc_999",
      "card 1157 has no setup_desc_1157",
      "card 2155 has no setup_desc_2155",
      "card 1167 has no setup_desc_1167",
      "card 2165 has no setup_desc_2165",
  };
  EXPECT_EQ(got, want);
  // Ten problems give two warnings: one for the unknown id 4242, and one summing up the 1 + 3 + 5
  // = 9 absent functions of 1104, 2110 and the shown cards.
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 2u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "4242"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "9 card functions are not written yet"));
}

TEST(CardEffectsCheck, TheCatalogueStartsWithoutEffects) {
  ItemDic dic;
  EXPECT_TRUE(dic.effects().registered_ids().empty());
  eng::LogCapture log;
  // 158 playable cards with three required functions each make 474, less one for ADAPTIVE, plus a
  // text for each of the five shown cards: 478 problems, all in a single warning.
  EXPECT_EQ(dic.check_effects().size(), 158u * 3 - 1 + 5) << "ADAPTIVE needs no after-play step";
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 1u);
}

}  // namespace
}  // namespace qm
