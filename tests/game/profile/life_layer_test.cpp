// The life layer's saved fields: a new run writes their new-run values, a loaded run
// writes back what its file held, however the day went, and the experience track shows
// the loaded numbers; the lists nothing fills are written empty.

#include "game/profile/life_layer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "game/save/save_loader.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

using Json = SaveLoader::Json;

// Both tests read this file after run_->save(); the loading test also overwrites it before the run
// starts again.
const std::string SLOT_FILE = "save1/savejson1.save";

// Every key a load reads back and a save writes unchanged.
const char* const KEPT_KEYS[] = {
    "income", "expense", "age_effects_updated", "level", "experience", "experience_mult",
    "required_exp", "max_skill_reroll_count", "skill_reroll_count", "consilience",
    "buffed_count", "remaining_full_charge_count", "love_level", "job_level", "home_level",
    "car_level", "last_mail_month", "sp", "loanlimit_lv", "reroll_lv", "reroll_lv_max",
    "health_lv", "health_lv_max", "sanity_lv", "sanity_lv_max", "reputation_lv",
    "reputation_lv_max", "excitement_lv", "excitement_lv_max", "luck_lv", "luck_lv_max",
    "income_lv", "income_lv_max", "deflation_lv", "deflation_lv_max", "charge_lv",
    "charge_lv_max", "year_objective_amount", "year_objective_percent", "year_objective_reward",
    "year_objective_penalty", "skill_bullet_dodge_1_enabled", "skill_bullet_dodge_rate",
    "skill_volatile", "skill_volatile_rate", "vantrel_1_enabled", "vantrel_rate",
    "shorts_enabled", "sixth_sense_enabled", "sixth_sense_value", "track_ownership_dur",
    "specialist_enabled", "stability_enabled", "dividend_mult", "income_mult", "add_income",
    "time_slip_mult", "objective_mult", "crit_counter", "rush_skill_enabled", "luck",
    "discount_rate", "profit_health_boost", "profit_sanity_boost", "profit_reputation_boost",
    "profit_excitement_boost", "profit_income_boost", "profit_health_boost_month",
    "profit_sanity_boost_month", "profit_reputation_boost_month", "profit_excitement_boost_month",
    "profit_income_boost_month", "profit_health_boost_year", "profit_sanity_boost_year",
    "profit_reputation_boost_year", "profit_excitement_boost_year", "profit_income_boost_year",
    "second_wind_enabled", "second_wind_month", "second_wind_year", "second_wind_distance",
};

// Works on the save from outside the run: saved_file reads it back as JSON, leave drops the run
// screen, and restart brings up a new one that loads what the file then holds. An edit to the file
// belongs between leave and restart, when no run screen is there to save over it.
class LifeLayerTest : public testing::RunScreenFixture {
 protected:
  // An unreadable file is recorded as a failure and gives an empty object, so the caller goes on
  // to its key checks instead of reading an empty optional.
  Json saved_file() {
    const std::optional<SaveLoader> saved = SaveLoader::read(SLOT_FILE);
    EXPECT_TRUE(saved.has_value());
    return saved ? saved->to_json().value_or(Json::object()) : Json::object();
  }
  // The run screen left, as on a switch to the title screen.
  void leave() {
    // The node goes only when the tree advances, hence the wait. run_ is cleared so that nothing
    // uses the old screen before restart has a new one.
    run_->queue_free();
    advance(0.1);
    run_ = nullptr;
  }
  // A failed ASSERT returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  void restart() {
    enter(Root::ThemedGui);
    advance(3.1);
    ASSERT_TRUE(run_->has_booted());
  }
};

TEST_F(LifeLayerTest, ANewRunWritesTheNewRunValues) {
  boot(1);
  run_->save();
  const Json file = saved_file();
  // Only the keys listed here are compared; others in the file, such as profit_sanity_boost, are
  // not looked at.
  const Json expected = Json::parse(R"({
    "events_data": {}, "income": 0, "expense": 0, "age_effects_updated": false,
    "level": 0, "experience": 0, "experience_mult": 1.0, "required_exp": 150,
    "active_skills": [], "max_skill_reroll_count": 0, "skill_reroll_count": 0,
    "consilience": false, "bought_array": [], "buffed_count": 0,
    "remaining_full_charge_count": 3, "love_level": 0, "job_level": 0, "home_level": 0,
    "car_level": 1, "last_mail_month": 0, "sp": 0, "loanlimit_lv": 1, "loanlimit_lv_max": 10,
    "reroll_lv": 0, "reroll_lv_max": 3, "health_lv": 1, "health_lv_max": 20, "sanity_lv": 1,
    "sanity_lv_max": 20, "reputation_lv": 1, "reputation_lv_max": 20, "excitement_lv": 1,
    "excitement_lv_max": 20, "luck_lv": 1, "luck_lv_max": 5, "income_lv": 1,
    "income_lv_max": 10, "deflation_lv": 1, "deflation_lv_max": 10000, "charge_lv": 1,
    "charge_lv_max": 100000, "year_objective_amount": 0, "year_objective_percent": 0,
    "year_objective_reward": 0, "year_objective_penalty": 0,
    "skill_bullet_dodge_1_enabled": false, "skill_bullet_dodge_rate": 0.2,
    "skill_volatile": false, "skill_volatile_rate": 0.2, "vantrel_1_enabled": false,
    "vantrel_rate": 0.2, "shorts_enabled": false, "sixth_sense_enabled": false,
    "sixth_sense_value": 5, "track_ownership_dur": false, "specialist_enabled": false,
    "stability_enabled": false, "dividend_mult": 1, "income_mult": 1, "add_income": 0,
    "time_slip_mult": 1, "objective_mult": 1, "crit_counter": 0, "rush_skill_enabled": false,
    "luck": 1, "discount_rate": 1.0, "profit_health_boost": 0, "profit_income_boost": 0,
    "profit_sanity_boost_month": 0, "profit_excitement_boost_year": 0,
    "second_wind_enabled": false, "second_wind_month": 0, "second_wind_year": 0,
    "second_wind_distance": 3
  })");
  for (const auto& [key, value] : expected.items()) {
    // Checked before the lookup, because operator[] on a const JSON object is undefined for a
    // missing key.
    ASSERT_TRUE(file.contains(key)) << key;
    // Compared as plain nlohmann::json, where key order does not count and 1 equals 1.0, so the
    // stored number type is not checked.
    EXPECT_EQ(nlohmann::json(file[key]), nlohmann::json(value)) << key;
  }
  // The experience track as the run screen set it.
  ASSERT_NE(run_->level_up.exp_progress, nullptr);
  EXPECT_DOUBLE_EQ(run_->level_up.exp_progress->get_value(), 0.0);
  EXPECT_DOUBLE_EQ(run_->level_up.exp_progress->get_max(), 150.0);
  EXPECT_EQ(run_->level_up.tooltip_label->get_text(),
            "LEVEL: 0[color=gray][font_size=20]\n(EXP: 0/150)\n\n[font_size=15][color=darkgray]YOU "
            "CAN EARN EXPTHROUGH MAKING PROFIT IN TRADES. \nEXP GAIN SCALES WITH PROFIT AMOUNT AND "
            "RATE OF RETURN.");
}

