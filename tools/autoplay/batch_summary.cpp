/*
 * Turns one run's record into a line of JSON and back, and totals runs into a printed summary.
 * With several jobs, each child process writes to_line to a pipe and the parent hands the lines to
 * from_line; the records then go through add, one call per run, before print reads the totals. The
 * two line functions share key names and, for several counter groups, bare arrays where position
 * alone gives the meaning, so a change to one must be matched in the other.
 */
#include "batch_summary.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace autoplay {

using Json = nlohmann::json;

std::string to_line(const RunRecord& record) {
  const RunResult& r = record.result;
  const HandActionCounts& h = r.hand;
  Json j = {{"seed", record.seed},
            {"outcome", r.outcome},
            {"days", r.days},
            {"weeks_won", r.weeks_won},
            {"victory", r.victory},
            {"endless_days", r.endless_days},
            {"balance", r.balance},
            {"cpu", r.cpu_seconds},
            {"tour_cpu", r.tour_cpu_seconds},
            {"fault", r.fault},
            {"last_events", r.last_events},
            {"targets", r.targets},
            {"pills", {{"sold", r.pills.sold}, {"used", r.pills.used}}},
            {"shop",
             {r.shop.pills, r.shop.packs, r.shop.perks, r.shop.skips, r.shop.removals,
              r.shop.upgrades, r.shop.rerolls, r.shop.types_added, r.shop.types_removed,
              r.shop.gifts, r.shop.gift_skips, r.shop.tag_upgrades}},
            {"news", {r.news.posts, r.news.fake_news, r.news.refused, r.news.dropped}},
            {"hand",
             {h.modes, h.clicks, h.moves, h.discards, h.upgrades, h.rots, h.refusals, h.prompts}},
            {"title", {r.title.rows, r.title.previews, r.title.panels, r.title.unlocks}}};
  // An infinite balance is no JSON number.
  if (!std::isfinite(r.balance)) j["balance"] = r.balance > 0 ? "inf" : "-inf";
  // Without an indent dump() writes no line breaks, and those inside strings such as `fault` come
  // out escaped, so a reader that splits at newlines gets whole records.
  return j.dump();
}

bool from_line(const std::string& line, RunRecord& record) {
  // With exceptions off, text that does not parse gives a discarded value, which is_object() turns
  // away.
  const Json j = Json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("seed")) return false;
  // A missing required key or a wrong type throws and ends in false, with the fields read before
  // it already overwritten, so a caller must drop the record on false.
  try {
    RunResult& r = record.result;
    record.seed = j.at("seed").get<std::uint64_t>();
    r.outcome = j.at("outcome").get<std::string>();
    r.days = j.at("days").get<int>();
    r.weeks_won = j.at("weeks_won").get<int>();
    r.victory = j.at("victory").get<bool>();
    r.endless_days = j.at("endless_days").get<int>();
    const Json& b = j.at("balance");
    r.balance = b.is_string() ? (b == "inf" ? INFINITY : -INFINITY) : b.get<double>();
    r.cpu_seconds = j.at("cpu").get<double>();
    // value() lets the key be absent, and the time then reads as 0; "news" and "title" are
    // optional in the same way.
    r.tour_cpu_seconds = j.value("tour_cpu", 0.0);
    r.fault = j.at("fault").get<std::string>();
    r.last_events = j.at("last_events").get<std::vector<std::string>>();
    r.targets = j.at("targets").get<std::vector<std::pair<int, double>>>();
    const Json& p = j.at("pills");
    r.pills.sold = p.at("sold").get<int>();
    const std::vector<int> used = p.at("used").get<std::vector<int>>();
    // Both sizes bound the copy: ids beyond the record's table are dropped, and ids the line lacks
    // keep their value.
    for (std::size_t id = 0; id < used.size() && id < r.pills.used.size(); ++id)
      r.pills.used[id] = used[id];
    const std::vector<int> shop = j.at("shop").get<std::vector<int>>();
    // An array of another length is no error: the counts stay as they were and the line is still
    // accepted.
    if (shop.size() == 12) {
      r.shop = {shop[0], shop[1], shop[2], shop[3], shop[4],  shop[5],
                shop[6], shop[7], shop[8], shop[9], shop[10], shop[11]};
    }
    const std::vector<int> news = j.value("news", std::vector<int>{});
    if (news.size() == 4) r.news = {news[0], news[1], news[2], news[3]};
    const std::vector<int> h = j.at("hand").get<std::vector<int>>();
    if (h.size() == 8) r.hand = {h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]};
    const std::vector<int> t = j.value("title", std::vector<int>{});
    if (t.size() == 4) r.title = {t[0], t[1], t[2], t[3]};
  } catch (const Json::exception&) {
    return false;
  }
  return true;
}

void BatchSummary::add(const RunResult& r) {
  outcomes_[r.outcome] += 1;
  weeks_won_[r.weeks_won] += 1;
  // One entry per run, so the size of days_ doubles as the run count in print.
  days_.push_back(r.days);
  victories_ += r.victory ? 1 : 0;
  endless_days_ += r.endless_days;
  cpu_s_ += r.cpu_seconds;
  tour_cpu_s_ += r.tour_cpu_seconds;
  // Matched by exact text; one such run makes failed() true and the program's exit status 1.
  if (r.outcome == "broken" || r.outcome == "dead-end" || r.outcome == "stalled") ++failed_;
}

void BatchSummary::print(std::FILE* out, const std::string& title) const {
  const std::size_t runs = days_.size();
  std::fprintf(out, "%zu runs (%s):", runs, title.c_str());
  for (const auto& [outcome, count] : outcomes_) std::fprintf(out, " %s %d", outcome.c_str(), count);
  std::fprintf(out, "\nweeks won (weeks: runs):");
  for (const auto& [weeks, count] : weeks_won_) std::fprintf(out, " %d: %d", weeks, count);
  std::fprintf(out, "\n");
  // The lines below take sorted.front() and divide by `runs`, so they need at least one run.
  if (runs == 0) return;
  std::vector<int> sorted = days_;
  std::sort(sorted.begin(), sorted.end());
  // For days 3, 5, 8, 9 this is (5 + 8) / 2.0 = 6.5; the 2.0 keeps the half.
  const double median = runs % 2 ? sorted[runs / 2] : (sorted[runs / 2 - 1] + sorted[runs / 2]) / 2.0;
  long all_days = 0;
  for (int d : days_) all_days += d;
  std::fprintf(out, "days reached: min %d, median %g, max %d; victories %d; endless days %ld\n",
               sorted.front(), median, sorted.back(), victories_, endless_days_);
  std::fprintf(out, "cpu: %.4f s per run, %.5f s per day (%.2f s in all)\n",
               cpu_s_ / static_cast<double>(runs),
               all_days > 0 ? cpu_s_ / static_cast<double>(all_days) : 0.0, cpu_s_);
  // The title tour after each run is no game day: the days' own figure leaves it out.
  const double days_s = cpu_s_ - tour_cpu_s_;
  std::fprintf(out, "cpu of the days alone: %.5f s per day (title tours %.2f s in all)\n",
               all_days > 0 ? days_s / static_cast<double>(all_days) : 0.0, tour_cpu_s_);
}

}  // namespace autoplay
