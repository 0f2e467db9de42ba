// The size limits against what the game itself writes: each file kind's largest
// realistic content stays far below its limit, so only damage ever reaches one.
#include <gtest/gtest.h>

#include <string>

#include "game/save/file_limits.h"
#include "game/save/global_save.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"
#include "game/turn/card_hand.h"

namespace qm {
namespace {

using Json = SaveJson::Json;

// A run's deck at its largest: 10,000 cards with upgrade levels, stacks and tags, all
// of them in both piles as well (more than a run can hold at once), and a full hand.
TEST(FileLimits, TheLargestRunFitsFourTimesOver) {
  constexpr int CARDS = 10000;
  Json deck = Json::object();
  for (int i = 0; i < CARDS; ++i) {
    const Json tags = {{"dayplayed", 123}, {"times_played", 4567}, {"bonus", 1.2345678901234567}};
    deck[std::to_string(9000000 + i)] =
        CardHand::deck_entry(1000 + i % 900, 123456.789012345, tags, 3);
  }
  Json run = Json::object();
  run["full_deck"] = deck;
  run["current_remaining_deck"] = deck;
  run["current_trash_deck"] = deck;
  Json hand = Json::object();
  for (int i = 0; i < 50; ++i)
    hand[std::to_string(9000000 + i)] = deck[std::to_string(9000000 + i)];
  run["current_hand"] = hand;
  const std::size_t bytes = SaveJson::encode(run).size();
  RecordProperty("run_file_bytes", std::to_string(bytes));
  EXPECT_LT(bytes, file_limits::RUN / 4) << bytes << " bytes";
}

TEST(FileLimits, MetaAndSettingsFilesAreFarBelowTheirs) {
  Json meta = global_save::default_record();
  // Every id the game could meet, several times over.
  for (const char* list : {"seen_cards", "seen_perks", "seen_pills"}) {
    Json ids = Json::array();
    for (int id = 0; id < 5000; ++id) ids.push_back(100000 + id);
    meta[list] = ids;
  }
  EXPECT_LT(MetaFile::encode(meta).size(), file_limits::META / 4);
  EXPECT_LT(SaveJson::encode(global_settings::defaults()).size(), file_limits::SETTINGS / 100);
}

}  // namespace
}  // namespace qm
