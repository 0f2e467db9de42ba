#include "game/passives/event_offer.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

#include "engine/io/random.h"
#include "game/passives/passive_dic.h"
#include "game/passives/weekly_events.h"

namespace qm {
namespace {

bool holds(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<int> allowed_events(const EventRulesRun& rules) {
  const PassiveDic& dic = PassiveDic::instance();
  std::vector<int> ids;
  for (const std::string& key : dic.all_event_pool) {
    const int id = std::stoi(key);
    if (dic.can_spawn_event(rules, id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::vector<int> run_event_pool(const EventRulesRun& rules, const std::vector<int>& prev_event_index) {
  const std::vector<int> allowed = allowed_events(rules);
  std::vector<int> pool;
  for (int id : allowed)
    if (!holds(prev_event_index, id)) pool.push_back(id);
  return pool.empty() ? allowed : pool;
}

namespace {

// An even draw among the pool's events offerable this week, as redrawing until one
// passes would give; failing those, among the ones `second` keeps; failing those too,
// among the whole pool.
template <class Keep>
std::optional<int> draw_by_tiers(const EventOfferRun& run, const std::vector<int>& pool,
                                 const std::vector<std::string>& shown_this_visit, eng::Rng& rng,
                                 Keep second) {
  const PassiveDic& dic = PassiveDic::instance();
  std::vector<int> of_week;
  std::vector<int> kept;
  for (int id : pool) {
    if (dic.is_event_offerable(run.rules, id, run.today_rework_week, run.prev_event_index,
                               shown_this_visit))
      of_week.push_back(id);
    if (second(id)) kept.push_back(id);
  }
  for (const std::vector<int>* from :
       std::initializer_list<const std::vector<int>*>{&of_week, &kept, &pool})
    if (const auto pick = rng.choice(*from)) return *pick;
  return std::nullopt;
}

}  // namespace

int draw_event_offer(const EventOfferRun& run, const std::vector<std::string>& shown_this_visit,
                     eng::Rng& rng) {
  if (run.tuto_current_step > 0 && !holds(run.prev_event_index, weekly_event::UNCERTAINTY))
    return weekly_event::UNCERTAINTY;
  const std::vector<int> pool = run_event_pool(run.rules, run.prev_event_index);
  // The fallback is unreachable while the catalogue lists any event the run may meet.
  return draw_by_tiers(run, pool, shown_this_visit, rng, [&](int id) {
           return !holds(run.prev_event_index, id);
         }).value_or(weekly_event::UNCERTAINTY);
}

int reroll_event_offer(const EventOfferRun& run, std::vector<std::string>& shown_this_visit,
                       eng::Rng& rng) {
  const std::vector<int> pool = run_event_pool(run.rules, run.prev_event_index);
  // The pool holds only events the run may meet.
  const int offer = draw_by_tiers(run, pool, shown_this_visit, rng, [&](int id) {
                      return std::find(shown_this_visit.begin(), shown_this_visit.end(),
                                       std::to_string(id)) == shown_this_visit.end();
                    }).value_or(weekly_event::UNCERTAINTY);
  // The visit's list also holds its passive offers, which stay.
  const auto is_event = [](const std::string& id) {
    int n = 0;
    const auto [end, err] = std::from_chars(id.data(), id.data() + id.size(), n);
    return err == std::errc{} && end == id.data() + id.size() && PassiveDic::is_weekly_event(n);
  };
  if (static_cast<std::size_t>(std::count_if(shown_this_visit.begin(), shown_this_visit.end(), is_event)) >=
      pool.size())
    std::erase_if(shown_this_visit, is_event);
  shown_this_visit.push_back(std::to_string(offer));
  return offer;
}

}  // namespace qm
