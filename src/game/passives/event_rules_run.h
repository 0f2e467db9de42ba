#pragma once
// What the weekly event filter reads of the run screen: the character (its
// `portrait_id`, equal to SaveNum's `current_char` during a run), the two custom-run
// options that already give what some events would, and the run's card types. The run
// screen fills one from its own fields.

#include <vector>

namespace qm {

struct EventRulesRun {
  int portrait_id = 1;
  bool cus_short_sell = false;
  bool cus_can_skip_card_sel = false;
  std::vector<int> id_pool;  // the run's card types
};

}  // namespace qm
