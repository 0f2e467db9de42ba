// Stock traits on the run screen: each trait a saved run's stock names, read through the
// run file's record, connected to the rebuilt stock, and what it does at the following
// day starts; a stock that names no trait, or a bad one, is left without.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/market/stock_traits.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/save/run_record.h"
#include "game/save/save_loader.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

class StockTraitsTest : public testing::RunScreenFixture {
 protected:
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1, Root::Bare);
    ASSERT_NE(run_->selected_stock(), nullptr);
  }
  stock& the_stock() { return *run_->selected_stock(); }
  // The record of a run file whose one stock has `mytrait` under its key (none: no key).
  static SaveLoader loaded(const Json& mytrait, int day_end_hour = 16) {
    Json entry = {{"stock_name", "SAVED STOCK"}, {"rand_id", 77}};
    if (!mytrait.is_null()) entry["mytrait"] = mytrait;
    return SaveLoader::from_json(
        Json{{"day_end_hour", day_end_hour}, {"stock_data", Json{{"0", entry}}}});
  }
  // As the loader does for a rebuilt stock: the run's hour, then the stock's trait.
  void restore(stock& s, const SaveLoader& record) {
    run_->calendar.set_day_end_hour(static_cast<int>(record.day_end_hour));
    StockTraits::restore_trait(s, record.stock_data.at(0).mytrait);
  }
  // The run screen left and started again over the same data folder, as a player
  // going to the title and back to the slot.
  void reopen() {
    run_->queue_free();
    advance(0.1);
    enter(Root::Bare);
    advance(3.1);
    ASSERT_TRUE(run_->has_booted());
  }
  // What a day start sends the traits.
  void day_starts(int count) {
    for (int i = 0; i < count; ++i) run_->signals.new_day_signal.emit();
  }
};

TEST_F(StockTraitsTest, EachSavedTraitIsConnectedAndActsAtTheDayStarts) {
  struct Seen {
    double dividend;
    int day_end_hour;
    int saved_day_end_hour;
    double first_close;  // the close of the day after the revealed one
  };
  struct Case {
    const char* trait;
    // After three day starts, against what the run showed before the trait.
    std::function<void(const Seen& before, const Seen& after)> check;
  };
  const std::vector<Case> cases = {
      {"NONE",
       [](const Seen& b, const Seen& a) {
         EXPECT_DOUBLE_EQ(a.dividend, b.dividend);
         EXPECT_EQ(a.day_end_hour, b.day_end_hour);
         EXPECT_DOUBLE_EQ(a.first_close, b.first_close);
       }},
      {"GROWTH",
       [](const Seen&, const Seen& a) { EXPECT_DOUBLE_EQ(a.dividend, 1.5); }},
      {"JETLAG",
       [](const Seen& b, const Seen& a) {
         EXPECT_EQ(a.day_end_hour, b.day_end_hour + 1) << "once, not once per day";
         EXPECT_EQ(a.saved_day_end_hour, b.day_end_hour) << "the save keeps the hour without it";
         EXPECT_DOUBLE_EQ(a.first_close, b.first_close) << "no candle changes";
         EXPECT_DOUBLE_EQ(a.dividend, b.dividend);
       }},
      {"LIGHTWEIGHT",
       [](const Seen& b, const Seen& a) {
         // Each day start lifts the same stored candle by 1.1 to 1.2 again.
         EXPECT_GE(a.first_close, b.first_close * 1.1 * 1.1 * 1.1 * (1 - 1e-12));
         EXPECT_LE(a.first_close, b.first_close * 1.2 * 1.2 * 1.2 * (1 + 1e-12));
         EXPECT_EQ(a.day_end_hour, b.day_end_hour);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trait);
    stock& s = *run_->add_new_stock();
    ASSERT_EQ(run_->selected_stock(), &s);
    s.set_dividend(0.0);
    s.add_stock_data(3);  // the days after the revealed one that a rewrite needs
    ASSERT_TRUE(s.save_stock_file());
    auto seen = [&] {
      return Seen{s.dividend(), run_->calendar.day_end_hour(),
                  run_->calendar.saved_day_end_hour(), s.my_data.at(s.day + 1).close};
    };
    const SaveLoader record = loaded(c.trait, run_->calendar.day_end_hour());
    const Seen before = seen();
    restore(s, record);
    EXPECT_EQ(s.mytrait(), c.trait);
    day_starts(3);
    c.check(before, seen());
  }
}

// LIGHTWEIGHT's rewrite goes through the run screen's checks as the other candle
// rewrites do: it writes the candle file again, and moves nothing on an archived run or
// for a stock whose candle file is missing.
TEST_F(StockTraitsTest, LightweightRewritesCandlesOnlyWhereTheRunMay) {
  struct Case {
    const char* name;
    bool has_file;
    bool archived;
    bool moves;
  };
  for (const Case& c : {Case{"its candle file written", true, false, true},
                        {"no candle file", false, false, false},
                        {"an archived run", true, true, false}}) {
    SCOPED_TRACE(c.name);
    stock& s = *run_->add_new_stock();
    s.add_stock_data(3);
    if (c.has_file) {
      ASSERT_TRUE(s.save_stock_file());
    }
    run_->is_archived = c.archived;
    restore(s, loaded("LIGHTWEIGHT"));
    const std::int64_t next = s.day + 1;
    const double before = s.my_data.at(next).close;
    day_starts(1);
    const double after = s.my_data.at(next).close;
    run_->is_archived = false;
    if (!c.moves) {
      EXPECT_DOUBLE_EQ(after, before);
      continue;
    }
    EXPECT_GE(after, before * 1.1 * (1 - 1e-12));
    EXPECT_LE(after, before * 1.2 * (1 + 1e-12));
    const std::optional<CandleDic> file = StockFile::read(s.stock_file_path());
    ASSERT_TRUE(file.has_value());
    EXPECT_DOUBLE_EQ(file->at(next).close, after) << "the file holds the rewritten candle";
  }
}

TEST_F(StockTraitsTest, AReloadAddsTheJetlagHourOnce) {
  // The saved hour goes back to the calendar first, then the trait adds its own.
  restore(the_stock(), loaded("JETLAG", 16));
  EXPECT_EQ(run_->calendar.day_end_hour(), 17);
  // Setting the trait again on the same stock connects nothing more.
  the_stock().set_mytrait("JETLAG");
  EXPECT_EQ(run_->calendar.day_end_hour(), 17);

  // The run saved: its file keeps the hour without the trait's, and the trait.
  const std::optional<Json> file = RunRecord::of(*run_).to_json();
  ASSERT_TRUE(file.has_value());
  const SaveLoader saved = SaveLoader::from_json(*file);
  EXPECT_EQ(saved.day_end_hour, 16);
  EXPECT_EQ(saved.stock_data.at(0).mytrait, "JETLAG");

  // The next load: a new run screen, the saved hour, the saved trait, once more.
  boot(1, Root::Bare);
  restore(the_stock(), saved);
  EXPECT_EQ(run_->calendar.day_end_hour(), 17);
  EXPECT_EQ(RunRecord::of(*run_).day_end_hour, 16);
}

TEST_F(StockTraitsTest, ASavedRunKeepsItsTraitsAcrossReloadsWithoutCompoundingThem) {
  // Into the opening shop, where the run has its first save.
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  const int hour = run_->calendar.day_end_hour();
  the_stock().set_mytrait("JETLAG");
  ASSERT_EQ(run_->calendar.day_end_hour(), hour + 1);
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    run_->save();
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(the_stock().mytrait(), "JETLAG");
    EXPECT_EQ(run_->calendar.day_end_hour(), hour + 1);
  }
}

