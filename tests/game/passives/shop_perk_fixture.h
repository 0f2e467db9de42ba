// A run screen that has not started, for the shop perks: cards dealt straight into the
// queue, the notices sent by hand with a current card, and the passive steps run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/support/hand_cards.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm::testing {

class ShopPerkTest : public ::testing::Test {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    eng::set_locale("en");
    eng::rng().seed(43);
    PassiveEffects::instance().reset();
    run_ = std::make_unique<MainScreen>();
    // The card play that resumes after the passive steps is the day's business.
    run_->passive_slots().seams.play_next_skill2 = [] {};
    // Outside the start-up, as in play.
    run_->on_load = false;
    run_->saveload_finished = true;
  }
  void TearDown() override {
    run_.reset();
    PassiveEffects::instance().reset();
    ItemDic::instance().reset_run_state();
  }

  MainScreen& run() { return *run_; }

  // The queue holding cards `ids`, in order, under keys k0, k1, ...
  std::vector<MySkillButton*> deal(const std::vector<int>& ids) {
    std::vector<MySkillButton*> cards;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Json entry = {{"index", ids[i]}, {"stack", 0}, {"tags", Json::object()}, {"level", 0}};
      cards.push_back(draw_entry(*run_->card_hand, "k" + std::to_string(i), entry));
      EXPECT_NE(cards.back(), nullptr) << ids[i];
    }
    return cards;
  }

  // One row of an offer-filter table: the run arranged, then whether the shop may offer `id`.
  struct OfferCase {
    const char* what;
    int id;
    std::function<void(MainScreen&)> arrange;
    bool offered;
  };
  // Each row on a fresh run.
  void expect_offers(const std::vector<OfferCase>& cases) {
    for (const OfferCase& c : cases) {
      SCOPED_TRACE(c.what);
      SetUp();
      c.arrange(run());
      EXPECT_EQ(PassiveEffects::instance().can_be_spawned(c.id, &run()), c.offered);
    }
  }

  MyPassiveButton* hold(int id, int copies = 1) {
    MyPassiveButton* b = nullptr;
    for (int i = 0; i < copies; ++i) b = run_->add_new_passive_button(id);
    EXPECT_NE(b, nullptr) << id;
    return b;
  }

  // Runs the passive steps queued; answers how many ran.
  int steps() {
    int n = 0;
    while (run_->queued_passive_tick() > 0 && n < 1000) {
      run_->trigger_next_passive_rework();
      ++n;
    }
    return n;
  }

  // `card` is the one playing, then `signal` is sent and the steps it queued run.
  int notice(MySkillButton* card, eng::Signal<>& signal) {
    run_->day_play->current_queue_skill = card;
    signal.emit();
    return steps();
  }

  // A playing card whose types are exactly `types`.
  static int card_of_types(const std::vector<long long>& types) {
    for (const auto& [key, record] : ItemDic::instance().norm_items)
      if (record.role == CardRecord::Role::Play && record.id == types) return record.card_id;
    ADD_FAILURE() << "no card has exactly these types";
    return 100;
  }

  void playing(MySkillButton* card) { run_->day_play->current_queue_skill = card; }

  // A chance perk over a fixed seed, on a fresh run: `copies` copies of `id` held, one
  // card playing, the generator seeded with `seed`, then `notices` notices `signal`,
  // each followed by the steps it queued. Answers the steps run: the draws won.
  int steps_won(int id, int copies, const char* signal, std::uint64_t seed, int notices) {
    SetUp();
    playing(deal({100}).at(0));
    hold(id, copies);
    eng::rng().seed(seed);
    int won = 0;
    for (int i = 0; i < notices; ++i) {
      send(signal);
      won += steps();
    }
    return won;
  }
  // A notice by its name.
  void send(const char* signal) {
    eng::Signal<>* s = run_->signals.find(signal);
    ASSERT_NE(s, nullptr) << signal;
    s->emit();
  }
  double buff() const { return run_->day_play->card_modif_mult(); }
  // The perk's text: the catalogue's, or the live one of slot `b`.
  std::string text(int id, MyPassiveButton* b = nullptr) {
    return PassiveEffects::instance().setup_desc(id, run_.get(), b);
  }

  // A standing effect from its numbers: the field before, with the copies held, and as
  // before again once the copies are stripped one at a time (as ANNIHILATE does) and
  // the last one is removed.
  struct StandingCase {
    const char* what;
    int id;
    int copies;
    std::function<double(MainScreen&)> read;
    double before, held;
  };
  void expect_standing_round_trip(const StandingCase& c) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.read(*run_), c.before, 1e-9);
    MyPassiveButton* b = hold(c.id, c.copies);
    if (!b) return;
    EXPECT_NEAR(c.read(*run_), c.held, 1e-9);
    while (b->perk_count > 1) b->set_perk_count(b->perk_count - 1);
    run_->remove_passive(b);
    EXPECT_NEAR(c.read(*run_), c.before, 1e-9) << "every copy's share is given back";
  }

  std::unique_ptr<MainScreen> run_;
};

}  // namespace qm::testing
