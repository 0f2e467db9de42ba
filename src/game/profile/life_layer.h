#pragma once
// LifeLayer holds the saved fields of the slower life layer that a run carries beside
// its day loop: life events, quarterly income and expense, the yearly age effects, the
// profile-screen shop, the assets, the mail box, the skill-point upgrades, the yearly
// objective, the path skills and the profit boosts. The game plays none of it: nothing
// during a run reads or changes these fields, and every save writes them back as the
// run file held them, so a file from a game that did play them keeps its values.
//
// Three lists are always written empty and never read back (`active_events` as
// `events_data`, `active_skills`, `bought_array`), and `loanlimit_lv_max` is always 10.

//
// The saved-run record holds one of these, so each field is declared here only; the
// record's field list names the key each one is written under.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace qm {

class SaveLoader;

struct LifeLayer {
  using Json = nlohmann::ordered_json;
  using Int = std::int64_t;
  using IntList = std::vector<Int>;

  // An active life event (`events_data`).
  struct EventEntry {
    Int event_id = 0;
    Int duration = 0;
    Int choice_numb = 0;
    bool already_triggered = false;
    double personal_var = 0;
    Json extra = Json::object();  // keys of a newer game, kept
    bool operator==(const EventEntry&) const = default;
  };

  // The run file
  // Writes every field under its key.
  void save_into(SaveLoader& record) const;
  // Takes the fields a load reads back: all but the three lists and `loanlimit_lv_max`.
  void load_from(const SaveLoader& record);

  bool operator==(const LifeLayer&) const = default;

  // Life events, quarterly income, the yearly age effects
  std::vector<EventEntry> active_events;  // nothing starts one
  double income = 0;
  double expense = 0;
  bool age_effects_updated = false;

  // Level-up offers (the level and experience are LevelUp's)
  double experience_mult = 1.0;  // nothing applies it
  IntList active_skills;
  Int max_skill_reroll_count = 0;
  Int skill_reroll_count = 0;
  bool consilience = false;

  // Profile-screen shop, assets and mail
  IntList bought_array;
  Int buffed_count = 0;
  Int remaining_full_charge_count = 3;
  Int love_level = 0, job_level = 0, home_level = 0, car_level = 1;
  Int last_mail_month = 0;

  // Skill-point upgrades and their levels
  static constexpr Int LOANLIMIT_LV_MAX = 10;
  Int sp = 0;
  Int loanlimit_lv = 1, loanlimit_lv_max = LOANLIMIT_LV_MAX;
  Int reroll_lv = 0, reroll_lv_max = 3;
  Int health_lv = 1, health_lv_max = 20;
  Int sanity_lv = 1, sanity_lv_max = 20;
  Int reputation_lv = 1, reputation_lv_max = 20;
  Int excitement_lv = 1, excitement_lv_max = 20;
  Int luck_lv = 1, luck_lv_max = 5;
  Int income_lv = 1, income_lv_max = 10;
  Int deflation_lv = 1, deflation_lv_max = 10000;
  Int charge_lv = 1, charge_lv_max = 100000;

  // Yearly objective (the amount is set through the run screen, which writes its text)
  double year_objective_amount = 0;
  double year_objective_percent = 0, year_objective_reward = 0, year_objective_penalty = 0;

  // Path skills
  bool skill_bullet_dodge_1_enabled = false;
  double skill_bullet_dodge_rate = 0.2;
  bool skill_volatile = false;
  double skill_volatile_rate = 0.2;
  bool vantrel_1_enabled = false;
  double vantrel_rate = 0.2;
  bool shorts_enabled = false;
  bool sixth_sense_enabled = false;
  Int sixth_sense_value = 5;
  bool track_ownership_dur = false, specialist_enabled = false, stability_enabled = false;
  double dividend_mult = 1, income_mult = 1, add_income = 0;
  double time_slip_mult = 1, objective_mult = 1;
  Int crit_counter = 0;
  bool rush_skill_enabled = false;
  double luck = 1, discount_rate = 1.0;

  // Profit boosts and second wind
  double profit_health_boost = 0, profit_sanity_boost = 0, profit_reputation_boost = 0,
         profit_excitement_boost = 0, profit_income_boost = 0;
  Int profit_health_boost_month = 0, profit_sanity_boost_month = 0,
      profit_reputation_boost_month = 0, profit_excitement_boost_month = 0,
      profit_income_boost_month = 0;
  Int profit_health_boost_year = 0, profit_sanity_boost_year = 0, profit_reputation_boost_year = 0,
      profit_excitement_boost_year = 0, profit_income_boost_year = 0;
  bool second_wind_enabled = false;
  Int second_wind_month = 0, second_wind_year = 0, second_wind_distance = 3;
};

}  // namespace qm
