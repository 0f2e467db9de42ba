#include "game/profile/life_layer.h"

namespace qm {
namespace {

// The fields a load reads back and a save writes, each beside its key's field of the
// record: one list for both directions.
template <class Life, class Record, class Visit>
void visit_kept(Life& l, Record& r, Visit&& v) {
  v(l.income, r.income);
  v(l.expense, r.expense);
  v(l.age_effects_updated, r.age_effects_updated);
  v(l.experience_mult, r.experience_mult);
  v(l.max_skill_reroll_count, r.max_skill_reroll_count);
  v(l.skill_reroll_count, r.skill_reroll_count);
  v(l.consilience, r.consilience);
  v(l.buffed_count, r.buffed_count);
  v(l.remaining_full_charge_count, r.remaining_full_charge_count);
  v(l.love_level, r.love_level);
  v(l.job_level, r.job_level);
  v(l.home_level, r.home_level);
  v(l.car_level, r.car_level);
  v(l.last_mail_month, r.last_mail_month);
  v(l.sp, r.sp);
  v(l.loanlimit_lv, r.loanlimit_lv);
  v(l.reroll_lv, r.reroll_lv);
  v(l.reroll_lv_max, r.reroll_lv_max);
  v(l.health_lv, r.health_lv);
  v(l.health_lv_max, r.health_lv_max);
  v(l.sanity_lv, r.sanity_lv);
  v(l.sanity_lv_max, r.sanity_lv_max);
  v(l.reputation_lv, r.reputation_lv);
  v(l.reputation_lv_max, r.reputation_lv_max);
  v(l.excitement_lv, r.excitement_lv);
  v(l.excitement_lv_max, r.excitement_lv_max);
  v(l.luck_lv, r.luck_lv);
  v(l.luck_lv_max, r.luck_lv_max);
  v(l.income_lv, r.income_lv);
  v(l.income_lv_max, r.income_lv_max);
  v(l.deflation_lv, r.deflation_lv);
  v(l.deflation_lv_max, r.deflation_lv_max);
  v(l.charge_lv, r.charge_lv);
  v(l.charge_lv_max, r.charge_lv_max);
  v(l.year_objective_amount, r.year_objective_amount);
  v(l.year_objective_percent, r.year_objective_percent);
  v(l.year_objective_reward, r.year_objective_reward);
  v(l.year_objective_penalty, r.year_objective_penalty);
  v(l.skill_bullet_dodge_1_enabled, r.skill_bullet_dodge_1_enabled);
  v(l.skill_bullet_dodge_rate, r.skill_bullet_dodge_rate);
  v(l.skill_volatile, r.skill_volatile);
  v(l.skill_volatile_rate, r.skill_volatile_rate);
  v(l.vantrel_1_enabled, r.vantrel_1_enabled);
  v(l.vantrel_rate, r.vantrel_rate);
  v(l.shorts_enabled, r.shorts_enabled);
  v(l.sixth_sense_enabled, r.sixth_sense_enabled);
  v(l.sixth_sense_value, r.sixth_sense_value);
  v(l.track_ownership_dur, r.track_ownership_dur);
  v(l.specialist_enabled, r.specialist_enabled);
  v(l.stability_enabled, r.stability_enabled);
  v(l.dividend_mult, r.dividend_mult);
  v(l.income_mult, r.income_mult);
  v(l.add_income, r.add_income);
  v(l.time_slip_mult, r.time_slip_mult);
  v(l.objective_mult, r.objective_mult);
  v(l.crit_counter, r.crit_counter);
  v(l.rush_skill_enabled, r.rush_skill_enabled);
  v(l.luck, r.luck);
  v(l.discount_rate, r.discount_rate);
  v(l.profit_health_boost, r.profit_health_boost);
  v(l.profit_sanity_boost, r.profit_sanity_boost);
  v(l.profit_reputation_boost, r.profit_reputation_boost);
  v(l.profit_excitement_boost, r.profit_excitement_boost);
  v(l.profit_income_boost, r.profit_income_boost);
  v(l.profit_health_boost_month, r.profit_health_boost_month);
  v(l.profit_sanity_boost_month, r.profit_sanity_boost_month);
  v(l.profit_reputation_boost_month, r.profit_reputation_boost_month);
  v(l.profit_excitement_boost_month, r.profit_excitement_boost_month);
  v(l.profit_income_boost_month, r.profit_income_boost_month);
  v(l.profit_health_boost_year, r.profit_health_boost_year);
  v(l.profit_sanity_boost_year, r.profit_sanity_boost_year);
  v(l.profit_reputation_boost_year, r.profit_reputation_boost_year);
  v(l.profit_excitement_boost_year, r.profit_excitement_boost_year);
  v(l.profit_income_boost_year, r.profit_income_boost_year);
  v(l.second_wind_enabled, r.second_wind_enabled);
  v(l.second_wind_month, r.second_wind_month);
  v(l.second_wind_year, r.second_wind_year);
  v(l.second_wind_distance, r.second_wind_distance);
}


}  // namespace

void LifeLayer::save_into(SaveLoader& record) const {
  const auto write = [](const auto& from, auto& to) { to = from; };
  visit_kept(*this, record, write);
  record.events_data = active_events;
  record.active_skills = active_skills;
  record.bought_array = bought_array;
  record.loanlimit_lv_max = loanlimit_lv_max;
}

void LifeLayer::load_from(const SaveLoader& record) {
  visit_kept(*this, record, [](auto& to, const auto& from) { to = from; });
}

}  // namespace qm
