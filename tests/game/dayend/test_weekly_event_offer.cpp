// The weekly event screen of a week's first shop: what it offers, its paid and free
// rerolls, and taking the event into the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/dayend_shop.h"
#include "game/passives/passive_dic.h"
#include "game/passives/weekly_events.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Phase = dayend_shop::Phase;
using WeeklyEventTest = ShopFixture;

int offered(const dayend_shop& shop) {
  return std::stoi(shop.indexevent);
}

bool of_week(int id, int week) {
  const std::vector<int>& weeks = *PassiveDic::instance().item(id).spawn_week;
  return std::find(weeks.begin(), weeks.end(), week) != weeks.end();
}

TEST_F(WeeklyEventTest, TheOpeningOffersAnEventTheWeekAndTheCharacterAllow) {
  run_->day = 6;  // week 2
  run_->character = 2;
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    run_->rng.seed(seed);
    dayend_shop* shop = open();
    ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
    const int id = offered(*shop);
    seen.insert(id);
    EXPECT_TRUE(of_week(id, 2)) << id;
    EXPECT_NE(id, weekly_event::RECESSION);
    EXPECT_NE(id, weekly_event::BLACK_FRIDAY);
    EXPECT_EQ(shop->view.event.title->get_text(), "[center]NEW WEEKLY EVENT");
    EXPECT_EQ(shop->view.event.reroll_text->get_text(), "[center]50 TOKENS");
    EXPECT_FALSE(run_->start_day_enabled);
  }
  EXPECT_TRUE(seen.count(weekly_event::ZERO_INTEREST)) << "an event of weeks 1-4 can come";
}

// The tutorial ends on day 3; the step it reached (45) stays with the run screen, so the
// first week start after it, day 6, offers UNCERTAINTY. A run continued from its file
// starts at step 0 and draws as usual.
TEST_F(WeeklyEventTest, TheFirstWeekStartAfterTheTutorialOffersUncertainty) {
  struct Case {
    const char* what;
    double step;
    bool taken;  // UNCERTAINTY already in the run's history
    bool uncertainty;
  };
  for (const Case& c : {Case{"after the tutorial", 45, false, true},
                        Case{"after the tutorial, already taken", 45, true, false},
                        Case{"continued from its file", 0, false, false}}) {
    SCOPED_TRACE(c.what);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      fresh_run();
      run_->rng.seed(seed);
      run_->day = 6;
      run_->tutorial = false;
      run_->tuto_step = c.step;
      if (c.taken) run_->prices.prev_event_index.push_back(weekly_event::UNCERTAINTY);
      dayend_shop* shop = open();
      ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
      if (c.uncertainty) {
        EXPECT_EQ(offered(*shop), weekly_event::UNCERTAINTY) << "seed " << seed;
      } else if (c.taken) {
        EXPECT_NE(offered(*shop), weekly_event::UNCERTAINTY) << "seed " << seed;
      }
      EXPECT_TRUE(of_week(offered(*shop), 2));
    }
  }
}

TEST_F(WeeklyEventTest, RerollsChargeUnlessFreeAndNeverRepeatAVisitsOffer) {
  run_->day = 6;
  run_->tokens_held = 160;
  dayend_shop* shop = open();
  std::set<int> shown{offered(*shop)};
  for (int i = 0; i < 3; ++i) {
    shop->_on_reroll_event_button_pressed();
    EXPECT_TRUE(shown.insert(offered(*shop)).second) << "reroll " << i;
  }
  EXPECT_EQ(run_->tokens_held, 10);
  EXPECT_EQ(shop->last_animation(), "reroll_event");

  // Short of the price nothing changes; a pill's free reroll still works.
  const std::string before = shop->indexevent;
  const auto sounds = run_->sounds.size();
  shop->_on_reroll_event_button_pressed();
  EXPECT_EQ(shop->indexevent, before);
  EXPECT_EQ(run_->sounds.size(), sounds) << "no sound for a refused reroll";
  shop->_on_reroll_event_button_pressed(true);
  EXPECT_EQ(run_->tokens_held, 10);
  EXPECT_TRUE(shown.insert(offered(*shop)).second);
}

// Week 8 lists fewer events than the run may meet: once they are shown, the rerolls
// offer events from outside the week, each new to the visit, until all have come.
TEST_F(WeeklyEventTest, RerollsPastTheWeeksEventsOfferOnlyEventsNewToTheVisit) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fresh_run();
    run_->rng.seed(seed);
    run_->day = 36;  // week 8
    dayend_shop* shop = open();
    ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
    const std::size_t pool =
        run_event_pool(run_->event_rules(), run_->prices.prev_event_index).size();
    std::set<int> shown{offered(*shop)};
    bool outside_the_week = false;
    for (std::size_t i = 1; i < pool; ++i) {
      shop->_on_reroll_event_button_pressed(true);
      EXPECT_TRUE(shown.insert(offered(*shop)).second) << "reroll " << i << " repeats " << offered(*shop);
      outside_the_week = outside_the_week || !of_week(offered(*shop), 8);
    }
    EXPECT_TRUE(outside_the_week);
  }
}

