// The game's process-wide services and tables: the installed audio and window, the
// input state, the choice for the next run and its tables, and the catalogue's run pools
// and card functions. The catalogues are made before the first test, as the game's
// start makes them, so no test sees them half made or made by another test.
#include <string>

#include "engine/input/input.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "game/passives/passive_functions.h"
#include "game/title/save_num.h"
#include "support/state_checks.h"

namespace qm::testing {
namespace {

std::string joined(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& item : list) text += item + ",";
  return text;
}

std::string save_num_state() {
  const SaveNum& s = SaveNum::instance();
  std::string text = "slot " + std::to_string(s.save_number) + " archive " +
                     std::to_string(s.archive_id) + " tutorial " +
                     std::to_string(s.tutorial_enabled) + " difficulty " +
                     std::to_string(s.difficulty) + " character " +
                     std::to_string(s.current_char) + " custom " + s.custom_deck.dump() +
                     s.custom_passives.dump() + std::to_string(s.cus_early_week_debt_mult) +
                     std::to_string(s.cus_week_debt_mult) + std::to_string(s.cus_all_pool) +
                     std::to_string(s.cus_short_sell) + std::to_string(s.cus_can_skip_card_sel) +
                     std::to_string(s.cus_stacking_balance) +
                     std::to_string(s.cus_fluid_target_based_on_balance) +
                     std::to_string(s.cus_deduct_balance) + " locks";
  for (const auto& [key, row] : s.all_difficulties) {
    text += " " + key + (row.lock_status ? "L" : "U");
    for (int c : row.cleared_chars) text += std::to_string(c) + ".";
  }
  for (int character = 1; character <= 11; ++character)
    if (const auto* deck = s.deck(character)) text += deck->dump();
  return text;
}

std::string item_dic_state() {
  ItemDic& dic = ItemDic::instance();
  std::string text;
  for (int tier = 0; tier < POOL_TIER_COUNT; ++tier)
    text += "[" + joined(dic.pool(static_cast<PoolTier>(tier))) + "]";
  return text + " types [" + joined(dic.type_pool) + "] glitch [" + joined(dic.glitch_type_pool) +
         "]";
}

std::string input_state() {
  const eng::Input& in = eng::Input::singleton();
  return "controller " + std::to_string(static_cast<int>(in.get_controller_type())) +
         " cursor " + std::to_string(static_cast<int>(in.get_cursor_shape())) +
         (in.is_mouse_visible() ? " shown" : " hidden") +
         (in.is_mouse_confined() ? " confined" : "");
}

// After a test left a server or window installed: the stand-ins are put in with guards
// that are never ended, since the guard the test left behind can no longer be trusted
// to end in order.
void reset_services() {
  if (!audio_is_silent_default()) new ScopedAudio(nullptr);
  if (!game_window_is_fresh_headless()) new ScopedGameWindow(nullptr);
}

const bool registered[] = {
    add_state_setup([] { prepare_catalogues(); }),
    add_state_check(
        "audio",
        [] {
          return audio_is_silent_default() ? std::string("the silent stand-in")
                                           : std::string("an installed server");
        },
        [] { reset_services(); }),
    add_state_check(
        "game window",
        [] {
          return game_window_is_fresh_headless() ? std::string("the fresh stand-in")
                                                 : std::string("another window");
        },
        [] { reset_services(); }),
    add_state_check("input", input_state, [] { eng::Input::singleton().reset(); }),
    add_state_check("next run's choice and tables", save_num_state, [] { SaveNum::reset(); }),
    add_state_check("catalogue's run pools", item_dic_state,
                    [] { ItemDic::instance().reset_run_state(); }),
    add_state_check(
        "perk functions",
        [] {
          return PassiveEffects::instance().holds_games_own() ? std::string("the game's own")
                                                              : std::string("a test's own");
        },
        [] { PassiveEffects::instance().reset(); }),
    add_state_check(
        "card functions",
        [] {
          return std::to_string(ItemDic::instance().effects().registered_ids().size()) +
                 " registered";
        },
        [] {
          ItemDic::instance().effects().clear();
          register_card_files(ItemDic::instance().effects());
        }),
};

}  // namespace
}  // namespace qm::testing