TEST_F(LifeLayerTest, ALoadedRunWritesItsFieldsBackThroughADayOfPlay) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  run_->save();
  leave();
  // Edited in memory, written out, and kept as the reference that the save after the day is
  // compared with.
  Json file = saved_file();
  // A value of its own for every kept field, of the field's type.
  int k = 2;
  // k starts at 2 and grows by one per key: income gets +2, level, the fourth, 0 + 5 = 5,
  // experience 0 + 6 = 6, and required_exp 150 + 8 = 158. The label check below relies on these,
  // so a key put in before them changes its text.
  for (const char* key : KEPT_KEYS) {
    // A reference, so the change lands in file. Fractions get an extra 0.5, which a load that cut
    // them to integers would lose: experience_mult becomes 1.0 + 7 + 0.5 = 8.5. A missing key
    // would be inserted as null and make get<double> throw.
    Json& v = file[key];
    if (v.is_boolean())
      v = !v.get<bool>();
    else if (v.is_number_integer())
      v = v.get<SaveLoader::Int>() + k;
    else
      v = v.get<double>() + k + 0.5;
    // Counts on for booleans too, although they are only flipped.
    ++k;
  }
  // The lists nothing plays, filled as a game that played them might have.
  file["events_data"] = Json::parse(
      R"({"0": {"event_id": 4, "duration": 3, "choice_numb": 1, "already_triggered": false,
      "personal_var": 0}})");
  file["active_skills"] = Json::array({12});
  file["bought_array"] = Json::array({1, 2});
  // Not a kept key: the save at the end writes 10 again in place of this 7.
  file["loanlimit_lv_max"] = 7;
  ASSERT_TRUE(SaveLoader::from_json(file).write(SLOT_FILE));
  const double balance = file["balance"].get<double>();

  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(run_->balance, balance);
  EXPECT_TRUE(run_->life.active_events.empty()) << "a load starts no life event";
  const LevelUp& track = run_->level_up;
  EXPECT_EQ(track.level(), file["level"].get<SaveLoader::Int>());
  EXPECT_DOUBLE_EQ(track.exp_progress->get_value(), file["experience"].get<double>());
  EXPECT_DOUBLE_EQ(track.exp_progress->get_max(), file["required_exp"].get<double>());
  // The first 47 characters end at the bracket after 158. Numbers with more digits would need a
  // longer cut.
  EXPECT_EQ(track.tooltip_label->get_text().substr(0, 47),
            "LEVEL: 5[color=gray][font_size=20]\n(EXP: 6/158)");

  // A day of play: START DAY, TRADE, the hand played out and sold, the report.
  run_->view.start_day_button->pressed.emit();
  // Simulated time for the day to start before the desk is opened.
  advance(1.0);
  open_desk();
  run_->view.deal_button->pressed.emit();
  advance(30.0);
  // Shows that the 30 s were enough to reach the report, so the save below is of a day played to
  // its end.
  EXPECT_NE(run_->day_cycle->daily_report(), nullptr);
  run_->save();
  const Json again = saved_file();
  // The reference is the edited file, so a field reset to its new-run value by the load or by the
  // day shows up here.
  for (const char* key : KEPT_KEYS)
    EXPECT_EQ(nlohmann::json(again[key]), nlohmann::json(file[key])) << key;
  // The entries put into these three lists before the load must be gone, not carried along.
  EXPECT_EQ(nlohmann::json(again["events_data"]), nlohmann::json::object());
  EXPECT_EQ(nlohmann::json(again["active_skills"]), nlohmann::json::array());
  EXPECT_EQ(nlohmann::json(again["bought_array"]), nlohmann::json::array());
  EXPECT_EQ(again["loanlimit_lv_max"], 10);
}

}  // namespace
}  // namespace qm