TEST_F(WeeklyEventTest, ShowingEveryEventOfTheRunLetsThemReturn) {
  run_->day = 6;
  run_->tokens_held = 0;
  dayend_shop* shop = open();
  const std::size_t pool =
      run_event_pool(run_->event_rules(), run_->prices.prev_event_index).size();
  for (std::size_t i = 0; i < 3 * pool; ++i) shop->_on_reroll_event_button_pressed(true);
  // The shown list never outgrows the pool: it starts over once it is full.
  const auto events = std::count_if(shop->current_passive_indexes.begin(),
                                    shop->current_passive_indexes.end(),
                                    [](const std::string& id) { return id.size() == 5 && id[0] == '1'; });
  EXPECT_LE(static_cast<std::size_t>(events), pool);
  EXPECT_TRUE(PassiveDic::is_weekly_event(offered(*shop)));
}

TEST_F(WeeklyEventTest, TakingTheEventAddsItOnceAndLeadsToTheCardTypeStep) {
  run_->day = 11;
  run_->tokens_held = 100;
  dayend_shop* shop = open();
  const int id = offered(*shop);
  const int saves = run_->saves;
  shop->_on_confirm_event_button_pressed();
  EXPECT_EQ(run_->passive_copies, std::vector<int>{id});
  EXPECT_EQ(run_->prices.prev_event_index, (std::vector<int>{10000, id}));
  EXPECT_EQ(run_->saves, saves + 1);
  EXPECT_TRUE(shop->event_chosen());
  EXPECT_TRUE(shop->view.event.confirm_button->is_disabled());
  EXPECT_TRUE(shop->view.event.reroll_button->is_disabled());
  EXPECT_FALSE(shop->view.weekly_event->is_visible());
  EXPECT_EQ(shop->phase(), Phase::AddType) << "three card types: one more is offered";

  // The screen is gone: neither a second confirm nor a pill's reroll reaches it.
  shop->_on_confirm_event_button_pressed();
  shop->_on_reroll_event_button_pressed(true);
  EXPECT_EQ(run_->passive_copies.size(), 1u);
  EXPECT_EQ(offered(*shop), id);
  EXPECT_EQ(run_->tokens_held, 100);

  // The next week's shop offers another one.
  run_->day = 16;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    run_->rng.seed(seed);
    EXPECT_NE(offered(*open()), id) << "seed " << seed;
  }
}

// CHOICES MATTER lets three cards of each row be taken from the week it is taken: the
// rows say so at once, not only from the next shop on. Another event keeps the wording.
TEST_F(WeeklyEventTest, TakingChoicesMatterRelabelsTheCardRowsAtOnce) {
  struct Case {
    int event;
    const char* nega;  // empty: the wording the shop opened with
    const char* posi;
  };
  for (const Case& c : {Case{weekly_event::CHOICES_MATTER, "[center]CHOOSE 3 NEGATIVE CARDS",
                             "[center]CHOOSE 3 POSITIVE CARDS"},
                        Case{weekly_event::UPTURN, "", ""}}) {
    SCOPED_TRACE(c.event);
    fresh_run();
    run_->day = 11;
    run_->passive_added = [this](int id) {
      if (id == weekly_event::CHOICES_MATTER) run_->add_count_value = 3;
    };
    dayend_shop* shop = open();
    const std::string nega = shop->view.nega_text->get_text();
    const std::string posi = shop->view.posi_text->get_text();
    shop->indexevent = std::to_string(c.event);
    shop->_on_confirm_event_button_pressed();
    EXPECT_EQ(shop->view.nega_text->get_text(), *c.nega ? std::string(c.nega) : nega);
    EXPECT_EQ(shop->view.posi_text->get_text(), *c.posi ? std::string(c.posi) : posi);
  }
}

TEST_F(WeeklyEventTest, ARestoredShopWithItsEventTakenGoesOnWithoutAddingItAgain) {
  run_->day = 6;
  dayend_shop* shop = open();
  shop->restore_taken_event();
  EXPECT_TRUE(shop->event_chosen());
  EXPECT_EQ(shop->phase(), Phase::AddType) << "the card-type step was still to come";
  EXPECT_FALSE(shop->view.weekly_event->is_visible());
  EXPECT_TRUE(shop->view.event.confirm_button->is_disabled());
  EXPECT_TRUE(run_->passive_copies.empty());
  EXPECT_EQ(run_->prices.prev_event_index, std::vector<int>{10000});

  // Saved after the card-type step: straight on to the card choice.
  shop = open();
  shop->pool_already_sel = true;
  shop->restore_taken_event();
  EXPECT_EQ(shop->phase(), Phase::CardChoice);
}

TEST_F(WeeklyEventTest, AnUnknownSavedEventIsReplaced) {
  run_->day = 6;
  ShopPresets presets;
  presets.indexevent = "77";
  dayend_shop* shop = open(presets);
  EXPECT_TRUE(PassiveDic::is_weekly_event(offered(*shop)));
  presets.indexevent = std::to_string(weekly_event::HOLIDAYS);
  EXPECT_EQ(offered(*open(presets)), weekly_event::HOLIDAYS) << "a saved offer is kept";
}

}  // namespace
}  // namespace qm
