// Run files kept from the day-end shop's moments, each as the game wrote it: the card
// choice, the card choice after a reroll, an open pack, the real shop with a target
// card, a pill bought, the weekly event taken (on the remove-a-type screen), the
// opening shop's gift step and a type removed. Each is loaded into a run screen and
// saved again: the candle file must come back byte for byte and the run file key for
// key as written, but for what a reload itself moves (see `differences`). A change to how the shop holds its
// state that loses or reorders anything of a saved shop shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/run_record.h"
#include "game/save/save_loader.h"
#include "game/support/run_screen_fixture.h"

#ifndef QM_KEPT_RUNS_DIR
#error "QM_KEPT_RUNS_DIR names the folder of the kept run files"
#endif

namespace qm {
namespace {

namespace fs = std::filesystem;

const char* const RUN_FILE = "savejson1.save";
const char* const CANDLE_FILE = "321334578299.save";  // the kept runs' one stock

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Json = nlohmann::ordered_json;

// The keys of `now` that are not written as in `kept`, in the kept file's order, with
// the keys `now` adds. A value is compared as written: its kind (a whole number or a
// real), its digits and the order of its keys. Left out are what a reload itself moves:
// the play-time counters (the seconds the screen ran), the camera's drift and the
// stocks' `stock_id` (numbered per process). The card piles are compared by card key
// and value, as a load keeps them: a reload puts the cards in the piles' order as it
// rebuilds them and writes a stack read back as a real.
std::vector<std::string> differences(const std::string& kept_text, const std::string& now_text) {
  static const std::set<std::string> MOVING = {
      "total_play_time", "playtime_sec", "playtime_min", "playtime_hr", "playtime_total",
      "camera_pos_x",    "camera_pos_y"};
  static const std::set<std::string> PILES = {"full_deck", "current_remaining_deck",
                                              "current_trash_deck", "current_hand"};
  const Json kept = Json::parse(kept_text, nullptr, false);
  const Json now = Json::parse(now_text, nullptr, false);
  if (!kept.is_object() || !now.is_object()) return {"(not a run file)"};
  std::vector<std::string> changed;
  auto other = now.begin();
  for (const auto& [key, value] : kept.items()) {
    if (other == now.end() || other.key() != key) {
      changed.push_back(key + " (out of place)");
      other = now.find(key);
      if (other == now.end()) continue;
    }
    Json a = value, b = *other;
    ++other;
    if (MOVING.contains(key)) continue;
    if (key == "stock_data") {
      for (Json* stocks : {&a, &b})
        for (auto& [index, entry] : stocks->items()) entry.erase("stock_id");
    }
    const bool same = PILES.contains(key) ? nlohmann::json(a) == nlohmann::json(b)
                                          : a.dump() == b.dump();
    if (!same) changed.push_back(key);
  }
  for (; other != now.end(); ++other) changed.push_back(other.key() + " (added)");
  return changed;
}

class KeptRunFilesTest : public testing::RunScreenFixture {
 protected:
  dayend_shop* shop() const {
    return run_->day_cycle ? dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop()) : nullptr;
  }
};

TEST_F(KeptRunFilesTest, EachKeptShopMomentSavesAgainAsItWasKept) {
  using Phase = dayend_shop::Phase;
  struct Moment {
    const char* folder;
    Phase phase;  // the shop's phase once loaded
  };
  const Moment moments[] = {
      {"card_choice", Phase::CardChoice},
      {"card_choice_rerolled", Phase::CardChoice},
      {"pack_open", Phase::PackChoice},
      {"real_shop_target", Phase::RealShop},
      {"pill_bought", Phase::RealShop},
      {"weekly_event_taken", Phase::RemoveType},
      {"gift_step", Phase::AddType},
      {"type_removed", Phase::CardChoice},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.folder);
    const fs::path kept = fs::path(QM_KEPT_RUNS_DIR) / m.folder;
    const std::string kept_run = file_text(kept / RUN_FILE);
    const std::string kept_candles = file_text(kept / CANDLE_FILE);
    ASSERT_FALSE(kept_run.empty()) << kept;
    ASSERT_FALSE(kept_candles.empty()) << kept;
    const fs::path slot = data_.path() / "save1";
    fs::create_directories(slot);
    fs::copy_file(kept / RUN_FILE, slot / RUN_FILE, fs::copy_options::overwrite_existing);
    fs::copy_file(kept / CANDLE_FILE, slot / CANDLE_FILE, fs::copy_options::overwrite_existing);

    enter(Root::ThemedGui);
    advance(3.1);
    ASSERT_TRUE(run_->has_booted());
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->phase(), m.phase);
    // The save writes only the files whose text changed: without the kept files in the
    // slot, it writes every one afresh.
    fs::remove(slot / RUN_FILE);
    fs::remove(slot / CANDLE_FILE);
    run_->save();
    ASSERT_TRUE(fs::exists(slot / RUN_FILE));
    ASSERT_TRUE(fs::exists(slot / CANDLE_FILE));
    const std::string run_text = file_text(slot / RUN_FILE);
    EXPECT_EQ(differences(kept_run, run_text), std::vector<std::string>{});
    EXPECT_EQ(file_text(slot / CANDLE_FILE), kept_candles);

    tree_.reset();
    run_ = nullptr;
    fs::remove_all(slot);
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
}

}  // namespace
}  // namespace qm
