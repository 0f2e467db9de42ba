#pragma once
// PositionFields holds the day's trading position and the token balance, the fields of
// the run screen whose setters drive a readout: the shares of the position (negative
// when short) and the leverage readout, the position's value and the day's gain with
// the position panel and its glowing frame, and the tokens with their display. The
// value of the position is always derived: (extra shares + shares) x price, whatever is
// assigned to it.
//
// The run screen holds one, binds the fields it keeps itself (`share_stack`,
// `lev_stack`, `tokens`) with bind(), points the displays at its labels and fills the
// seams; a display left null is not written, an empty seam takes the default beside it.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/core/seam_list.h"

namespace eng {
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class PositionFields {
 public:
  static constexpr double COMPACT_SHARES_ABOVE = 1'000'000;
  static constexpr double COMPACT_VALUE_FROM = 1'000'000'000;
  static constexpr double NO_GAIN_FROM = 1e100;  // a gain this large shows as +0%
  static constexpr double FRAME_HUE = 0.12;
  static constexpr double FRAME_BASE_VALUE = 0.5;
  static constexpr double FRAME_MAX_VALUE = 1.5;
  static constexpr int BASE_TOKEN_REWARD = 5;  // paid at every day's report

  struct Seams {
    std::function<double()> current_price;          // 0
    std::function<double()> balance;                // 0
    std::function<int()> today_rework_week;         // 1
    std::function<bool()> has_current_queue_skill;  // a queued card is current; false
    std::function<void()> event_pickers_setup;      // refresh the queue markers; none
    std::function<void(eng::Control&)> bounce;      // a readout's frame bounces; none
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"current_price", &Seams::current_price},
                     NamedSeam{"balance", &Seams::balance},
                     NamedSeam{"today_rework_week", &Seams::today_rework_week},
                     NamedSeam{"has_current_queue_skill", &Seams::has_current_queue_skill},
                     NamedSeam{"event_pickers_setup", &Seams::event_pickers_setup},
                     NamedSeam{"bounce", &Seams::bounce}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };
  struct Displays {
    eng::RichTextLabel* share_text = nullptr;
    eng::Control* share_frame = nullptr;
    eng::RichTextLabel* lev_text = nullptr;
    eng::Control* lev_frame = nullptr;
    eng::RichTextLabel* position_text = nullptr;  // value and gain
    eng::Control* position_frame = nullptr;       // tinted by the gain
    eng::RichTextLabel* token_text = nullptr;
  };

  // The run screen's own fields, used instead of the ones kept here.
  void bind(double& share_stack, double& lev_stack, double& tokens);

  // Setters
  void set_share_stack(double value);
  void set_lev_stack(double value);
  void set_total_assets(double ignored = 0);  // always the derived value
  void set_gain_percent(double value);
  void set_tokens(double value);

  // Readers
  double share_stack() const { return *share_stack_; }
  double lev_stack() const { return *lev_stack_; }
  double tokens() const { return *tokens_; }
  double total_assets() const { return total_assets_; }
  double gain_percent() const { return gain_percent_; }
  // The colour of the position frame for a gain in a week.
  static eng::Color frame_color(double gain, int week);
  // The position panel's text for a value and a gain.
  static std::string position_text(double total_assets, double gain);
  // The readouts' texts: shares, leverage and tokens (the run screen's start writes
  // them from the loaded values with these as well).
  static std::string share_readout(double share_stack);
  static std::string lev_readout(double lev_stack);
  static std::string token_readout(double tokens);

  // Plain fields
  int base_share_stack = 0;
  double base_lev_stack = 1;
  double asset_modifier = 0;
  double day_start_grand_total = 0;
  int base_token_reward = BASE_TOKEN_REWARD;
  bool on_pill = false;
  // Carried by the run save; nothing in play reads them but the day start's countdown.
  std::vector<int> all_perk_indexes;
  int max_perk = 3;
  int perk_cd = 5;
  int next_perk_cd = 5;

  Seams seams;
  Displays displays;
  eng::Signal<>* share_changed = nullptr;  // emitted for any share count but 0

 private:
  double own_share_stack_ = 0;
  double own_lev_stack_ = 1;
  double own_tokens_ = 5;
  double* share_stack_ = &own_share_stack_;
  double* lev_stack_ = &own_lev_stack_;
  double* tokens_ = &own_tokens_;
  double total_assets_ = 0;
  double gain_percent_ = 0;
};

}  // namespace qm