// The dividend label beside the stock's row follows the rate: a GROWTH stock saved at 0
// comes back at 0 and reads 1.5% after three day starts.
TEST_F(StockTraitsTest, ARestoredGrowthStockShowsItsDividendRising) {
  run_->view.start_day_button->pressed.emit();  // into the opening shop, the first save
  advance(1.5);
  the_stock().set_mytrait("GROWTH");
  the_stock().set_dividend(0.0);
  run_->save();
  ASSERT_NO_FATAL_FAILURE(reopen());
  ASSERT_EQ(the_stock().mytrait(), "GROWTH");
  const eng::RichTextLabel* label = run_->view.stock_wl_dividend;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get_text(), "0%");
  EXPECT_TRUE(label->is_visible_in_tree());
  const std::vector<std::string> shown = {"0.5%", "1%", "1.5%"};
  for (const std::string& text : shown) {
    day_starts(1);
    EXPECT_EQ(label->get_text(), text);
  }
  EXPECT_DOUBLE_EQ(the_stock().dividend(), 1.5);
}

TEST_F(StockTraitsTest, AStockWithoutAUsableTraitKeepsNone) {
  struct Case {
    const char* name;
    Json mytrait;         // under the stock's key; null: no key
    const char* console;  // what the console says of the trait, or nothing
  };
  const std::vector<Case> cases = {
      {"no key", Json(), nullptr},
      {"a number", Json(3), "unknown trait \"3\""},
      {"unknown", Json("TURBO"), "unknown trait \"TURBO\""},
      {"wrong case", Json("growth"), "unknown trait \"growth\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    restore(the_stock(), loaded(c.mytrait));
    EXPECT_EQ(the_stock().mytrait(), "NONE");
    if (c.console) {
      std::string said;
      for (const auto& line : log.lines()) said += line.text + "\n";
      EXPECT_TRUE(log.contains(c.console)) << said;
    }
  }
  const double dividend = the_stock().dividend();
  day_starts(2);
  EXPECT_DOUBLE_EQ(the_stock().dividend(), dividend);
  EXPECT_EQ(run_->calendar.day_end_hour(), 16);
}

TEST_F(StockTraitsTest, AStockOffTheRunScreenConnectsNothing) {
  // The title screen's stock: no run screen to reach.
  stock lone;
  lone.set_mytrait("GROWTH");
  EXPECT_EQ(lone.mytrait(), "GROWTH");
  day_starts(2);
  EXPECT_DOUBLE_EQ(lone.dividend(), 0.0);
  // Its effect still runs when called for.
  lone.mytrait_func();
  EXPECT_DOUBLE_EQ(lone.dividend(), StockTraits::GROWTH_DIVIDEND_STEP);
}

TEST(StockTraitCatalogue, TheTableAndItsFunctions) {
  const StockTraits& t = StockTraits::instance();
  struct Row {
    const char* trait;
    const char* color;
    bool connects;
    bool acts;
  };
  const std::vector<Row> rows = {
      {"NONE", "darkgray", false, false},
      {"GROWTH", "green", true, true},
      {"JETLAG", "orange", true, false},
      {"LIGHTWEIGHT", "lightyellow", true, true},
  };
  EXPECT_EQ(t.traits().size(), rows.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.trait);
    ASSERT_TRUE(t.has_trait(r.trait));
    EXPECT_EQ(t.traits().find(r.trait)->second.color, r.color);
    EXPECT_FALSE(t.traits().find(r.trait)->second.desc.empty());
    EXPECT_EQ(t.find(std::string("signal_trait_") + r.trait) != nullptr, r.connects);
    EXPECT_EQ(t.find(std::string("stock_trait_") + r.trait) != nullptr, r.acts);
  }
}

}  // namespace
}  // namespace qm
