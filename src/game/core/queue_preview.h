#pragma once
// The run screen at its busiest, for traces, benchmarks and pictures: a new run of
// character 1 taken through its opening shop to a dealt hand, its chart filled to
// `chart_candles` candles, and TRADE pressed so the queue plays card by card. It plays
// on by itself through the reports, shops and next days (first choices, TRADE every
// day), so a long trace stays on the run screen. Registered as "queue". The run writes
// its files to the data folder: callers point that at a temporary one. With
// `reload_at_hand` it stops at day 1's dealt hand instead, leaves the run screen and
// starts it again over the slot saved at the day's start ("hand-reloaded").

#include "engine/platform/screen_registry.h"
#include "game/core/the_top.h"

namespace qm {

class MainScreen;

class QueuePlayPreview : public the_top {
 public:
  static constexpr int CHART_CANDLES = 300;

  explicit QueuePlayPreview(eng::UiTheme theme, int chart_candles = CHART_CANDLES,
                            bool reload_at_hand = false);

  MainScreen* run() const;
  // A hand is being played on the desk (the clock has queued steps).
  bool queue_playing() const;
  // The days whose hand has started playing from the queue.
  int days_traded() const { return days_traded_; }
  // The run screen on show loaded the day's hand from its slot (with reload_at_hand).
  bool reloaded_at_hand() const;

 protected:
  void _enter_tree() override;
  void _process(double dt) override;

 private:
  void fill_chart(MainScreen& run);

  int chart_candles_;
  bool reload_at_hand_ = false;
  bool reloaded_ = false;
  bool chart_filled_ = false;
  bool started_ = false;
  double since_look_ = 0.0;
  int days_traded_ = 0;
  int traded_day_ = -1;
};

void register_queue_preview(eng::ScreenRegistry& registry);

}  // namespace qm
